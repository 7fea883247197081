/*
 * Turns a message into its stored bytes or a labelled text, and reads the stored form back.
 * Encoder and decoder share no field table, so the order of the fields in both must change
 * together. Decoding moves one offset through the bytes and stops at the first part it cannot
 * read.
 */
#include "mail/MailFile.h"

#include <array>
#include <optional>

#include "mail/CountedString.h"

namespace vnt {

std::string EncodeMailFile(const OMailMessage& message) {
    std::string out;
    for (const std::string* field : {&message.sender, &message.recipient, &message.created, &message.subject,
                                     &message.attachment, &message.text})
        AppendCountedString(out, *field);
    out.push_back(message.kind);
    return out;
}

std::string EncodeMailTextExport(const OMailMessage& message) {
    return "Mittente: " + message.sender + "\r\n" + "Destinatario: " + message.recipient + "\r\n" +
           "Data creazione: " + message.created + "\r\n" + "Oggetto: " + message.subject + "\r\n" +
           "Testo:\r\n" + message.text + "\r\n";
}

std::variant<MailFileFields, MailFileError> DecodeMailFile(std::string_view bytes) {
    static constexpr std::array<const char*, 6> names{"sender",  "recipient",  "creation date",
                                                      "subject", "attachment", "text"};
    MailFileFields fields;
    const std::array<std::string*, 6> targets{&fields.sender,  &fields.recipient,  &fields.created,
                                              &fields.subject, &fields.attachment, &fields.text};
    std::size_t offset = 0;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Kept because the error names where the broken string begins, whatever the reader did to
        // the offset.
        const std::size_t start = offset;
        std::optional<std::string> text = ReadCountedString(bytes, offset);
        if (!text)
            return MailFileError{start, std::string("counted string: ") + names[i]};
        *targets[i] = std::move(*text);
    }
    // Six complete strings with nothing after them still fail: the default kind does not stand in
    // for a missing byte.
    if (offset >= bytes.size())
        return MailFileError{offset, "kind byte"};
    fields.kind = bytes[offset];
    return fields;
}

} // namespace vnt
