/*
 * Runs the download queue: entries become lines, and the first line is the one being fetched.
 * OnNewItem or Resume starts it through StartDownload, progress and completion come back through
 * OnNotify, and completion removes the line and starts the next one unless the list is paused. The
 * lines, the document's entries and the displayed list must change together, with the same index
 * meaning the same line in m_lines and on the display. A running download's line therefore stays
 * at index 0 until its request completes.
 */
#include "download/DloadManager.h"

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>

#include "download/CDloadDoc.h"
#include "download/DloadDisplay.h"
#include "download/DownloadRequests.h"
#include "net/MainFrameIndicators.h"
#include "platform/Directories.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileText.h"
#include "platform/Prompts.h"

namespace vnt {
namespace {

constexpr const char* DownloadSection = "Download";
constexpr const char* LastFilenameKey = "LastFilename";
constexpr const char* ConfirmTitle = "Richiesta conferma";

// The command of a section; none for Items, which no command fetches.
const char* CommandOf(DloadSection section) {
    switch (section) {
    case DloadSection::Files:
        return "DOWNLOAD";
    case DloadSection::Mail:
        return "DLOADMAIL";
    case DloadSection::Messages:
        return "DLOADMSG";
    case DloadSection::Items:
        break;
    }
    return nullptr;
}

// A name the command text can carry as one bare word.
bool IsBareWord(std::string_view name) {
    // The cast matters for bytes above 127: where char is signed they would be negative and count
    // as blanks.
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) <= ' ' || c == '"';
    });
}

std::string ExtensionOf(const std::string& name) {
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

std::string DloadLineText(std::int32_t size, const std::string& name) {
    return std::to_string(size) + "K\t" + name;
}

std::string DloadDetailsText(std::uint64_t bytes, std::uint64_t total, double seconds, std::uint64_t held) {
    std::string text = std::to_string(bytes / 1024) + " KB di " + std::to_string(total / 1024) + " KB";
    // These two conditions also keep the speed above zero for the division below. With 200 KB
    // held, 600 of 1000 KB present and 10 seconds gone, the speed is 400 / 10 = 40 KB/s and the
    // time left 400 / 40 = 10 seconds, shown as 0:10.
    if (seconds < 0.5 || bytes <= held)
        return text;
    const double speed = static_cast<double>(bytes - held) / seconds;
    const auto left =
        static_cast<unsigned long long>(static_cast<double>(total > bytes ? total - bytes : 0) / speed + 0.5);
    char tail[96];
    std::snprintf(tail, sizeof tail, " - %.0f KB/s - %llu:%02llu rimanenti", speed / 1024.0, left / 60,
                  left % 60);
    return text + tail;
}

DloadManager::DloadManager(DloadEnvironment environment, DloadDisplay& display)
    : m_environment(std::move(environment)), m_display(display) {}

// Lines store the entry's identity instead of a pointer, so callers must handle null when the list
// has no such entry.
ODloadItem* DloadManager::EntryOf(const Line& line) const {
    return m_environment.list.FindItem(line.id, line.origin);
}

void DloadManager::ShowTotals() {
    m_display.ShowTotals(FileCount(), m_kilobyteTotal);
}

void DloadManager::OnNewItem(const ODloadItem& item) {
    m_lines.push_back(Line{item.id, item.origin, item.size});
    m_kilobyteTotal += item.size;
    m_display.AppendLine(DloadLineText(item.size, item.name));
    ShowTotals();
    // The first line, not necessarily this entry: after a refused start the
    // completion must remove the line that was really fetched.
    if (!m_environment.list.IsPaused() && !m_downloading)
        if (ODloadItem* first = EntryOf(m_lines.front()))
            StartDownload(*first);
}

std::string DloadManager::ResumeArguments(const ODloadItem& item) const {
    const std::string name = m_environment.settings.GetString(DownloadSection, LastFilenameKey);
    // The name goes into the command unquoted, so blanks and quotes rule it out; letter case is
    // ignored in the comparison.
    if (!IsBareWord(name) || LowerAscii(name) != LowerAscii(item.name))
        return {};
    // A file being received keeps its temporary name until it is whole.
    const auto path = m_environment.directories.ClientPath("\\DLOAD\\" + name + ".part");
    std::error_code error;
    const auto length = path.empty() ? 0 : std::filesystem::file_size(path, error);
    // The size is in kilobytes, rounded down by some senders.
    const auto announced = (static_cast<std::uint64_t>(std::max(item.size, 0)) + 1) * 1024;
    // A missing partial file sets error and so means a full download. For a size of 12 the limit
    // is 13 * 1024 = 13312 bytes.
    if (error || length == 0 || length > announced)
        return {};
    return " " + name + " " + std::to_string(length);
}

bool DloadManager::StartDownload(const ODloadItem& item) {
    const char* command = CommandOf(item.section);
    if (!command)
        return false;
    std::string text = std::string(command) + " " + std::to_string(item.id);
    // Only Files entries are continued. Id 42 with 2048 bytes of a.zip gives "DOWNLOAD 42 a.zip
    // 2048", and the number after the last space becomes m_held.
    const std::string resume = item.section == DloadSection::Files ? ResumeArguments(item) : std::string();
    text += resume;
    // The notifications are posted; they never arrive before this returns.
    const int handle = m_environment.requests.Submit(request::Download, text, msg::DownloadNotify, m_window);
    // The state below changes only after the request was accepted, so a refused start leaves
    // m_downloading as it was and the line in the queue.
    if (handle == DownloadRequests::NoRequest)
        return false;
    m_downloadRequest = handle;
    m_downloading = true;
    m_stopRequested = false;
    m_currentId = item.id;
    m_started = m_environment.now();
    // A continued file's percentage counts the missing bytes only.
    m_held = resume.empty() ? 0 : std::stoull(resume.substr(resume.rfind(' ') + 1));
    if (m_environment.indicators)
        m_environment.indicators->SetTransferIndicator(true);
    m_display.ShowRunningName(item.name);
    m_display.ShowPercentage("0%");
    m_display.ShowRunningDetails({});
    return true;
}

void DloadManager::ShowDetails(std::uintptr_t percentage) {
    if (m_lines.empty())
        return;
    const std::uint64_t total = static_cast<std::uint64_t>(std::max(m_lines.front().size, 0)) * 1024;
    // The partial file may exceed the announced kilobytes by up to one, and without the limit
    // total - held would wrap around. For 100 KB with 40 KB held, 50% means 40 + 60 * 50 / 100 =
    // 70 KB.
    const std::uint64_t held = std::min(m_held, total);
    const std::uint64_t bytes = held + (total - held) * std::min<std::uintptr_t>(percentage, 100) / 100;
    const double seconds = std::chrono::duration<double>(m_environment.now() - m_started).count();
    m_display.ShowRunningDetails(DloadDetailsText(bytes, total, seconds, held));
}

void DloadManager::OnNotify(std::uintptr_t percentage, std::intptr_t) {
    // The percentage alone decides: 0 means completion, whatever the second argument holds.
    if (percentage != 0) {
        m_display.ShowPercentage(std::to_string(percentage) + "%");
        ShowDetails(percentage);
        return;
    }
    // Cleared first, because FinishFirstLine may start the next download, which stores its own
    // handle here.
    m_downloadRequest = -1;
    FinishFirstLine();
}

void DloadManager::FinishFirstLine() {
    if (!m_lines.empty()) {
        // A copy, since RemoveLineAt destroys the line and RemoveItem still needs its id and
        // origin.
        const Line first = m_lines.front();
        // A download the user stopped brought no file to show.
        const bool stopped = std::exchange(m_stopRequested, false);
        if (ODloadItem* entry = EntryOf(first);
            entry && entry->showWhenReceived && !stopped && m_environment.viewFile) {
            // A request that ended without its file (refused, cut short) shows nothing.
            const auto path = m_environment.requests.LastReceivedFile();
            std::error_code error;
            if (std::filesystem::is_regular_file(path, error))
                m_environment.viewFile(path.string(), ExtensionOf(path.filename().string()));
        }
        RemoveLineAt(0);
        m_environment.list.RemoveItem(first.id, first.origin);
    }
    if (m_lines.empty()) {
        m_downloading = false;
        if (m_environment.indicators) {
            m_environment.indicators->SetTransferIndicator(false);
            // Other requests may still be waiting for an answer, so this indicator goes off only
            // when none is.
            if (!m_environment.requests.AnyAwaitingAnswer())
                m_environment.indicators->SetWaitingIndicator(false);
        }
        m_display.ShowRunningName({});
        m_display.ShowPercentage({});
        m_display.ShowRunningDetails({});
        return;
    }
    // StartDownload sets it again if the next line starts. When the start is refused it stays
    // false, which lets the next OnNewItem try the first line again.
    m_downloading = false;
    if (!m_environment.list.IsPaused())
        if (ODloadItem* next = EntryOf(m_lines.front()))
            StartDownload(*next);
}

void DloadManager::RemoveLineAt(std::size_t index) {
    m_kilobyteTotal -= m_lines[index].size;
    m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(index));
    m_display.RemoveLine(static_cast<int>(index));
    ShowTotals();
}

void DloadManager::DeleteLines(std::vector<int> selected, WindowHandle owner) {
    std::erase_if(selected, [this](int index) { return index < 0 || index >= FileCount(); });
    if (selected.empty())
        return;
    MessageBoxRequest question;
    question.owner = owner;
    question.title = ConfirmTitle;
    question.text = "Sei sicuro di voler eliminare i file selezionati?";
    question.icon = PromptIcon::Question;
    question.buttons = PromptButtons::YesNo;
    if (m_environment.prompts.ShowMessage(question) != PromptAnswer::Yes)
        return;
    // Deleting from the highest index down keeps the remaining indices valid, and a duplicate
    // would remove the line that moved into the gap: {3, 1, 3} becomes 1, 3 and is handled as 3,
    // then 1.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const auto index = static_cast<std::size_t>(*it);
        if (index == 0 && m_downloadRequest != -1) {
            question.text = "Sei sicuro di voler eliminare il file attualmente in scaricamento?";
            // m_stopRequested is set only when the kill request was accepted; FinishFirstLine then
            // skips showing the file.
            if (m_environment.prompts.ShowMessage(question) == PromptAnswer::Yes)
                m_stopRequested =
                    m_environment.requests.Submit(
                        request::KillServerRequest, "KILLSRVREQ " + std::to_string(m_downloadRequest),
                        msg::RequestNotify, NoWindow) != DownloadRequests::NoRequest;
            // The line leaves when the download request completes.
            continue;
        }
        const Line line = m_lines[index];
        RemoveLineAt(index);
        m_environment.list.RemoveItem(line.id, line.origin);
    }
}

bool DloadManager::RequestFileInformation(const std::vector<int>& selected) {
    if (selected.size() != 1 || selected.front() < 0 || selected.front() >= FileCount())
        return false;
    const ODloadItem* entry = EntryOf(m_lines[static_cast<std::size_t>(selected.front())]);
    if (!entry || entry->section != DloadSection::Files)
        return false;
    return m_environment.requests.Submit(request::GetItemInfo, "GETITEMINFO " + std::to_string(entry->id),
                                         msg::RequestNotify, NoWindow) != DownloadRequests::NoRequest;
}

void DloadManager::Resume() {
    CDloadDoc& list = m_environment.list;
    list.SetHeldByUser(false);
    if (!list.IsPaused())
        return;
    // Nothing to fetch yet; with the pause lifted, OnNewItem starts the next entry by itself.
    if (m_lines.empty()) {
        list.SetPaused(false);
        return;
    }
    // A refused start leaves the list paused, so that a later Resume gets past the check above and
    // tries again.
    if (ODloadItem* first = EntryOf(m_lines.front()); first && StartDownload(*first))
        list.SetPaused(false);
}

void DloadManager::Pause(WindowHandle owner) {
    CDloadDoc& list = m_environment.list;
    if (FileCount() >= 2) {
        MessageBoxRequest question;
        question.owner = owner;
        question.title = ConfirmTitle;
        question.text = "Sei sicuro di voler fermare lo scaricamento del prossimo file?";
        question.icon = PromptIcon::Question;
        question.buttons = PromptButtons::YesNo;
        if (m_environment.prompts.ShowMessage(question) != PromptAnswer::Yes)
            return;
    }
    // The running request is left alone; FinishFirstLine reads the flag when it completes and does
    // not start the next line.
    list.SetPaused(true);
    list.SetHeldByUser(true);
}

} // namespace vnt
