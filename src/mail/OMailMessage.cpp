/*
 * Moves a message between memory, disk and the server, and tells the user when a file operation
 * fails. Loading and saving pass through the mail file codec, and the asked save and the last-sent
 * copy both end in the same save method, so the export flag and error handling work alike there.
 * Sending submits the request first and stores the copy only once it is accepted.
 */
#include "mail/OMailMessage.h"

#include <variant>

#include "forms/script/CommandSender.h"
#include "mail/MailFile.h"
#include "mail/StoreMailRequest.h"
#include "platform/Directories.h"
#include "platform/FileBytes.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

namespace {

// Position of the "*.txt" entry in the filter list of the save dialog, counted from 0; it must
// follow that list's order.
constexpr int TextExportFilter = 1;

void ShowClientError(Prompts& prompts, unsigned text) {
    MessageBoxRequest box;
    box.title = LoadString(ids::TitleClientError);
    box.text = LoadString(text);
    box.icon = PromptIcon::Stop;
    prompts.ShowMessage(box);
}

} // namespace

bool OMailMessage::LoadFromFile(const std::string& path, Prompts& prompts) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    // Without bytes the variant holds default fields, so the next line tests the bytes again;
    // otherwise an unreadable file would load as an empty message.
    const auto decoded = bytes ? DecodeMailFile(*bytes) : std::variant<MailFileFields, MailFileError>{};
    const auto* fields = bytes ? std::get_if<MailFileFields>(&decoded) : nullptr;
    if (!fields) {
        ShowClientError(prompts, ids::CannotOpenFile);
        return false;
    }
    // Assignment starts only after the whole file has decoded, so a damaged file cannot leave a
    // half-filled message.
    sender = fields->sender;
    recipient = fields->recipient;
    created = fields->created;
    subject = fields->subject;
    attachment = fields->attachment;
    text = fields->text;
    kind = fields->kind;
    return true;
}

bool OMailMessage::SaveToFile(const std::string& path, Prompts& prompts) {
    const std::string bytes = textExport ? EncodeMailTextExport(*this) : EncodeMailFile(*this);
    if (!ReplaceFileBytes(path, bytes).ok) {
        ShowClientError(prompts, ids::CannotSaveFile);
        return false;
    }
    // Cleared only after a successful write; after a failure the flag remains and a retry uses the
    // same form.
    textExport = false;
    return true;
}

bool OMailMessage::SaveToFileAsked(Prompts& prompts) {
    int chosenFilter = 0;
    FileDialogRequest dialog;
    dialog.filters = {
        {"Posta elettronica", "*.mai"}, {"Posta elettronica (Testo)", "*.txt"}, {"Tutti i tipi", "*.*"}};
    dialog.defaultExtension = "mai";
    dialog.chosenFilter = &chosenFilter;
    const std::optional<std::string> path = prompts.SaveFile(dialog);
    if (!path)
        return false;
    // The filter decides the form, not the extension typed; any other filter leaves the flag as it
    // was.
    if (chosenFilter == TextExportFilter)
        textExport = true;
    return SaveToFile(*path, prompts);
}

bool OMailMessage::SaveLastSent(const Directories& directories, Prompts& prompts) {
    directories.ClientFolder("\\OUTBOX\\");
    return SaveToFile(directories.ClientPath(LastSentMailFile).string(), prompts);
}

bool OMailMessage::LoadLastSent(const Directories& directories, Prompts& prompts) {
    return LoadFromFile(directories.ClientPath(LastSentMailFile).string(), prompts);
}

bool OMailMessage::SendToServer(CommandSender& sender, const Directories& directories, Prompts& prompts,
                                std::optional<std::uint32_t> message, std::optional<WindowHandle> window) {
    ServerRequest request = StoreMailRequest(*this);
    request.notifyMessage = message;
    request.notifyWindow = window;
    if (!sender.Send(request))
        return false;
    // The result tells whether the request was accepted: a copy that fails to save shows its own
    // error but does not turn this into false.
    SaveLastSent(directories, prompts);
    return true;
}

} // namespace vnt
