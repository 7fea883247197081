/*
 * Turns the server's node messages into lines of the first view's outline, and double clicks into
 * requests or folding. The document stores no nodes itself, so every operation first fetches the
 * outline and does nothing without one. A retrieve request and the nodes that answer it are linked
 * only by node numbers.
 */
#include "forms/documents/CExplorerDoc.h"

#include "forms/documents/NavigationRequests.h"
#include "forms/model/CurrentTarget.h"
#include "forms/script/CommandSender.h"
#include "platform/BitmapIds.h"
#include "platform/DocumentView.h"

namespace vnt {

CExplorerDoc::CExplorerDoc(NavigationContext context) : m_context(context) {}

CExplorerDoc::~CExplorerDoc() {
    // Otherwise the interpreter's target could still point at the destroyed document.
    m_context.target.Forget(this);
}

bool CExplorerDoc::OnNewDocument() {
    SetTitle(Title);
    if (!CDocument::OnNewDocument())
        return false;
    // Set only after the base class has succeeded, so a document that failed to open never becomes
    // the target.
    m_context.target.Set(this, TargetKind::Navigator);
    return true;
}

// Null when there is no view, or when the first view is not an Outline.
CExplorerDoc::Outline* CExplorerDoc::FirstOutline() const {
    return dynamic_cast<Outline*>(FirstView());
}

bool CExplorerDoc::HasTree() const {
    const Outline* outline = FirstOutline();
    return outline && outline->LineCount() > 0;
}

bool CExplorerDoc::IsFolderPicture(std::uint32_t picture) {
    return picture == bitmaps::FolderOpen || picture == bitmaps::FolderClosed;
}

void CExplorerDoc::AddNode(const std::string& text, std::int32_t number, std::int32_t parentNumber,
                           std::int32_t picture) {
    Outline* outline = FirstOutline();
    if (!outline)
        return;
    // Signed on the wire, kept as the unsigned values of the same bits.
    const auto nodeNumber = static_cast<std::uint32_t>(number);
    const auto nodePicture = static_cast<std::uint32_t>(picture);
    if (outline->Contains(nodeNumber))
        return;
    // Parent 0 means the top level: the node goes to the end at level 1. A number of -1 is kept as
    // 4294967295, for the parent as well, so the two still match.
    if (parentNumber != 0)
        outline->InsertChild(static_cast<std::uint32_t>(parentNumber), text, nodePicture, nodeNumber);
    else
        outline->Insert(-1, text, nodePicture, 1, nodeNumber);
}

CExplorerDoc::Activation CExplorerDoc::Activate(int index) {
    Outline* outline = FirstOutline();
    const COutlineItem* node = outline ? outline->GetItem(index) : nullptr;
    if (!node)
        return Activation::Nothing;
    if (IsFolderPicture(node->Picture())) {
        // A childless folder is taken as not yet fetched. Once AddNode has put children under it,
        // the same double click takes the toggle path; a folder that is really empty asks again
        // every time.
        if (node->IsLeaf()) {
            m_context.sender.Send(navigation::ExplorerRetrieveRequest(node->Number()));
            return Activation::Retrieve;
        }
        outline->Toggle(index);
        return Activation::Toggle;
    }
    m_context.sender.Send(navigation::ExplorerGoRequest(node->Number()));
    return Activation::Go;
}

} // namespace vnt
