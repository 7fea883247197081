#pragma once

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "dialup/DialAttempt.h"
#include "dialup/DialUpSettings.h"
#include "dialup/LocalRemoteAccess.h"
#include "dialup/Phonebook.h"
#include "platform/PolledMessageQueue.h"
#include "settings/OSettings.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {

// A subscriber's store, the layer over a phonebook in a temporary folder with
// the emulated modem, and a queue whose clock the test moves.
class DialUpFixture : public ::testing::Test {
protected:
    DialUpFixture() : settings(ProfileFile(dir.File("VNT.INI")), nullptr, "ABCDE") {
        settings.Load();
        settings.SetUserName("mario");
        settings.SetPassword("segreto");
        dialUp.fixedUserName = "guest";
        dialUp.fixedPassword = "fisso77";
        dialUp.devices = {{ras::DeviceTypeModem, DialUpSettings::EmulatedModem}};
    }

    LocalRemoteAccess& Access() {
        if (!access)
            access = std::make_unique<LocalRemoteAccess>(queue, dir.File(Phonebook::FileName), dialUp);
        return *access;
    }
    DialAttempt::Services Services() { return {queue, prompts, Access(), settings, dialUp}; }

    // Moves the clock and the queue on, with a little real time for a
    // dialler program, until done() holds or the bound is reached.
    bool RunUntil(const std::function<bool()>& done, int steps = 400) {
        for (int i = 0; i < steps && !done(); ++i) {
            queue.PumpAll();
            if (done())
                break;
            queue.AdvanceTime(50);
            if (realTime)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        queue.PumpAll();
        return done();
    }

    TempDirectory dir;
    OSettings settings;
    DialUpSettings dialUp;
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    std::unique_ptr<LocalRemoteAccess> access;
    bool realTime = false;
};

} // namespace vnt::test
