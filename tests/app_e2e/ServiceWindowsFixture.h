/*
 * Gives the service window tests a connected client and short ways to its windows, rooms, controls
 * and the server's database. The lookups return null for what does not exist yet, so they can be
 * polled inside WaitUntil. ConnectToMainForm has to succeed before OpenCinema, which uses the
 * primary view unchecked.
 */
#pragma once

#include "AppLoopbackFixture.h"
#include "client/ServiceWindows.h"
#include "forms/documents/CPrimaryDoc.h"
#include "forms/documents/CRoom.h"
#include "forms/documents/ui/CExplorerView.h"
#include "forms/documents/ui/CPrimaryView.h"
#include "forms/documents/ui/CRoomView.h"
#include "forms/documents/ui/NavigationRegistration.h"
#include "platform/DocTemplate.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::testing {

using vnt::test::WaitUntil;

// Picks the button that opens CINEMA among the primary view's subject buttons.
inline constexpr std::uint32_t CinemaButton = 1083;

// The client with its service windows, connected as the demo subscriber.
class ServiceWindowsFixture : public AppLoopbackFixture {
protected:
    ServiceWindowsFixture() : AppLoopbackFixture(true) {}
    // Runs before the base class is torn down, so a hook that refers to a test's locals cannot be
    // called during that.
    ~ServiceWindowsFixture() override { beforeServe = {}; }

    ServiceWindows& Windows() { return *static_cast<ServiceWindows*>(run->Windows()); }
    CRoomView* RoomView(const char* name) {
        CDocument* room = Windows().Rooms().FindRoomByName(name);
        return room ? dynamic_cast<CRoomView*>(room->FirstView()) : nullptr;
    }
    template <typename Widget> Widget* Control(const char* room, const char* name) {
        CRoomView* view = RoomView(room);
        // Searches the whole canvas by object name and type; a control of another widget class
        // gives null as well.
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
    bool ConnectToMainForm(std::function<void(CConnectDialog&)> onShown = {}) {
        if (!started.ok || !frameStarted || !Connect("varneta", std::move(onShown)))
            return false;
        // The room and the two lists fill independently, so all are awaited.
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

} // namespace vnt::testing
