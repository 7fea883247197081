/*
 * Decides from the command id and two state flags whether a command is enabled; a command not
 * named in the switch is always enabled.
 */
#include "app/CommandEnabling.h"

#include "platform/CommandIds.h"

namespace vnt {

bool IsCommandEnabled(std::uint32_t command, const EnablingState& state) {
    switch (command) {
    case cmd::Connect:
    case cmd::ReadDownloadedMessages:
        return !state.online;
    case cmd::Disconnect:
        return state.online;
    case cmd::CompressMessageFile:
        return !state.offlineReaderOpen;
    default:
        return true;
    }
}

} // namespace vnt
