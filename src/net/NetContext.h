#pragma once

#include "platform/MessageQueue.h"

namespace vnt {

class Directories;
class MainFrameIndicators;
class InstallerLauncher;
class ConnectionMemory;
class ConnectionSettings;
class Prompts;

// What the communication layer reaches outside itself. Created in main (or by
// a test) and handed to the channel and its request table; every member
// outlives them. The optional seams may stay null: the layer then goes without
// indicators, and an accepted browser installer is only pointed out to the user.
struct NetContext {
    MessageQueue& queue;
    Prompts& prompts;
    const ConnectionSettings& settings;
    ConnectionMemory& memory;
    const Directories& directories;
    WindowHandle mainFrame = NoWindow;
    MainFrameIndicators* indicators = nullptr;
    InstallerLauncher* installer = nullptr;
};

} // namespace vnt
