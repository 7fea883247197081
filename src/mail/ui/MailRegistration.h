#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/model/TargetKind.h"
#include "mail/MailActions.h"
#include "mail/MailDownloadList.h"
#include "mail/MailboxTypes.h"
#include "mail/ui/MailWindowServices.h"
#include "platform/CommandTarget.h"
#include "platform/MessageQueue.h"

class QMdiArea;
class QWidget;

namespace vnt {

class CDloadDoc;
class CDocTemplate;
class CDocument;
class CMailDoc;
class CMailMessageView;
class CUserSearchDialog;
class CommandSender;
class CurrentTarget;
class Directories;
class Prompts;

// What the mail windows need from the composition root; everything outlives them.
struct MailEnvironment {
    QMdiArea& area;
    MessageQueue& queue;
    CommandSender& sender;
    CurrentTarget& target;
    Prompts& prompts;
    const Directories& directories;
    std::function<std::string()> userName;
    std::function<bool()> downloadMailAtOnce;
    std::function<std::string()> messageFont;
    // The service's own mail domain, as the address book recognises it.
    std::function<std::string()> serviceDomain;
    std::function<bool()> connected;
    QWidget* dialogParent = nullptr;
    // The download list that fetches mail ("fetch all", Mail/DloadMail).
    std::function<CDloadDoc*()> downloadList;
};

// The mailbox and mail message window kinds (templates 4), the address book
// and user search, the menu commands of "&Posta" and the actions 5034, 5039
// and 5045. Created once by the composition root and put on the command
// route; it closes its documents when it goes.
class MailRegistration final : public CommandTarget, public MailMessageWindows, public MailActions {
public:
    explicit MailRegistration(MailEnvironment environment);
    ~MailRegistration() override;
    MailRegistration(const MailRegistration&) = delete;
    MailRegistration& operator=(const MailRegistration&) = delete;

    CDocTemplate& MailboxTemplate() { return *m_mailbox; }
    CDocTemplate& MessageTemplate() { return *m_messages; }
    // The mailbox (opened when needed); null when it cannot open.
    CMailDoc* Mailbox();
    // The mail message windows open now, oldest first.
    std::vector<CMailMessageView*> MessageViews() const;
    // Start-up: the mailbox opens minimised and stays for the whole run.
    void OpenMailboxAtStartUp();

    bool OnCommand(std::uint32_t id) override;
    bool OnUpdateCommand(CommandState& state) override;

    void OpenMessage(MailMode mode, const OMailMessage& message, const std::string& notice) override;
    void OpenNewMail(const std::string& recipient, const std::string& subject,
                     const std::string& notice) override;
    void ResendLastMail(const std::string& notice) override;
    void ForwardUserQueryAnswer(const std::string& description, const std::string& userName) override;

    // The user search dialog, run modally; the chosen user name.
    std::optional<std::string> RunUserSearch(QWidget* parent);
    // The address book dialog, run modally; the selected address.
    std::optional<std::string> RunAddressBook(QWidget* parent);
    // "Invia posta in casella": the forum outbox chain first, then the mail outbox.
    void SendOutboxes();
    void SetForumOutboxStart(std::function<void()> start) { m_startForumOutbox = std::move(start); }
    // The forum's message dialog for the mailbox's forum outbox entries.
    void SetForumMessageFileViewer(std::function<void(const std::filesystem::path&)> show) {
        m_showForumMessageFile = std::move(show);
    }

private:
    class Frames;

    MailEnvironment m_environment;
    MailDownloadList m_downloads;
    MailWindowServices m_windowServices;
    std::unique_ptr<Frames> m_mailboxFrames;
    std::unique_ptr<Frames> m_messageFrames;
    std::unique_ptr<CDocTemplate> m_mailbox;
    std::unique_ptr<CDocTemplate> m_messages;
    CUserSearchDialog* m_userSearch = nullptr;
    std::function<void()> m_startForumOutbox;
    std::function<void(const std::filesystem::path&)> m_showForumMessageFile;
};

// Registers the mail window kinds and commands (the composition root's call).
std::unique_ptr<MailRegistration> RegisterMailWindows(MailEnvironment environment);

} // namespace vnt
