/*
 * Checks the geometry, command routing and painting of an open room, and then what happens when
 * rooms are closed through the room template. The first group uses a single room that the fixture
 * wires up by hand. The second builds the real host, template and frame factory, so that closing a
 * frame takes the full path through the message queue. In that group the outcome is read from the
 * template's documents, the current target and the recorded requests, after Pump has delivered
 * what was posted.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>

#include "RoomFixture.h"
#include "forms/documents/RoomTemplateHost.h"
#include "forms/documents/ui/RoomFrameFactory.h"
#include "platform/DocTemplate.h"
#include "platform/WindowMessages.h"

namespace vnt::test {
namespace {

class RoomViewTest : public RoomFixture {};

TEST_F(RoomViewTest, BaseUnitsComeFromTheRoomFont) {
    const DialogUnits units = DialogUnitsOf(RoomFont());
    const QFontMetrics metrics(RoomFont());
    EXPECT_EQ(units.y, metrics.height());
    // The width is only bounded, by 3 and the widest glyph, while the height must equal that of
    // the font.
    EXPECT_GE(units.x, 3);
    EXPECT_LE(units.x, metrics.maxWidth());
}

TEST_F(RoomViewTest, CanvasIsTheFormsExtentAndTheFrameFitsIt) {
    Add(ControlClass::Label, "A", 10, 10, 100, 20);
    Add(ControlClass::PushButton, "B", 150, 120, 50, 14);
    Open();
    const DialogUnits& u = services.units.Get();
    // The extent runs to the furthest edges, 150 + 50 across and 120 + 14 down. With base units of
    // 6 by 16 that is 300 by 268 pixels, and the canvas adds two base widths and one base height:
    // 312 by 284.
    const int right = 200 * u.x / 4;
    const int bottom = 134 * u.y / 8;
    EXPECT_EQ(view->Canvas()->size(), QSize(right + 2 * u.x, bottom + u.y));
    // Edges are scaled, not sizes. At a base width of 7 the button runs from 262 to 350 and is 88
    // pixels wide, while scaling its width of 50 alone would give 87.
    EXPECT_EQ(Find<QPushButton>("B")->geometry(),
              QRect(150 * u.x / 4, 120 * u.y / 8, right - 150 * u.x / 4, bottom - 120 * u.y / 8));
    // The whole form is in sight: the view needs no scrolling.
    EXPECT_GE(view->ScrollArea()->viewport()->width(), view->Canvas()->width());
    EXPECT_GE(view->ScrollArea()->viewport()->height(), view->Canvas()->height());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Stanza di prova"));
}

TEST_F(RoomViewTest, FormWithoutControlsIsTwiceTheBaseWidthByTheBaseHeight) {
    Open();
    // With no controls the extent is zero and just the margin remains.
    EXPECT_EQ(view->Canvas()->size(), QSize(2 * services.units.Get().x, services.units.Get().y));
}

TEST_F(RoomViewTest, CommandsBelow5000AreTheFrameworks) {
    Add(ControlClass::PushButton, "B", 0, 0, 50, 14).SetClickScript("GO X");
    Open();
    // Control commands count up from 5000 in this form: 5000 is its single button, 4999 lies just
    // below the range, and 5001 has no control behind it.
    EXPECT_FALSE(view->RouteRoomCommand(4999));
    EXPECT_FALSE(view->OnCommand(32774)) << "a menu command goes on along the route";
    EXPECT_TRUE(scripts.run.empty());
    EXPECT_TRUE(view->RouteRoomCommand(5000));
    EXPECT_EQ(scripts.run, std::vector<std::string>{"GO X"});
    EXPECT_FALSE(view->RouteRoomCommand(5001)) << "no such control";
}

TEST_F(RoomViewTest, RoomBackgroundShowsBehindLightGreyControls) {
    OFormControl& label = Add(ControlClass::Label, "L", 10, 10, 60, 10);
    // A blank text keeps glyphs away from the centre pixel that is compared below.
    label.SetText(" ", false);
    label.SetBackgroundColour({192, 192, 192});
    Open();
    const QImage shot = view->Canvas()->grab().toImage();
    const QRect where = Find<QLabel>("L")->geometry();
    EXPECT_EQ(shot.pixelColor(where.center()), CRoomView::Background);
    EXPECT_EQ(shot.pixelColor(1, 1), CRoomView::Background);
}

// Which widgets have been painted on screen, seen by a filter on the whole application.
class PaintWatch final : public QObject {
public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool Saw(const QObject* widget) const { return m_painted.contains(widget); }
    // Returning false lets the event go on to its widget, so watching does not stop the painting.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_painted.insert(watched);
        return false;
    }

private:
    // Kept for lookup by address and not followed, so an entry may outlive its widget.
    QSet<const QObject*> m_painted;
};

TEST_F(RoomViewTest, ControlsArePaintedWhenTheRoomOpensAndWhenAFormReplacesItsOwn) {
    Add(ControlClass::PushButton, "VECCHIO", 10, 10, 50, 14);
    // Installed before Open, or the first paint would be missed.
    const PaintWatch painted;
    Open();
    Pump();
    EXPECT_TRUE(painted.Saw(Find<QPushButton>("VECCHIO")));

    auto replacement = std::make_unique<OForm>(services);
    replacement->SetName("PROVA");
    auto control = std::make_unique<OFormControl>(ControlClass::PushButton);
    control->SetName("NUOVO");
    // Edges in pixels, unlike Add, which converts from dialog units: this button is 100 by 30.
    control->SetRectangle({40, 40, 140, 70});
    replacement->AddControl(std::move(control));
    room->ReplaceForm(std::move(replacement));
    Pump();
    // Processing events does not by itself guarantee that widgets released with deleteLater are
    // gone. Sending the deletions explicitly makes the old button disappear before it is looked
    // up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Find<QPushButton>("VECCHIO"), nullptr);
    const QPushButton* fresh = Find<QPushButton>("NUOVO");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_TRUE(painted.Saw(fresh));
}

// --- Rooms opened and closed through the room template --------------------------

class RoomLifetimeTest : public RoomServicesFixture {
protected:
    RoomLifetimeTest() { area.resize(800, 600); }
    // Closes the rooms while the area, host and factory they use are still alive; the members are
    // destroyed only after this body.
    ~RoomLifetimeTest() override {
        rooms.CloseAllDocuments();
        QApplication::processEvents();
    }

    // Opens a room with one button, CHIUDI, through the host. The number decides whether leaving
    // is reported: 12 gives "ENDVISIT 12", 0 gives nothing. The returned pointer is good only
    // until the room closes.
    CDocument* OpenForm(const std::string& name, std::int32_t number) {
        auto form = std::make_unique<OForm>(services);
        form->SetName(name);
        form->SetTitle(name);
        form->SetNumber(number);
        auto control = std::make_unique<OFormControl>(ControlClass::PushButton);
        control->SetName("CHIUDI");
        control->SetRectangle({10, 10, 80, 30});
        form->AddControl(std::move(control));
        CDocument* room = host.OpenRoom(std::move(form));
        area.show();
        QApplication::processEvents();
        return room;
    }
    MdiChildFrame* FrameOf(CDocument* room) {
        auto* view = dynamic_cast<CRoomView*>(room->FirstView());
        return view ? view->Frame() : nullptr;
    }

    QMdiArea area;
    RoomFrameFactory frames{area, queue, items};
    // The connection flag is read through the lambda at each call, so a test can change it after
    // the host is built.
    RoomTemplateHost host{RoomServices{sender, target, [this] { return connected; }, {}}};
    CDocTemplate rooms{3, 1, "Room", host.DocumentFactory(), &frames};
    // Host and template need each other: the template takes the host's document factory, so the
    // host comes first and learns of the template here. The member exists to run that call during
    // initialisation, and the comma expression gives it the value 0.
    int hostSet = (host.SetTemplate(&rooms), 0);
};

TEST_F(RoomLifetimeTest, NumberedRoomClosedWhileConnectedSaysEndVisitTwice) {
    CDocument* room = OpenForm("METEO", 12);
    ASSERT_NE(room, nullptr);
    // Set by hand so that the last check can show closing clears it.
    target.Set(room, TargetKind::Room);
    FrameOf(room)->close();
    Pump();
    EXPECT_EQ(rooms.FirstDocument(), nullptr);
    EXPECT_EQ(sender.Commands(), (std::vector<std::string>{"ENDVISIT 12", "ENDVISIT 12"}));
    ASSERT_EQ(sender.sent.size(), 2u);
    // Two senders are told apart by their codes: 2 goes out only while connected, and 3 is the
    // form's own, which the next test still finds on a closed channel.
    EXPECT_EQ(sender.sent[0].name.code, 2);
    EXPECT_EQ(sender.sent[1].name.code, 3);
    EXPECT_FALSE(sender.sent[0].waitsForAnswer);
    EXPECT_FALSE(sender.sent[1].waitsForAnswer);
    EXPECT_EQ(target.Document(), nullptr) << "the closed room is no longer the target";
}

TEST_F(RoomLifetimeTest, ClosedChannelLeavesOnlyTheFormsEndVisit) {
    connected = false;
    FrameOf(OpenForm("METEO", 12))->close();
    Pump();
    ASSERT_EQ(sender.sent.size(), 1u);
    EXPECT_EQ(sender.sent[0].name.code, 3);
}

TEST_F(RoomLifetimeTest, UnnumberedRoomSaysNothing) {
    FrameOf(OpenForm("CINEMA", 0))->close();
    Pump();
    EXPECT_TRUE(sender.sent.empty());
}

TEST_F(RoomLifetimeTest, MainFormRoomIsMinimisedInsteadOfClosed) {
    // Has a number, so a real close would send ENDVISIT; the empty recorder below shows that none
    // took place.
    CDocument* room = OpenForm("main_form", 1);
    MdiChildFrame* frame = FrameOf(room);
    frame->close();
    Pump();
    EXPECT_EQ(rooms.FirstDocument(), room);
    EXPECT_TRUE(frame->isMinimized());
    EXPECT_TRUE(sender.sent.empty());
    EXPECT_EQ(host.FindMainFormRoom(), room);
}

TEST_F(RoomLifetimeTest, ScriptCloseIsARequestHandledAfterTheScript) {
    CDocument* room = OpenForm("METEO", 0);
    // Only posts a request. Destroying the room at once would pull it away from under the script
    // that asked for it.
    dynamic_cast<RoomDocument*>(room)->CloseRoom();
    EXPECT_EQ(rooms.FirstDocument(), room) << "the room stays while the script runs";
    Pump();
    EXPECT_EQ(rooms.FirstDocument(), nullptr);
}

TEST_F(RoomLifetimeTest, ScriptsFindRoomsByFormName) {
    CDocument* first = OpenForm("METEO", 0);
    CDocument* second = OpenForm("Cinema", 0);
    // Names match whatever their case, in either direction, and an unknown name gives null.
    EXPECT_EQ(host.FindRoomByName("meteo"), first);
    EXPECT_EQ(host.FindRoomByName("CINEMA"), second);
    EXPECT_EQ(host.FindRoomByName("POSTA"), nullptr);
    EXPECT_EQ(host.FindMainFormRoom(), nullptr);
}

TEST_F(RoomLifetimeTest, ClickWhoseScriptClosesTheRoomLeavesNothingBehind) {
    CDocument* room = OpenForm("METEO", 0);
    dynamic_cast<CRoom*>(room)->Form()->Controls()[0]->SetClickScript("CLOSE");
    // As action 5036 does: a close request for the room the click made the target.
    scripts.onRun = [this](std::string_view) {
        if (auto* current = dynamic_cast<RoomDocument*>(target.Document()))
            current->CloseRoom();
    };
    auto* button = FrameOf(room)->findChild<QPushButton*>(QStringLiteral("CHIUDI"));
    ASSERT_NE(button, nullptr);
    // The script runs during the click and asks for the close, but the room goes only in Pump,
    // once the button's own handler has returned.
    button->click();
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"CLOSE"});
    EXPECT_EQ(rooms.FirstDocument(), nullptr);
    EXPECT_EQ(target.Document(), nullptr);
}

} // namespace
} // namespace vnt::test
