#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vnt {

// One forum message: what the dialog shows and edits, the outbox keeps and
// STOREMESSAGE sends. Texts are CP1252 bytes; a new message is all empty and 0.
struct OForumMessage {
    std::string date;
    std::string recipient;
    std::string sender;
    std::string subject;
    std::string text;
    std::string area;
    std::string forum;
    std::string replyToText;
    std::string numberText;
    std::uint32_t number = 0;
    std::uint32_t replyTo = 0;
    std::uint32_t forumId = 0;
    std::uint16_t areaNumber = 0;
    std::uint16_t noReply = 0;

    bool operator==(const OForumMessage&) const = default;
};

// Where and why a .MSG file could not be read.
struct ForumMessageError {
    std::size_t offset = 0;
    std::string expected;
};

struct ForumMessageRead {
    std::optional<OForumMessage> message;
    ForumMessageError error;
};

// The .MSG form: nine length-prefixed texts (sender, recipient, date,
// subject, text, area, forum, replyToText, numberText), then number, replyTo
// and forumId as 32 bits and areaNumber and noReply as 16 bits, little-endian.
// Bytes after the last field are not read.
std::string EncodeForumMessage(const OForumMessage& message);
ForumMessageRead DecodeForumMessage(std::string_view bytes);

// A text's length prefix: one byte below 255, 0xFF and 16 bits below 0xFFFE,
// else 0xFF, 0xFFFF and 32 bits.
void AppendTextLength(std::string& out, std::size_t length);

// Whole files, written through a temporary file and a rename.
ForumMessageRead ReadForumMessageFile(const std::filesystem::path& path);
bool WriteForumMessageFile(const std::filesystem::path& path, const OForumMessage& message);

} // namespace vnt
