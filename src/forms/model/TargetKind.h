#pragma once

namespace vnt {

// The kind of document a script's commands address.
enum class TargetKind : int {
    None = 0,
    Room = 1,
    Mailbox = 2,
    DownloadManager = 4,
    PrimaryServices = 5,
    Forum = 6,
    Navigator = 7,
    Container = 8,
};

} // namespace vnt
