/*
 * Opens the client's windows and dialogs one after another against a running service and has the
 * accessibility walker inspect them. Two of the three tests sign in and then drive the frame's
 * commands or client scripts, waiting for a window to fill before it is checked; the forum test
 * does the same and also answers a modal dialog on the way. Check does the judging: it walks a
 * root object, prints the counts, fails on reported faults and adds the counts to a total that the
 * test prints last. Dialogs that need no service answer are built directly on the stack in short
 * scopes, so they are gone before the next group opens.
 */
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

#include <fstream>
#include <iostream>
#include <sstream>

#include "AccessibleWalk.h"
#include "ServiceWindowsFixture.h"
#include "app/ui/CAboutDialog.h"
#include "dialogs/ui/CBrowserPrefsDialog.h"
#include "dialogs/ui/CChangePasswordDialog.h"
#include "dialogs/ui/CGeneralPrefsDialog.h"
#include "dialogs/ui/CHelpWindow.h"
#include "dialogs/ui/CMailPrefsDialog.h"
#include "dialogs/ui/CModemPanel.h"
#include "dialogs/ui/CRegistrationSheet.h"
#include "dialogs/ui/CTextFileDialog.h"
#include "dialup/DialUpFixture.h"
#include "dialup/ui/CConnectionPrefsDialog.h"
#include "dialup/ui/CDialDialog.h"
#include "download/CDloadDoc.h"
#include "download/ui/CFileInfoDialog.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/FavouritesFile.h"
#include "forms/documents/ui/CSearchDialog.h"
#include "forms/documents/ui/FavouritesDialog.h"
#include "forms/documents/ui/GoToDialog.h"
#include "forms/documents/ui/ServiceChoiceDialog.h"
#include "forms/run/ScriptExecutor.h"
#include "forms_ui/RequestRecorder.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "forum/ui/CDownloadProgressDlg.h"
#include "forum/ui/CForumMessageDlg.h"
#include "forum/ui/CForumMsg.h"
#include "forum/ui/CForumView.h"
#include "forum/ui/CUploadDlg.h"
#include "forum/ui/ForumDialogs.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/CMailDoc.h"
#include "mail/ui/CAddressBookDialog.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/CUserSearchDialog.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/ProfileFile.h"
#include "platform/WindowMessages.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/ViewWidget.h"
#include "platform_qt/ModalPlayer.h"
#include "viewers/ui/CViewerPicture.h"
#include "viewers/ui/CViewerText.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt::testing {
namespace {

// A room with one control of every kind a form describes, each field after
// the static text that names it.
std::string EveryControlScript() {
    // The path starts at the source directory, so the working directory of the test run does not
    // matter. A file that cannot be opened gives an empty string here and no error; the test then
    // notices because the room it waits for does not appear.
    std::ifstream file(std::filesystem::path(VNT_SOURCE_DIR) / "tests" / "app_e2e" / "fixtures" /
                       "EVERY_CONTROL.vnt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture object for each test, so the total covers the windows of one
// test and starts again from zero in the next.
class AccessibilityTest : public ServiceWindowsFixture {
protected:
    // Walks one window, reports its figures and keeps them for the total.
    // A window of nothing but a picture has no control; every other one has.
    enum class Controls { Some, None };
    // The fatal assertion on a null root returns from Check alone. The calling test goes on to its
    // next window, and the missing one is recorded as a failure but adds nothing to the total.
    void Check(const char* window, QObject* root, Controls controls = Controls::Some) {
        ASSERT_NE(root, nullptr) << window;
        const AccessibleFigures figures = WalkAccessible(root);
        std::cout << "[figures] " << window << ": interactive " << figures.interactive << ", nameless "
                  << figures.nameless << ", text fields " << figures.textFields << ", labelled "
                  << figures.labelledFields << '\n';
        // The walker gives one line per fault, so joining them with newlines puts the complete
        // list for a window into a single failure message instead of stopping at the first.
        EXPECT_TRUE(figures.faults.isEmpty()) << window << ":\n"
                                              << figures.faults.join(QLatin1Char('\n')).toStdString();
        // An empty walk has no faults either, so without this a window that exposes nothing would
        // pass. Only a caller that passes Controls::None may have zero interactive elements.
        if (controls == Controls::Some)
            EXPECT_GT(figures.interactive, 0) << window;
        // The root is taken as a QObject, but the Tab chain exists for widgets only, so the tab
        // check is skipped for a root that is not one.
        if (auto* widget = qobject_cast<QWidget*>(root)) {
            const QStringList tabFaults = TabOrderFaults(widget);
            EXPECT_TRUE(tabFaults.isEmpty()) << window << ":\n"
                                             << tabFaults.join(QLatin1Char('\n')).toStdString();
        }
        // Reached even when the expectations above fail, since those are not fatal; a faulty
        // window still counts in the total.
        total += figures;
    }
    // Turns a missing room into a null root, which Check reports under the window's name, so
    // callers need no test of their own.
    MdiChildFrame* FrameOf(CRoomView* view) { return view ? view->Frame() : nullptr; }
    // The walk covers the visible tree only, so the dialog must be shown first. show() returns at
    // once, where exec() would block the test until somebody closed the dialog.
    template <typename Dialog> void CheckShown(const char* window, Dialog& dialog) {
        dialog.show();
        Check(window, &dialog);
    }
    void PrintTotal() {
        std::cout << "[figures] all: interactive " << total.interactive << ", nameless " << total.nameless
                  << ", text fields " << total.textFields << ", labelled " << total.labelledFields << '\n';
    }
    // Gives null until the mailbox has both a document and a view, which lets a wait condition
    // call it over and over while the window is still being opened.
    CMailView* MailboxView() {
        CDocument* mailbox = Windows().Mail().MailboxTemplate().FirstDocument();
        return mailbox ? dynamic_cast<CMailView*>(mailbox->FirstView()) : nullptr;
    }

    test::RequestRecorder sender;
    // Summed by Check and read by PrintTotal, so a test has to call PrintTotal after its last
    // window.
    AccessibleFigures total;
};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndLabelsItsFields) {
    // The connect dialog is handed to the callback while it is on screen, so it is checked from
    // inside the connecting step and not after it.
    ASSERT_TRUE(ConnectToMainForm([this](CConnectDialog& dialog) { Check("connect dialog", &dialog); }));
    Check("main menu", Frame().menuBar());
    Check("toolbar", Frame().Toolbar());
    Check("primary services", PrimaryView()->Frame());
    Check("main form room", FrameOf(RoomView("MAIN_FORM")));

    ASSERT_TRUE(OpenCinema());
    Check("Cinema room", FrameOf(RoomView("CINEMA")));
    run->App().RunClientScript("GO EDICOLA");
    // Running the script does not mean the room is there yet. The wait lets events be handled
    // until the view exists; checking straight away could hand Check a null frame.
    ASSERT_TRUE(WaitUntil([&] { return RoomView("EDICOLA") != nullptr; }));
    Check("Edicola room", FrameOf(RoomView("EDICOLA")));
    run->App().RunClientScript(EveryControlScript());
    // This is the name of the room that the fixture script opens, so the two must be changed
    // together.
    ASSERT_TRUE(WaitUntil([&] { return RoomView("OGNI_CONTROLLO") != nullptr; }));
    Check("room of every control", FrameOf(RoomView("OGNI_CONTROLLO")));

    Frame().Action(cmd::Navigator)->trigger();
    // The view is tested before its list because it may not exist yet. Waiting for at least one
    // entry makes the walk meet real list items and not an empty list.
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    Check("navigator", ExplorerView()->Frame());

    {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the dialog is given the folder. The literal is split after \xA7
        // because F is a hexadecimal digit and would otherwise be read as part of the escape.
        std::ofstream(directories.ClientDirectory() / FavouritesFile::FileName)
            << "[Services]\nSRV1=CINEMA\xA7"
               "Film in sala\n";
        FavouritesDialog favourites(directories.ClientDirectory(), sender, prompts, &Frame());
        favourites.show();
        Check("favourites", &favourites);
    }
    {
        GoToDialog goTo(sender, &Frame());
        goTo.show();
        Check("go to", &goTo);
    }
    {
        ServiceChoiceDialog choice(prompts, &Frame());
        choice.show();
        Check("service choice", &choice);
    }
    {
        CSearchDialog search(&Frame());
        search.show();
        Check("search", &search);
    }
    {
        CAboutDialog about(&Frame());
        about.show();
        Check("about", &about);
    }
    PrintTotal();
}

// A dial-up attempt over the emulated modem, for the dial dialog.
class DialLine : public test::DialUpFixture {
public:
    using DialUpFixture::Services;
    // A GoogleTest fixture is abstract until TestBody is defined. The empty body lets the dial-up
    // fixture be created as an ordinary local object inside another test.
    void TestBody() override {}
};

TEST_F(AccessibilityTest, MailDownloadViewerAndPreferenceWindowsNameTheirControls) {
    ASSERT_TRUE(ConnectToMainForm());
    // Row 0 is selected further down, so the list must hold at least one message before going on.
    ASSERT_TRUE(WaitUntil([&] { return MailboxView() && MailboxView()->List()->GetCount() > 0; }));
    // Restores the child frame from a minimised or maximised state, so that its contents are laid
    // out and visible for the walk.
    MailboxView()->Frame()->showNormal();
    Check("mailbox", MailboxView()->Frame());
    MailboxView()->List()->SetCurSel(0);
    MailboxView()->OpenSelected();
    // The mail window opens in its own time. Exactly one view means that index 0 below is the
    // message just opened.
    ASSERT_TRUE(WaitUntil([&] { return Windows().Mail().MessageViews().size() == 1; }));
    CMailMessageView* read = Windows().Mail().MessageViews()[0];
    Check("mail read window", read->Frame());
    {
        // F6 goes from the text to the headers and back.
        QWidget* headers = read->findChild<QWidget*>(QStringLiteral("mailForm104"));
        // Both panes are found by object name, so renaming either of them in the mail window
        // breaks this step.
        QWidget* text = read->findChild<QWidget*>(QStringLiteral("textPane"));
        text->setFocus();
        // Focus has to have arrived before the key is sent, or the test would not start from the
        // text pane.
        ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == text; }));
        QTest::keyClick(text, Qt::Key_F6);
        // The focus lands on a control inside the header form and not on the form itself, so the
        // test asks whether the form is an ancestor of the focused widget.
        EXPECT_TRUE(WaitUntil([&] { return headers->isAncestorOf(QApplication::focusWidget()); }));
        // Sent to whichever header control took the focus, so the test does not depend on which
        // one that is.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
        EXPECT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == text; }));
    }
    Frame().Action(cmd::ComposeMail)->trigger();
    // The read window is still open, so the composer is the second view and is found at index 1.
    ASSERT_TRUE(WaitUntil([&] { return Windows().Mail().MessageViews().size() == 2; }));
    Check("mail compose window", Windows().Mail().MessageViews()[1]->Frame());
    {
        // The entry is written before the address book is given the same file. As with the
        // favourites, the literal is split because the letter a after \xA7 would be taken as
        // another hexadecimal digit.
        ProfileFile(directories.ClientDirectory() / "RUBRICA.INI")
            .WriteString("AddressBook", "ADR1",
                         "Anna\xA7"
                         "anna");
        CAddressBookDialog book(directories.ClientDirectory() / "RUBRICA.INI", "varneta.it", prompts, {},
                                &Frame());
        CheckShown("address book", book);
        // The entry dialog is a child of the address book, yet both live on the stack. Declared
        // second, it is destroyed first and leaves its parent's child list; in the opposite order
        // the parent would try to delete a stack object.
        CAddressEntryDialog entry({}, &book);
        CheckShown("address entry", entry);
    }
    {
        CUserSearchDialog search(sender, &Frame());
        CheckShown("user search", search);
    }

    Frame().Action(cmd::DownloadManager)->trigger();
    CDloadDoc* downloads = Windows().Downloads().Document();
    ASSERT_NE(downloads, nullptr);
    auto* manager = dynamic_cast<ViewWidget*>(downloads->FirstView());
    ASSERT_NE(manager, nullptr);
    Check("download manager", manager->Frame());
    {
        FileInformation information;
        information.description = "Un file di prova";
        CFileInfoDialog fileInformation(information, &Frame());
        CheckShown("file information", fileInformation);
    }
    {
        const auto files = std::filesystem::path(VNT_SOURCE_DIR) / "server" / "content" / "files";
        CViewerPicture picture(files / "panorama.gif", &Frame());
        // Shown by hand because CheckShown has no way to pass Controls::None, which a window with
        // only a picture needs.
        picture.show();
        Check("picture viewer", &picture, Controls::None);
        CViewerText text((files / "leggimi.txt").string(), "Biblioteca del servizio", &Frame());
        CheckShown("text viewer", text);
    }

    {
        DialLine line;
        // The attempt works on the line's services and the dialog on the attempt, so they are
        // declared in that order and destroyed in reverse.
        DialAttempt attempt(line.Services());
        CDialDialog dial(attempt, &Frame());
        CheckShown("dial", dial);
        // Ends the dialog as a cancel would, while the attempt and the line behind it still exist.
        dial.reject();
    }
    {
        CConnectionPrefsDialog connection({"Milano", "Roma"}, "02,123456", false,
                                          {{"Primo", "Secondo"}, "Primo"}, &Frame());
        CheckShown("connection preferences", connection);
    }
    {
        // The dialogs of this scope stay open together until it ends. That does not mix their
        // figures, since a walk starts at the one dialog it is given.
        CGeneralPrefsDialog general(GeneralPreferences{}, prompts, &Frame());
        CheckShown("general preferences", general);
        CMailPrefsDialog mail(MailPreferences{}, &Frame());
        CheckShown("mail preferences", mail);
        CBrowserPrefsDialog browser("", prompts, &Frame());
        CheckShown("browser preferences", browser);
        CChangePasswordDialog password(prompts, &Frame());
        CheckShown("password", password);
        CRegistrationSheet registration(RegistrationData{}, prompts, &Frame());
        CheckShown("registration", registration);
    }
    {
        // Another temporary stream: the text is on disk before the dialog is asked to open it by
        // folder and name.
        std::ofstream(directories.ClientDirectory() / "WELCOME.TXT") << "Benvenuto\r\n";
        CTextFileDialog textFile(directories.ClientDirectory(), "WELCOME.TXT", &Frame());
        CheckShown("text file", textFile);
        CModemPanel modems({{"Modem emulato Varneta", "AT&F", true}, {"USR Sportster", "ATZ", false}},
                           &Frame());
        CheckShown("modem", modems);
    }
    {
        CHelpWindow help(std::filesystem::path(VNT_SOURCE_DIR) / "data" / "help");
        help.ShowPage("index.html");
        Check("help", &help);
    }
    Core().DisconnectFromService();
    // The idle pass comes after the disconnection and before the command, so that what the frame
    // refreshes at idle already reflects being offline.
    Core().UpdateIdle();
    Frame().Action(cmd::ReadDownloadedMessages)->trigger();
    CDocument* reader = Windows().OfflineReader().Template().FirstDocument();
    ASSERT_NE(reader, nullptr);
    Check("offline reader", dynamic_cast<ViewWidget*>(reader->FirstView())->Frame());
    PrintTotal();
}

TEST_F(AccessibilityTest, ForumWindowAndItsDialogsNameTheirControls) {
    ASSERT_TRUE(ConnectToMainForm());
    test::ModalPlayer player;
    // The step is set up before the command that leads to the dialog, because the test cannot act
    // in sequence while a modal dialog is up. It returns false for any other modal and true once
    // the conditions have been checked and accepted.
    player.Then([this](QWidget& modal) {
        auto* conditions = qobject_cast<CForumParticipationDlg*>(&modal);
        if (!conditions)
            return false;
        Check("forum conditions", conditions);
        conditions->accept();
        return true;
    });
    Windows().Executor().ExecuteCommands("GO VACANZE");
    // Looks the view up again at each call and gives null until the forum is open, so it can serve
    // both as a wait condition and as an accessor.
    const auto view = [this]() -> CForumView* {
        CDocument* forum = Windows().Forums().Template().FirstDocument();
        return forum ? dynamic_cast<CForumView*>(forum->FirstView()) : nullptr;
    };
    // Waits for the complete list of two messages, under a larger limit of its own, so that the
    // pages are not walked half filled.
    ASSERT_TRUE(WaitUntil([&] { return view() && view()->MessagesPage()->List()->GetCount() == 2; }, 10000));
    view()->Frame()->showNormal();
    // Each page as the user brings it to the front.
    for (int page = 0; page < view()->TabCount(); ++page) {
        view()->SelectTab(page);
        // Kept in a named string because Check takes a plain character pointer, which must stay
        // valid during the call. The names run from "forum page 0" upwards.
        const std::string name = "forum page " + std::to_string(page);
        Check(name.c_str(), view()->Frame());
    }
    // The tabs are drawn: the view names the page in front and lists the others.
    EXPECT_EQ(view()->accessibleName(), QStringLiteral("Messaggi"));
    // The name expected just before is that of the last tab, because the loop leaves page
    // TabCount() - 1 in front. A loop that ended elsewhere would change the name, while this text
    // lists the four tabs in order.
    EXPECT_EQ(view()->accessibleDescription(), QStringLiteral("Schede: Generale, File, Documenti, Messaggi"));

    // One set of services serves both message dialogs below. The two lambdas give fixed answers,
    // true and "demo", so the dialogs do not depend on the state of the connection.
    const ForumMessageServices services{sender, prompts, Windows().Forums().Outbox(), [] { return true; },
                                        [] { return std::string("demo"); }};
    for (const ForumMessageMode mode : {ForumMessageMode::ReadOnline, ForumMessageMode::Compose}) {
        CForumMessageDlg message(services, &Frame());
        message.mode = mode;
        message.message.sender = "anna";
        message.message.recipient = "Tutti";
        message.message.subject = "Dolomiti in agosto";
        message.message.text = "Il rifugio Contrin, ma prenota presto.";
        // Called once the mode and the message fields are set and before the dialog is shown, so
        // the controls are prepared for the right mode and text.
        message.Prepare();
        CheckShown(mode == ForumMessageMode::Compose ? "forum message, new" : "forum message, read", message);
    }
    {
        CForumPasswordDlg password("segreta", prompts, &Frame());
        CheckShown("forum password", password);
        CForumTextDlg policy(QStringLiteral("Politica del forum"), "Siate gentili.", &Frame());
        CheckShown("forum policy", policy);
        CUploadDlg upload(sender, prompts, 4001, 1, &Frame());
        CheckShown("forum upload", upload);
        CDownloadProgressDlg progress(queue, NoWindow, msg::ForumDownloadStep, &Frame());
        progress.SetLabel(QStringLiteral("Lettura elenco messaggi..."));
        CheckShown("forum download progress", progress);
    }
    PrintTotal();
}

} // namespace
} // namespace vnt::testing
