/*
 * Ties the stored recent-file list to the menu that holds the frame's exit action. Attach comes
 * once the run has its frame; Opened then updates list and menu together.
 */
#include "client/RecentFilesClient.h"

#include <QAction>
#include <QMenu>

#include "app/ui/CMainFrame.h"
#include "app/ui/RecentFilesMenu.h"
#include "client/ClientRun.h"
#include "platform/CommandIds.h"
#include "settings/OSettings.h"

namespace vnt {

RecentFilesClient::RecentFilesClient(OSettings& settings) : m_list(settings.Profile()) {}

RecentFilesClient::~RecentFilesClient() = default;

void RecentFilesClient::Attach(ClientRun& run) {
    m_run = &run;
    // Loaded before the menu object is built over the same list.
    m_list.Load();
    CMainFrame* frame = run.Frame();
    QAction* exit = frame ? frame->Action(cmd::Exit) : nullptr;
    if (!exit)
        return;
    // An action can belong to several widgets, such as a toolbar; the first that is a QMenu is
    // taken.
    for (QObject* owner : exit->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(owner)) {
            m_menu = new RecentFilesMenu(*menu, exit, m_list, [this](const std::string& path) {
                if (m_open)
                    m_open(path);
            });
            return;
        }
}

void RecentFilesClient::Opened(const std::string& path) {
    m_list.Add(path);
    if (m_menu)
        m_menu->Refresh();
}

} // namespace vnt
