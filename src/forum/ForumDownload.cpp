/*
 * Walks the thread list twice, sending one request at a time and going on when its completion
 * notice reaches the page. The first walk fetches the replies of folders that have no children
 * yet; the second opens the store and asks for the message of each row. Prepare must run first,
 * since both phases return while no forum is set. m_scanIndex keeps the place between notices, and
 * Store pairs an arriving message with the header line and parent noted when it was requested.
 */
#include "forum/ForumDownload.h"

#include <algorithm>

#include "forms/model/OForumInfo.h"
#include "forms/script/CommandSender.h"
#include "forum/ForumThreads.h"
#include "forum/OMessageStore.h"
#include "platform/BitmapIds.h"
#include "platform/WindowMessages.h"
#include "widgets/OutlineList.h"

namespace vnt {

void ForumDownload::Prepare(const OForumInfo& info, std::uint32_t area, std::string areaName) {
    m_info = &info;
    m_area = area;
    m_areaName = std::move(areaName);
    m_cancelled = false;
    m_retrieveSent = false;
    m_scanIndex = 0;
    if (m_ui.setProgress)
        m_ui.setProgress(0);
}

void ForumDownload::ShowProgress() {
    // The index counts list rows while the total comes from the announced replies, hence the cap:
    // row 3 of 8 messages gives 37, and a total of 0 gives 100.
    const int count = m_threads.MessageCount();
    const int percent = count > 0 ? std::min(100, m_scanIndex * 100 / count) : 100;
    if (m_ui.setProgress)
        m_ui.setProgress(percent);
}

void ForumDownload::OnFirstPhase(std::uintptr_t wParam, std::intptr_t lParam) {
    if (m_cancelled || lParam != 0 || !m_info)
        return;
    if (wParam != 0)
        m_scanIndex = 0;
    OutlineList& list = m_threads.List();
    for (int index = m_scanIndex; index < list.GetCount(); ++index) {
        const COutlineItem* item = list.GetItem(index);
        // Plain messages and folders that already have children need no request. Fetched replies
        // carry the message picture too, so the scan passes over them.
        if (!item || item->Picture() == bitmaps::Message || !item->IsLeaf())
            continue;
        ServerRequest request = RetrieveRepliesRequest(*m_info, m_area, item->Number());
        request.notifyMessage = msg::ForumDownloadStep;
        request.notifyWindow = m_ui.page;
        m_sender.Send(request);
        m_scanIndex = index + 1;
        ShowProgress();
        m_retrieveSent = true;
        return;
    }
    if (m_retrieveSent) {
        if (m_ui.setProgress)
            m_ui.setProgress(100);
        m_retrieveSent = false;
    }
    if (m_ui.setLabel)
        m_ui.setLabel(DownloadingLabel);
    // Called directly, as no request is pending to bring a notice; the 1 makes it open the store
    // and restart from row 0.
    OnSecondPhase(1, 0);
}

void ForumDownload::OnSecondPhase(std::uintptr_t wParam, std::intptr_t lParam) {
    if (m_cancelled || lParam != 0 || !m_info)
        return;
    if (wParam != 0) {
        if (!m_store.Open(m_info->title, m_areaName)) {
            if (m_ui.closeProgress)
                m_ui.closeProgress();
            if (m_ui.storeUnavailable)
                m_ui.storeUnavailable();
            return;
        }
        // Set only after the store has opened, so a refused store leaves the mode unchanged and
        // requests no message.
        m_downloadMode = true;
        m_scanIndex = 0;
    }
    OutlineList& list = m_threads.List();
    if (m_scanIndex >= list.GetCount()) {
        m_store.Close();
        if (m_ui.closeProgress)
            m_ui.closeProgress();
        m_downloadMode = false;
        return;
    }
    const COutlineItem* item = list.GetItem(m_scanIndex);
    m_headerLine = item->Text();
    const COutlineItem* parent = item->Parent();
    // An item whose parent has no parent itself is top level and gets 0; a deeper one gets its
    // parent's number.
    m_parentNumber = parent && parent->Parent() ? parent->Number() : 0;
    ServerRequest request = ReadMessageRequest(*m_info, item->Number());
    request.notifyMessage = msg::ForumDownloadDone;
    request.notifyWindow = m_ui.page;
    m_sender.Send(request);
    ++m_scanIndex;
    ShowProgress();
}

void ForumDownload::Store(const ForumMessageFields& m) {
    // A message requested before the cancellation can still arrive; it is dropped and the store
    // closed.
    if (m_cancelled) {
        m_store.Close();
        m_downloadMode = false;
        return;
    }
    StoredMessageRecord record;
    record.sender = m.sender;
    record.recipient = m.recipient;
    record.subject = m.subject;
    record.date = m.date;
    record.length = static_cast<std::uint32_t>(m.textLength);
    record.replyTo = static_cast<std::uint32_t>(m.replyTo);
    record.forum = m.forum;
    record.area = m.area;
    record.forumId = static_cast<std::uint32_t>(m.forumNumber);
    record.areaNumber = static_cast<std::uint16_t>(m.areaNumber);
    m_store.Add(static_cast<std::uint32_t>(m.number), m_headerLine, m_parentNumber, record, m.text);
}

} // namespace vnt
