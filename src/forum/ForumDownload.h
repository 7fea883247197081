#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "forms/run/ClientServices.h"
#include "platform/MessageQueue.h"

namespace vnt {

class CommandSender;
class ForumThreads;
class OMessageStore;
struct OForumInfo;

// What the download shows and where its notices go.
struct ForumDownloadUi {
    WindowHandle page = NoWindow;
    std::function<void(int)> setProgress;
    std::function<void(const std::string&)> setLabel;
    std::function<void()> closeProgress;
    // The store refused the area (the offline reader holds the file, the
    // disk is full): said, so a download that kept nothing never looks done.
    std::function<void()> storeUnavailable;
};

// Downloads every message of the current area into the store in two
// phases, one request per notice: first the replies of every thread not yet
// expanded (WM_USER+1000), then each message (WM_USER+1001), which arrives
// as action 5022 while downloadMode is set and is stored with its header
// line and parent.
class ForumDownload {
public:
    static constexpr const char* ReadingLabel = "Lettura messaggi in corso...";
    static constexpr const char* DownloadingLabel = "Scaricamento messaggi in corso...";
    static constexpr const char* StoreUnavailableText =
        "Impossibile salvare i messaggi scaricati: il file dei messaggi non si apre o \xE8 in uso. "
        "Chiudere la lettura dei messaggi scaricati e riprovare.";

    ForumDownload(ForumThreads& threads, CommandSender& sender, OMessageStore& store, bool& downloadMode,
                  ForumDownloadUi ui)
        : m_threads(threads), m_sender(sender), m_store(store), m_downloadMode(downloadMode),
          m_ui(std::move(ui)) {}

    // Before the progress dialog runs, for the forum's area: not cancelled, progress 0.
    void Prepare(const OForumInfo& info, std::uint32_t area, std::string areaName);
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }

    void OnFirstPhase(std::uintptr_t wParam, std::intptr_t lParam);
    void OnSecondPhase(std::uintptr_t wParam, std::intptr_t lParam);
    void Store(const ForumMessageFields& message);

private:
    void ShowProgress();

    ForumThreads& m_threads;
    CommandSender& m_sender;
    OMessageStore& m_store;
    bool& m_downloadMode;
    ForumDownloadUi m_ui;
    const OForumInfo* m_info = nullptr;
    std::uint32_t m_area = 0;
    std::string m_areaName;
    bool m_cancelled = false;
    bool m_retrieveSent = false;
    int m_scanIndex = 0;
    std::string m_headerLine;
    std::uint32_t m_parentNumber = 0;
};

} // namespace vnt
