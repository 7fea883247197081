#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "forum/store/CompressMessageFile.h"
#include "forum/store/OfflineReaderModel.h"
#include "platform/CommandTarget.h"
#include "platform/DocTemplate.h"
#include "platform/MessageQueue.h"

class QMdiArea;

namespace vnt {

class Directories;
class Prompts;

// What the offline reader needs from the composition root; everything
// referenced outlives the registration.
struct OfflineReaderEnvironment {
    QMdiArea& area;
    MessageQueue& queue;
    Prompts& prompts;
    const Directories& directories;
    // Owner of the boxes compression shows.
    WindowHandle mainFrame = NoWindow;
    // Whether the client is online: the reader opens only while it is not.
    std::function<bool()> online;
    // Shows a stored message in the forum message dialog.
    std::function<void(const StoredMessage&)> showMessage;
};

// The offline reader window kind (template 8 without a kind of its own) and
// the two commands on the downloaded-message file: "L&eggi messaggi
// scaricati..." opens the reader, or brings the open one forward, only
// while offline; "Comprimi file messaggi" compresses the file only while no
// reader holds it. Both take the file exclusively, and so does a download.
class OfflineReaderRegistration final : public CommandTarget {
public:
    explicit OfflineReaderRegistration(OfflineReaderEnvironment environment);
    ~OfflineReaderRegistration() override;
    OfflineReaderRegistration(const OfflineReaderRegistration&) = delete;
    OfflineReaderRegistration& operator=(const OfflineReaderRegistration&) = delete;

    CDocTemplate& Template() { return *m_template; }
    bool IsOpen() const { return m_template->FirstDocument() != nullptr; }

    // The reader's frame brought forward, opening the reader when none is.
    void OpenOrActivate();
    // Compresses the file with the wait cursor up and says why when it did not.
    CompressionResult Compress();

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    class Frames;

    OfflineReaderEnvironment m_environment;
    std::unique_ptr<Frames> m_frames;
    std::unique_ptr<CDocTemplate> m_template;
};

// Registers the offline reader window kind and its commands (the composition root's call).
std::unique_ptr<OfflineReaderRegistration> RegisterOfflineReader(OfflineReaderEnvironment environment);

} // namespace vnt
