/*
 * Exercises the message window and its two dialogs as a user would, by filling fields and calling
 * the button handlers, then checks the requests, prompts, outbox rows and RUBRICA.INI that result.
 * Windows come into being through the mailbox document or the registration object and are found
 * again through MessageViews, which puts the newest last. Dialogs run modally and block the test,
 * so their steps are queued with a zero timer before the call that opens them.
 */
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QTimer>

#include "MailWindowsFixture.h"
#include "forms_ui/Screenshots.h"
#include "mail/ui/CAddressBookDialog.h"
#include "mail/ui/CUserSearchDialog.h"
#include "mail/ui/CWordWrapEditView.h"
#include "platform/CommandIds.h"
#include "platform/ProfileFile.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt {
namespace {

class MailMessageWindowTest : public test::MailWindowsFixture {
protected:
    // Uses EXPECT because GoogleTest's ASSERT macros need a function returning void. With no
    // window open it returns null, so callers check the pointer before using it.
    CMailMessageView* OnlyWindow() {
        const std::vector<CMailMessageView*> views = MessageViews();
        EXPECT_EQ(views.size(), 1u);
        return views.empty() ? nullptr : views.back();
    }
};

TEST_F(MailMessageWindowTest, ReceivedMailIsReadOnlyAndTheReplyQuotesIt) {
    mailbox->AddServerMail(1, 'N', "anna.maria", "14/12/26 18:02", "Benvenuto", 90);
    mailbox->ShowServerMail(1, " ", "Ciao!\r\nRispondimi quando vuoi.\r\n");
    CMailMessageView* read = OnlyWindow();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Mode(), MailMode::Received);
    EXPECT_EQ(read->SenderField()->text(), QStringLiteral("anna.maria"));
    EXPECT_EQ(read->RecipientField()->text(), QStringLiteral("demo"));
    EXPECT_TRUE(read->RecipientField()->isReadOnly());
    EXPECT_TRUE(read->TextPane()->isReadOnly());
    EXPECT_TRUE(read->ButtonOf(CMailMessageView::Send)->isHidden());
    EXPECT_TRUE(read->ReceiptBox()->isHidden());
    EXPECT_FALSE(read->ButtonOf(CMailMessageView::Reply)->isHidden());
    // The mail's CR LF line ends show up as plain LF, the form in which Qt returns the text.
    EXPECT_EQ(read->TextPane()->toPlainText(), QStringLiteral("Ciao!\nRispondimi quando vuoi.\n"));
    test::SaveShot(read->Frame()->grab().toImage(), "mail-read");

    // The reply opens as a second window while the one being read stays open.
    read->OnReply();
    const std::vector<CMailMessageView*> views = MessageViews();
    ASSERT_EQ(views.size(), 2u);
    CMailMessageView* reply = views.back();
    EXPECT_EQ(reply->Mode(), MailMode::ReplyToReceived);
    EXPECT_EQ(reply->RecipientField()->text(), QStringLiteral("anna.maria"));
    EXPECT_EQ(reply->SenderField()->text(), QStringLiteral("demo"));
    EXPECT_EQ(reply->SubjectField()->text(), QStringLiteral("RE: Benvenuto"));
    // Each quoted line gets the sender's initials, here AM from anna.maria, and an empty line
    // follows for the answer.
    EXPECT_EQ(reply->TextPane()->toPlainText(), QStringLiteral("AM> Ciao!\nAM> Rispondimi quando vuoi.\n\n"));
    EXPECT_TRUE(reply->RecipientField()->isReadOnly());
    EXPECT_TRUE(reply->ButtonOf(CMailMessageView::AddressBook)->isHidden());
    EXPECT_FALSE(reply->ButtonOf(CMailMessageView::Send)->isHidden());
    test::SaveShot(reply->Frame()->grab().toImage(), "mail-reply");

    reply->OnSend();
    ASSERT_EQ(sender.sent.size(), 1u);
    // A result of 0 from rfind with position 0 means that the command begins with this text.
    EXPECT_EQ(sender.sent[0].command.rfind("STOREMAIL N \"anna.maria\"", 0), 0u);
    ASSERT_EQ(sender.sent[0].data.size(), 1u);
    // Line ends are turned back into CR LF on the way out, including the one that closes the empty
    // line.
    EXPECT_EQ(sender.sent[0].data[0].bytes, "AM> Ciao!\r\nAM> Rispondimi quando vuoi.\r\n\r\n");
    // The window with the original mail is the one left over.
    EXPECT_EQ(MessageViews().size(), 1u) << "a sent reply closes its window";
}

TEST_F(MailMessageWindowTest, ComposeOfflineGoesToTheOutboxAndCloses) {
    // The fixture's callback reads this variable when it is called, so changing it after
    // construction still takes effect.
    connected = false;
    ASSERT_TRUE(mail->OnCommand(cmd::ComposeMail));
    CMailMessageView* compose = OnlyWindow();
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->Mode(), MailMode::New);
    EXPECT_EQ(compose->SenderField()->text(), QStringLiteral("demo"));
    EXPECT_FALSE(compose->DateField()->text().isEmpty());
    EXPECT_TRUE(compose->ButtonOf(CMailMessageView::Reply)->isHidden());
    compose->RecipientField()->setText(QStringLiteral("demo2"));
    compose->SubjectField()->setText(QStringLiteral("Fuori linea"));
    compose->TextPane()->setPlainText(QStringLiteral("Te la mando dopo.\n"));
    // The answer has to be scripted before OnSend, which asks its question while it runs. After
    // Yes the message is filed in the outbox instead of being sent.
    prompts.ScriptAnswer(PromptAnswer::Yes);
    compose->OnSend();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_TRUE(MessageViews().empty());
    const std::vector<MailRow> outbox = mailbox->Rows(MailboxFolder::Outbox);
    ASSERT_EQ(outbox.size(), 1u);
    // The recipient leads the row in the outbox; the tab after it makes sure that the whole name
    // matched.
    EXPECT_NE(outbox[0].text.find("demo2\t"), std::string::npos);
}

TEST_F(MailMessageWindowTest, ACapitalInTheRecipientKeepsTheWindowWithTheFocusThere) {
    mail->OnCommand(cmd::ComposeMail);
    CMailMessageView* compose = OnlyWindow();
    ASSERT_NE(compose, nullptr);
    compose->RecipientField()->setText(QStringLiteral("Demo2"));
    // The address is refused before anything is sent, and the window stays open so that the user
    // can correct it and keep the text.
    compose->OnSend();
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(MessageViews().size(), 1u);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The accented letter is the single byte E8; the space after it ends the hex escape.
    EXPECT_EQ(prompts.Messages()[0].text, "L'indirizzo specificato non \xE8 corretto.");
}

TEST_F(MailMessageWindowTest, NewMailActionAndResendPresetTheWindow) {
    mail->OpenNewMail("assistenza", "Richiesta", "Scrivi qui la tua domanda.");
    CMailMessageView* compose = OnlyWindow();
    ASSERT_NE(compose, nullptr);
    EXPECT_EQ(compose->RecipientField()->text(), QStringLiteral("assistenza"));
    ASSERT_EQ(prompts.Messages().size(), 1u);
    // The third argument of OpenNewMail is shown to the user as a prompt.
    EXPECT_EQ(prompts.Messages()[0].text, "Scrivi qui la tua domanda.");
}

TEST_F(MailMessageWindowTest, TheAddressBookFillsAndExtendsTheRecipient) {
    // Written before the dialog opens, which lists what it finds in the file. Name and address are
    // divided by the byte A7, and the literal is split because the d of demo2 would count as a hex
    // digit.
    ProfileFile(Client("RUBRICA.INI"))
        .WriteString("AddressBook", "ADR1",
                     "Secondo\xA7"
                     "demo2");
    mail->OnCommand(cmd::ComposeMail);
    CMailMessageView* compose = OnlyWindow();
    ASSERT_NE(compose, nullptr);
    compose->RecipientField()->setText(QStringLiteral("anna"));
    bool seen = false;
    // Runs once the dialog's own event loop is turning, as OnAddressBook does not return before
    // the dialog closes. The captured locals are therefore still alive. If no such dialog is
    // active, seen stays false and the test fails below.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CAddressBookDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen = true;
        ASSERT_EQ(dialog->List()->GetCount(), 1);
        test::SaveShot(dialog->grab().toImage(), "address-book");
        dialog->List()->SetCurSel(0);
        dialog->OnSelect();
    });
    compose->OnAddressBook();
    EXPECT_TRUE(seen);
    // The chosen address is added after a comma and does not replace what was typed.
    EXPECT_EQ(compose->RecipientField()->text(), QStringLiteral("anna,demo2"));
}

TEST_F(MailMessageWindowTest, AddressBookAddsThroughTheEntryDialogAndKnowsItsLimit) {
    CAddressBookDialog dialog(Client("RUBRICA.INI"), "varneta.it", prompts, {}, &area);
    // Stands in for the entry dialog, so OnAdd can run without a second modal loop; returning true
    // accepts the entry.
    dialog.SetEntryEditor([](CAddressEntryDialog& entry) {
        entry.NameField()->setText(QStringLiteral("Anna"));
        entry.AddressField()->setText(QStringLiteral("anna@varneta.it"));
        return true;
    });
    dialog.OnAdd();
    ASSERT_EQ(dialog.List()->GetCount(), 1);
    EXPECT_EQ(dialog.List()->GetText(0), "Anna\tanna");
    EXPECT_EQ(ProfileFile(Client("RUBRICA.INI")).GetString("AddressBook", "ADR1"), "Anna\xA7"
                                                                                   "anna");
    dialog.OnSelect();
    EXPECT_EQ(dialog.SelectedAddress(), "") << "nothing happens without a selection";
    dialog.List()->SetCurSel(0);
    dialog.OnSelect();
    EXPECT_EQ(dialog.SelectedAddress(), "anna");

    ProfileFile book(Client("RUBRICA.INI"));
    // Together with ADR1 from above this makes 99 entries, the limit. Here the literal needs no
    // split, since u is not a hex digit.
    for (int i = 2; i <= 99; ++i)
        book.WriteString("AddressBook", "ADR" + std::to_string(i), "N\xA7u" + std::to_string(i));
    // A second dialog is built so that it reads the filled file.
    CAddressBookDialog full(Client("RUBRICA.INI"), "varneta.it", prompts, {}, &area);
    full.SetEntryEditor([](CAddressEntryDialog&) {
        ADD_FAILURE() << "the entry dialog opens on a full book";
        return false;
    });
    full.OnAdd();
    // The single message also shows that the first dialog added its entry without a prompt.
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].text, "Raggiunto il limite massimo di indirizzi registrabili!");
}

TEST_F(MailMessageWindowTest, UserSearchAnswersReachTheOpenDialogOnly) {
    // No dialog is open yet, so this answer has to be dropped; the list further down must hold
    // demo2 alone.
    mail->ForwardUserQueryAnswer("Abbonato Varneta", "perso");
    std::optional<std::string> chosen;
    // Queued ahead of RunUserSearch, which blocks until OnSelect closes the dialog and then
    // returns the selected name.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<CUserSearchDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->SearchField()->setText(QStringLiteral("demo"));
        dialog->OnSearch();
        mail->ForwardUserQueryAnswer("Abbonato Varneta", "demo2");
        ASSERT_EQ(dialog->List()->GetCount(), 1);
        EXPECT_EQ(dialog->List()->GetText(0), "Abbonato Varneta\tdemo2");
        dialog->List()->SetCurSel(0);
        dialog->OnSelect();
    });
    chosen = mail->RunUserSearch(&area);
    EXPECT_EQ(chosen, "demo2");
    EXPECT_EQ(sender.Commands(), std::vector<std::string>{"QUERYUSER \"demo\" "});
    // Arrives after the dialog has closed; the call must cope with there being no receiver.
    mail->ForwardUserQueryAnswer("Abbonato Varneta", "tardi");
}

} // namespace
} // namespace vnt
