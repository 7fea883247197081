/*
 * Fits the network channel it owns to the interface the application shell uses. Nearly every call
 * is passed straight on under the channel's own name for it; DataBlocks alone does more,
 * collecting the data packets of one request into a map by tag.
 */
#include "app/ChannelAdapter.h"

#include "net/OCommunicationChannel.h"
#include "net/ODataPacket.h"

namespace vnt {

ChannelAdapter::ChannelAdapter(std::unique_ptr<OCommunicationChannel> channel)
    : m_channel(std::move(channel)) {}

ChannelAdapter::~ChannelAdapter() = default;

bool ChannelAdapter::IsConnected() const {
    return m_channel->IsConnected();
}
bool ChannelAdapter::ConnectAndCertify() {
    return m_channel->Connect();
}
void ChannelAdapter::CloseConnection() {
    m_channel->Disconnect();
}

std::intptr_t ChannelAdapter::HandleSocketMessage(std::uint32_t message, std::uintptr_t wParam,
                                                  std::intptr_t lParam) {
    return m_channel->OnSocketMessage(message, wParam, lParam);
}

std::uint32_t ChannelAdapter::TimerPeriodMs() const {
    return m_channel->GetTickInterval();
}
void ChannelAdapter::CheckTimeouts() {
    m_channel->Tick();
}
void ChannelAdapter::OnIdle() {
    m_channel->OnIdle();
}
bool ChannelAdapter::AnyRequestWaiting() const {
    return m_channel->AnyAwaitingAnswer();
}

std::optional<std::string> ChannelAdapter::CommandText(int handle) const {
    return m_channel->GetCommandText(handle);
}
AnswerDataBlocks ChannelAdapter::DataBlocks(int handle) const {
    AnswerDataBlocks blocks;
    // The table is indexed with an unsigned number, so a negative handle has to be stopped before
    // the cast would turn it into a huge one. Handles outside 0 to Size - 1 give an empty map.
    if (handle < 0 || handle >= ORequestTable::Size)
        return blocks;
    for (const auto& packet : m_channel->Requests().Get(static_cast<unsigned>(handle)).Packets())
        if (packet->GetType() == OFrame::Data) {
            // The type test above is what makes this cast valid. The emplace below changes nothing
            // when the tag is already there, so the first kept packet wins.
            const auto& data = static_cast<const ODataPacket&>(*packet);
            // A packet too long to keep is not there for the script either.
            if (!data.ContentDropped())
                blocks.emplace(data.GetTag(), data.GetData());
        }
    return blocks;
}

void ChannelAdapter::CompleteRequest(int handle) {
    m_channel->CompleteRequest(handle);
}

} // namespace vnt
