/*
 * Builds the forum's message tree from header lines and decides what a double click on a row does.
 * A thread arrives as a closed folder that announces its reply count, and its replies are added as
 * children once they have been requested. The running total includes announced replies from the
 * start, so it can serve as the whole for a progress display. The two request builders write the
 * commands that fetch one message or the replies of a thread.
 */
#include "forum/ForumThreads.h"

#include <algorithm>
#include <limits>

#include "forms/script/Codes.h"
#include "platform/BitmapIds.h"
#include "widgets/OutlineList.h"

namespace vnt {

namespace {

// More than any forum holds: a longer run of digits from the server stops
// here instead of overflowing.
constexpr int MaxReplyCount = 999999;

int ReplyCountOf(const std::string& line) {
    int count = 0;
    // Skips the first character and reads the digits after it: "+12 Ciao" gives 12, while an empty
    // line or one without digits there gives 0.
    for (std::size_t i = 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        count = std::min(MaxReplyCount, count * 10 + (line[i] - '0'));
    return count;
}

// The total stays at the largest int once it gets there.
int AddCount(int total, int more) {
    // Compares by subtraction so that the test itself cannot overflow; this relies on more not
    // being negative.
    return total > std::numeric_limits<int>::max() - more ? std::numeric_limits<int>::max() : total + more;
}

} // namespace

bool ForumThreads::AddMessageHeader(const std::string& line, std::uint32_t number, std::uint32_t parent,
                                    std::uint32_t area, std::uint32_t currentArea) {
    if (area != currentArea)
        return false;
    if (parent == 0) {
        const int replies = ReplyCountOf(line);
        if (replies > 0) {
            m_list.Insert(-1, line, bitmaps::FolderClosed, 1, number, std::to_string(replies));
            // The thread's first message plus its replies: a count of 4 adds 5.
            m_messageCount = AddCount(m_messageCount, 1 + replies);
        } else {
            m_list.Insert(-1, line, bitmaps::Message, 1, number);
            m_messageCount = AddCount(m_messageCount, 1);
        }
    } else {
        // The total stays as it is, because the thread's line already counted its replies.
        m_list.InsertChild(parent, line, bitmaps::Message, number);
    }
    return true;
}

void ForumThreads::Clear() {
    m_list.Clear();
    m_messageCount = 0;
}

ForumThreads::Click ForumThreads::DoubleClickAction(int index) const {
    const COutlineItem* item = m_list.GetItem(index);
    if (!item)
        return Click::Nothing;
    // Tested before the leaf check, since a plain message is a leaf too and would otherwise ask
    // for replies.
    if (item->Picture() == bitmaps::Message)
        return Click::Read;
    if (item->IsLeaf())
        return Click::RetrieveReplies;
    return Click::Toggle;
}

ServerRequest ReadMessageRequest(const OForumInfo& info, std::uint32_t number) {
    ServerRequest request;
    request.name = request::ForumMessages;
    request.command = "GETMESSAGE ";
    // The option words go before the number, as in "GETMESSAGE NEWS NOREPLY 12".
    if (info.news)
        request.command += "NEWS ";
    if (info.messagesRight != codes::RightReadWrite)
        request.command += "NOREPLY ";
    request.command += std::to_string(number);
    return request;
}

ServerRequest RetrieveRepliesRequest(const OForumInfo& info, std::uint32_t area, std::uint32_t number) {
    ServerRequest request;
    request.name = request::RetrieveMessage;
    request.command = std::string("RETRIEVEMSG ") + (info.news ? "NEWS " : "") +
                      std::to_string(info.forumId) + " " + std::to_string(area) + " \"\" " +
                      std::to_string(number);
    return request;
}

} // namespace vnt
