#include "net/ORequest.h"

#include "net/MainFrameIndicators.h"
#include "net/OCommandPacket.h"
#include "net/ODataPacket.h"
#include "net/OFilePacket.h"
#include "net/OItemPacket.h"
#include "platform/Log.h"
#include "platform/WindowMessages.h"

namespace vnt {
namespace {

// The packet count travels in four bits.
constexpr int MaxPackets = 15;

} // namespace

ORequest::ORequest(PacketEnvironment& environment, unsigned handle)
    : m_environment(environment), m_handle(handle) {}

void ORequest::Reset() {
    m_state = Free;
    m_kind = 0;
    m_nameCode = 0;
    m_priority = 0;
    m_waitsForAnswer = false;
    m_message = 0;
    m_window = NoWindow;
    m_current = nullptr;
    m_progressPacket = nullptr;
    m_progressPosted = 0;
    m_main.clear();
    m_reply.clear();
    m_position = 0;
    m_replyMode = false;
    m_currentNumber = -1;
    m_currentFinished = false;
    m_packetCount = 0;
    m_expectedPackets = 0;
    m_bytesTransferred = 0;
    m_bytesRequested = 0;
    m_containsCommand = false;
}

void ORequest::Allocate(int kind, int nameCode, unsigned priority) {
    Reset();
    m_kind = kind;
    m_nameCode = nameCode;
    m_priority = priority & 0xFF;
    m_state = Created;
}

bool ORequest::AddPacket(std::unique_ptr<OPacket> packet) {
    if (!packet || packet->GetType() < OFrame::Command || packet->GetType() > OFrame::Item ||
        m_packetCount >= MaxPackets)
        return false;
    PacketList& list = m_replyMode ? m_reply : m_main;
    if (packet->GetType() == OFrame::Command)
        list.push_front(std::move(packet));
    else
        list.push_back(std::move(packet));
    ++m_packetCount;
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
    if (waitsForAnswer)
        m_waitsForAnswer = true;
    m_message = message != 0 ? message : msg::RequestNotify;
    m_window = message != 0 ? window : m_environment.net.mainFrame;
    if (m_replyMode) {
        // The answer's packets are done with; the reply goes out under the same handle.
        m_current = nullptr;
        m_main.clear();
        m_currentNumber = -1;
        m_position = 0;
        m_packetCount = static_cast<int>(m_reply.size());
    }
}

std::unique_ptr<OFrame> ORequest::NextFrame(unsigned handle) {
    if (m_state != Queued && m_state != Sending)
        return nullptr;
    bool first = false;
    if (m_currentNumber == -1) {
        PacketList& list = SendingList();
        if (list.empty()) {
            Complete();
            return nullptr;
        }
        m_current = list.front().get();
        m_position = 1;
        m_currentNumber = 0;
        first = true;
    }
    auto frame =
        m_current->NextFrame(handle, static_cast<unsigned>(m_currentNumber),
                             first ? static_cast<unsigned>(m_packetCount) : 0, first ? m_priority : 0);
    if (first)
        m_state = Sending;
    if (!frame || !frame->IsLast())
        return frame;
    PacketList& list = SendingList();
    if (m_position < list.size()) {
        m_current = list[m_position++].get();
        ++m_currentNumber;
        return frame;
    }
    if (!m_waitsForAnswer) {
        Complete();
        return frame;
    }
    m_state = AwaitingAnswer;
    // A reply sent in reply mode is done with as well: the answer starts afresh in the main list.
    m_reply.clear();
    m_replyMode = false;
    ClearMainList();
    return frame;
}

void ORequest::ClearMainList() {
    m_current = nullptr;
    m_main.clear();
    m_position = 0;
    m_packetCount = 0;
    m_expectedPackets = 0;
    m_currentNumber = -1;
    m_currentFinished = false;
    m_containsCommand = false;
}

bool ORequest::AcceptFrame() {
    if (m_state == Free || m_state == AwaitingAnswer) {
        m_state = Receiving;
        return true;
    }
    return m_state == Receiving;
}

bool ORequest::StartsPacket(const OFrame& frame) const {
    const std::uint32_t number = frame.FrameNumber();
    if (number != 0 && number != OFrame::LastFrameNumber)
        return false;
    if (m_currentNumber == -1)
        return true;
    const int packet = static_cast<int>(frame.PacketNumber());
    return packet > m_currentNumber && packet < m_expectedPackets;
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
        const std::size_t nameLength = wire[OFrame::TypeFieldsOffset];
        file->SetName(std::string_view(
            reinterpret_cast<const char*>(wire.data()) + OFrame::TypeFieldsOffset + 1, nameLength));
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
    if (m_currentNumber != -1 && packetNumber == m_currentNumber) {
        if (m_currentFinished || frame.FrameNumber() == 0) {
            log::Stream(log::Frames) << "frame for a finished or started packet ignored\n";
            return;
        }
        taken = m_current->AddFrame(frame);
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
        const bool firstOfAnswer = m_currentNumber == -1;
        OPacket* opened = packet.get();
        if (!AddPacket(std::move(packet)))
            return;
        if (firstOfAnswer) {
            m_expectedPackets = static_cast<int>(frame.HeaderPacketCount());
            m_priority = frame.HeaderPriority();
        }
        if (opened->GetType() == OFrame::Command)
            m_containsCommand = true;
        m_current = opened;
        m_currentNumber = packetNumber;
        m_currentFinished = false;
        taken = opened->FirstFrame(frame);
    }
    PostProgress();
    if (!taken || !frame.IsLast())
        return;
    m_currentFinished = true;
    m_current->OnReceived();
    if (m_packetCount != m_expectedPackets)
        return;
    FinishAnswer();
}

void ORequest::PostProgress() {
    if (m_message == 0)
        return;
    const int percentage = GetProgress();
    // A large file has hundreds of frames to a percent; each posted message
    // wakes the window's loop for a figure it already shows.
    if (percentage == 0 || (m_current == m_progressPacket && percentage == m_progressPosted))
        return;
    m_progressPacket = m_current;
    m_progressPosted = percentage;
    m_environment.net.queue.Post(m_window, m_message, static_cast<std::uintptr_t>(percentage), 1);
}

void ORequest::FinishAnswer() {
    m_state = Answered;
    // An answer whose command text was too long to keep has nothing to run.
    if (!m_containsCommand || !GetCommandText()) {
        Complete();
        return;
    }
    m_replyMode = true;
    m_waitsForAnswer = false;
    m_environment.net.queue.Post(m_environment.net.mainFrame, msg::WM_COMMAND, msg::CommandRunReceived,
                                 static_cast<std::intptr_t>(m_handle));
}

void ORequest::Complete() {
    if (m_message != 0) {
        m_environment.net.queue.Post(m_window, m_message, 0, 0);
        if (m_environment.net.indicators)
            m_environment.net.indicators->SetTransferIndicator(false);
    }
    Reset();
}

std::optional<std::string> ORequest::GetCommandText() const {
    if (!m_containsCommand)
        return std::nullopt;
    for (const auto& packet : m_main) {
        if (packet->GetType() != OFrame::Command)
            continue;
        const auto& command = static_cast<const OCommandPacket&>(*packet);
        if (command.ContentDropped())
            return std::nullopt;
        return command.GetText();
    }
    return std::nullopt;
}

const std::string* ORequest::GetDataByTag(std::uint8_t tag) const {
    for (const auto& packet : m_main) {
        if (packet->GetType() != OFrame::Data)
            continue;
        const auto& data = static_cast<const ODataPacket&>(*packet);
        if (data.GetTag() == tag)
            return &data.GetData();
    }
    return nullptr;
}

int ORequest::GetProgress() const {
    return m_current ? static_cast<int>(m_current->GetProgress()) : 0;
}

void ORequest::Dump(std::ostream& out) const {
    out << "HANDLE richiesta: " << m_handle << '\n'
        << "Tipo richiesta: " << m_kind << '\n'
        << "Stato richiesta: " << m_state << '\n'
        << "Priorit\xE0 richiesta: " << m_priority << '\n'
        << "Nome dell richiesta: " << m_nameCode << '\n'
        << "Byte trasferiti: " << m_bytesTransferred << '\n'
        << "Bytes totali richiesti: " << m_bytesRequested << '\n'
        << "Attende una risposta: " << m_waitsForAnswer << '\n'
        << "Contiene un comando: " << m_containsCommand << '\n'
        << "Numero di pacchetti: " << m_packetCount << '\n'
        << "Numero di pacchetti ricevuti: " << m_expectedPackets << '\n';
    for (const auto& packet : m_main)
        packet->Dump(out);
    for (const auto& packet : m_reply)
        packet->Dump(out);
}

} // namespace vnt
