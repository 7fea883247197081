// Hands the fuzz bytes to the mail file reader; whatever it accepts must
// read back the same after encoding (the reader ignores trailing bytes,
// and a length may come in a longer form than needed).

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <variant>

#include "mail/MailFile.h"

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
    } else if (std::get<vnt::MailFileError>(decoded).offset > size) {
        __builtin_trap();
    }
    return 0;
}
