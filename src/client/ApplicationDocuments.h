#pragma once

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

private:
    CClientApp& m_app;
};

} // namespace vnt
