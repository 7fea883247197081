/*
 * Keeps a document and its views pointing at each other, and takes them apart again on closing.
 * Views are not owned here: adding and removing change the list and the view's back pointer
 * together, and the destructor clears the back pointers of views still attached. Closing destroys
 * the frames, then the contents, and last has the template delete the document.
 */
#include "platform/Document.h"

#include <algorithm>

#include "platform/DocTemplate.h"
#include "platform/DocumentView.h"

namespace vnt {

CDocument::~CDocument() {
    for (DocumentView* view : m_views)
        view->AttachTo(nullptr);
}

void CDocument::SetTitle(std::string title) {
    m_title = std::move(title);
    for (DocumentView* view : m_views)
        view->OnTitleChanged(m_title);
}

void CDocument::AddView(DocumentView& view) {
    if (view.GetDocument() == this)
        return;
    // A view belongs to one document at a time, so it leaves the old list before it joins this
    // one.
    if (CDocument* previous = view.GetDocument())
        previous->RemoveView(view);
    m_views.push_back(&view);
    view.AttachTo(this);
}

void CDocument::RemoveView(DocumentView& view) {
    const auto found = std::find(m_views.begin(), m_views.end(), &view);
    if (found == m_views.end())
        return;
    m_views.erase(found);
    view.AttachTo(nullptr);
}

void CDocument::UpdateAllViews(DocumentView* sender, std::intptr_t hint, CObject* object) {
    // A view may add or close views while updating: walk a copy and skip
    // those that left meanwhile.
    const std::vector<DocumentView*> views = m_views;
    for (DocumentView* view : views) {
        if (view == sender || std::find(m_views.begin(), m_views.end(), view) == m_views.end())
            continue;
        view->OnUpdate(hint, object);
    }
}

bool CDocument::OnNewDocument() {
    DeleteContents();
    SetModifiedFlag(false);
    return true;
}

void CDocument::OnCloseDocument() {
    if (m_closing)
        return;
    // Set before the first frame goes: a frame that reports back through OnViewFrameClosed may
    // empty the list, and would otherwise start a second close inside this one.
    m_closing = true;
    while (!m_views.empty()) {
        DocumentView* view = m_views.back();
        view->DestroyFrame();
        RemoveView(*view); // in case the frame left it attached
    }
    DeleteContents();
    if (m_template)
        m_template->RemoveDocument(*this); // deletes this
    else
        m_closing = false;
}

void CDocument::OnViewFrameClosed(DocumentView& view) {
    RemoveView(view);
    if (m_views.empty() && !m_closing)
        OnCloseDocument();
}

} // namespace vnt
