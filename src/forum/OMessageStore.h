#pragma once

#include <cstdint>
#include <string>

namespace vnt {

// What a downloaded message keeps besides its number, header line and text.
struct StoredMessageRecord {
    std::string sender;
    std::string recipient;
    std::string subject;
    std::string date;
    std::uint32_t length = 0;
    std::uint32_t replyTo = 0;
    std::string forum;
    std::string area;
    std::uint32_t forumId = 0;
    std::uint16_t areaNumber = 0;
};

// The store of downloaded forum messages, opened per forum and area for one
// download. Open and Add are false when the store cannot take the messages.
class OMessageStore {
public:
    virtual ~OMessageStore() = default;
    virtual bool Open(const std::string& forumTitle, const std::string& areaName) = 0;
    virtual bool Add(std::uint32_t number, const std::string& headerLine, std::uint32_t parentNumber,
                     const StoredMessageRecord& record, const std::string& text) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
};

} // namespace vnt
