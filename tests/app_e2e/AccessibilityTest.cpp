#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include <fstream>
#include <iostream>
#include <sstream>

#include "AccessibleWalk.h"
#include "ServiceWindowsFixture.h"
#include "app/ui/CAboutDialog.h"
#include "forms/documents/FavouritesFile.h"
#include "forms/documents/ui/CSearchDialog.h"
#include "forms/documents/ui/FavouritesDialog.h"
#include "forms/documents/ui/GoToDialog.h"
#include "forms/documents/ui/ServiceChoiceDialog.h"
#include "forms_ui/RequestRecorder.h"
#include "platform/CommandIds.h"
#include "platform/qt/MdiChildFrame.h"
#include "widgets/ui/COutlineListBox.h"

namespace vnt::testing {
namespace {

// A room with one control of every kind a form describes, each field after
// the static text that names it.
std::string EveryControlScript() {
    std::ifstream file(std::filesystem::path(VNT_SOURCE_DIR) / "tests" / "app_e2e" / "fixtures" /
                       "EVERY_CONTROL.vnt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class AccessibilityTest : public ServiceWindowsFixture {
protected:
    // Walks one window, reports its figures and keeps them for the total.
    void Check(const char* window, QObject* root) {
        ASSERT_NE(root, nullptr) << window;
        const AccessibleFigures figures = WalkAccessible(root);
        std::cout << "[figures] " << window << ": interactive " << figures.interactive << ", nameless "
                  << figures.nameless << ", text fields " << figures.textFields << ", labelled "
                  << figures.labelledFields << '\n';
        EXPECT_TRUE(figures.faults.isEmpty()) << window << ":\n"
                                              << figures.faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_GT(figures.interactive, 0) << window;
        total += figures;
    }
    MdiChildFrame* FrameOf(CRoomView* view) { return view ? view->Frame() : nullptr; }

    test::RequestRecorder sender;
    AccessibleFigures total;
};

TEST_F(AccessibilityTest, EveryWindowNamesItsControlsAndLabelsItsFields) {
    ASSERT_TRUE(ConnectToMainForm([this](CConnectDialog& dialog) { Check("connect dialog", &dialog); }));
    Check("main menu", Frame().menuBar());
    Check("toolbar", Frame().Toolbar());
    Check("primary services", PrimaryView()->Frame());
    Check("main form room", FrameOf(RoomView("MAIN_FORM")));

    ASSERT_TRUE(OpenCinema());
    Check("Cinema room", FrameOf(RoomView("CINEMA")));
    run->App().RunClientScript("GO EDICOLA");
    ASSERT_TRUE(WaitUntil([&] { return RoomView("EDICOLA") != nullptr; }));
    Check("Edicola room", FrameOf(RoomView("EDICOLA")));
    run->App().RunClientScript(EveryControlScript());
    ASSERT_TRUE(WaitUntil([&] { return RoomView("OGNI_CONTROLLO") != nullptr; }));
    Check("room of every control", FrameOf(RoomView("OGNI_CONTROLLO")));

    Frame().Action(cmd::Navigator)->trigger();
    ASSERT_TRUE(WaitUntil([&] { return ExplorerView() && ExplorerView()->List()->GetCount() > 0; }));
    Check("navigator", ExplorerView()->Frame());

    {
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
    std::cout << "[figures] all: interactive " << total.interactive << ", nameless " << total.nameless
              << ", text fields " << total.textFields << ", labelled " << total.labelledFields << '\n';
}

} // namespace
} // namespace vnt::testing
