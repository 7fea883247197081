#pragma once

#include <array>
#include <filesystem>
#include <memory>

#include "net/FullTableNotice.h"
#include "net/InstallerLocationNotice.h"
#include "net/NetContext.h"
#include "net/ORequest.h"
#include "net/PacketEnvironment.h"
#include "wire/OFrame.h"
#include "wire/RequestNames.h"

namespace vnt {

// The 16 requests addressed by the 4-bit handle of the frame id. Entry 0 is
// never allocated: it takes the exchanges the server starts itself. The table
// allocates entries, picks the next sender and hands received frames to the
// request their handle names; the channel owns one and adds the connection
// check in front of the allocating operations.
class ORequestTable {
public:
    static constexpr int Size = 16;
    static constexpr RequestHandle NoRequest = -1;

    explicit ORequestTable(NetContext& context);
    ORequestTable(const ORequestTable&) = delete;
    ORequestTable& operator=(const ORequestTable&) = delete;

    // Refuses silently (-1) while a request of that name code is not free.
    RequestHandle CreateRequest(int kind, int nameCode, unsigned priority);
    // The free entry 1-15 with the lowest handle; none free: -1, and the
    // warning box when none was shown yet this turn.
    RequestHandle AllocateRequest(int kind, int nameCode, unsigned priority);
    // A client request of that name, with or without the duplicate check as the name says.
    RequestHandle Create(const RequestName& name);
    // Among entries 1-15 that are queued or sending: the highest priority,
    // the lowest handle on equal priorities; -1 when there is none.
    RequestHandle ChooseNext() const;
    bool AnyAwaitingAnswer() const;
    void Reset();

    // Hands a received frame to the request its handle names, when that
    // request accepts it. Returns whether it was accepted.
    bool FrameReceived(const OFrame& frame);

    ORequest& Get(unsigned handle) { return *m_requests[handle & 0x0F]; }
    const ORequest& Get(unsigned handle) const { return *m_requests[handle & 0x0F]; }
    static bool IsClientHandle(RequestHandle handle) { return handle >= 1 && handle < Size; }

    // Full path of the file most recently started by a received file packet.
    const std::filesystem::path& LastReceivedFilePath() const { return m_environment.lastReceivedFilePath; }
    // Bytes of received command and data content the entries hold together.
    std::size_t HeldContentBytes() const { return m_environment.heldContent.held; }

private:
    InstallerLocationNotice m_locationNotice;
    FullTableNotice m_fullNotice;
    PacketEnvironment m_environment;
    std::array<std::unique_ptr<ORequest>, Size> m_requests;
};

} // namespace vnt
