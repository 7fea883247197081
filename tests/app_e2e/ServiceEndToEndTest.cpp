#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPushButton>
#include <QTextEdit>

#include "ServiceWindowsFixture.h"
#include "download/ui/DownloadRegistration.h"
#include "forms/documents/CExplorerDoc.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/CRoom.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "forms/model/ui/FrameStatic.h"
#include "forms/model/ui/ItemPictureView.h"
#include "forum/store/ui/OfflineReaderRegistration.h"
#include "forum/ui/ForumRegistration.h"
#include "mail/ui/MailRegistration.h"
#include "net/OCommandPacket.h"
#include "net/ORequest.h"
#include "platform/CommandIds.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

#include <set>

namespace vnt::testing {
namespace {

// The number the CINEMA room's form reports and also the screen under which the service records
// visits, so the room test and the visit test both rest on it.
constexpr int CinemaScreen = 1700;
// The form number under which the service files the curriculum; the query for the stored
// submission selects by it.
constexpr int CurriculumForm = 1510;

class ServiceEndToEnd : public ServiceWindowsFixture {};

TEST_F(ServiceEndToEnd, ConnettiBringsUpTheMainFormRoomAndFillsThePrimaryServices) {
    ASSERT_TRUE(ConnectToMainForm());
    auto* room = dynamic_cast<CRoom*>(RoomView("MAIN_FORM")->GetDocument());
    ASSERT_NE(room, nullptr);
    EXPECT_TRUE(room->IsMainFormRoom());
    EXPECT_EQ(room->Form()->Number(), 1000);

    CPrimaryView* primary = PrimaryView();
    EXPECT_EQ(static_cast<std::size_t>(primary->ServicesList()->GetCount()),
              server->Content().PrimaryEntries("SERVICES").size());
    EXPECT_EQ(static_cast<std::size_t>(primary->NewsList()->GetCount()),
              server->Content().PrimaryEntries("NWS").size());
    const auto services = server->Content().PrimaryEntries("SERVICES");
    ASSERT_FALSE(services.empty());
    EXPECT_EQ(primary->ServicesList()->GetText(0), services.front().line);
    EXPECT_EQ(primary->ServicesList()->GetEntry(0)->label, services.front().label);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;

    // The window kinds of this build, in the table's order.
    const std::vector<CDocTemplate*> templates = run->App().DocumentTemplates();
    EXPECT_EQ(templates, (std::vector<CDocTemplate*>{
                             &Windows().RoomTemplate(), &Windows().Mail().MailboxTemplate(),
                             &Windows().Navigation().ExplorerTemplate(), &Windows().Downloads().Template(),
                             &Windows().Navigation().PrimaryTemplate(), &Windows().Forums().Template(),
                             &Windows().Mail().MessageTemplate(), &Windows().OfflineReader().Template()}));
}

TEST_F(ServiceEndToEnd, ReconnectingKeepsOneMainFormRoomAndListsWithoutRepeats) {
    ASSERT_TRUE(ConnectToMainForm());
    // Counts from the first connection serve as the baseline; lists filled twice would show as
    // higher numbers later.
    const int services = PrimaryView()->ServicesList()->GetCount();
    const int news = PrimaryView()->NewsList()->GetCount();
    // Counts through all room documents, because a lookup by name would return one room and hide a
    // second.
    const auto mainFormRooms = [&] {
        int count = 0;
        for (CDocument* document : Windows().RoomTemplate().Documents())
            if (auto* room = dynamic_cast<CRoom*>(document); room && room->IsMainFormRoom())
                ++count;
        return count;
    };
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        Frame().Action(cmd::Disconnect)->trigger();
        // Connect is used instead of ConnectToMainForm, whose condition can already be met by the
        // room and lists left from the connection before.
        ASSERT_TRUE(Connect("varneta"));
        // The start-up script's answer (mail) has come back once the channel is quiet.
        ASSERT_TRUE(WaitUntil([&] { return !Channel().AnyAwaitingAnswer(); }));
        EXPECT_EQ(mainFormRooms(), 1);
        EXPECT_EQ(PrimaryView()->ServicesList()->GetCount(), services);
        EXPECT_EQ(PrimaryView()->NewsList()->GetCount(), news);
    }
    // Closed by a script, the main form is asked for again and fills the lists afresh.
    Windows().Rooms().FindMainFormRoom()->OnCloseDocument();
    Frame().Action(cmd::Disconnect)->trigger();
    ASSERT_TRUE(Connect("varneta"));
    // Here the room was closed, so its return does show that the main form was requested and
    // answered again.
    ASSERT_TRUE(
        WaitUntil([&] { return mainFormRooms() == 1 && PrimaryView()->ServicesList()->GetCount() > 0; }));
    // The wait above ends with the first service in the list; exact counts are compared only once
    // no answer is outstanding.
    EXPECT_TRUE(WaitUntil([&] { return !Channel().AnyAwaitingAnswer(); }));
    EXPECT_EQ(PrimaryView()->ServicesList()->GetCount(), services);
    EXPECT_EQ(PrimaryView()->NewsList()->GetCount(), news);
}

TEST_F(ServiceEndToEnd, CinemaButtonSendsGoCinemaAsNameCode19AndItsRoomAppears) {
    ASSERT_TRUE(ConnectToMainForm());
    PrimaryView()->SubjectButton(CinemaButton)->click();

    const ORequest* sent = nullptr;
    // Scans the request table straight after the click, with no wait in between, so the request is
    // still there to be inspected. Handles start at 1, and slots in state Free are passed over
    // whatever name code they carry.
    for (unsigned handle = 1; handle < ORequestTable::Size; ++handle) {
        const ORequest& request = Channel().Requests().Get(handle);
        if (request.GetNameCode() == 19 && request.GetState() != ORequest::Free)
            sent = &request;
    }
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->GetPriority(), 4u);
    EXPECT_TRUE(sent->WaitsForAnswer());
    ASSERT_FALSE(sent->Packets().empty());
    ASSERT_EQ(sent->Packets().front()->GetType(), OFrame::Command);
    // The cast is valid only because the packet's type was asserted to be Command just before.
    EXPECT_EQ(static_cast<const OCommandPacket&>(*sent->Packets().front()).GetText(), "GO CINEMA");

    ASSERT_TRUE(WaitUntil([&] { return RoomView("CINEMA") != nullptr; }));
    auto* cinema = dynamic_cast<CRoom*>(RoomView("CINEMA")->GetDocument());
    EXPECT_EQ(cinema->Form()->Number(), CinemaScreen);
    EXPECT_NE(Control<QPushButton>("CINEMA", "CERCA"), nullptr);
    // The waiting indicator goes out once the service has answered.
    EXPECT_TRUE(WaitUntil([&] { return !Core().Indicators().Waiting(); }));
}

TEST_F(ServiceEndToEnd, SearchFillsTheRoomsListFromTheService) {
    ASSERT_TRUE(ConnectToMainForm());
    ASSERT_TRUE(OpenCinema());
    auto* city = Control<QLineEdit>("CINEMA", "CITTA");
    auto* list = Control<QListWidget>("CINEMA", "PROGRAMMA");
    ASSERT_NE(city, nullptr);
    ASSERT_NE(list, nullptr);
    // Empty before the search, so any row seen later was brought by it.
    EXPECT_EQ(list->count(), 0);
    city->setText(QStringLiteral("Roma"));
    Control<QPushButton>("CINEMA", "CERCA")->click();
    ASSERT_TRUE(WaitUntil([&] { return list->count() > 0; }));
    // Only the beginning of the row is compared; whatever follows the title is left open.
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("Il postino dell'isola")))
        << list->item(0)->text().toStdString();
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

TEST_F(ServiceEndToEnd, SubmittedCurriculumIsStoredByTheService) {
    ASSERT_TRUE(ConnectToMainForm());
    // What the Lavoro room's button runs.
    run->App().RunClientScript("GO LAVORO_CURRICULUM");
    ASSERT_TRUE(WaitUntil([&] { return RoomView("LAVORO_CURRICULUM") != nullptr; }));
    Control<QLineEdit>("LAVORO_CURRICULUM", "NOME")->setText(QStringLiteral("Mario"));
    Control<QLineEdit>("LAVORO_CURRICULUM", "COGNOME")->setText(QStringLiteral("Rossi"));
    Control<QLineEdit>("LAVORO_CURRICULUM", "CITTA")->setText(QStringLiteral("Torino"));
    Control<QLineEdit>("LAVORO_CURRICULUM", "ETA")->setText(QStringLiteral("34"));
    // Chosen by position but stored as text: index 2 is expected back as \"Turismo\" below.
    Control<QComboBox>("LAVORO_CURRICULUM", "SETTORE")->setCurrentIndex(2);
    Control<QTextEdit>("LAVORO_CURRICULUM", "ESPERIENZE")->setPlainText(QStringLiteral("Cuoco a Torino"));
    Control<QPushButton>("LAVORO_CURRICULUM", "INVIA")->click();

    const std::string stored =
        "SELECT COUNT(*) FROM submissions WHERE form_number = " + std::to_string(CurriculumForm) +
        " AND user = 'demo'";
    // Query returns text, so the count is compared with \"1\". Storing happens on the service's
    // side after the click, hence the poll.
    ASSERT_TRUE(WaitUntil([&] { return Query(stored) == "1"; }))
        << Query(stored) << (prompts.shown.empty() ? std::string() : prompts.shown.front().text);
    // These three queries select by field name alone and read the first row found, so they rely on
    // no other submission holding the same fields.
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'COGNOME'"), "Rossi");
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'ETA'"), "34");
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'SETTORE'"), "Turismo");
    // The service thanks and closes the room.
    ASSERT_TRUE(WaitUntil([&] { return !prompts.shown.empty(); }));
    // Position 0 limits the search to the start of the text, making this a prefix test.
    EXPECT_EQ(prompts.shown.front().text.rfind("Grazie! Il tuo curriculum", 0), 0u)
        << prompts.shown.front().text;
    EXPECT_TRUE(WaitUntil([&] { return RoomView("LAVORO_CURRICULUM") == nullptr; }));
}

TEST_F(ServiceEndToEnd, ItemPictureShowsThePlaceholderUntilTheItemArrives) {
    ASSERT_TRUE(ConnectToMainForm());
    // Looked at before each turn of the service, so before it can answer
    // the room's request for the item.
    std::filesystem::path firstShown;
    // The hook refers to firstShown, a local of this test, and must not run after the test body
    // has ended; the fixture's destructor drops it. Until the room and its picture exist, Control
    // returns null and the path stays empty, so the next turn tries again. Once a path is noted,
    // later turns leave it alone.
    beforeServe = [&] {
        if (!firstShown.empty())
            return;
        if (auto* picture = Control<ItemPictureView>("CINEMA", "TESTATA"))
            firstShown = picture->Path();
    };
    ASSERT_TRUE(OpenCinema());
    ASSERT_TRUE(WaitUntil([&] { return !firstShown.empty(); }));
    EXPECT_EQ(firstShown, Windows().Items().PlaceholderPicture());

    auto* picture = Control<ItemPictureView>("CINEMA", "TESTATA");
    ASSERT_NE(picture, nullptr);
    // The same control changes its path from the placeholder to the item's file when the item has
    // arrived.
    ASSERT_TRUE(WaitUntil([&] { return picture->Path() == Windows().Items().ItemFilePath(2007); }))
        << picture->Path();
    EXPECT_FALSE(picture->Picture().isNull());
    EXPECT_TRUE(std::filesystem::exists(Windows().Items().ItemFilePath(2007)));
}

TEST_F(ServiceEndToEnd, NavigatorExpandsAFolderWithItsChildren) {
    ASSERT_TRUE(ConnectToMainForm());
    Frame().Action(cmd::Navigator)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    // Parent 0 stands for the top level, whose entries are what the navigator lists before any
    // folder is opened.
    const auto top = server->Content().NavigatorChildren(0);
    ASSERT_TRUE(top.has_value());
    ASSERT_EQ(static_cast<std::size_t>(ExplorerView()->List()->GetCount()), top->size());

    int folder = -1;
    // The second condition ends the loop at the first folder; folder stays -1 if there is none,
    // which the assertion below reports.
    for (int line = 0; line < ExplorerView()->List()->GetCount() && folder < 0; ++line)
        if (CExplorerDoc::IsFolderPicture(ExplorerView()->GetItem(line)->kind))
            folder = line;
    ASSERT_GE(folder, 0);
    // Read before the folder is opened, while the line still refers to the list as searched.
    const std::uint32_t folderNumber = ExplorerView()->GetItem(folder)->number;
    const auto children = server->Content().NavigatorChildren(folderNumber);
    ASSERT_TRUE(children.has_value());
    ASSERT_FALSE(children->empty());

    auto* navigator = static_cast<CExplorerDoc*>(ExplorerView()->GetDocument());
    // Retrieve means the children have to be asked for, so the list grows only later. With 6 top
    // entries and 3 children, for instance, the wait ends at 9 lines.
    EXPECT_EQ(navigator->Activate(folder), CExplorerDoc::Activation::Retrieve);
    ASSERT_TRUE(WaitUntil([&] {
        return static_cast<std::size_t>(ExplorerView()->List()->GetCount()) == top->size() + children->size();
    }));
    // The children follow their folder, one level deeper.
    EXPECT_EQ(ExplorerView()->List()->GetText(folder + 1), children->front().text);
}

// The showcase, reached through the navigator: every control kind and style
// the forms support, each checked on the widget it became.
TEST_F(ServiceEndToEnd, ShowcaseFromTheNavigatorShowsEveryControlKind) {
    ASSERT_TRUE(ConnectToMainForm());
    Frame().Action(cmd::Navigator)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    auto* navigator = static_cast<CExplorerDoc*>(ExplorerView()->GetDocument());
    // Gives the first line whose text matches exactly, or -1. Opening a folder inserts lines and
    // shifts those below, so a position should be looked up again rather than kept.
    const auto lineOf = [&](const QString& text) {
        for (int line = 0; line < ExplorerView()->List()->GetCount(); ++line)
            if (QString::fromStdString(ExplorerView()->List()->GetText(line)) == text)
                return line;
        return -1;
    };
    const int technology = lineOf(QStringLiteral("Tecnologia"));
    ASSERT_GE(technology, 0);
    EXPECT_EQ(navigator->Activate(technology), CExplorerDoc::Activation::Retrieve);
    ASSERT_TRUE(WaitUntil([&] { return lineOf(QStringLiteral("Vetrina dei controlli")) >= 0; }));
    // An entry that is no folder yields Go: activating it opens its room instead of adding lines.
    EXPECT_EQ(navigator->Activate(lineOf(QStringLiteral("Vetrina dei controlli"))),
              CExplorerDoc::Activation::Go);
    // A single activation is expected to bring up both rooms.
    ASSERT_TRUE(WaitUntil([&] { return RoomView("VETRINA") && RoomView("VETRINA_NOTE"); }))
        << "the showcase and its room of a form block without number";

    auto* password = Control<QLineEdit>("VETRINA", "PAROLA");
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    auto* threeState = Control<QCheckBox>("VETRINA", "TRE_STATI");
    ASSERT_NE(threeState, nullptr);
    EXPECT_TRUE(threeState->isTristate());
    // The form itself sets the third state at the start; nothing in the test has touched the box.
    EXPECT_EQ(threeState->checkState(), Qt::PartiallyChecked);

    // A combo box of the form and whether the user may type into it, which tells the list-only
    // style from the other two.
    struct Combo {
        const char* name;
        bool editable;
    };
    for (const Combo& combo :
         {Combo{"A_TENDINA", true}, Combo{"SEMPLICE", true}, Combo{"SOLO_ELENCO", false}}) {
        auto* box = Control<QComboBox>("VETRINA", combo.name);
        ASSERT_NE(box, nullptr) << combo.name;
        EXPECT_EQ(box->isEditable(), combo.editable) << combo.name;
        EXPECT_EQ(box->count(), 2) << combo.name;
    }
    auto* multiple = Control<QListWidget>("VETRINA", "SCELTA_MULTIPLA");
    auto* extended = Control<QListWidget>("VETRINA", "SCELTA_ESTESA");
    ASSERT_TRUE(multiple && extended);
    EXPECT_EQ(multiple->selectionMode(), QAbstractItemView::MultiSelection);
    EXPECT_EQ(extended->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(extended->count(), 3);
    // The select script of the extended list writes in the label beside it.
    extended->setCurrentRow(1);
    // The text is set by a script that the selection starts, so the label is polled instead of
    // read at once.
    EXPECT_TRUE(WaitUntil([&] {
        return Control<QLabel>("VETRINA", "SCELTA")->text() ==
               QStringLiteral("Hai scelto una voce dell'elenco esteso.");
    }));

    auto* hidden = Control<QLabel>("VETRINA", "NASCOSTO");
    ASSERT_NE(hidden, nullptr);
    // isHidden tells that the label itself was hidden; isVisible would also be false merely
    // because a parent is not shown.
    EXPECT_TRUE(hidden->isHidden());
    auto* coloured = Control<QLabel>("VETRINA", "INTRO");
    ASSERT_NE(coloured, nullptr);
    EXPECT_EQ(coloured->palette().color(QPalette::Window), QColor(255, 255, 192));

    // A set keeps one copy of each value, so six frames give size 6 only if their styles all
    // differ; two alike would give 5.
    std::set<std::uint16_t> frameStyles;
    for (const char* name : {"CORNICE_NERA", "RETTANGOLO_NERO", "CORNICE_GRIGIA", "RETTANGOLO_GRIGIO",
                             "CORNICE_BIANCA", "RETTANGOLO_BIANCO"}) {
        auto* frame = Control<FrameStatic>("VETRINA", name);
        ASSERT_NE(frame, nullptr) << name;
        frameStyles.insert(frame->Style());
    }
    EXPECT_EQ(frameStyles.size(), 6u) << "one frame of each style";

    auto* scrolling = Control<QTextEdit>("VETRINA", "SCORREVOLE");
    ASSERT_NE(scrolling, nullptr);
    // Both bars are demanded permanently, not just when the text outgrows the field.
    EXPECT_EQ(scrolling->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(scrolling->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // The edit field's text is an item, fetched and loaded after the form.
    EXPECT_TRUE(WaitUntil([&] {
        return Control<QLineEdit>("VETRINA", "TESTO_ELEMENTO")->text() ==
               QStringLiteral("Questo campo mostra il testo di un elemento del servizio.");
    })) << Control<QLineEdit>("VETRINA", "TESTO_ELEMENTO")->text().toStdString();
    EXPECT_NE(Control<QPushButton>("VETRINA", "CERCA"), nullptr);
    for (const char* name : {"CON_ICONA", "CON_BITMAP"}) {
        auto* button = Control<CPictureButton>("VETRINA", name);
        ASSERT_NE(button, nullptr) << name;
        // A button without its image would still be found by name, so the picture is checked
        // separately.
        EXPECT_FALSE(button->Picture().isNull()) << name;
    }
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;

    // The rooms that address the download manager, a forum and a container.
    Control<CPictureButton>("VETRINA", "CON_ICONA")->click();
    // Waits for the first room before the second button is clicked, which keeps the two requests
    // apart.
    EXPECT_TRUE(WaitUntil([&] { return RoomView("SCARICAMENTI") != nullptr; }));
    Control<CPictureButton>("VETRINA", "CON_BITMAP")->click();
    EXPECT_TRUE(WaitUntil([&] { return RoomView("BACHECA") != nullptr; }));
    // Reports each prompt as a failure of its own, so that all their texts appear and not just the
    // first.
    for (const auto& prompt : prompts.shown)
        ADD_FAILURE() << prompt.text;
}

TEST_F(ServiceEndToEnd, ClosingANumberedRoomEndsItsVisit) {
    ASSERT_TRUE(ConnectToMainForm());
    ASSERT_TRUE(OpenCinema());
    // A visit counts as open while its ended_at is NULL; the same query is run before and after
    // closing.
    const std::string open = "SELECT COUNT(*) FROM visits WHERE screen = " + std::to_string(CinemaScreen) +
                             " AND ended_at IS NULL";
    ASSERT_EQ(Query(open), "1");
    Control<QPushButton>("CINEMA", "CHIUDI")->click();
    ASSERT_TRUE(WaitUntil([&] { return RoomView("CINEMA") == nullptr; }));
    // The room disappears on the client before the service has necessarily recorded the end, hence
    // a second wait.
    EXPECT_TRUE(WaitUntil([&] { return Query(open) == "0"; }));
    // The total stays at 1 while the open count falls from 1 to 0: the row is ended, neither
    // deleted nor joined by another.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM visits WHERE screen = " + std::to_string(CinemaScreen)), "1");
}

TEST_F(ServiceEndToEnd, PrimaryServicesCommandBringsTheMainFormRoomForwardShownNormal) {
    ASSERT_TRUE(ConnectToMainForm());
    auto* mainFrame = RoomView("MAIN_FORM")->Frame();
    // Both windows start minimized, so the command has to restore the room's frame itself.
    mainFrame->showMinimized();
    PrimaryView()->Frame()->showMinimized();
    ASSERT_TRUE(Frame().Action(cmd::PrimaryServices)->isEnabled());
    Frame().Action(cmd::PrimaryServices)->trigger();
    // Neither minimized nor maximized together mean the normal state.
    EXPECT_FALSE(mainFrame->isMinimized());
    EXPECT_FALSE(mainFrame->isMaximized());
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), mainFrame);
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

} // namespace
} // namespace vnt::testing
