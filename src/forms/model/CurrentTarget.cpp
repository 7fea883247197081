/*
 * Document and kind change together through Set, so clearing or forgetting a document cannot leave
 * its kind behind.
 */
#include "forms/model/CurrentTarget.h"

namespace vnt {

void CurrentTarget::Set(CDocument* document, TargetKind kind) {
    m_document = document;
    m_kind = kind;
}

void CurrentTarget::Clear() {
    Set(nullptr, TargetKind::None);
}

void CurrentTarget::Forget(const CDocument* document) {
    if (document != nullptr && m_document == document) {
        Clear();
    }
}

} // namespace vnt
