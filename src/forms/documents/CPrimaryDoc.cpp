/*
 * Passes the server's lines to the two lists of the first view and turns clicks on them into
 * requests, while subject buttons run client scripts instead. The lines live in the view alone, so
 * without one additions are dropped and openings return false. Opening a line reads back the entry
 * stored with it: services are requested by label, announcements by number.
 */
#include "forms/documents/CPrimaryDoc.h"

#include "forms/documents/NavigationRequests.h"
#include "forms/documents/NavigationSubjects.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/ScriptRunner.h"
#include "forms/script/CommandSender.h"
#include "platform/BitmapIds.h"
#include "platform/DocumentView.h"

namespace vnt {

CPrimaryDoc::CPrimaryDoc(NavigationContext context) : m_context(context) {}

CPrimaryDoc::~CPrimaryDoc() {
    // Leaves no target pointing at a document that is being destroyed.
    m_context.target.Forget(this);
}

bool CPrimaryDoc::OnNewDocument() {
    SetTitle(Title);
    if (!CDocument::OnNewDocument())
        return false;
    // Comes after the base class has succeeded, so a failed opening leaves the target as it was.
    m_context.target.Set(this, TargetKind::PrimaryServices);
    return true;
}

// Every view's frame is minimised, and the refusal is what keeps the document and its filled lists
// alive.
bool CPrimaryDoc::CanCloseFrame() {
    for (DocumentView* view : Views())
        view->ActivateFrame(ShowCommand::Minimized);
    return false;
}

// Null without a view, and also when the first view does not implement Lists.
CPrimaryDoc::Lists* CPrimaryDoc::FirstLists() const {
    return dynamic_cast<Lists*>(FirstView());
}

void CPrimaryDoc::Add(List list, const std::string& text, std::int32_t number, std::int32_t picture,
                      const std::string& label) {
    Lists* lists = FirstLists();
    if (!lists)
        return;
    // The server's numbers arrive signed; entries keep the unsigned values of the same bits.
    const std::uint32_t kind = picture == 0 ? bitmaps::DefaultEntry : static_cast<std::uint32_t>(picture);
    lists->AddLine(list, text, OListEntry(kind, label, static_cast<std::uint32_t>(number)));
}

void CPrimaryDoc::ClearServerLines() {
    if (Lists* lists = FirstLists()) {
        lists->ClearLines(List::Services);
        lists->ClearLines(List::News);
    }
}

void CPrimaryDoc::AddService(const std::string& text, std::int32_t number, std::int32_t picture,
                             const std::string& label) {
    Add(List::Services, text, number, picture, label);
}

void CPrimaryDoc::AddNews(const std::string& text, std::int32_t number, std::int32_t picture,
                          const std::string& label) {
    Add(List::News, text, number, picture, label);
}

bool CPrimaryDoc::OpenService(int index) {
    const Lists* lists = FirstLists();
    const OListEntry* entry = lists ? lists->Entry(List::Services, index) : nullptr;
    // A missing view or line stops the expression before Send, so nothing goes out and the result
    // is false; otherwise it is Send's own result.
    return entry && m_context.sender.Send(navigation::PrimaryServiceRequest(entry->label));
}

bool CPrimaryDoc::OpenNews(int index) {
    const Lists* lists = FirstLists();
    const OListEntry* entry = lists ? lists->Entry(List::News, index) : nullptr;
    return entry && m_context.sender.Send(navigation::AnnouncementRequest(entry->number));
}

bool CPrimaryDoc::RunSubject(std::uint32_t buttonId) {
    const PrimarySubject* subject = FindPrimarySubject(buttonId);
    if (!subject)
        return false;
    // True means the button is known and its script was handed over, not that the script
    // succeeded.
    m_context.scripts.ExecuteCommands(subject->script);
    return true;
}

} // namespace vnt
