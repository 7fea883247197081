#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"
#include "viewers/ExternalProgram.h"
#include "viewers/FileViewers.h"
#include "viewers/ViewerWindows.h"

class QMdiArea;

namespace vnt {

class OSettings;
class Prompts;

// What the viewers need from the composition root; it outlives them.
struct ViewerEnvironment {
    QMdiArea& area;
    Prompts& prompts;
    OSettings& settings;
    WindowHandle mainFrame = NoWindow;
};

// The viewer windows in the main window's area, the format dispatch over
// them, and the commands "Apri file..." and the browser button. The forum
// message and mail windows, and the browser preferences dialog, are not in
// this build: asking for them says so.
class ViewerRegistration final : public CommandTarget, public ViewerWindows {
public:
    explicit ViewerRegistration(ViewerEnvironment environment);

    FileViewers& Viewers() { return m_viewers; }
    void ViewFileByExtension(const std::string& path, std::string_view extension) {
        m_viewers.ViewFileByExtension(path, extension);
    }
    void ViewFileByFormat(const std::string& path, int code) { m_viewers.ViewFileByFormat(path, code); }

    void OpenPictureViewer(const std::string& path) override;
    void OpenTextViewer(const std::string& path) override;
    void OpenForumMessageFile(const std::string& path) override;
    void OpenMailMessageFile(const std::string& path) override;
    std::optional<std::string> EditBrowserPreferences() override;

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    void NotAvailable();
    void OpenFile();

    ViewerEnvironment m_environment;
    SpawnLauncher m_launcher;
    FileViewers m_viewers;
};

std::unique_ptr<ViewerRegistration> RegisterViewerWindows(ViewerEnvironment environment);

} // namespace vnt
