/*
 * Converts a forum message to and from its file form: nine length-prefixed texts, then five
 * little-endian numbers. EncodeForumMessage and DecodeForumMessage must keep the same field order
 * and widths, since the bytes carry no field names. FieldReader walks through the bytes and keeps
 * the offset and name of the field that failed, which the decoder returns in place of a message.
 * The file functions only add reading and writing around these two.
 */
#include "forum/OForumMessage.h"

#include <array>

#include "platform/FileBytes.h"

namespace vnt {

namespace {

constexpr std::uint8_t LongLength = 0xFF;
constexpr std::uint16_t VeryLongLength = 0xFFFF;

// Writes the lowest byte first: 0x1234 in two bytes becomes 34 12.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendText(std::string& out, const std::string& text) {
    AppendTextLength(out, text.size());
    out += text;
}

// Reads the fields in file order and remembers the first thing that did not fit.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_bytes(bytes) {}

    bool Number(std::uint32_t& value, int bytes, const char* what) {
        // The offset does not pass the end of the bytes, so the subtraction cannot wrap. On
        // failure neither value nor offset changes.
        if (m_bytes.size() - m_offset < static_cast<std::size_t>(bytes))
            return Fail(what);
        value = 0;
        // Going through an unsigned byte keeps one from 0x80 up from being sign-extended over the
        // higher bits.
        for (int i = 0; i < bytes; ++i)
            value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(m_bytes[m_offset + i])) << (8 * i);
        m_offset += static_cast<std::size_t>(bytes);
        return true;
    }

    bool Text(std::string& text, const char* what) {
        const std::size_t start = m_offset;
        std::uint32_t length = 0;
        if (!Number(length, 1, what))
            return false;
        // 0xFF announces a two-byte length, and 0xFFFF in those two bytes announces a four-byte
        // one.
        if (length == LongLength) {
            if (!Number(length, 2, what))
                return false;
            if (length == VeryLongLength && !Number(length, 4, what))
                return false;
        }
        if (m_bytes.size() - m_offset < length) {
            // Goes back to the length prefix, so a text that is cut short is reported where its
            // field begins.
            m_offset = start;
            return Fail(what);
        }
        text.assign(m_bytes.substr(m_offset, length));
        m_offset += length;
        return true;
    }

    const ForumMessageError& Error() const { return m_error; }

private:
    bool Fail(const char* what) {
        m_error = {m_offset, what};
        return false;
    }

    // A view, not a copy: the bytes must outlive the reader.
    std::string_view m_bytes;
    std::size_t m_offset = 0;
    ForumMessageError m_error;
};

} // namespace

// Length 254 takes one byte. 255 is the marker itself, so it is written as FF FF 00, and 300 as FF
// 2C 01. From 65534 up the four-byte form is used, which keeps the 0xFFFF marker from being taken
// for a length.
void AppendTextLength(std::string& out, std::size_t length) {
    if (length < LongLength) {
        out.push_back(static_cast<char>(length));
    } else if (length < 0xFFFE) {
        out.push_back(static_cast<char>(LongLength));
        AppendLittleEndian(out, static_cast<std::uint32_t>(length), 2);
    } else {
        out.push_back(static_cast<char>(LongLength));
        AppendLittleEndian(out, VeryLongLength, 2);
        AppendLittleEndian(out, static_cast<std::uint32_t>(length), 4);
    }
}

// A message with nine empty texts takes 25 bytes: one length byte for each text and 16 for the
// numbers.
std::string EncodeForumMessage(const OForumMessage& m) {
    std::string out;
    for (const std::string* text : {&m.sender, &m.recipient, &m.date, &m.subject, &m.text, &m.area, &m.forum,
                                    &m.replyToText, &m.numberText})
        AppendText(out, *text);
    AppendLittleEndian(out, m.number, 4);
    AppendLittleEndian(out, m.replyTo, 4);
    AppendLittleEndian(out, m.forumId, 4);
    AppendLittleEndian(out, m.areaNumber, 2);
    AppendLittleEndian(out, m.noReply, 2);
    return out;
}

// Stops at the first field that does not fit and gives back no partial message. Bytes after the
// last field are not looked at.
ForumMessageRead DecodeForumMessage(std::string_view bytes) {
    OForumMessage m;
    FieldReader reader(bytes);
    const std::array<std::pair<std::string*, const char*>, 9> texts{{
        {&m.sender, "sender"},
        {&m.recipient, "recipient"},
        {&m.date, "date"},
        {&m.subject, "subject"},
        {&m.text, "text"},
        {&m.area, "area"},
        {&m.forum, "forum"},
        {&m.replyToText, "reply-to text"},
        {&m.numberText, "number text"},
    }};
    for (const auto& [text, what] : texts)
        if (!reader.Text(*text, what))
            return {std::nullopt, reader.Error()};
    // Number fills 32-bit values, so the two 16-bit fields are read into these first. Two bytes
    // were read for each, so the casts below lose nothing.
    std::uint32_t areaNumber = 0;
    std::uint32_t noReply = 0;
    if (!reader.Number(m.number, 4, "number") || !reader.Number(m.replyTo, 4, "reply-to number") ||
        !reader.Number(m.forumId, 4, "forum number") || !reader.Number(areaNumber, 2, "area number") ||
        !reader.Number(noReply, 2, "no-reply flag"))
        return {std::nullopt, reader.Error()};
    m.areaNumber = static_cast<std::uint16_t>(areaNumber);
    m.noReply = static_cast<std::uint16_t>(noReply);
    return {std::move(m), {}};
}

ForumMessageRead ReadForumMessageFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = ReadFileBytes(path);
    if (!bytes)
        return {std::nullopt, {0, "a readable file"}};
    return DecodeForumMessage(*bytes);
}

bool WriteForumMessageFile(const std::filesystem::path& path, const OForumMessage& message) {
    return ReplaceFileBytes(path, EncodeForumMessage(message)).ok;
}

} // namespace vnt
