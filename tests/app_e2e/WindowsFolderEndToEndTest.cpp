/*
 * Starts the client on a folder as the Windows client leaves it and checks that its contents are
 * read, kept and extended in the same format. The folder is built and the bytes of its profile
 * files are noted before the client runs; later checks compare the files on disk with those bytes.
 * The tests cover listing each store, adding an entry to each, sending the waiting outbox and
 * opening a compound file. Texts on disk are CP1252 bytes while the widgets hold Unicode, so the
 * expected strings are spelt differently for the two sides.
 */
#include <QApplication>
#include <QTimer>

#include <map>
#include <set>

#include "AppLoopbackFixture.h"
#include "WindowsClientFolder.h"
#include "download/CDloadDoc.h"
#include "download/DloadListFile.h"
#include "download/ui/CDloadView.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/FavouritesFile.h"
#include "forms/documents/ui/FavouritesDialog.h"
#include "mail/AddressBook.h"
#include "mail/CMailDoc.h"
#include "mail/OMailMessage.h"
#include "mail/ui/CAddressBookDialog.h"
#include "mail/ui/CAddressEntryDialog.h"
#include "mail/ui/CMailMessageView.h"
#include "mail/ui/CMailView.h"
#include "mail/ui/CWordWrapEditView.h"
#include "mail/ui/MailRegistration.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/FileBytes.h"
#include "platform/qt/QtText.h"
#include "storage/CompoundFile.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

namespace wf = windows_folder;
using vnt::test::WaitUntil;

// Runs act on the modal dialog of type T that trigger brings up, then closes
// it; false when no such dialog came within the bound.
template <typename T>
bool WithModal(const std::function<void()>& trigger, const std::function<void(T&)>& act) {
    // trigger is expected to block in the modal dialog's own event loop, and the timer is served
    // from that loop. Nothing here runs events after trigger has returned, so a dialog shown
    // without blocking would be missed and give false.
    bool seen = false;
    QElapsedTimer clock;
    clock.start();
    QTimer look;
    look.setInterval(5);
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()); dialog && !seen) {
            // Set before act runs: act may process events itself, and the next tick would
            // otherwise act on the same dialog a second time.
            seen = true;
            act(*dialog);
            // Ends the dialog's event loop, which lets trigger return.
            dialog->reject();
        } else if (auto* other = QApplication::activeModalWidget(); other && clock.elapsed() > 10000) {
            // Keeps the test from hanging: whatever is modal ten seconds after the start is
            // closed, be it a dialog of another type or one of type T already handled.
            other->close();
        }
    });
    look.start();
    trigger();
    return seen;
}

// Every line of a file the Windows client reads ends with CR LF.
bool AllLinesEndWithCrlf(const std::string& bytes) {
    // Looks at the byte before each line feed; a line feed at position 0 has none and fails. The
    // last byte must be a line feed too, so "a\r\nb" fails for its open last line, while an empty
    // file passes.
    for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
        if (at == 0 || bytes[at - 1] != '\r')
            return false;
    return bytes.empty() || bytes.back() == '\n';
}

std::string Bytes(const std::filesystem::path& path) {
    // A file that cannot be read counts as empty, so a missing file fails the later search for its
    // old lines instead of stopping the test here.
    return ReadFileBytes(path).value_or(std::string());
}

// The profile files of the Windows folder.
std::vector<std::filesystem::path> WindowsProfileFiles(const Directories& folders) {
    const std::filesystem::path client = folders.ClientDirectory();
    // VNT.INI has to stay first, because a test reaches it as element 0.
    return {folders.WindowsDirectory() / "VNT.INI",
            client / "INBOX/INBOX.INI",
            client / "OUTBOX/OUTBOX.INI",
            client / "RUBRICA.INI",
            client / "SERVIZI.INI",
            client / "DLOAD/dload.ini"};
}

// What the client directory holds: the Windows names, and nothing beside them.
const std::set<std::string> WindowsEntries{"DLOAD", "INBOX", "ITEMS", "OUTBOX", "RUBRICA.INI", "SERVIZI.INI"};

// The bytes of the profile files as the Windows client left them; a base
// made before the client starts.
struct WindowsBytes {
    std::map<std::filesystem::path, std::string> before;
};

// The client started on a copy of a Windows client folder and settings file.
class WindowsFolderEndToEnd : protected WindowsBytes, public AppLoopbackFixture {
protected:
    // WindowsBytes stands before AppLoopbackFixture in the base list, so the map exists when the
    // function passed to the fixture fills it. As an ordinary member of this class it would be
    // constructed only after the fixture, too late for that.
    WindowsFolderEndToEnd()
        : AppLoopbackFixture(true, [this](const Directories& folders) {
              wf::Build(folders.WindowsDirectory(), folders.ClientDirectory());
              // Recorded right after Build, so the bytes are the Windows client's own, without
              // anything this client writes at its start.
              for (const std::filesystem::path& file : WindowsProfileFiles(folders))
                  before[file] = Bytes(file);
          }) {}

    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    CMailDoc* Mailbox() {
        return dynamic_cast<CMailDoc*>(Windows().Mail().MailboxTemplate().FirstDocument());
    }
    CMailView* MailboxView() { return dynamic_cast<CMailView*>(Mailbox()->FirstView()); }
    CDloadDoc& Downloads() { return *Windows().Downloads().Document(); }
    std::filesystem::path Client(const char* name) const { return directories.ClientDirectory() / name; }
    std::vector<std::filesystem::path> ProfileFiles() const { return WindowsProfileFiles(directories); }
    std::vector<std::string> Subjects(MailboxFolder folder) {
        std::vector<std::string> subjects;
        for (const MailRow& row : Mailbox()->Rows(folder))
            subjects.push_back(row.text.substr(row.text.rfind('\t') + 1));
        return subjects;
    }
    // The file is still CR LF throughout and holds, in their order, the lines
    // the Windows client wrote.
    void ExpectWindowsLinesKept(const std::filesystem::path& file) {
        // Cuts the old bytes into lines, each with its CR LF, and searches for them one after
        // another in the present bytes. Each search begins at the previous match, so the order of
        // lines is checked while new lines may stand between them. The old bytes must end with CR
        // LF, as those Build writes do, or the cutting would go wrong.
        const std::string now = Bytes(file);
        EXPECT_TRUE(AllLinesEndWithCrlf(now)) << file;
        const std::string& old = before[file];
        std::size_t at = 0;
        for (std::size_t line = 0, next = 0; line < old.size(); line = next) {
            next = old.find("\r\n", line) + 2;
            const std::string kept = old.substr(line, next - line);
            at = now.find(kept, at);
            // A failed ASSERT leaves only this helper; the calling test goes on with its next
            // file.
            ASSERT_NE(at, std::string::npos) << file << " lost " << kept;
        }
    }
    std::set<std::string> ClientEntries() const {
        // A set makes the comparison independent of the order in which the directory is read. Only
        // the top level is looked at, not the contents of the folders.
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(directories.ClientDirectory()))
            names.insert(entry.path().filename().string());
        return names;
    }
};

TEST_F(WindowsFolderEndToEnd, EveryStoreListsWhatTheWindowsClientLeft) {
    ASSERT_TRUE(started.ok && frameStarted);
    EXPECT_EQ(settings.GetUserName(), "demo");
    // The expected subjects are the raw CP1252 bytes, as the rows hold them; conversion to Unicode
    // comes with the widgets.
    EXPECT_EQ(Subjects(MailboxFolder::Inbox),
              (std::vector<std::string>{wf::InboxMail()[0].subject, wf::InboxMail()[1].subject}));
    EXPECT_EQ(Subjects(MailboxFolder::Outbox),
              (std::vector<std::string>{wf::OutboxMail()[0].subject, wf::OutboxMail()[1].subject}));

    // The mailbox shows the inbox with its accented subjects, and a message opens with its text.
    MailboxView()->SelectFolder(MailboxFolder::Inbox);
    ASSERT_EQ(MailboxView()->List()->GetCount(), 2);
    EXPECT_NE(ToQString(MailboxView()->List()->GetText(1)).indexOf(QStringLiteral("Riunione di giovedì")),
              -1);
    // Selects the second inbox mail, whose text is longer than 254 bytes, so opening it also
    // exercises the longer form of the count.
    MailboxView()->List()->SetCurSel(1);
    MailboxView()->OpenSelected();
    ASSERT_TRUE(WaitUntil([&] { return Windows().Mail().MessageViews().size() == 1; }));
    CMailMessageView* read = Windows().Mail().MessageViews()[0];
    EXPECT_EQ(read->SubjectField()->text(), QStringLiteral("Riunione di giovedì"));
    // The file has CR LF, but the text pane gives back plain line feeds, hence the single \n.
    EXPECT_TRUE(
        read->TextPane()->toPlainText().startsWith(QStringLiteral("Caro demo,\nla riunione è spostata")));
    EXPECT_TRUE(read->TextPane()->toPlainText().contains(QStringLiteral("già firmati e il caffè")));

    EXPECT_TRUE(WithModal<CAddressBookDialog>([&] { Frame().Action(cmd::AddressBook)->trigger(); },
                                              [](CAddressBookDialog& book) {
                                                  // An ASSERT in this function ends only the function
                                                  // itself, so WithModal still closes the dialog
                                                  // afterwards.
                                                  ASSERT_EQ(book.List()->GetCount(), 2);
                                                  EXPECT_EQ(book.Book().Entries()[1].name,
                                                            "Niccol\xF2 Bianchi");
                                              }));
    EXPECT_TRUE(WithModal<FavouritesDialog>([&] { Frame().Action(cmd::FavouriteList)->trigger(); },
                                            [](FavouritesDialog& favourites) {
                                                ASSERT_EQ(favourites.List()->GetCount(), 2);
                                                EXPECT_EQ(favourites.List()->GetText(0),
                                                          "Cinema e novit\xE0");
                                                // Comes from the key SRV7: the highest number in
                                                // use, not the number of entries, which is 2.
                                                EXPECT_EQ(favourites.Favourites().Highest(), 7u);
                                            }));
    ASSERT_EQ(Downloads().Items().size(), 2u);
    EXPECT_EQ(Downloads().Items().front()->name, "medio.bin");
    // The stored value is 4 and the list shows it as 4K, with a tab before the name.
    EXPECT_EQ(dynamic_cast<CDloadView*>(Downloads().FirstView())->List()->GetText(1), "4K\tpiccolo.bin");
    EXPECT_TRUE(prompts.shown.empty());

    // Loading writes the download entries back (and their queue order beside them).
    for (const std::filesystem::path& file : ProfileFiles())
        ExpectWindowsLinesKept(file);
}

TEST_F(WindowsFolderEndToEnd, WhatTheClientWritesBackKeepsTheWindowsFormat) {
    ASSERT_TRUE(started.ok && frameStarted);
    // Checked before anything is added, so a folder created merely by starting the client is
    // noticed here and not blamed on the later steps.
    EXPECT_EQ(ClientEntries(), WindowsEntries);

    // A mail written here goes to the outbox, a received one to the inbox.
    Frame().Action(cmd::ComposeMail)->trigger();
    ASSERT_EQ(Windows().Mail().MessageViews().size(), 1u);
    CMailMessageView* compose = Windows().Mail().MessageViews()[0];
    compose->RecipientField()->setText(QStringLiteral("niccolo"));
    compose->SubjectField()->setText(QStringLiteral("Sì, è così"));
    compose->TextPane()->setPlainText(QStringLiteral("Però domani.\n"));
    // The answer has to be in the queue before OnSend, which raises the prompt.
    prompts.answers.push_back(PromptAnswer::Yes);
    compose->OnSend();
    ASSERT_TRUE(WaitUntil([&] { return Windows().Mail().MessageViews().empty(); }));
    // Noted so that the check further down can show that none of the following steps raised
    // another prompt.
    const std::size_t asked = prompts.shown.size(); // "send later?"
    // Stores the mail straight into the mailbox, so no connection is needed to have a received
    // message.
    Mailbox()->StoreIncomingMail('N', "anna", "15/03/99 08:00", "Gi\xE0 fatto", "", "Va bene cos\xEC.\r\n");

    EXPECT_TRUE(WithModal<CAddressBookDialog>([&] { Frame().Action(cmd::AddressBook)->trigger(); },
                                              [](CAddressBookDialog& book) {
                                                  // The editor function stands in for the entry
                                                  // dialog, so no second modal dialog opens over the
                                                  // first and blocks the test.
                                                  book.SetEntryEditor([](CAddressEntryDialog& entry) {
                                                      entry.SetEntry("Lucia Bern\xE0", "lucia");
                                                      return true;
                                                  });
                                                  book.OnAdd();
                                              }));
    EXPECT_TRUE(WithModal<FavouritesDialog>([&] { Frame().Action(cmd::FavouriteList)->trigger(); },
                                            [](FavouritesDialog& favourites) {
                                                // Replaces the choice of a service in the same way
                                                // and returns a fixed favourite, which Add then
                                                // stores.
                                                favourites.SetChooser([](const FavouritesChoice&) {
                                                    return FavouritesChoice{"MUSICA", "Musica e citt\xE0"};
                                                });
                                                favourites.Add();
                                            }));
    // The number 903 returns below as the key DL00000903, padded to eight digits, with the size 12
    // and the name after it.
    Downloads().AddItem(903u, "relazione.txt", dload::OriginOfferedFile, 12, DloadSection::Files, true, false,
                        {});
    EXPECT_EQ(prompts.shown.size(), asked);

    // Each file is its old bytes with the new line added, CR LF ended, the
    // texts in CP1252; the folders are the Windows ones, none added beside them.
    EXPECT_EQ(ClientEntries(), WindowsEntries);
    // Keyed by file name; VNT.INI has no entry, so only its old lines are checked. The outbox line
    // stops after the recipient, because the creation time that follows is not set by the test. A
    // literal is split where the character after \xA7 is a hex digit, as in "anna" or "15".
    const std::map<std::string, std::string> added{
        {"INBOX.INI", "MSG00000002=N\xA7"
                      "anna\xA7"
                      "15/03/99 08:00\xA7Gi\xE0 fatto\r\n"},
        {"OUTBOX.INI", "MSG00000002=N\xA7niccolo\xA7"},
        {"RUBRICA.INI", "ADR6=Lucia Bern\xE0\xA7lucia\r\n"},
        {"SERVIZI.INI", "SRV8=MUSICA\xA7Musica e citt\xE0\r\n"},
        {"dload.ini", "DL00000903=101\xA7"
                      "12\xA7relazione.txt\r\n"},
    };
    for (const std::filesystem::path& file : ProfileFiles()) {
        ExpectWindowsLinesKept(file);
        if (auto found = added.find(file.filename().string()); found != added.end())
            EXPECT_NE(Bytes(file).find(found->second), std::string::npos) << file << ":\n" << Bytes(file);
    }
    EXPECT_NE(Bytes(ProfileFiles()[0]).find("Citta=Forl\xEC\r\n"), std::string::npos);

    // The new mail files are in the Windows form, numbered on from progn.dat.
    wf::Mail received{"00000002.MAI",        'N', "anna", "demo", "15/03/99 08:00", "Gi\xE0 fatto",
                      "Va bene cos\xEC.\r\n"};
    EXPECT_EQ(Bytes(Client("INBOX/00000002.MAI")), wf::MailFileBytes(received));
    EXPECT_EQ(Bytes(Client("INBOX/progn.dat")), "3");
    EXPECT_EQ(Bytes(Client("OUTBOX/PROGN.DAT")), "3");
    // Where file names are case-sensitive the two spellings are different files, so this shows
    // that the client went on with the counter it found and made no second one.
    EXPECT_FALSE(std::filesystem::exists(Client("OUTBOX/progn.dat")));
    OMailMessage sent;
    ASSERT_TRUE(sent.LoadFromFile(Client("OUTBOX/00000002.MAI").string(), prompts));
    EXPECT_EQ(sent.subject, "S\xEC, \xE8 cos\xEC");
    // The pane was given a line feed and the file holds CR LF, the accented letter as one CP1252
    // byte.
    EXPECT_EQ(sent.text, "Per\xF2 domani.\r\n");

    // Read again, every store gives what was written.
    EXPECT_EQ(Subjects(MailboxFolder::Inbox).back(), "Gi\xE0 fatto");
    EXPECT_EQ(Subjects(MailboxFolder::Outbox).back(), "S\xEC, \xE8 cos\xEC");
    // Here and for the next two stores a fresh reader is made on the path, so the values come from
    // the disk and not from what the running client has in memory.
    EXPECT_EQ(AddressBook(directories.ClientPath(AddressBook::FileName), "varneta.it").Entries().back().name,
              "Lucia Bern\xE0");
    const FavouritesFile::Contents favourites = FavouritesFile(directories.ClientDirectory()).Load();
    ASSERT_EQ(favourites.favourites.size(), 3u);
    EXPECT_EQ(favourites.favourites.back().description, "Musica e citt\xE0");
    const std::vector<ODloadItem> listed = DloadListFile(Client("DLOAD/dload.ini")).Load();
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed.back().name, "relazione.txt");
}

// After "Connetti" the outbox the Windows client filled is sent, its
// attachment read from the copied folder.
TEST_F(WindowsFolderEndToEnd, TheWindowsOutboxIsSentWithItsAttachment) {
    ASSERT_TRUE(started.ok && frameStarted && Connect("varneta"));
    Frame().Action(cmd::SendOutboxes)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return Mailbox()->Rows(MailboxFolder::Outbox).empty(); }, 20000));
    // Other mail may already be waiting for demo2, so the wait asks for at least two, and the
    // checks below look at the last two only.
    ASSERT_TRUE(WaitUntil([&] { return server->Mail().Waiting("demo2").size() >= 2; }));
    std::vector<vntd::StoredMail> arrived = server->Mail().Waiting("demo2");
    const vntd::StoredMail& attached = arrived.back();
    // The last but one is the first outbox mail and the last is the one with the attachment, so
    // this also shows that they were sent in their order.
    EXPECT_EQ(arrived[arrived.size() - 2].subject, wf::OutboxMail()[0].subject);
    EXPECT_EQ(attached.subject, wf::OutboxMail()[1].subject);
    EXPECT_EQ(attached.attachmentName, "RELAZIONE.DOC");
    // The bytes are those Build wrote to DLOAD/RELAZIONE.DOC, although the mail names the file by
    // a path on drive C.
    EXPECT_EQ(attached.attachment, wf::AttachedBytes);
    EXPECT_EQ(ClientEntries(), WindowsEntries);
    ExpectWindowsLinesKept(directories.WindowsDirectory() / "VNT.INI");
}

// The forum message store is its own piece; here only the compound-file
// layer reads a store the Windows implementation wrote.
TEST_F(WindowsFolderEndToEnd, TheCompoundFileLayerOpensAStoreTheWindowsImplementationWrote) {
    std::filesystem::copy_file(std::string(VNT_REFERENCE_DIR) + "/cfb/store_sample.stg",
                               Client("FORUMMSG.STG"));
    // The file was copied under an upper-case name and is asked for in lower case with a
    // backslash, so ClientPath has to find the existing name whatever its case.
    auto store = CompoundFile::Open(directories.ClientPath("\\forummsg.stg"), FileAccess::ReadOnly);
    ASSERT_TRUE(store) << store.Error().Describe();
    EXPECT_TRUE(store.Value()->OpenStream(CompoundFile::Root, std::string_view("Index")));
    const auto forum = store.Value()->OpenStorage(CompoundFile::Root, std::string_view("Viaggi"));
    ASSERT_TRUE(forum);
    // Opened through the handle of Viaggi and not from the root, which shows that nested storages
    // can be followed.
    EXPECT_TRUE(store.Value()->OpenStorage(forum.Value(), std::string_view("Consigli")));
}

} // namespace
} // namespace vnt::testing
