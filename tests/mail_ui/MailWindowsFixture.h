/*
 * Builds the surroundings that the mail window tests share: a visible MDI area, recorded requests,
 * scripted prompts and the mail windows registered over a temporary client directory. The
 * constructor then opens the mailbox as at program start and keeps pointers to its document and
 * view.
 */
#pragma once

#include <gtest/gtest.h>

#include <QMdiArea>
#include <QTest>

#include "forms/model/CurrentTarget.h"
#include "forms_ui/RequestRecorder.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/Directories.h"
#include "platform/DocTemplate.h"
#include "platform/PolledMessageQueue.h"
#include "platform_qt/TestApplication.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"

namespace vnt::test {

// The main window's area with the mail windows registered over a fresh
// client directory; requests and prompts are recorded.
class MailWindowsFixture : public testing::Test {
protected:
    // Members are initialised in the order of their declaration, so temp exists before directories
    // asks it for folders, and everything passed to the registration exists before mail.
    MailWindowsFixture()
        : directories(temp.Folder("windows"), temp.Folder("client"), "vnt"),
          mail(RegisterMailWindows(MailEnvironment{
              area, queue, sender, target, prompts, directories, [] { return std::string("demo"); },
              [] { return false; }, [] { return std::string(); }, [] { return std::string("varneta.it"); },
              [this] { return connected; }, &area})) {
        area.resize(900, 600);
        area.show();
        // EXPECT is used because an ASSERT macro cannot return from a constructor.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&area));
        mail->OpenMailboxAtStartUp();
        mailbox = mail->Mailbox();
        // Stays null if there is no mailbox or its first view is of another type; tests that
        // depend on it can check.
        mailboxView = mailbox ? dynamic_cast<CMailView*>(mailbox->FirstView()) : nullptr;
    }

    std::vector<CMailMessageView*> MessageViews() const { return mail->MessageViews(); }
    std::filesystem::path Client(const std::string& relative) const {
        return temp.Path() / "client" / relative;
    }

    // Comes before area, because Qt requires a QApplication before a widget is created.
    ApplicationUser application;
    TempDirectory temp;
    Directories directories;
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    RequestRecorder sender;
    CurrentTarget target;
    bool connected = true;
    QMdiArea area;
    // Declared after the objects its environment refers to, so it is destroyed before them.
    std::unique_ptr<MailRegistration> mail;
    // Not owned here; set in the constructor body once the mailbox is open.
    CMailDoc* mailbox = nullptr;
    CMailView* mailboxView = nullptr;
};

} // namespace vnt::test
