#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>

#include "AppLoopbackFixture.h"
#include "platform/CommandIds.h"
#include "widgets/ui/CPictureButton.h"
#include "forms/documents/CExplorerDoc.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/CRoom.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/model/ui/ItemPictureView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "forum/ui/ForumRegistration.h"
#include "net/OCommandPacket.h"
#include "net/ORequest.h"
#include "platform/DocTemplate.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {
namespace {

using vnt::test::WaitUntil;

constexpr std::uint32_t CinemaButton = 1083;
constexpr int CinemaScreen = 1700;
constexpr int CurriculumForm = 1510;

// The client with its service windows, connected as the demo subscriber.
class ServiceEndToEnd : public AppLoopbackFixture {
protected:
    ServiceEndToEnd() : AppLoopbackFixture(true) {}
    ~ServiceEndToEnd() override { beforeServe = {}; }

    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    CRoomView* RoomView(const char* name) {
        CDocument* room = Windows().Rooms().FindRoomByName(name);
        return room ? dynamic_cast<CRoomView*>(room->FirstView()) : nullptr;
    }
    template <typename Widget> Widget* Control(const char* room, const char* name) {
        CRoomView* view = RoomView(room);
        return view ? view->Canvas()->findChild<Widget*>(QString::fromLatin1(name)) : nullptr;
    }
    CPrimaryView* PrimaryView() {
        CDocument* document = Windows().Navigation().PrimaryTemplate().FirstDocument();
        return document ? dynamic_cast<CPrimaryView*>(document->FirstView()) : nullptr;
    }
    CExplorerView* ExplorerView() {
        CDocument* document = Windows().Navigation().ExplorerTemplate().FirstDocument();
        return document ? dynamic_cast<CExplorerView*>(document->FirstView()) : nullptr;
    }

    // "Connetti", then the start-up script's answer: the main form's room and
    // the primary services window with both lists filled.
    bool ConnectToMainForm() {
        if (!started.ok || !frameStarted || !Connect("varneta"))
            return false;
        return WaitUntil([&] {
            CPrimaryView* primary = PrimaryView();
            return RoomView("MAIN_FORM") && primary && primary->ServicesList()->GetCount() > 0 &&
                   primary->NewsList()->GetCount() > 0;
        });
    }
    bool OpenCinema() {
        PrimaryView()->SubjectButton(CinemaButton)->click();
        return WaitUntil([&] { return RoomView("CINEMA") != nullptr; });
    }

    // One value of the service's database (its first column of its first row).
    std::string Query(const std::string& sql) {
        auto statement = server->Content().Database().Prepare(sql);
        return statement.Ok() && statement.Step() ? statement.Text(0) : std::string("<none>");
    }
};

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
    EXPECT_EQ(templates, (std::vector<CDocTemplate*>{&Windows().RoomTemplate(),
                                                     &Windows().Navigation().ExplorerTemplate(),
                                                     &Windows().Navigation().PrimaryTemplate(),
                                                     &Windows().Forums().Template()}));
}

TEST_F(ServiceEndToEnd, CinemaButtonSendsGoCinemaAsNameCode19AndItsRoomAppears) {
    ASSERT_TRUE(ConnectToMainForm());
    PrimaryView()->SubjectButton(CinemaButton)->click();

    const ORequest* sent = nullptr;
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
    EXPECT_EQ(static_cast<const OCommandPacket&>(*sent->Packets().front()).GetText(), "GO CINEMA");

    ASSERT_TRUE(WaitUntil([&] { return RoomView("CINEMA") != nullptr; }));
    auto* cinema = dynamic_cast<CRoom*>(RoomView("CINEMA")->GetDocument());
    EXPECT_EQ(cinema->Form()->Number(), CinemaScreen);
    EXPECT_NE(Control<QPushButton>("CINEMA", "CERCA"), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return !Core().Indicators().Waiting(); }));
}

TEST_F(ServiceEndToEnd, SearchFillsTheRoomsListFromTheService) {
    ASSERT_TRUE(ConnectToMainForm());
    ASSERT_TRUE(OpenCinema());
    auto* city = Control<QLineEdit>("CINEMA", "CITTA");
    auto* list = Control<QListWidget>("CINEMA", "PROGRAMMA");
    ASSERT_NE(city, nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 0);
    city->setText(QStringLiteral("Roma"));
    Control<QPushButton>("CINEMA", "CERCA")->click();
    ASSERT_TRUE(WaitUntil([&] { return list->count() > 0; }));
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
    Control<QComboBox>("LAVORO_CURRICULUM", "SETTORE")->setCurrentIndex(2);
    Control<QTextEdit>("LAVORO_CURRICULUM", "ESPERIENZE")->setPlainText(QStringLiteral("Cuoco a Torino"));
    Control<QPushButton>("LAVORO_CURRICULUM", "INVIA")->click();

    const std::string stored =
        "SELECT COUNT(*) FROM submissions WHERE form_number = " + std::to_string(CurriculumForm) +
        " AND user = 'demo'";
    ASSERT_TRUE(WaitUntil([&] { return Query(stored) == "1"; }))
        << Query(stored) << (prompts.shown.empty() ? std::string() : prompts.shown.front().text);
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'COGNOME'"), "Rossi");
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'ETA'"), "34");
    EXPECT_EQ(Query("SELECT value FROM submission_values WHERE field = 'SETTORE'"), "Turismo");
    // The service thanks and closes the room.
    ASSERT_TRUE(WaitUntil([&] { return !prompts.shown.empty(); }));
    EXPECT_EQ(prompts.shown.front().text.rfind("Grazie! Il tuo curriculum", 0), 0u)
        << prompts.shown.front().text;
    EXPECT_TRUE(WaitUntil([&] { return RoomView("LAVORO_CURRICULUM") == nullptr; }));
}

TEST_F(ServiceEndToEnd, ItemPictureShowsThePlaceholderUntilTheItemArrives) {
    ASSERT_TRUE(ConnectToMainForm());
    // Looked at before each turn of the service, so before it can answer
    // the room's request for the item.
    std::filesystem::path firstShown;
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
    ASSERT_TRUE(WaitUntil([&] { return picture->Path() == Windows().Items().ItemFilePath(2007); }))
        << picture->Path();
    EXPECT_FALSE(picture->Picture().isNull());
    EXPECT_TRUE(std::filesystem::exists(Windows().Items().ItemFilePath(2007)));
}

TEST_F(ServiceEndToEnd, NavigatorExpandsAFolderWithItsChildren) {
    ASSERT_TRUE(ConnectToMainForm());
    Frame().Action(cmd::Navigator)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    const auto top = server->Content().NavigatorChildren(0);
    ASSERT_TRUE(top.has_value());
    ASSERT_EQ(static_cast<std::size_t>(ExplorerView()->List()->GetCount()), top->size());

    int folder = -1;
    for (int line = 0; line < ExplorerView()->List()->GetCount() && folder < 0; ++line)
        if (CExplorerDoc::IsFolderPicture(ExplorerView()->GetItem(line)->kind))
            folder = line;
    ASSERT_GE(folder, 0);
    const std::uint32_t folderNumber = ExplorerView()->GetItem(folder)->number;
    const auto children = server->Content().NavigatorChildren(folderNumber);
    ASSERT_TRUE(children.has_value());
    ASSERT_FALSE(children->empty());

    auto* navigator = static_cast<CExplorerDoc*>(ExplorerView()->GetDocument());
    EXPECT_EQ(navigator->Activate(folder), CExplorerDoc::Activation::Retrieve);
    ASSERT_TRUE(WaitUntil([&] {
        return static_cast<std::size_t>(ExplorerView()->List()->GetCount()) == top->size() + children->size();
    }));
    // The children follow their folder, one level deeper.
    EXPECT_EQ(ExplorerView()->List()->GetText(folder + 1), children->front().text);
}

TEST_F(ServiceEndToEnd, ClosingANumberedRoomEndsItsVisit) {
    ASSERT_TRUE(ConnectToMainForm());
    ASSERT_TRUE(OpenCinema());
    const std::string open = "SELECT COUNT(*) FROM visits WHERE screen = " + std::to_string(CinemaScreen) +
                             " AND ended_at IS NULL";
    ASSERT_EQ(Query(open), "1");
    Control<QPushButton>("CINEMA", "CHIUDI")->click();
    ASSERT_TRUE(WaitUntil([&] { return RoomView("CINEMA") == nullptr; }));
    EXPECT_TRUE(WaitUntil([&] { return Query(open) == "0"; }));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM visits WHERE screen = " + std::to_string(CinemaScreen)), "1");
}

TEST_F(ServiceEndToEnd, PrimaryServicesCommandBringsTheWindowBack) {
    ASSERT_TRUE(ConnectToMainForm());
    PrimaryView()->Frame()->showMinimized();
    ASSERT_TRUE(Frame().Action(cmd::PrimaryServices)->isEnabled());
    Frame().Action(cmd::PrimaryServices)->trigger();
    EXPECT_TRUE(PrimaryView()->Frame()->isMaximized());
    EXPECT_TRUE(prompts.shown.empty()) << prompts.shown.front().text;
}

} // namespace
} // namespace vnt::testing
