#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RequestRecorder.h"
#include "forms/documents/CRoom.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/FormServices.h"
#include "forms/model/ItemCache.h"
#include "forms/model/OForm.h"
#include "forms/model/ScriptRunner.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/model/ui/RoomFont.h"
#include "platform/Directories.h"
#include "platform/PolledMessageQueue.h"
#include "platform/Resources.h"
#include "support/ScriptedPrompts.h"
#include "support/TempDirectory.h"
#include "platform/qt/MdiChildFrame.h"
#include "platform/qt/QtText.h"
#include "platform_qt/TestApplication.h"

namespace vnt::test {

class RecordingScripts final : public ScriptRunner {
public:
    void ExecuteCommands(std::string_view script) override {
        run.emplace_back(script);
        if (onRun)
            onRun(script);
    }
    std::vector<std::string> run;
    // What running the script does besides being recorded.
    std::function<void(std::string_view)> onRun;
};

// What a room needs around it on the offscreen platform: a throw-away
// directory pair, the message queue, and the form services over recorders.
class RoomServicesFixture : public ::testing::Test {
protected:
    // Lets Qt deliver what it queued, then the room's posted commands, until
    // a turn of Qt's events posts nothing more to the room (bounded, so a
    // room that keeps posting fails its test instead of hanging it).
    void Pump() {
        for (int turn = 0; turn < 100; ++turn) {
            QApplication::processEvents();
            if (queue.PumpAll() == 0)
                return;
        }
        ADD_FAILURE() << "the room kept posting messages";
    }

    ApplicationUser application;
    TempDirectory temp;
    Directories directories{temp.Path() / "windows", temp.Path() / "client", "vnt"};
    PolledMessageQueue queue;
    ScriptedPrompts prompts;
    RequestRecorder sender;
    RecordingScripts scripts;
    CurrentTarget target;
    FormServices services{sender, prompts, scripts, target, DialogUnitsOf(RoomFont()), {}};
    ItemCache items{directories, sender};
    bool connected = true;
};

// One room on the offscreen platform: a form of controls described in the
// test, its document, and the view in an MDI frame of its own area, over a
// throw-away client directory whose item cache holds the installed SCARICA.GIF.
class RoomFixture : public RoomServicesFixture {
protected:
    RoomFixture() {
        std::filesystem::create_directories(temp.Path() / "windows");
        std::filesystem::create_directories(ItemsFolder());
        std::filesystem::copy_file(DataDirectory() / "client" / "ITEMS" / "SCARICA.GIF",
                                   ItemsFolder() / "SCARICA.GIF");
        area.resize(900, 700);
        form->SetName("PROVA");
        form->SetTitle("Stanza di prova");
    }
    ~RoomFixture() override {
        delete frame.data();
        room.reset();
        QApplication::processEvents();
    }

    std::filesystem::path ItemsFolder() const { return temp.Path() / "client" / "ITEMS"; }

    // A control at a position and size in dialog units, as attribute 10001 places it.
    OFormControl& Add(ControlClass controlClass, const std::string& name, int x, int y, int width,
                      int height) {
        auto control = std::make_unique<OFormControl>(controlClass);
        control->SetName(name);
        const DialogUnits& u = services.units.Get();
        control->SetRectangle({x * u.x / 4, y * u.y / 8, (x + width) * u.x / 4, (y + height) * u.y / 8});
        return form->AddControl(std::move(control));
    }

    // Opens the room as the room template would: document, frame and view,
    // the document's initialisation, the view's first update, then showing.
    void Open() {
        RoomServices roomServices{sender, target, [this] { return connected; },
                                  [this] { return std::move(form); }};
        room = std::make_unique<CRoom>(std::move(roomServices));
        frame = new MdiChildFrame(queue);
        view = new CRoomView(queue, items);
        room->AddView(*view);
        frame->SetView(view);
        area.addSubWindow(frame);
        ASSERT_TRUE(room->OnNewDocument());
        view->OnInitialUpdate();
        area.show();
        view->ActivateFrame(ShowCommand::Normal);
        QApplication::processEvents();
    }

    template <typename W> W* Find(const char* name) const {
        return view->Canvas()->findChild<W*>(QString::fromLatin1(name));
    }
    OFormControl* Control(const char* name) const { return room->Form()->FindControl(name); }

    std::unique_ptr<OForm> form = std::make_unique<OForm>(services);
    QMdiArea area;
    std::unique_ptr<CRoom> room;
    QPointer<MdiChildFrame> frame;
    CRoomView* view = nullptr;
};

} // namespace vnt::test
