#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/run/DocumentOperations.h"
#include "mail/MailboxTypes.h"
#include "mail/OMailEntry.h"
#include "platform/Document.h"
#include "platform/MessageQueue.h"

namespace vnt {

class CommandSender;
class CurrentTarget;
class Directories;
class OMailMessage;
class Prompts;

// What the mailbox works with; everything outlives the document.
struct MailboxServices {
    CommandSender& sender;
    CurrentTarget& target;
    Prompts& prompts;
    const Directories& directories;
    MailMessageWindows& windows;
    MailDownloads& downloads;
    std::function<std::string()> userName;
    // The setting Mail/DloadMail: announced mail goes straight to the downloads.
    std::function<bool()> downloadMailAtOnce;
    // Receives the completion of each outbox "STOREMAIL" (MailOutboxChain).
    WindowHandle chainWindow = NoWindow;
    // Shows a forum outbox file (.MSG) in the forum's message dialog.
    std::function<void(const std::filesystem::path&)> showForumMessageFile;
};

// The mailbox ("Posta elettronica", target kind 2): the mail waiting on the
// server, the inbox and outbox folders, and the exchanges that fetch, delete
// and send mail. It stays for the whole run; closing its window minimises it.
class CMailDoc final : public CDocument, public MailboxDocument {
public:
    static constexpr const char* Title = "Posta elettronica";
    static constexpr const char* DeleteQuestion = "Sei sicuro di voler cancellare i messaggi selezionati?";

    explicit CMailDoc(MailboxServices services);
    ~CMailDoc() override;

    bool OnNewDocument() override;
    void DeleteContents() override;
    bool CanCloseFrame() override;

    // Server actions 5020, 5021 and 5053.
    void AddServerMail(std::int32_t number, char kind, const std::string& sender, const std::string& date,
                       const std::string& subject, std::int32_t size) override;
    void ShowServerMail(std::int32_t number, const std::string& attachment, const std::string& text) override;
    void StoreIncomingMail(char kind, const std::string& sender, const std::string& created,
                           const std::string& subject, const std::string& attachment,
                           const std::string& text) override;

    // Files a message written here into the outbox, the sender being the user.
    bool AddToOutbox(OMailMessage& message);
    void FetchAllMail();
    void RemoveServerMail(std::uint32_t number, std::uint32_t icon);
    // Sends the first outbox message; with chain, first drops the one whose
    // "STOREMAIL" just completed. False when nothing was sent.
    bool SendNextOutboxMail(bool chain);

    // The rows of a folder, in list order.
    std::vector<MailRow> Rows(MailboxFolder folder) const;
    // Double click or "open" on a row.
    void Open(MailboxFolder folder, const MailRow& row);
    // Asks "CONFERMA" and deletes the rows (taken from the last to the first);
    // false when the user said no.
    bool Delete(MailboxFolder folder, const std::vector<MailRow>& selected);

    const std::vector<std::unique_ptr<OMailEntry>>& Entries() const { return m_entries; }
    // The outbox mail whose "STOREMAIL" is on its way, if any.
    const std::optional<std::uint32_t>& SendingMail() const { return m_sending; }
    // The mailbox window, once it exists, takes the outbox chain's notices.
    void SetChainWindow(WindowHandle window) { m_services.chainWindow = window; }
    // SELMAILBOX: the user asked for the mailbox ("Posta"); its window comes up.
    void Selected() override;

private:
    MailboxServices m_services;
    std::vector<std::unique_ptr<OMailEntry>> m_entries;
    // The outbox message whose "STOREMAIL" is on its way.
    std::optional<std::uint32_t> m_sending;
};

} // namespace vnt
