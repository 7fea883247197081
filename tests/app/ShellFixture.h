/*
 * Builds a complete application object on temporary directories and fakes, ready for tests to
 * derive from. The constructor wires up the services and creates the directories, but the channel
 * and the main frame come into being only through the hooks that Start hands to InitInstance.
 * Until then channel and frame are null. Tests steer time through the shared clock value and read
 * results from the recording members.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "ShellFakes.h"
#include "app/CClientApp.h"
#include "app/MainFrameCore.h"
#include "app/SettingsConnection.h"
#include "settings/OSettings.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"

namespace vnt::testing {

// An application object over fakes: a temporary Windows and client
// directory, a fake queue, a fake channel and a recording status bar.
class ShellFixture : public ::testing::Test {
protected:
    ShellFixture()
        : directories(folder.Path() / "windows", folder.Path() / "client", "vnt"),
          settings(ProfileFile(directories.SettingsFile()), nullptr),
          app(ClientAppServices{directories, settings, prompts, queue, interpreter}) {
        std::filesystem::create_directories(directories.WindowsDirectory());
        std::filesystem::create_directories(directories.ClientDirectory());
    }

    StartupHooks Hooks() {
        StartupHooks hooks;
        hooks.createChannel = [this]() -> std::unique_ptr<AppChannel> {
            auto made = std::make_unique<FakeChannel>();
            made->period = 1000;
            // Ownership leaves with the returned pointer; this raw copy is for inspection and is
            // valid only while the receiver keeps the channel.
            channel = made.get();
            return made;
        };
        hooks.createMainFrame = [this] {
            // The clock lambda reads now through this, so a test moves the frame's time by
            // assigning to the member.
            frame = std::make_unique<MainFrameCore>(app, view, [this] { return now; });
            return frame.get();
        };
        return hooks;
    }

    void Start() { ASSERT_TRUE(app.InitInstance(Hooks())); }

    TemporaryFolder folder;
    // Order matters from here on: settings is built from directories, and app from both of them
    // plus the prompts, queue and interpreter declared above it.
    Directories directories;
    OSettings settings;
    SettingsConnection connection{settings};
    RecordingPrompts prompts;
    PolledMessageQueue queue;
    HeldInterpreter interpreter;
    RecordingView view;
    std::int64_t now = 5000;
    FakeChannel* channel = nullptr;
    CClientApp app;
    std::unique_ptr<MainFrameCore> frame; // destroyed before the app, as the window is
};

} // namespace vnt::testing
