#include "AppLoopbackFixture.h"
#include "ModalDriver.h"

#include <QLineEdit>

#include "client/DialogsClient.h"
#include "core/UserStore.h"
#include "platform/CommandIds.h"
#include "support/ScriptedPrompts.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

// The dialogs on the frame's command route as the program has them; their
// own message boxes are scripted.
class DialogsEndToEnd : public AppLoopbackFixture {
protected:
    DialogsEndToEnd() : dialogs(settings, dialogPrompts) { dialogs.Attach(*run); }
    // The frame routes to the dialogs' commands until it goes.
    ~DialogsEndToEnd() override { run.reset(); }

    ScriptedPrompts dialogPrompts;
    DialogsClient dialogs;
    ModalDriver driver;
};

TEST_F(DialogsEndToEnd, PasswordChangeReachesTheServerAndTheNextSignInUsesIt) {
    ASSERT_TRUE(started.ok) << started.error;
    settings.SetSavePassword(true);
    ASSERT_TRUE(Connect("varneta"));
    driver.On("dialog146", [](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("control1000"))->setText(QStringLiteral("nuova"));
        dialog.findChild<QLineEdit*>(QStringLiteral("control1001"))->setText(QStringLiteral("nuova"));
        static_cast<QDialog&>(dialog).accept();
    });
    Frame().Action(cmd::ChangePassword)->trigger();
    EXPECT_EQ(settings.GetPassword(), "nuova");
    ASSERT_TRUE(WaitUntil([&] { return interpreter.scripts.size() == 2; }));
    EXPECT_EQ(interpreter.scripts[1], "MSGBOX \"La password \xE8 stata cambiata.\"\n");
    EXPECT_TRUE(server->Users().Certify("demo", "nuova").certified);
    EXPECT_FALSE(server->Users().Certify("demo", "varneta").certified);
    // Saved, so the next start signs in with it.
    OSettings reloaded(ProfileFile(directories.SettingsFile()), nullptr);
    reloaded.Load();
    EXPECT_EQ(reloaded.GetPassword(), "nuova");
    EXPECT_TRUE(dialogPrompts.Messages().empty());
}

TEST_F(DialogsEndToEnd, PreferenceCommandsOpenTheirDialogs) {
    for (const auto& [command, name] :
         {std::pair{cmd::GeneralPreferences, "dialog119"}, std::pair{cmd::MailPreferences, "dialog120"}}) {
        driver.On(name, [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
        ASSERT_TRUE(Frame().Action(command)->isEnabled());
        Frame().Action(command)->trigger();
        ASSERT_FALSE(driver.Seen().empty());
        EXPECT_EQ(driver.Seen().back(), name);
    }
    EXPECT_TRUE(prompts.shown.empty()) << "no \"not available\" box";
}

} // namespace
} // namespace vnt::testing
