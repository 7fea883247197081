#pragma once

#include <cstdint>
#include <string>

#include "forms/model/OForumInfo.h"
#include "forms/script/ServerRequest.h"

namespace vnt {

class OutlineList;

// The messages page's list of headers as threads: a thread's first message
// announces its reply count (the number at the line's second character),
// its replies come later below it. A reply whose first message is not
// listed becomes a thread of its own rather than being lost.
class ForumThreads {
public:
    explicit ForumThreads(OutlineList& list) : m_list(list) {}

    // False when the header belongs to another area than current.
    bool AddMessageHeader(const std::string& line, std::uint32_t number, std::uint32_t parent,
                          std::uint32_t area, std::uint32_t currentArea);
    void Clear();
    int MessageCount() const { return m_messageCount; }
    OutlineList& List() { return m_list; }

    enum class Click { Read, RetrieveReplies, Toggle, Nothing };
    Click DoubleClickAction(int index) const;

private:
    OutlineList& m_list;
    int m_messageCount = 0;
};

// GETMESSAGE [NEWS ][NOREPLY ]number: NOREPLY when the user may not write.
ServerRequest ReadMessageRequest(const OForumInfo& info, std::uint32_t number);
// RETRIEVEMSG [NEWS ]forum area "" number: the replies of a thread.
ServerRequest RetrieveRepliesRequest(const OForumInfo& info, std::uint32_t area, std::uint32_t number);

} // namespace vnt
