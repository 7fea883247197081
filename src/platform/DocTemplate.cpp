/*
 * Opens, owns and closes the documents of one window kind. The list holds the owning pointers,
 * while callers get raw ones that go stale once the entry is removed. Opening puts the document in
 * the list before its frame exists, so a later failure is undone through OnCloseDocument, whose
 * base version comes back to RemoveDocument for the deletion.
 */
#include "platform/DocTemplate.h"

#include <algorithm>

#include "platform/Document.h"
#include "platform/DocumentView.h"

namespace vnt {

CDocTemplate::CDocTemplate(unsigned resourceId, int kind, std::string documentName, DocumentFactory documents,
                           FrameFactory* frames)
    : m_resourceId(resourceId), m_kind(kind), m_documentName(std::move(documentName)),
      m_factory(std::move(documents)), m_frames(frames) {}

CDocTemplate::~CDocTemplate() = default;

CDocument* CDocTemplate::OpenNewDocument(bool visible) {
    std::unique_ptr<CDocument> created = m_factory ? m_factory() : nullptr;
    if (!created)
        return nullptr;
    CDocument* document = created.get();
    document->SetDocTemplate(this);
    m_documents.push_back(std::move(created));
    if (m_frames && !m_frames->CreateFrame(*this, *document)) {
        document->OnCloseDocument();
        return nullptr;
    }
    // The number is taken only after the frame was made, so a failed frame uses none up: the stem
    // "Forum" gives "Forum1", then "Forum2". The title is set before OnNewDocument runs, and a
    // document refused there has already used its number.
    if (!m_documentName.empty())
        document->SetTitle(m_documentName + std::to_string(++m_untitledCount));
    if (!document->OnNewDocument()) {
        document->OnCloseDocument();
        return nullptr;
    }
    // The first view's initial update may open further documents or close
    // this one; check it is still ours before showing it.
    for (DocumentView* view : std::vector<DocumentView*>(document->Views()))
        view->OnInitialUpdate();
    if (!Contains(*document))
        return nullptr;
    for (DocumentView* view : std::vector<DocumentView*>(document->Views()))
        view->ActivateFrame(visible ? ShowCommand::Normal : ShowCommand::Hide);
    return document;
}

CDocument* CDocTemplate::FirstOrNewDocument() {
    if (CDocument* first = FirstDocument())
        return first;
    return OpenNewDocument(true);
}

std::vector<CDocument*> CDocTemplate::Documents() const {
    std::vector<CDocument*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

bool CDocTemplate::Contains(const CDocument& document) const {
    return std::any_of(m_documents.begin(), m_documents.end(),
                       [&](const auto& owned) { return owned.get() == &document; });
}

void CDocTemplate::RemoveDocument(CDocument& document) {
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const auto& owned) { return owned.get() == &document; });
    // A document that is not in the list, for instance because it was never handed to this
    // template, is left alone.
    if (found == m_documents.end())
        return;
    // Out of the list before it dies, so a destructor asking the template
    // for its documents never sees it.
    std::unique_ptr<CDocument> dying = std::move(*found);
    m_documents.erase(found);
}

void CDocTemplate::CloseAllDocuments() {
    while (!m_documents.empty()) {
        CDocument* last = m_documents.back().get();
        // The call normally deletes the document, so last is only compared by address afterwards
        // and followed only when it is found again at the back of the list. The list is read
        // afresh each round because closing erases entries.
        last->OnCloseDocument();
        // A document that refused to go is removed all the same.
        if (!m_documents.empty() && m_documents.back().get() == last)
            RemoveDocument(*last);
    }
}

// For "\nForum\nForum Document\n" the first break is at 0, which leaves "Forum\nForum Document\n",
// and the cut at 5 gives "Forum". Without a second break the rest of the text is the name; without
// any break the name is empty.
std::string DocumentNameFromResource(std::string_view resourceText) {
    const auto first = resourceText.find('\n');
    if (first == std::string_view::npos)
        return {};
    resourceText.remove_prefix(first + 1);
    return std::string(resourceText.substr(0, resourceText.find('\n')));
}

} // namespace vnt
