// Hands the fuzz bytes to the mail file reader; whatever it accepts must
// read back the same after encoding (the reader ignores trailing bytes,
// and a length may come in a longer form than needed). Its attachment path,
// looked for in a client folder, is kept or found below that folder only.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>

#include "mail/MailAttachmentPath.h"
#include "mail/MailFile.h"
#include "platform/Directories.h"

namespace {

// A client folder holding DLOAD\X.DOC, made once for the run.
const vnt::Directories& ClientFolder() {
    static const vnt::Directories directories = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "vnt-fuzz-XXXXXX").string();
        const std::filesystem::path client = mkdtemp(pattern.data()) ? pattern : "/nonexistent";
        std::filesystem::create_directories(client / "DLOAD");
        std::ofstream(client / "DLOAD" / "X.DOC") << "x";
        return vnt::Directories(client, client, "vnt");
    }();
    return directories;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto decoded = vnt::DecodeMailFile(bytes);
    if (const auto* fields = std::get_if<vnt::MailFileFields>(&decoded)) {
        vnt::OMailMessage message;
        message.sender = fields->sender;
        message.recipient = fields->recipient;
        message.created = fields->created;
        message.subject = fields->subject;
        message.attachment = fields->attachment;
        message.text = fields->text;
        message.kind = fields->kind;
        const auto again = vnt::DecodeMailFile(vnt::EncodeMailFile(message));
        const auto* same = std::get_if<vnt::MailFileFields>(&again);
        if (!same || same->text != fields->text || same->kind != fields->kind)
            __builtin_trap();
        const std::string local = vnt::LocalAttachmentPath(ClientFolder(), fields->attachment);
        const std::string below = ClientFolder().ClientDirectory().string() + "/";
        if (local != fields->attachment && local.rfind(below, 0) != 0)
            __builtin_trap();
    } else if (std::get<vnt::MailFileError>(decoded).offset > size) {
        __builtin_trap();
    }
    return 0;
}
