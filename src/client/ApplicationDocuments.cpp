/*
 * Answers requests for documents by kind, sending general kinds to the application's templates and
 * forum requests to a separate provider. Kinds that cannot be reached this way give null before
 * the application is asked, and forum requests give null until SetForums has supplied a provider.
 */
#include "client/ApplicationDocuments.h"

#include "app/CClientApp.h"
#include "forms/model/OForumInfo.h"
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
    // The cast needs TargetKind and DocumentKind to keep the same numeric values; the template
    // comparison in OpenNewDocument relies on the same numbering.
    return m_app.GetDocumentOf(static_cast<DocumentKind>(kind));
}

CDocument* ApplicationDocuments::OpenNewDocument(TargetKind kind) {
    if (!ReachableByKind(kind))
        return nullptr;
    // The first registered template of the kind is used; null means that none is registered.
    for (CDocTemplate* docTemplate : m_app.DocumentTemplates())
        if (docTemplate->Kind() == static_cast<int>(kind))
            return docTemplate->OpenNewDocument(true);
    return nullptr;
}

CDocument* ApplicationDocuments::OpenForum(std::unique_ptr<OForumInfo> info) {
    return m_forums ? m_forums->OpenForum(std::move(info)) : nullptr;
}

CDocument* ApplicationDocuments::FindDocumentByName(TargetKind kind, std::string_view name) {
    return kind == TargetKind::Forum && m_forums ? m_forums->FindDocumentByName(kind, name) : nullptr;
}

CDocument* ApplicationDocuments::FindDocumentByNumber(TargetKind kind, std::int32_t number) {
    return kind == TargetKind::Forum && m_forums ? m_forums->FindDocumentByNumber(kind, number) : nullptr;
}

} // namespace vnt
