#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "download/ODloadItem.h"
#include "platform/MessageQueue.h"
#include "platform/WindowMessages.h"

namespace vnt {

class CDloadDoc;
class Directories;
class DloadDisplay;
class DownloadRequests;
class MainFrameIndicators;
class ProfileFile;
class Prompts;

namespace msg {
// Progress (percentage, 1) and completion (0, 0) of the running download.
inline constexpr std::uint32_t DownloadNotify = WM_USER + 50;
} // namespace msg

// What the download manager works with; all of it outlives the manager.
struct DloadEnvironment {
    CDloadDoc& list;
    DownloadRequests& requests;
    Prompts& prompts;
    // The settings file: LastFilename of section Download names the file
    // whose packet was interrupted.
    ProfileFile& settings;
    const Directories& directories;
    MainFrameIndicators* indicators = nullptr;
    // Shows a received file by its extension (the main frame's viewers).
    std::function<void(const std::string& path, const std::string& extension)> viewFile;
    std::function<std::chrono::steady_clock::time_point()> now = std::chrono::steady_clock::now;
};

// The download manager window's behaviour: one line per entry of the list,
// the first entry fetched while the others wait, each line removed when its
// request completes; deleting lines, asking for a file's information, and
// pausing and resuming the queue.
class DloadManager {
public:
    struct Line {
        std::uint32_t id = 0;
        std::int32_t origin = 0;
        std::int32_t size = 0;
    };

    DloadManager(DloadEnvironment environment, DloadDisplay& display);

    // Where the download requests send their notifications (DownloadNotify).
    void SetWindow(WindowHandle window) { m_window = window; }

    // A new entry of the list (hint 100): its line, and its download when nothing runs.
    void OnNewItem(const ODloadItem& item);
    bool StartDownload(const ODloadItem& item);
    void OnNotify(std::uintptr_t percentage, std::intptr_t flag);
    // Command 1056 on the selected lines (indices in any order).
    void DeleteLines(std::vector<int> selected, WindowHandle owner);
    // Command 1010 or a double click: only with exactly one line of section Files.
    bool RequestFileInformation(const std::vector<int>& selected);
    // Commands 1011 and 1057; the pause is kept until the user resumes.
    void Resume();
    void Pause(WindowHandle owner);

    // The resume arguments " name length" for the entry, when the partial
    // file LastFilename names ("<name>.part" in \DLOAD\) is this entry's,
    // not empty and not longer than the entry's size; otherwise empty.
    std::string ResumeArguments(const ODloadItem& item) const;

    const std::vector<Line>& Lines() const { return m_lines; }
    int FileCount() const { return static_cast<int>(m_lines.size()); }
    int KilobyteTotal() const { return m_kilobyteTotal; }
    int DownloadRequest() const { return m_downloadRequest; }
    bool IsDownloading() const { return m_downloading; }
    std::uint32_t CurrentId() const { return m_currentId; }

private:
    ODloadItem* EntryOf(const Line& line) const;
    void RemoveLineAt(std::size_t index);
    void ShowTotals();
    void ShowDetails(std::uintptr_t percentage);
    void FinishFirstLine();

    DloadEnvironment m_environment;
    DloadDisplay& m_display;
    WindowHandle m_window = NoWindow;
    std::vector<Line> m_lines;
    int m_kilobyteTotal = 0;
    int m_downloadRequest = -1;
    bool m_downloading = false;
    bool m_stopRequested = false;
    std::uint32_t m_currentId = 0;
    std::chrono::steady_clock::time_point m_started{};
    // What the partial file held when the running download asked to continue it.
    std::uint64_t m_held = 0;
};

// The line of an entry: "12K\ta.zip".
std::string DloadLineText(std::int32_t size, const std::string& name);
// "512 KB di 1200 KB - 35 KB/s - 0:20 rimanenti"; the speed and time left
// only once some time has passed. held: the bytes a continued file had
// before this download, which count for the amount but not for the speed.
std::string DloadDetailsText(std::uint64_t bytes, std::uint64_t total, double seconds,
                             std::uint64_t held = 0);

} // namespace vnt
