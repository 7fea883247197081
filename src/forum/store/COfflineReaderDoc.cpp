/*
 * Creating the document succeeds even when its file cannot be opened.
 */
#include "forum/store/COfflineReaderDoc.h"

namespace vnt {

bool COfflineReaderDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument())
        return false;
    SetTitle(Title);
    (void)m_model.Open(m_file);
    return true;
}

} // namespace vnt
