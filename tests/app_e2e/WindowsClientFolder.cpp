/*
 * Writes a sample client folder and settings file to disk, byte for byte in the formats the
 * Windows client uses. The sample records are fixed lists, handed out by the accessor functions;
 * Build turns them into mail files, index files, counters and profile files. Tests take their
 * expected values from the same lists, so a changed record alters both the files and what is
 * expected of them.
 */
#include "WindowsClientFolder.h"

#include <cstdint>
#include <fstream>
#include <initializer_list>

namespace vnt::testing::windows_folder {

namespace fs = std::filesystem;

namespace {

constexpr const char* Crlf = "\r\n";
// Separates the parts of a value in the profile files. It is the single CP1252 byte of the section
// sign, not its two-byte UTF-8 form.
constexpr char Section = '\xA7';

void Write(const fs::path& path, const std::string& bytes) {
    // Creates the parent folders first, since opening a stream does not. Binary mode keeps the
    // bytes as given; text mode on Windows would turn each CR LF into CR CR LF. The stream is a
    // temporary, closed at the end of the statement, so the file is complete on return.
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A profile file as the Windows profile functions write it.
std::string ProfileText(std::initializer_list<std::string> lines) {
    // An empty string in the list becomes a blank line, which is how the sections are set apart.
    std::string text;
    for (const std::string& line : lines)
        text += line + Crlf;
    return text;
}

std::string Joined(const std::string& first, const std::string& second) {
    return first + Section + second;
}

// One byte below 255, else 0xFF and 16 bits below 0xFFFE (the mail files here stay below).
void AppendCounted(std::string& out, const std::string& text) {
    // A text of 254 bytes gets the count FE; one of 300 bytes gets FF 2C 01, low byte first. An
    // empty text still writes its count, a single 00.
    if (text.size() < 255) {
        out.push_back(static_cast<char>(text.size()));
    } else {
        out.push_back('\xFF');
        out.push_back(static_cast<char>(text.size() & 0xFF));
        out.push_back(static_cast<char>(text.size() >> 8));
    }
    out += text;
}

std::string IndexLine(const std::string& key, const Mail& mail, const std::string& who) {
    // The first inbox mail gives MSG00000000=N, then anna, 12/03/99 10:15 and the subject, with
    // the section byte between them.
    return key + "=" + std::string(1, mail.kind) + Section + who + Section + mail.created + Section +
           mail.subject;
}

std::string LongText() {
    std::string text = "Caro demo,\r\nla riunione \xE8 spostata a gioved\xEC.\r\n";
    // Repeats a line until the text has at least 300 bytes, which forces the three-byte count in
    // AppendCounted.
    while (text.size() < 300)
        text += "Porta i documenti gi\xE0 firmati e il caff\xE8.\r\n";
    return text;
}

} // namespace

const std::vector<Mail>& InboxMail() {
    // Built on the first call and kept to the end of the program, so references into it stay
    // valid.
    static const std::vector<Mail> mail{
        {"00000000.MAI", 'N', "anna", "demo", "12/03/99 10:15", "Perch\xE9 no?",
         "Ciao,\r\nperch\xE9 non ci vediamo in citt\xE0?\r\n"},
        {"00000001.MAI", 'U', "niccolo", "demo", "13/03/99 09:00", "Riunione di gioved\xEC", LongText()},
    };
    return mail;
}

const std::vector<Mail>& OutboxMail() {
    static const std::vector<Mail> mail{
        {"00000000.MAI", 'N', "demo", "demo2", "14/03/99 18:30", "Pi\xF9 tardi, per\xF2",
         "Arrivo alle otto.\r\nSar\xE0 una bella serata.\r\n"},
        {"00000001.MAI", 'A', "demo", "demo2", "14/03/99 18:45", "La relazione \xE8 allegata", "Eccola.\r\n",
         "C:\\VARNETA\\DLOAD\\RELAZIONE.DOC"},
    };
    return mail;
}

const std::vector<Entry>& Addresses() {
    // The keys have a gap, so a new entry numbered from the highest key, ADR6, can be told from
    // one numbered by the count, ADR3.
    static const std::vector<Entry> entries{
        {"ADR1", "Anna Rossi", "anna"},
        {"ADR5", "Niccol\xF2 Bianchi", "niccolo@posta.example"},
    };
    return entries;
}

const std::vector<Entry>& Favourites() {
    static const std::vector<Entry> entries{
        {"SRV3", "CINEMA", "Cinema e novit\xE0"},
        {"SRV7", "VIAGGI", "Viaggi all'estero: citt\xE0 d'arte"},
    };
    return entries;
}

const std::vector<Entry>& Downloads() {
    // The literals are split after \xA7 because a hex escape takes in every hex digit that
    // follows: "\xA7200" would be read as one escape.
    static const std::vector<Entry> entries{
        {"DL00000901",
         "101\xA7"
         "200",
         "medio.bin"},
        {"DL00000902",
         "101\xA7"
         "4",
         "piccolo.bin"},
    };
    return entries;
}

std::string MailFileBytes(const Mail& mail) {
    std::string bytes;
    // The order is that of the file, not of the struct: the attachment comes before the text. A
    // mail without attachment still has the field, with count 0.
    for (const std::string* field :
         {&mail.sender, &mail.recipient, &mail.created, &mail.subject, &mail.attachment, &mail.text})
        AppendCounted(bytes, *field);
    bytes.push_back(mail.kind);
    return bytes;
}

void Build(const fs::path& windows, const fs::path& client) {
    Write(windows / "VNT.INI",
          ProfileText({"[Recent File List]", "File1=C:\\VARNETA\\INBOX\\00000000.MAI", "", "[User]",
                       "Username=demo", "SavePassword=0", "Citta=Forl\xEC", "Nome=Niccol\xF2", "", "[System]",
                       "Sound=0", "UseRAS=0", "", "[Mail]", "Outbox=0", "DloadMail=0", "", "[Viewers]",
                       "Text=Internal"}));

    // The counters in both spellings: a copy may hold either.
    const auto folder = [&](const char* name, const std::vector<Mail>& mail, bool outbox,
                            const char* counter) {
        std::string lines = std::string("[Messaggi]") + Crlf;
        for (const Mail& message : mail) {
            Write(client / name / message.file, MailFileBytes(message));
            // The key repeats the number in the file name: 00000001.MAI is listed as MSG00000001.
            const std::string key = "MSG" + message.file.substr(0, 8);
            // The index names the other party: the recipient for mail going out, the sender for
            // mail received.
            lines += IndexLine(key, message, outbox ? message.recipient : message.sender) + Crlf;
        }
        Write(client / name / (std::string(name) + ".INI"), lines);
        // Files are numbered from 0, so the number of messages is also the next free number: with
        // two mails the counter holds 2.
        Write(client / name / counter, std::to_string(mail.size()));
    };
    folder("INBOX", InboxMail(), false, "progn.dat");
    folder("OUTBOX", OutboxMail(), true, "PROGN.DAT");

    const auto entries = [](const char* section, const std::vector<Entry>& list) {
        std::string text = std::string("[") + section + "]" + Crlf;
        for (const Entry& entry : list)
            text += entry.key + "=" + Joined(entry.first, entry.second) + Crlf;
        return text;
    };
    Write(client / "RUBRICA.INI", entries("AddressBook", Addresses()));
    Write(client / "SERVIZI.INI", entries("Services", Favourites()));
    Write(client / "DLOAD" / "dload.ini", entries("Files", Downloads()));
    // This is the file that the second outbox mail names by its Windows path, so the attachment
    // can be found in the copied folder.
    Write(client / "DLOAD" / "RELAZIONE.DOC", AttachedBytes);
    // Nothing is written into ITEMS, so the folder has to be created on its own.
    fs::create_directories(client / "ITEMS");
}

} // namespace vnt::testing::windows_folder
