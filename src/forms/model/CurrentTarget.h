#pragma once

#include "forms/model/TargetKind.h"

namespace vnt {

class CDocument;

// The document that a script's actions address and its kind. It survives from
// one script to the next; documents set it when they open or are activated,
// target selection replaces it, and a document that goes away must be
// forgotten so that no later action reaches it.
class CurrentTarget {
public:
    void Set(CDocument* document, TargetKind kind);
    void Clear();
    // Called by a document that is being destroyed.
    void Forget(const CDocument* document);

    CDocument* Document() const { return m_document; }
    TargetKind Kind() const { return m_kind; }
    bool Is(TargetKind kind) const { return m_kind == kind; }

private:
    CDocument* m_document = nullptr;
    TargetKind m_kind = TargetKind::None;
};

} // namespace vnt
