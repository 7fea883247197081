#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

#include "mail/OMailMessage.h"

namespace vnt {

// The mail file form (".MAI"): sender, recipient, creation date, subject,
// attachment and text as counted strings, then the kind byte; no header.
std::string EncodeMailFile(const OMailMessage& message);

// The labelled plain-text form; it cannot be read back.
std::string EncodeMailTextExport(const OMailMessage& message);

struct MailFileError {
    std::size_t offset = 0;
    std::string expected;
};

struct MailFileFields {
    std::string sender, recipient, created, subject, attachment, text;
    char kind = 'N';
};

// Reads the mail file form; bytes after the kind byte are ignored.
std::variant<MailFileFields, MailFileError> DecodeMailFile(std::string_view bytes);

} // namespace vnt
