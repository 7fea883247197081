/*
 * Removes a dying or detaching view from its document through RemoveView.
 */
#include "platform/DocumentView.h"

#include "platform/Document.h"

namespace vnt {

DocumentView::~DocumentView() {
    Detach();
}

void DocumentView::Detach() {
    if (m_document)
        m_document->RemoveView(*this);
}

} // namespace vnt
