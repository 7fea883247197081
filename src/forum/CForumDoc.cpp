/*
 * Connects an open forum to the script interpreter's target and to its window. After OnNewDocument
 * has made it the target, the lists and messages it is given go on to the ForumPages view, and are
 * dropped when the first view is not one. The destructor withdraws the document as target and, if
 * SendsEndVisit agrees, tells the server that the visit is over.
 */
#include "forum/CForumDoc.h"

#include "forms/model/CurrentTarget.h"
#include "forms/script/CommandSender.h"
#include "forum/ForumPages.h"
#include "platform/DocumentView.h"
#include "wire/RequestNames.h"

namespace vnt {

std::string ForumWindowTitle(const OForumInfo& info, const std::string* areaName) {
    std::string title = info.title;
    if (!info.news && !info.noAreas) {
        // The separator is added even when no area is named, so a document just opened on a forum
        // with areas is titled "Title - ".
        title += " - ";
        if (areaName)
            title += *areaName;
    }
    return title;
}

bool SendsEndVisit(const OForumInfo& info, bool connected) {
    return (!info.lastVisit.empty() || !info.conditions.empty()) && connected;
}

// A null record is replaced by an empty one, because Info and the destructor dereference it
// unchecked.
CForumDoc::CForumDoc(ForumContext context, std::unique_ptr<OForumInfo> info)
    : m_context(std::move(context)), m_info(info ? std::move(info) : std::make_unique<OForumInfo>()) {}

CForumDoc::~CForumDoc() {
    // No script may reach the document once it is gone.
    m_context.target.Forget(this);
    // An unset connected callback counts as not connected; calling an empty std::function would
    // throw.
    if (SendsEndVisit(*m_info, m_context.connected && m_context.connected())) {
        ServerRequest request;
        request.name = request::EndVisitForum;
        request.command = "ENDVISIT " + std::to_string(m_info->forumId);
        request.waitsForAnswer = false;
        m_context.sender.Send(request);
    }
}

bool CForumDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    SetAreaTitle(nullptr);
    m_context.target.Set(this, TargetKind::Forum);
    return true;
}

bool CForumDoc::CanCloseFrame() {
    // Views go from the back, so the first one, which Pages uses, is the one left.
    while (Views().size() > 1)
        RemoveView(*Views().back());
    return true;
}

void CForumDoc::SetAreaTitle(const std::string* areaName) {
    m_areaName = areaName ? *areaName : std::string();
    SetTitle(ForumWindowTitle(*m_info, areaName));
}

ForumPages* CForumDoc::Pages() const {
    return dynamic_cast<ForumPages*>(FirstView());
}

void CForumDoc::AddFileItem(const std::string& line, std::int32_t number, std::int32_t picture,
                            const std::string& areaText) {
    if (ForumPages* pages = Pages())
        pages->AddFileItem(line, number, picture, areaText);
}

void CForumDoc::AddArea(const std::string& name, std::int32_t number) {
    if (ForumPages* pages = Pages())
        pages->AddArea(name, number);
}

void CForumDoc::AddMessageHeader(const std::string& line, std::int32_t number, std::int32_t parent,
                                 std::int32_t area) {
    if (ForumPages* pages = Pages())
        pages->AddMessageHeader(line, number, parent, area);
}

void CForumDoc::AddDocumentItem(const std::string& line, std::int32_t number, std::int32_t picture,
                                std::int32_t area) {
    if (ForumPages* pages = Pages())
        pages->AddDocumentItem(line, number, picture, area);
}

// The number set here is the one ENDVISIT reports on closing.
void CForumDoc::SetForumNumber(std::int32_t number) {
    m_info->forumId = static_cast<std::uint32_t>(number);
}

void CForumDoc::StoreDownloadedMessage(const ForumMessageFields& message) {
    if (ForumPages* pages = Pages())
        pages->StoreDownloadedMessage(message);
}

} // namespace vnt
