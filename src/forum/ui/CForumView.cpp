/*
 * Runs the forum window from admission to its lists. OnInitialUpdate first lets Join decide
 * whether the user may enter, then builds the tabs from the rights in the document's OForumInfo
 * and starts them; a refusal closes the window before any tab exists. After that the view passes
 * lists and messages on to its pages. A page pointer stays null when its right is missing, so the
 * forwarding methods test it and drop what has no page to go to.
 */
#include "forum/ui/CForumView.h"

#include <QMetaObject>

#include "forms/script/Codes.h"
#include "forms/script/CommandSender.h"
#include "forum/CForumDoc.h"
#include "forum/ForumItems.h"
#include "forum/ui/CForumItemsPage.h"
#include "forum/ui/CForumMsg.h"
#include "forum/ui/CForumOptions.h"
#include "forum/ui/ForumDialogs.h"
#include "forum/ui/ForumWindowContext.h"
#include "platform/qt/MdiChildFrame.h"
#include "wire/RequestNames.h"

namespace vnt {

CForumView::CForumView(ForumWindowContext& context, QWidget* parent) : CTabView(parent), m_context(context) {}

// Null when no document is attached or it is of another class. OnInitialUpdate tests for this
// before it calls Join and AddPages, and AddPages relies on that test.
CForumDoc* CForumView::Document() const {
    return dynamic_cast<CForumDoc*>(GetDocument());
}

void CForumView::CloseWindow() {
    // Queued because OnInitialUpdate calls this while the view is still at work; closing at once
    // could tear down the frame under the running method. With the view as context object, Qt
    // drops the call if the view is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (MdiChildFrame* frame = Frame())
                frame->close();
            else
                close();
        },
        Qt::QueuedConnection);
}

bool CForumView::Join(CForumDoc& document) {
    OForumInfo& info = document.Info();
    // A recorded last visit means the user has joined before, so neither dialog appears and no
    // second JOIN is sent.
    if (!info.lastVisit.empty())
        return true;
    if (!info.password.empty()) {
        CForumPasswordDlg password(info.password, m_context.prompts, m_context.dialogParent);
        if (password.exec() != QDialog::Accepted)
            return false;
    }
    CForumParticipationDlg participation(info.conditions, m_context.dialogParent);
    if (participation.exec() != QDialog::Accepted) {
        // Only refusing the conditions empties them in the document; cancelling the password
        // dialog leaves them as they were.
        info.conditions.clear();
        return false;
    }
    ServerRequest join;
    join.name = request::Join;
    // Forum 12 gives "JOIN 12".
    join.command = "JOIN " + std::to_string(info.forumId);
    join.waitsForAnswer = false;
    m_context.document.sender.Send(join);
    return true;
}

void CForumView::AddPages() {
    const OForumInfo& info = Document()->Info();
    m_general = static_cast<CForumOptions*>(
        AddTab(new CForumOptions(m_context), "&Generale", false, false, TabWidth));
    m_general->SetForumView(this);
    // Without this right m_files stays null and the next permitted page moves up a tab, so a tab's
    // index does not identify its page. The same goes for the two rights below.
    if (info.filesRight != codes::RightNone) {
        m_files =
            static_cast<CForumFile*>(AddTab(new CForumFile(m_context), "&File", false, false, TabWidth));
        m_files->SetForumView(this);
    }
    if (info.documentsRight != codes::RightNone) {
        m_documents =
            static_cast<CForumDocs*>(AddTab(new CForumDocs(m_context), "&Documenti", false, false, TabWidth));
        m_documents->SetForumView(this);
    }
    if (info.messagesRight != codes::RightNone) {
        m_messages =
            static_cast<CForumMsg*>(AddTab(new CForumMsg(m_context), "&Messaggi", false, false, TabWidth));
        m_messages->SetForumView(this);
    }
}

void CForumView::OnInitialUpdate() {
    CForumDoc* document = Document();
    if (!document)
        return;
    if (!Join(*document)) {
        CloseWindow();
        return;
    }
    AddPages();
    // Starts only after AddPages has finished, so a page that reaches its siblings through the
    // view during its own update finds them all in place.
    for (int i = 0; i < TabCount(); ++i)
        Page(i)->OnInitialUpdate();
    CTabView::OnInitialUpdate();
}

bool CForumView::PageOffersTabKeys(const ViewWidget& page) const {
    // Without a documents tab m_documents is null and matches no page, so each page then offers
    // its tab keys.
    return &page != m_documents;
}

void CForumView::AddFileItem(const std::string& line, std::int32_t number, std::int32_t picture,
                             const std::string& areaText) {
    // Files arrive with their area as text, unlike documents and messages, so AreaOfText turns it
    // into the number the page works with.
    if (m_files)
        m_files->AddItem(line, number, picture, AreaOfText(areaText));
}

void CForumView::AddArea(const std::string& name, std::int32_t number) {
    if (m_general)
        m_general->AddArea(name, number);
}

void CForumView::AddDocumentItem(const std::string& line, std::int32_t number, std::int32_t picture,
                                 std::int32_t area) {
    if (m_documents)
        m_documents->AddItem(line, number, picture, static_cast<std::uint32_t>(area));
}

void CForumView::AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                                  std::int32_t area) {
    if (m_messages)
        m_messages->AddMessageHeader(line, number, parent, area);
}

void CForumView::StoreDownloadedMessage(const ForumMessageFields& message) {
    if (m_messages)
        m_messages->StoreDownloadedMessage(message);
}

void CForumView::ClearLists(bool files, bool documents, bool messages) {
    if (files && m_files)
        m_files->ClearItems();
    if (documents && m_documents)
        m_documents->ClearItems();
    if (messages && m_messages)
        m_messages->ClearMessages();
}

} // namespace vnt
