#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "forms/run/ClientServices.h"
#include "forms/run/TargetDocuments.h"
#include "forum/ForumOutbox.h"
#include "forum/ForumOutboxSender.h"
#include "forum/InMemoryMessageStore.h"
#include "forum/ui/ForumWindowContext.h"
#include "platform/CommandTarget.h"
#include "platform/DocTemplate.h"

class QMdiArea;

namespace vnt {

struct ForumMessageServices;
struct OForumInfo;

// What the forum windows need from the composition root; everything
// referenced outlives the registration.
struct ForumEnvironment {
    QMdiArea& area;
    MessageQueue& queue;
    CommandSender& sender;
    CurrentTarget& target;
    ScriptRunner& scripts;
    Prompts& prompts;
    std::filesystem::path clientDirectory;
    // The main frame's window: the outbox chain's notices (WM_USER+251) go there.
    WindowHandle mainFrame = NoWindow;
    std::function<bool()> connected;
    std::function<std::string()> userName;
    std::function<bool(std::int32_t, const std::string&, std::int32_t, std::int32_t, bool)> queueDownload;
    QWidget* dialogParent = nullptr;
    // The store of downloaded messages; without one they are kept in memory.
    OMessageStore* store = nullptr;
};

// The forum window kind (template 8), the forum message dialog for
// delivered messages, the policy and file information dialogs, the forum
// outbox and its sending chain, and "Invia posta in casella" for the forum
// outbox. Made once by the composition root; it closes its forums when it goes.
class ForumRegistration final : public CommandTarget, public TargetDocuments {
public:
    explicit ForumRegistration(ForumEnvironment environment);
    ~ForumRegistration() override;
    ForumRegistration(const ForumRegistration&) = delete;
    ForumRegistration& operator=(const ForumRegistration&) = delete;

    CDocTemplate& Template() { return *m_template; }
    // A new visible forum window for the record (the end of a forum block).
    CDocument* OpenForum(std::unique_ptr<OForumInfo> info) override;
    // Open forums by record name (A-Z in any case) or number (SELFORUM).
    CDocument* FindDocumentByName(TargetKind kind, std::string_view name) override;
    CDocument* FindDocumentByNumber(TargetKind kind, std::int32_t number) override;

    // Action 5022: to the current forum's download while one runs, else the dialog.
    void DeliverForumMessage(const ForumMessageFields& message);
    // A downloaded message in the dialog, read as if the server had sent it;
    // an answer written there goes to the outbox while offline.
    void ReadStoredMessage(std::uint32_t number, const StoredMessageRecord& record, const std::string& text);
    void ShowForumPolicy(const std::string& policy);
    // A .MSG file read from disk ("Apri file...", the mailbox's forum
    // outbox): the message dialog reading it; a damaged file says so.
    void ShowMessageFile(const std::filesystem::path& path);
    // The mail's address book, chosen from by the message dialog.
    void SetAddressBook(std::function<std::optional<std::string>(QWidget* parent)> choose) {
        m_context.chooseAddress = std::move(choose);
    }

    ForumOutboxSender& OutboxSender() { return *m_outboxSender; }
    const ForumOutbox& Outbox() const { return m_outbox; }
    OMessageStore& Store() { return m_store; }
    bool DownloadMode() const { return m_downloadMode; }

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

private:
    class Frames;
    void ResetDownload();
    void ShowMessageDialog(const ForumMessageFields& message);
    ForumMessageServices MessageServices() const;

    ForumEnvironment m_environment;
    ForumOutbox m_outbox;
    InMemoryMessageStore m_memoryStore;
    OMessageStore& m_store;
    bool m_downloadMode = false;
    ForumWindowContext m_context;
    std::unique_ptr<ForumOutboxSender> m_outboxSender;
    std::unique_ptr<OForumInfo> m_pending;
    std::unique_ptr<Frames> m_frames;
    std::unique_ptr<CDocTemplate> m_template;
};

// Registers the forum window kind (the composition root's call).
std::unique_ptr<ForumRegistration> RegisterForumWindows(ForumEnvironment environment);

} // namespace vnt
