#pragma once

#include <memory>

#include "client/ApplicationDocuments.h"
#include "client/ClientRun.h"
#include "client/RunClientServices.h"
#include "client/RunCommandSender.h"
#include "client/ScriptInterpreter.h"
#include "forms/documents/RoomTemplateHost.h"
#include "forms/documents/ui/RoomFrameFactory.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/ItemCache.h"
#include "platform/DocTemplate.h"

namespace vnt {

class ActivityRegistration;
class DownloadRegistration;
class ForumRegistration;
class OfflineReaderRegistration;
class OMessageStore;
class InterpreterSlot;
class MailRegistration;
class ViewerRegistration;
class ProtocolLogRegistration;
class NavigationRegistration;
class OCommandParser;
class ScriptExecutor;

// The service's windows in one run, over its main frame and channel: the
// script executor behind the application's interpreter, the rooms, the item
// cache, the primary services and the navigator with their menu commands.
// The templates go to the application in table order. Made as the main frame
// is created and gone before it; the parser outlives it.
class ServiceWindows final : public RunWindows {
public:
    ServiceWindows(ClientRun& run, OCommandParser& parser, InterpreterSlot& interpreter);
    ~ServiceWindows() override;
    ServiceWindows(const ServiceWindows&) = delete;
    ServiceWindows& operator=(const ServiceWindows&) = delete;

    ScriptExecutor& Executor() { return *m_executor; }
    CDocTemplate& RoomTemplate() { return m_roomTemplate; }
    RoomTemplateHost& Rooms() { return m_rooms; }
    NavigationRegistration& Navigation() { return *m_navigation; }
    MailRegistration& Mail() { return *m_mail; }
    DownloadRegistration& Downloads() { return *m_downloads; }
    ViewerRegistration& Viewers() { return *m_viewers; }
    ItemCache& Items() { return m_items; }
    ForumRegistration& Forums() { return *m_forums; }
    OfflineReaderRegistration& OfflineReader() { return *m_offlineReader; }

    // A factory for ClientRun::SetWindowsFactory.
    static RunWindowsFactory Factory(OCommandParser& parser, InterpreterSlot& interpreter);

private:
    void ShowMainFormRoom();
    // Mail and forum messages opened from each other's windows and from files.
    void ConnectMessageWindows(Prompts& prompts);

    ClientRun& m_run;
    InterpreterSlot& m_slot;
    RunCommandSender m_sender;
    ItemCache m_items;
    RunClientServices m_client;
    ApplicationDocuments m_documents;
    // The interpreter's current target: rooms and the executor share it.
    CurrentTarget m_target;
    RoomTemplateHost m_rooms;
    std::unique_ptr<ScriptExecutor> m_executor;
    ScriptInterpreter m_interpreter;
    RoomFrameFactory m_roomFrames;
    CDocTemplate m_roomTemplate;
    std::unique_ptr<NavigationRegistration> m_navigation;
    std::unique_ptr<MailRegistration> m_mail;
    std::unique_ptr<ViewerRegistration> m_viewers;
    std::unique_ptr<DownloadRegistration> m_downloads;
    std::unique_ptr<ProtocolLogRegistration> m_protocolLog;
    // FORUMMSG.STG, which the forum pages fill; made before and gone after them.
    std::unique_ptr<OMessageStore> m_messageStore;
    std::unique_ptr<ForumRegistration> m_forums;
    // Reads FORUMMSG.STG offline, its messages in the forums' dialog.
    std::unique_ptr<OfflineReaderRegistration> m_offlineReader;
    std::unique_ptr<ActivityRegistration> m_activity;
};

} // namespace vnt
