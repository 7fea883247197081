#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "net/OPacket.h"
#include "net/PacketEnvironment.h"
#include "wire/OFrame.h"

namespace vnt {

// A request's place in the request table and the handle its frames carry:
// 1 to 15 for the client's requests, 0 for the exchanges the server starts,
// -1 (ORequestTable::NoRequest) for none.
using RequestHandle = int;

// One entry of the request table: the packets a feature sends and the answer
// that comes back under the same handle. NextFrame hands out the outgoing
// frames in order; AcceptFrame and ReceiveFrame rebuild the answer, dropping
// frames that do not fit it. Progress and completion are posted to the
// notification window; an answer carrying a command is handed to the main
// frame as WM_COMMAND 101 with the request's handle in lParam.
class ORequest {
public:
    enum class State : int {
        Free = 0,
        Created = 1,
        Answered = 2,
        Queued = 3,
        Sending = 4,
        AwaitingAnswer = 5,
        Receiving = 6,
    };
    using enum State;
    static constexpr int ClientKind = 2;

    ORequest(PacketEnvironment& environment, unsigned handle);
    ORequest(const ORequest&) = delete;
    ORequest& operator=(const ORequest&) = delete;

    void Reset();
    // Receives kind, name code and priority when the table allocates the entry.
    void Allocate(int kind, int nameCode, unsigned priority);

    bool AddPacket(std::unique_ptr<OPacket> packet);
    bool AddCommand(std::string_view text);
    bool AddData(const void* bytes, std::size_t count, std::uint8_t tag);
    bool AddFile(const std::filesystem::path& localPath, std::string_view name);

    void Prepare(bool waitsForAnswer, std::uint32_t message, WindowHandle window);
    std::unique_ptr<OFrame> NextFrame(unsigned handle);
    bool AcceptFrame();
    void ReceiveFrame(const OFrame& frame);
    void Complete();

    std::optional<std::string> GetCommandText() const;
    const std::string* GetDataByTag(std::uint8_t tag) const;
    int GetProgress() const;
    void Dump(std::ostream& out) const;

    unsigned GetHandle() const { return m_handle; }
    int GetKind() const { return m_entry.kind; }
    State GetState() const { return m_entry.state; }
    void SetState(State state) { m_entry.state = state; }
    unsigned GetPriority() const { return m_entry.priority; }
    int GetNameCode() const { return m_entry.nameCode; }
    bool WaitsForAnswer() const { return m_entry.waitsForAnswer; }
    bool ContainsCommand() const { return m_entry.containsCommand; }
    bool InReplyMode() const { return m_entry.replyMode; }
    int GetPacketCount() const { return m_entry.packetCount; }
    int GetExpectedPackets() const { return m_entry.expectedPackets; }
    std::uint32_t GetNotificationMessage() const { return m_entry.message; }
    WindowHandle GetNotificationWindow() const { return m_entry.window; }
    // The packets to send or the received ones, in list order.
    const std::deque<std::unique_ptr<OPacket>>& Packets() const { return m_entry.main; }

private:
    using PacketList = std::deque<std::unique_ptr<OPacket>>;

    PacketList& SendingList() { return m_entry.replyMode ? m_entry.reply : m_entry.main; }
    void ClearMainList();
    std::unique_ptr<OPacket> OpenPacket(const OFrame& frame);
    bool StartsPacket(const OFrame& frame) const;
    void PostProgress();
    void FinishAnswer();

    PacketEnvironment& m_environment;
    unsigned m_handle;
    // Everything an entry holds between allocation and release; Reset makes
    // it new again.
    struct Entry {
        int kind = 0;
        State state = Free;
        unsigned priority = 0;
        int nameCode = 0;
        bool waitsForAnswer = false;
        bool containsCommand = false;
        WindowHandle window = NoWindow;
        std::uint32_t message = 0;
        int packetCount = 0;
        int expectedPackets = 0;
        PacketList main;
        std::size_t position = 0;
        OPacket* current = nullptr;
        // The last progress posted, and for which packet: an unchanged figure is not posted again.
        const OPacket* progressPacket = nullptr;
        int progressPosted = 0;
        int currentNumber = -1;
        // The current received packet has had its last frame: later frames under its number are strays.
        bool currentFinished = false;
        PacketList reply;
        bool replyMode = false;
    };
    Entry m_entry;
};

} // namespace vnt
