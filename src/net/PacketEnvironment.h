#pragma once

#include <filesystem>

#include "net/InstallerLauncher.h"
#include "net/NetContext.h"
#include "net/ReceiveBuffer.h"

namespace vnt {

// What the packets of one request table share: the layer's context, the
// installer decision and the path of the file most recently started by a
// received file packet (the download manager reads it after a download).
struct PacketEnvironment {
    NetContext& net;
    InstallerLauncher& installer;
    std::filesystem::path lastReceivedFilePath;
    // Received command and data content of the whole table: four packets at their own bound.
    HeldContent heldContent{64u << 20};
};

// Shows the "Out of memory!" error box that abandons an operation.
void ShowOutOfMemory(const PacketEnvironment& environment);

} // namespace vnt
