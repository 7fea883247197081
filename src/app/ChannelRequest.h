#pragma once

#include <string>

#include "app/CommandInterpreter.h"

namespace vnt {

class AppChannel;

// The executing request as the channel holds it: the answer's command text,
// read once when command 101 arrives, and completion through the channel by
// handle. Once abandoned (the connection closed and the table was reset, so
// the handle may already serve another request) completing does nothing.
class ChannelRequest final : public ExecutingRequest {
public:
    ChannelRequest(AppChannel& channel, int handle, std::string text, AnswerDataBlocks dataBlocks = {})
        : m_channel(channel), m_handle(handle), m_text(std::move(text)), m_dataBlocks(std::move(dataBlocks)) {
    }

    std::string CommandText() const override { return m_text; }
    void Complete() override;
    int Handle() const override { return m_handle; }
    AnswerDataBlocks DataBlocks() const override { return m_dataBlocks; }

    void Abandon() { m_abandoned = true; }
    bool Abandoned() const { return m_abandoned; }

private:
    AppChannel& m_channel;
    int m_handle;
    std::string m_text;
    AnswerDataBlocks m_dataBlocks;
    bool m_abandoned = false;
    bool m_completed = false;
};

} // namespace vnt
