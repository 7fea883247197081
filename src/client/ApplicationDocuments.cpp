#include "client/ApplicationDocuments.h"

#include "app/CClientApp.h"
#include "platform/DocTemplate.h"

namespace vnt {

namespace {

bool ReachableByKind(TargetKind kind) {
    return kind != TargetKind::None && kind != TargetKind::Room && kind != TargetKind::Container;
}

} // namespace

CDocument* ApplicationDocuments::GetDocumentOf(TargetKind kind) {
    if (!ReachableByKind(kind))
        return nullptr;
    return m_app.GetDocumentOf(static_cast<DocumentKind>(kind));
}

CDocument* ApplicationDocuments::OpenNewDocument(TargetKind kind) {
    if (!ReachableByKind(kind))
        return nullptr;
    for (CDocTemplate* docTemplate : m_app.DocumentTemplates())
        if (docTemplate->Kind() == static_cast<int>(kind))
            return docTemplate->OpenNewDocument(true);
    return nullptr;
}

} // namespace vnt
