/*
 * Keeps sixteen requests in fixed places, so the handle in a received frame leads straight to its
 * request. Allocation takes free entries from 1 upward, ChooseNext picks the next sender by state
 * and priority, and FrameReceived passes an incoming frame to its entry. The entries share one
 * packet environment owned by the table.
 */
#include "net/ORequestTable.h"

#include "platform/Log.h"

namespace vnt {

// m_environment may take m_locationNotice as its installer, so the notice must stay declared
// before it. The requests are built last, on the finished environment, and are destroyed first.
ORequestTable::ORequestTable(NetContext& context)
    : m_locationNotice(context),
      m_fullNotice(context), m_environment{
                                 context, context.installer ? *context.installer : m_locationNotice, {}} {
    for (unsigned handle = 0; handle < Size; ++handle) {
        m_requests[handle] = std::make_unique<ORequest>(m_environment, handle);
    }
}

RequestHandle ORequestTable::CreateRequest(int kind, int nameCode, unsigned priority) {
    for (RequestHandle handle = 1; handle < Size; ++handle) {
        const ORequest& request = Get(handle);
        // The state is tested too, so a name code left in a free entry blocks nothing.
        if (request.GetState() != ORequest::Free && request.GetNameCode() == nameCode)
            return NoRequest;
    }
    return AllocateRequest(kind, nameCode, priority);
}

RequestHandle ORequestTable::AllocateRequest(int kind, int nameCode, unsigned priority) {
    for (RequestHandle handle = 1; handle < Size; ++handle) {
        ORequest& request = Get(handle);
        if (request.GetState() == ORequest::Free) {
            request.Allocate(kind, nameCode, priority);
            return handle;
        }
    }
    m_fullNotice.Refused();
    return NoRequest;
}

RequestHandle ORequestTable::Create(const RequestName& name) {
    return name.checked ? CreateRequest(ORequest::ClientKind, name.code, name.priority)
                        : AllocateRequest(ORequest::ClientKind, name.code, name.priority);
}

RequestHandle ORequestTable::ChooseNext() const {
    int chosen = NoRequest;
    for (RequestHandle handle = 1; handle < Size; ++handle) {
        const ORequest& request = Get(handle);
        if (request.GetState() != ORequest::Queued && request.GetState() != ORequest::Sending)
            continue;
        // The strict comparison keeps the earlier entry on a tie: with priorities 3, 5 and 5 at
        // handles 1, 2 and 3, handle 2 is chosen.
        if (chosen == NoRequest || request.GetPriority() > Get(chosen).GetPriority())
            chosen = handle;
    }
    return chosen;
}

bool ORequestTable::AnyAwaitingAnswer() const {
    for (const auto& request : m_requests) {
        // This reads the request's flag, not the AwaitingAnswer state, so a request still queued
        // or sending counts as well.
        if (request->GetState() != ORequest::Free && request->WaitsForAnswer())
            return true;
    }
    return false;
}

void ORequestTable::Reset() {
    for (auto& request : m_requests)
        request->Reset();
}

bool ORequestTable::FrameReceived(const OFrame& frame) {
    // Logged before the request decides, so refused frames appear in the log too.
    if (log::Enabled(log::Frames)) {
        log::Stream(log::Frames) << "receive ";
        frame.Dump(log::Stream(log::Frames));
    }
    ORequest& request = Get(frame.Handle());
    if (!request.AcceptFrame())
        return false;
    request.ReceiveFrame(frame);
    return true;
}

} // namespace vnt
