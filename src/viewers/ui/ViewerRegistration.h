#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"
#include "platform/Prompts.h"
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
// them, and the commands "Apri file..." and the browser button. Mail and
// forum message files open in their subsystems' windows, set from above.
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

    // The browser preferences dialog, which lives above this floor: it
    // gives the browser chosen, nothing when cancelled.
    void SetBrowserPreferences(std::function<std::optional<std::string>()> run) {
        m_browserPreferences = std::move(run);
    }
    // Told of every file "Apri file..." opens, for the recent-file list.
    void SetFileOpened(std::function<void(const std::string&)> opened) { m_fileOpened = std::move(opened); }
    // A file opened by path, as "Apri file..." does.
    void OpenPath(const std::string& path);
    // The mail message window (stored mail, read only) and the forum message
    // dialog (read from a file), which live beside this floor.
    struct MessageFileOpeners {
        std::function<void(const std::string&)> mail;
        std::function<void(const std::string&)> forum;
    };
    void SetMessageFileOpeners(MessageFileOpeners openers) { m_messageFiles = std::move(openers); }

    // The filters of "Apri file...", the first selected.
    static const std::vector<FileFilter>& OpenFileFilters();

private:
    void OpenFile();

    ViewerEnvironment m_environment;
    SpawnLauncher m_launcher;
    FileViewers m_viewers;
    std::function<std::optional<std::string>()> m_browserPreferences;
    std::function<void(const std::string&)> m_fileOpened;
    MessageFileOpeners m_messageFiles;
};

std::unique_ptr<ViewerRegistration> RegisterViewerWindows(ViewerEnvironment environment);

} // namespace vnt
