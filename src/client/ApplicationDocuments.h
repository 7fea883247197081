#pragma once

#include <memory>

#include "forms/run/TargetDocuments.h"

namespace vnt {

class CClientApp;

// The documents scripts reach by kind, over the application's registered
// templates. Rooms are not among them: a room opens only with its form.
class ApplicationDocuments final : public TargetDocuments {
public:
    explicit ApplicationDocuments(CClientApp& app) : m_app(app) {}

    CDocument* GetDocumentOf(TargetKind kind) override;
    CDocument* OpenNewDocument(TargetKind kind) override;
    CDocument* OpenForum(std::unique_ptr<OForumInfo> info) override;
    CDocument* FindDocumentByName(TargetKind kind, std::string_view name) override;
    CDocument* FindDocumentByNumber(TargetKind kind, std::int32_t number) override;

    // Where forums are opened and found; none leaves them out.
    void SetForums(TargetDocuments* forums) { m_forums = forums; }

private:
    CClientApp& m_app;
    TargetDocuments* m_forums = nullptr;
};

} // namespace vnt
