/*
 * Finds numbered item files on disk and asks the server for those that are absent. A caller first
 * tries FindItemFile; when nothing is found it can show PlaceholderPicture and call RequestItem,
 * whose command names the form and control the item is for. The folder is read anew on each
 * lookup, so a file that has just arrived is found without any registration.
 */
#include "forms/model/ItemCache.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "forms/script/CommandSender.h"
#include "platform/Directories.h"

namespace vnt {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::filesystem::path ItemCache::Folder() const {
    return m_directories.ClientPath("\\ITEMS\\");
}

std::filesystem::path ItemCache::ItemFilePath(std::uint32_t number) const {
    return m_directories.ClientPath("\\ITEMS\\" + std::to_string(number) + ".ITM");
}

ItemCache::Lookup ItemCache::FindItemFile(std::uint32_t number) const {
    const std::filesystem::path folder = Folder();
    // "<number>." then any extension, as the pattern "<number>.*" matches it:
    // 15.ITM and 5A.ITM are not item 5.
    const std::string stem = std::to_string(number) + ".";
    // This path is a search pattern, not a file, until a match replaces it; callers must check
    // found first.
    Lookup lookup{false, folder / (stem + "*")};
    if (folder.empty())
        return lookup;

    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads keep a missing or unreadable folder from throwing. The loop just
    // ends, and names collected before the error still count.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        std::string name = it->path().filename().string();
        // The size test demands at least one character after the dot, so a file named "5." is not
        // item 5.
        if (name.size() > stem.size() && name.compare(0, stem.size(), stem) == 0)
            names.push_back(std::move(name));
    }
    if (names.empty())
        return lookup;
    // The directory's own order is arbitrary; the same name wins on every run.
    std::sort(names.begin(), names.end());
    lookup.found = true;
    lookup.path = folder / names.front();
    return lookup;
}

std::filesystem::path ItemCache::PlaceholderPicture() const {
    return m_directories.ClientPath("\\ITEMS\\SCARICA.GIF");
}

bool ItemCache::RequestItem(const RequestName& name, std::string_view formName, std::string_view controlName,
                            std::uint32_t number) {
    ServerRequest request;
    request.name = name;
    request.command = ItemControlCommand(formName, controlName, number);
    // The answer is what makes the control look again, so the request must not be sent as one that
    // expects none.
    request.waitsForAnswer = true;
    return m_sender.Send(request);
}

std::string ItemControlCommand(std::string_view formName, std::string_view controlName,
                               std::uint32_t number) {
    std::string text = "GETITEMCONTROL ";
    AppendQuoted(text, formName);
    text += ' ';
    AppendQuoted(text, controlName);
    text += ' ';
    text += std::to_string(number);
    return text;
}

} // namespace vnt
