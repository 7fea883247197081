/*
 * Carries one exchange with the server in both directions: packets are gathered and cut into
 * frames, then the same entry rebuilds the answer from the frames that come back. NextFrame works
 * only in Queued or Sending, and Queued must be set from outside through SetState. The main list
 * is emptied before an answer is awaited, because the answer's packets go into it; packets
 * replying to a received command go into a second list. An exchange ends by freeing the entry, or
 * stays allocated while the main frame runs the command.
 */
#include "net/ORequest.h"

#include "net/MainFrameIndicators.h"
#include "net/OCommandPacket.h"
#include "net/ODataPacket.h"
#include "net/OFilePacket.h"
#include "net/OItemPacket.h"
#include "platform/Log.h"
#include "platform/WindowMessages.h"
#include "wire/FileContinuation.h"

namespace vnt {
namespace {

// The packet count travels in four bits.
constexpr int MaxPackets = 15;

} // namespace

ORequest::ORequest(PacketEnvironment& environment, unsigned handle)
    : m_environment(environment), m_handle(handle) {}

void ORequest::Reset() {
    // Replacing the whole entry destroys the packets of both lists together with the raw pointers
    // into them; the handle lies outside it and survives.
    m_entry = {};
}

void ORequest::Allocate(int kind, int nameCode, unsigned priority) {
    Reset();
    m_entry.kind = kind;
    m_entry.nameCode = nameCode;
    // Only the low eight bits are kept: a priority of 300 becomes 44.
    m_entry.priority = priority & 0xFF;
    m_entry.state = Created;
}

bool ORequest::AddPacket(std::unique_ptr<OPacket> packet) {
    if (!packet || packet->GetType() < OFrame::Command || packet->GetType() > OFrame::Item ||
        m_entry.packetCount >= MaxPackets)
        return false;
    // In reply mode the received packets stay readable in the main list while the reply is built
    // beside them.
    PacketList& list = m_entry.replyMode ? m_entry.reply : m_entry.main;
    // A command goes ahead of what is already there: data A, data B, then command C gives C, A, B.
    // Adding one after NextFrame has begun would shift the indexes that position refers to.
    if (packet->GetType() == OFrame::Command)
        list.push_front(std::move(packet));
    else
        list.push_back(std::move(packet));
    ++m_entry.packetCount;
    return true;
}

bool ORequest::AddCommand(std::string_view text) {
    auto packet = std::make_unique<OCommandPacket>(m_environment);
    return packet->SetText(text) && AddPacket(std::move(packet));
}

bool ORequest::AddData(const void* bytes, std::size_t count, std::uint8_t tag) {
    auto packet = std::make_unique<ODataPacket>(m_environment);
    return packet->SetData(bytes, count, tag) && AddPacket(std::move(packet));
}

bool ORequest::AddFile(const std::filesystem::path& localPath, std::string_view name) {
    auto packet = std::make_unique<OFilePacket>(m_environment);
    const bool added = packet->SetFile(localPath, name) && AddPacket(std::move(packet));
    if (m_environment.net.indicators)
        m_environment.net.indicators->SetTransferIndicator(true);
    return added;
}

void ORequest::Prepare(bool waitsForAnswer, std::uint32_t message, WindowHandle window) {
    // The flag is only raised here, so passing false keeps an earlier true.
    if (waitsForAnswer)
        m_entry.waitsForAnswer = true;
    // Message 0 selects the default notification to the main frame, and the window argument is
    // then ignored.
    m_entry.message = message != 0 ? message : msg::RequestNotify;
    m_entry.window = message != 0 ? window : m_environment.net.mainFrame;
    if (m_entry.replyMode) {
        // The answer's packets are done with; the reply goes out under the same handle.
        m_entry.current = nullptr;
        m_entry.main.clear();
        m_entry.currentNumber = -1;
        m_entry.position = 0;
        // Until now the count also included the answer's packets: 3 received and 2 added make 5,
        // but the first frame of the reply must announce 2.
        m_entry.packetCount = static_cast<int>(m_entry.reply.size());
    }
}

// Yields at most one frame a call, taken from the current packet; the packet's last frame decides
// whether the next packet, the end or the wait for an answer follows.
std::unique_ptr<OFrame> ORequest::NextFrame(unsigned handle) {
    if (m_entry.state != Queued && m_entry.state != Sending)
        return nullptr;
    bool first = false;
    if (m_entry.currentNumber == -1) {
        PacketList& list = SendingList();
        if (list.empty()) {
            Complete();
            return nullptr;
        }
        m_entry.current = list.front().get();
        // Position is the index of the next packet, not of the current one. With three packets it
        // runs 1, 2, 3, and 3 ends the list.
        m_entry.position = 1;
        m_entry.currentNumber = 0;
        first = true;
    }
    // The packet count and priority travel only in the request's very first frame; ReceiveFrame
    // likewise reads them only from the first frame of an answer.
    auto frame = m_entry.current->NextFrame(handle, static_cast<unsigned>(m_entry.currentNumber),
                                            first ? static_cast<unsigned>(m_entry.packetCount) : 0,
                                            first ? m_entry.priority : 0);
    if (first)
        m_entry.state = Sending;
    if (!frame || !frame->IsLast())
        return frame;
    PacketList& list = SendingList();
    if (m_entry.position < list.size()) {
        m_entry.current = list[m_entry.position++].get();
        ++m_entry.currentNumber;
        return frame;
    }
    if (!m_entry.waitsForAnswer) {
        // Complete destroys the packets, but the frame is owned separately and can still be
        // returned.
        Complete();
        return frame;
    }
    m_entry.state = AwaitingAnswer;
    // A reply sent in reply mode is done with as well: the answer starts afresh in the main list.
    m_entry.reply.clear();
    // Must be off before the answer comes, or AddPacket would file its packets under the reply.
    m_entry.replyMode = false;
    ClearMainList();
    return frame;
}

// Unlike Reset, this keeps the notification window, the message and the waiting flag, so the
// answer's progress reaches the same window.
void ORequest::ClearMainList() {
    m_entry.current = nullptr;
    m_entry.main.clear();
    m_entry.position = 0;
    m_entry.packetCount = 0;
    m_entry.expectedPackets = 0;
    m_entry.currentNumber = -1;
    m_entry.currentFinished = false;
    m_entry.containsCommand = false;
}

bool ORequest::AcceptFrame() {
    // A free entry also accepts, which is how an exchange started by the server gets in. An entry
    // still being filled, queued, sent or already answered refuses.
    if (m_entry.state == Free || m_entry.state == AwaitingAnswer) {
        m_entry.state = Receiving;
        return true;
    }
    return m_entry.state == Receiving;
}

bool ORequest::StartsPacket(const OFrame& frame) const {
    const std::uint32_t number = frame.FrameNumber();
    if (number != 0 && number != OFrame::LastFrameNumber)
        return false;
    if (m_entry.currentNumber == -1)
        return true;
    const int packet = static_cast<int>(frame.PacketNumber());
    // Numbers must rise and stay below the announced count: with packet 2 current and 5 expected,
    // 3 and 4 may start, while 1 and 5 may not.
    return packet > m_entry.currentNumber && packet < m_entry.expectedPackets;
}

std::unique_ptr<OPacket> ORequest::OpenPacket(const OFrame& frame) {
    const auto& wire = frame.GetWireImage();
    std::unique_ptr<OPacket> packet;
    switch (frame.HeaderType()) {
    case OFrame::Command:
        packet = std::make_unique<OCommandPacket>(m_environment);
        break;
    case OFrame::Data: {
        auto data = std::make_unique<ODataPacket>(m_environment);
        data->SetTag(wire[OFrame::TypeFieldsOffset]);
        packet = std::move(data);
        break;
    }
    case OFrame::File: {
        auto file = std::make_unique<OFilePacket>(m_environment);
        // One length byte precedes the name: a length of 5 takes the five characters after it.
        const std::size_t nameLength = wire[OFrame::TypeFieldsOffset];
        file->SetName(std::string_view(
            reinterpret_cast<const char*>(wire.data()) + OFrame::TypeFieldsOffset + 1, nameLength));
        // The mark is a data packet of the same answer, so it is found only if it arrived before
        // this file packet.
        if (const std::string* mark = GetDataByTag(FileContinuationTag))
            if (const auto offset = ParseFileContinuation(*mark))
                file->SetContinuation(*offset);
        packet = std::move(file);
        break;
    }
    case OFrame::Item: {
        auto item = std::make_unique<OItemPacket>(m_environment);
        item->SetItemNumber(frame.ReadU32(OFrame::TypeFieldsOffset));
        packet = std::move(item);
        break;
    }
    default:
        return nullptr;
    }
    packet->SetLength(frame.HeaderLength());
    return packet;
}

void ORequest::ReceiveFrame(const OFrame& frame) {
    const int packetNumber = static_cast<int>(frame.PacketNumber());
    bool taken = false;
    if (m_entry.currentNumber != -1 && packetNumber == m_entry.currentNumber) {
        // Frame 0 under the current number would start a packet that is already open, and a
        // finished packet takes nothing more.
        if (m_entry.currentFinished || frame.FrameNumber() == 0) {
            log::Stream(log::Frames) << "frame for a finished or started packet ignored\n";
            return;
        }
        taken = m_entry.current->AddFrame(frame);
    } else {
        if (!StartsPacket(frame)) {
            log::Stream(log::Frames) << "frame outside the answer ignored\n";
            return;
        }
        auto packet = OpenPacket(frame);
        if (!packet) {
            log::Stream(log::Frames) << "unknown packet type " << frame.HeaderType() << " ignored\n";
            return;
        }
        // Noted now because currentNumber changes below.
        const bool firstOfAnswer = m_entry.currentNumber == -1;
        // The list takes ownership, but the packet itself does not move, so this pointer stays
        // good as long as the list holds it.
        OPacket* opened = packet.get();
        if (!AddPacket(std::move(packet)))
            return;
        if (firstOfAnswer) {
            m_entry.expectedPackets = static_cast<int>(frame.HeaderPacketCount());
            m_entry.priority = frame.HeaderPriority();
        }
        if (opened->GetType() == OFrame::Command)
            m_entry.containsCommand = true;
        m_entry.current = opened;
        m_entry.currentNumber = packetNumber;
        m_entry.currentFinished = false;
        taken = opened->FirstFrame(frame);
    }
    PostProgress();
    if (!taken || !frame.IsLast())
        return;
    // Set so that a repeated last frame cannot run OnReceived a second time.
    m_entry.currentFinished = true;
    m_entry.current->OnReceived();
    // The count includes the packet just finished. With two expected, the end of the first leaves
    // 1 of 2 and waits; the end of the second gives 2 of 2.
    if (m_entry.packetCount != m_entry.expectedPackets)
        return;
    FinishAnswer();
}

void ORequest::PostProgress() {
    if (m_entry.message == 0)
        return;
    const int percentage = GetProgress();
    // A large file has hundreds of frames to a percent; each posted message
    // wakes the window's loop for a figure it already shows.
    if (percentage == 0 ||
        (m_entry.current == m_entry.progressPacket && percentage == m_entry.progressPosted))
        return;
    m_entry.progressPacket = m_entry.current;
    m_entry.progressPosted = percentage;
    // The 1 in lParam marks progress; Complete posts 0 in both parameters.
    m_environment.net.queue.Post(m_entry.window, m_entry.message, static_cast<std::uintptr_t>(percentage), 1);
}

void ORequest::FinishAnswer() {
    m_entry.state = Answered;
    // An answer whose command text was too long to keep has nothing to run.
    if (!m_entry.containsCommand || !GetCommandText()) {
        Complete();
        return;
    }
    // From here AddPacket collects the reply; the command stays in the main list until Prepare
    // clears it.
    m_entry.replyMode = true;
    // The wait is over; a reply that expects a further answer must ask for it again in Prepare.
    m_entry.waitsForAnswer = false;
    m_environment.net.queue.Post(m_environment.net.mainFrame, msg::WM_COMMAND, msg::CommandRunReceived,
                                 static_cast<std::intptr_t>(m_handle));
}

void ORequest::Complete() {
    if (m_entry.message != 0) {
        // Posted before Reset, which clears both the window and the message.
        m_environment.net.queue.Post(m_entry.window, m_entry.message, 0, 0);
        if (m_environment.net.indicators)
            m_environment.net.indicators->SetTransferIndicator(false);
    }
    Reset();
}

std::optional<std::string> ORequest::GetCommandText() const {
    // The flag is set only for received commands, so a command added for sending is not returned
    // here.
    if (!m_entry.containsCommand)
        return std::nullopt;
    for (const auto& packet : m_entry.main) {
        if (packet->GetType() != OFrame::Command)
            continue;
        const auto& command = static_cast<const OCommandPacket&>(*packet);
        if (command.ContentDropped())
            return std::nullopt;
        return command.GetText();
    }
    return std::nullopt;
}

// The first packet with the tag wins. The pointer leads into that packet and is valid only until
// the main list is cleared.
const std::string* ORequest::GetDataByTag(std::uint8_t tag) const {
    for (const auto& packet : m_entry.main) {
        if (packet->GetType() != OFrame::Data)
            continue;
        const auto& data = static_cast<const ODataPacket&>(*packet);
        if (data.GetTag() == tag)
            return &data.GetData();
    }
    return nullptr;
}

int ORequest::GetProgress() const {
    return m_entry.current ? static_cast<int>(m_entry.current->GetProgress()) : 0;
}

void ORequest::Dump(std::ostream& out) const {
    // The byte fields count what the packets of both lists hold and have done.
    std::uint64_t transferred = 0;
    std::uint64_t requested = 0;
    for (const PacketList* list : {&m_entry.main, &m_entry.reply}) {
        for (const auto& packet : *list) {
            transferred += packet->GetDone();
            requested += packet->GetLength();
        }
    }
    out << "HANDLE richiesta: " << m_handle << '\n'
        << "Tipo richiesta: " << m_entry.kind << '\n'
        << "Stato richiesta: " << static_cast<int>(m_entry.state) << '\n'
        << "Priorit\xE0 richiesta: " << m_entry.priority << '\n'
        << "Nome dell richiesta: " << m_entry.nameCode << '\n'
        << "Byte trasferiti: " << transferred << '\n'
        << "Bytes totali richiesti: " << requested << '\n'
        << "Attende una risposta: " << m_entry.waitsForAnswer << '\n'
        << "Contiene un comando: " << m_entry.containsCommand << '\n'
        << "Numero di pacchetti: " << m_entry.packetCount << '\n'
        << "Numero di pacchetti ricevuti: " << m_entry.expectedPackets << '\n';
    for (const auto& packet : m_entry.main)
        packet->Dump(out);
    for (const auto& packet : m_entry.reply)
        packet->Dump(out);
}

} // namespace vnt
