/*
 * Picks the help page for a window and searches the help pages for words. Both work on folded
 * text, so letter case does not count, accented letters included. A search splits the query into
 * words, turns each page's HTML into plain text, and keeps the pages that contain all the words.
 * Text is handled as single Latin-1 bytes throughout, so pages and queries must come in that
 * encoding.
 */
#include "dialogs/HelpPages.h"

#include <algorithm>
#include <utility>

#include "platform/FileBytes.h"

namespace vnt {

namespace {

// Search results come out in this order, not by how well they match.
constexpr HelpPage Contents[] = {
    {"index.html", "Indice dell'aiuto"},
    {"primo-avvio.html", "Il primo avvio"},
    {"connessione.html", "Come collegarsi"},
    {"servizi.html", "I servizi"},
    {"posta.html", "La posta elettronica"},
    {"forum.html", "I forum"},
    {"trasferimenti.html", "Il gestore trasferimenti"},
    {"lettore.html", "Il lettore dei messaggi scaricati"},
    {"preferenze.html", "Preferenze e password"},
    {"uso-help.html", "Uso dell'help"},
};

// Windows by a part of their object or class name, letter case aside, and
// the page about them; the more particular names first.
constexpr std::pair<std::string_view, std::string_view> WindowPages[] = {
    {"registrationsheet", "primo-avvio.html"},
    {"dialog224", "primo-avvio.html"},
    {"modempanel", "connessione.html"},
    {"dialog219", "connessione.html"},
    {"dialog218", "connessione.html"},
    {"connectdialog", "connessione.html"},
    {"dialog119", "preferenze.html"},
    {"dialog120", "preferenze.html"},
    {"dialog146", "preferenze.html"},
    {"dialog229", "preferenze.html"},
    {"helpwindow", "uso-help.html"},
    {"offline", "lettore.html"},
    {"forum", "forum.html"},
    {"mail", "posta.html"},
    {"dload", "trasferimenti.html"},
    {"download", "trasferimenti.html"},
    {"room", "servizi.html"},
    {"explorer", "servizi.html"},
    {"primary", "servizi.html"},
};

// Names are compared with their case, since "egrave" and "Egrave" stand for different letters.
constexpr std::pair<std::string_view, char> Entities[] = {
    {"agrave", '\xE0'}, {"egrave", '\xE8'}, {"eacute", '\xE9'}, {"igrave", '\xEC'}, {"ograve", '\xF2'},
    {"ugrave", '\xF9'}, {"Agrave", '\xC0'}, {"Egrave", '\xC8'}, {"Eacute", '\xC9'}, {"Igrave", '\xCC'},
    {"Ograve", '\xD2'}, {"Ugrave", '\xD9'}, {"amp", '&'},       {"lt", '<'},        {"gt", '>'},
    {"quot", '"'},      {"apos", '\''},     {"nbsp", ' '},
};

// In Latin-1 a capital lies 0x20 below its small letter, accented ones too: 0xC8 becomes 0xE8.
// 0xD7 is the multiplication sign, inside the range but not a letter, so it stays as it is.
char Folded(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7))
        return static_cast<char>(byte + 0x20);
    return c;
}

std::string FoldedText(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

std::vector<std::string> Words(std::string_view query) {
    std::vector<std::string> words;
    std::string word;
    for (char c : query) {
        if (IsBlank(c)) {
            // The exchange leaves word empty for the next one, and the test skips runs of blanks:
            // "Posta  FORUM" gives "posta" and "forum".
            if (!word.empty())
                words.push_back(FoldedText(std::exchange(word, {})));
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(FoldedText(word));
    return words;
}

} // namespace

std::span<const HelpPage> HelpContents() {
    return Contents;
}

// The order of the names counts before the order of the table: the first name that matches any row
// decides, even if a later name matches a higher row. Within one name the higher row wins, so a
// name with both "offline" and "forum" in it gets lettore.html.
std::string_view HelpPageFor(const std::vector<std::string>& windowNames) {
    for (const std::string& name : windowNames) {
        const std::string folded = FoldedText(name);
        for (const auto& [part, page] : WindowPages)
            if (folded.find(part) != std::string::npos)
                return page;
    }
    return HelpIndexPage;
}

// Each tag counts as a blank, so words on both sides of it stay apart: "<p>Uno</p><p>Due</p>"
// becomes "Uno Due". Entities are decoded into the result and not scanned again, so "&lt;" gives a
// plain "<" that opens no tag.
std::string HelpPageText(std::string_view html) {
    std::string text;
    bool inTag = false;
    // Adds no blank at the start or after another one, which folds runs of tags and line breaks
    // into one space.
    const auto blank = [&text] {
        if (!text.empty() && text.back() != ' ')
            text.push_back(' ');
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (inTag) {
            inTag = c != '>';
            continue;
        }
        if (c == '<') {
            inTag = true;
            blank();
        } else if (c == '&') {
            const std::size_t end = html.find(';', i);
            const std::string_view name =
                end == std::string_view::npos ? std::string_view() : html.substr(i + 1, end - i - 1);
            const auto entity = std::find_if(std::begin(Entities), std::end(Entities),
                                             [name](const auto& known) { return known.first == name; });
            // For an unknown name, or an ampersand with no semicolon after it, i stays put and the
            // following characters are copied as ordinary text: "&foo;" comes out unchanged.
            if (entity == std::end(Entities)) {
                text.push_back('&');
            } else {
                text.push_back(entity->second);
                // The loop's own increment then steps past the semicolon.
                i = end;
            }
        } else if (IsBlank(c)) {
            blank();
        } else {
            text.push_back(c);
        }
    }
    if (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::vector<HelpPage> SearchHelp(const std::filesystem::path& helpDirectory, std::string_view query) {
    const std::vector<std::string> words = Words(query);
    std::vector<HelpPage> found;
    // Without this an empty query would find every page, because all_of is true for an empty
    // range.
    if (words.empty())
        return found;
    for (const HelpPage& page : Contents) {
        const std::optional<std::string> html = ReadFileBytes(helpDirectory / page.file);
        // A page that cannot be read is still searched by its title. The space keeps the title's
        // last word from running into the text.
        const std::string text =
            FoldedText(std::string(page.title) + ' ' + (html ? HelpPageText(*html) : ""));
        // Words match as parts of longer ones, so "post" finds "posta".
        if (std::all_of(words.begin(), words.end(),
                        [&text](const std::string& word) { return text.find(word) != std::string::npos; }))
            found.push_back(page);
    }
    return found;
}

} // namespace vnt
