#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "download/ChannelDownloadRequests.h"
#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"

class QMdiArea;

namespace vnt {

class CDloadDoc;
class CDocTemplate;
class CurrentTarget;
class Directories;
class MainFrameIndicators;
class OCommunicationChannel;
class ProfileFile;
class Prompts;

// What the download windows need from the composition root; everything
// referenced outlives the registration.
struct DownloadEnvironment {
    QMdiArea& area;
    MessageQueue& queue;
    CurrentTarget& target;
    Prompts& prompts;
    const Directories& directories;
    ProfileFile& settings;
    OCommunicationChannel& channel;
    WindowHandle mainFrame = NoWindow;
    MainFrameIndicators* indicators = nullptr;
    std::function<void(const std::string& path, const std::string& extension)> viewFile;
};

// The download manager window kind (template 5 with its frame and view) and
// the command "&Gestore trasferimenti". Made once by the composition root and
// put on the command route; it closes its document when it goes.
class DownloadRegistration final : public CommandTarget {
public:
    explicit DownloadRegistration(DownloadEnvironment environment);
    ~DownloadRegistration() override;
    DownloadRegistration(const DownloadRegistration&) = delete;
    DownloadRegistration& operator=(const DownloadRegistration&) = delete;

    CDocTemplate& Template() { return *m_template; }
    // The open download list, or a new one; null when it cannot open.
    CDloadDoc* Document();
    // At start-up: a new, visible download manager that loads dload.ini.
    void OpenAtStartUp();
    // Disconnecting or ending: false when the user keeps the transfers.
    bool MayStopTransfers(WindowHandle owner);
    // Timer 2 after connecting: the pending downloads start again.
    void Restart();

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    class Frames;

    DownloadEnvironment m_environment;
    ChannelDownloadRequests m_requests;
    std::unique_ptr<Frames> m_frames;
    std::unique_ptr<CDocTemplate> m_template;
};

// Registers the download window kind and command (the composition root's call).
std::unique_ptr<DownloadRegistration> RegisterDownloadWindows(DownloadEnvironment environment);

} // namespace vnt
