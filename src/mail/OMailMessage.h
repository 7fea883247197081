#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/MessageQueue.h"

namespace vnt {

class CommandSender;
class Directories;
class Prompts;

// One electronic mail message. Texts are CP1252 bytes; the text body's lines
// end with CR LF. The two flags never reach a file: the return receipt only
// changes the kind letter sent to the server, and the text export chooses the
// form of the next save and is cleared by it.
class OMailMessage {
public:
    std::string recipient;
    std::string attachment; // full path of a file sent with the message
    std::string subject;
    std::string text;
    std::string sender;
    std::string created; // "%d/%m/%y %H:%M" for mail written here
    char kind = 'N';
    bool returnReceipt = false;
    bool textExport = false;

    // Fills the fields from the mail file form; the flags are kept. A file
    // that cannot be opened or is damaged shows 10014 and leaves the message
    // as it was.
    bool LoadFromFile(const std::string& path, Prompts& prompts);
    // Writes the mail file form, or the text export when the flag is set
    // (clearing it); a file that cannot be written shows 10026.
    bool SaveToFile(const std::string& path, Prompts& prompts);
    // Asks for the path first (mail or text form); cancel returns false.
    bool SaveToFileAsked(Prompts& prompts);

    bool SaveLastSent(const Directories& directories, Prompts& prompts);
    bool LoadLastSent(const Directories& directories, Prompts& prompts);

    // Submits the "STOREMAIL" request (notices to window with message, the
    // sender's defaults when unset) and keeps a copy as TEMP.MAI. False when
    // no request could be made (one is still running, or the table is full).
    bool SendToServer(CommandSender& sender, const Directories& directories, Prompts& prompts,
                      std::optional<std::uint32_t> message = {}, std::optional<WindowHandle> window = {});
};

// The file that keeps a copy of the last message handed to the server.
inline constexpr const char* LastSentMailFile = "\\OUTBOX\\TEMP.MAI";

} // namespace vnt
