#pragma once

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

#include "app/RecentFileList.h"

namespace vnt {

class ClientRun;
class OSettings;
class RecentFilesMenu;

// The recent-file list of one run, shown in the "&File" menu above
// "&Esci". Whatever opens a file adds it with Opened; choosing an entry
// hands its path to the opener, and says the function is missing while no
// opener is set.
class RecentFilesClient {
public:
    explicit RecentFilesClient(OSettings& settings);
    ~RecentFilesClient();

    void Attach(ClientRun& run);
    void SetOpener(std::function<void(const std::string&)> open) { m_open = std::move(open); }
    void Opened(const std::string& path);
    const RecentFileList& Files() const { return m_list; }

private:
    RecentFileList m_list;
    std::function<void(const std::string&)> m_open;
    ClientRun* m_run = nullptr;
    QPointer<RecentFilesMenu> m_menu; // owned by the frame's menu
};

} // namespace vnt
