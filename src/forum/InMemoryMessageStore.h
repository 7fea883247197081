#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "forum/OMessageStore.h"

namespace vnt {

// Keeps downloaded messages in memory, by forum and area, for as long as it
// lives: the stand-in until the store on disk exists.
class InMemoryMessageStore final : public OMessageStore {
public:
    struct Entry {
        std::uint32_t number = 0;
        std::string headerLine;
        std::uint32_t parentNumber = 0;
        StoredMessageRecord record;
        std::string text;
    };
    using Key = std::pair<std::string, std::string>;

    bool Open(const std::string& forumTitle, const std::string& areaName) override;
    bool Add(std::uint32_t number, const std::string& headerLine, std::uint32_t parentNumber,
             const StoredMessageRecord& record, const std::string& text) override;
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }

    // The messages of a forum and area, in the order added (a number added again replaces its entry).
    const std::vector<Entry>& Messages(const std::string& forumTitle, const std::string& areaName) const;

private:
    std::map<Key, std::vector<Entry>> m_areas;
    Key m_current;
    bool m_open = false;
};

} // namespace vnt
