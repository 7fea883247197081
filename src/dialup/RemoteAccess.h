#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialup/RasTypes.h"

namespace vnt {

// The remote-access service the dial dialog and the connection preferences
// talk to: the phonebook of entries, the dialling devices, and calls placed
// asynchronously whose states are posted to a notifier window. Results are
// the layer's error codes (ras::error), 0 for success.
class RemoteAccess {
public:
    virtual ~RemoteAccess() = default;

    // AlreadyExists when an entry of that name is in the phonebook, 0 when the
    // name is free.
    virtual int RasValidateEntryName(std::string_view entry) = 0;
    // Without a buffer: BufferTooSmall with count set when there are devices,
    // 0 with count 0 when there are none. With one: fills it, 0.
    virtual int RasEnumDevices(std::vector<ras::RasDevInfo>* devices, std::size_t& count) = 0;
    virtual int RasGetEntryProperties(std::string_view entry, ras::RasEntry& out) = 0;
    virtual int RasSetEntryProperties(std::string_view entry, const ras::RasEntry& properties,
                                      const ras::RasDevInfo& device) = 0;

    // Places the call of params.entryName; 0 when it proceeds (states follow
    // on the notifier), an error when it could not start. connection is set
    // whenever a connection was opened, even on error, so it can be hung up.
    virtual int RasDialA(const ras::RasDialParams& params, ras::RasNotifier notifier,
                         ras::ConnectionHandle& connection) = 0;
    virtual int RasHangUpA(ras::ConnectionHandle connection) = 0;
    // The text of an error, nothing for a code the layer does not know.
    virtual std::optional<std::string> RasGetErrorStringA(int error) = 0;
};

} // namespace vnt
