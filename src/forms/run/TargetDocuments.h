#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "forms/model/TargetKind.h"

namespace vnt {

class CDocument;
struct OForumInfo;

// The documents other than rooms that scripts reach, by kind. A kind whose
// document this build does not have gives none, and the action that wanted
// it does nothing. Documents implement the interfaces of DocumentOperations.h.
class TargetDocuments {
public:
    virtual ~TargetDocuments() = default;
    // The first document of the kind's template, or a new visible one.
    virtual CDocument* GetDocumentOf(TargetKind) { return nullptr; }
    // A new visible document of the kind (the mailbox and download blocks).
    virtual CDocument* OpenNewDocument(TargetKind) { return nullptr; }
    // A new visible forum document that takes the record (else it is destroyed).
    virtual CDocument* OpenForum(std::unique_ptr<OForumInfo>) { return nullptr; }
    // Forums by record name (without regard to the case of A to Z).
    virtual CDocument* FindDocumentByName(TargetKind, std::string_view) { return nullptr; }
    // Forums by record number; containers by number.
    virtual CDocument* FindDocumentByNumber(TargetKind, std::int32_t) { return nullptr; }
};

} // namespace vnt
