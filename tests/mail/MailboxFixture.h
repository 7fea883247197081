/*
 * Provides the shared base for tests that need a mailbox document. The fixture builds a CMailDoc
 * over a temporary client directory and gives it recorders in place of the real message windows
 * and downloads, so a test can act on the mailbox and then inspect what was opened or queued.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "forms/RecordingSender.h"
#include "forms/model/CurrentTarget.h"
#include "mail/CMailDoc.h"
#include "mail/OMailMessage.h"
#include "platform/Directories.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {

struct OpenedWindow {
    MailMode mode;
    // Held by value, so the record does not depend on the caller's message after OpenMessage
    // returns.
    OMailMessage message;
    std::string notice;
};

class RecordingWindows final : public MailMessageWindows {
public:
    void OpenMessage(MailMode mode, const OMailMessage& message, const std::string& notice) override {
        opened.push_back({mode, message, notice});
    }
    std::vector<OpenedWindow> opened;
};

struct MailDownloadItem {
    std::uint32_t number;
    std::string name;
    std::int32_t kilobytes;
};

class RecordingDownloads final : public MailDownloads {
public:
    bool AddMailItem(std::uint32_t number, const std::string& name, std::int32_t kilobytes) override {
        // With accepting set to false the item is refused and not recorded, so items holds just
        // what was taken.
        if (!accepting)
            return false;
        items.push_back({number, name, kilobytes});
        return true;
    }
    std::vector<MailDownloadItem> items;
    bool accepting = true;
};

// A mailbox document over a fresh client directory, with every service recorded.
class MailboxFixture : public testing::Test {
protected:
    static constexpr WindowHandle ChainWindow = 77;

    // The download setting is passed as a lambda that reads the member when called, so a test can
    // change it after the mailbox exists.
    MailboxFixture()
        : directories(temp.Folder("windows"), temp.Folder("client"), "vnt"),
          mailbox(MailboxServices{sender, target, prompts, directories, windows, downloads,
                                  [] { return std::string("mario.rossi"); },
                                  [this] { return downloadAtOnce; }, ChainWindow}) {
        mailbox.OnNewDocument();
    }

    std::filesystem::path Client(const std::string& relative) const {
        return temp.Path() / "client" / relative;
    }

    TempDirectory temp;
    Directories directories;
    RecordingSender sender;
    CurrentTarget target;
    ScriptedPrompts prompts;
    RecordingWindows windows;
    RecordingDownloads downloads;
    bool downloadAtOnce = false;
    // Declared last because it is built from the members above; it is also the first to be
    // destroyed.
    CMailDoc mailbox;
};

} // namespace vnt::test
