/*
 * Holds the mail waiting on the server in memory, while the rows of the inbox, outbox and forum
 * outbox are read from the client directory each time they are asked for. Server actions enter
 * through AddServerMail, ShowServerMail and StoreIncomingMail; user actions go through Rows, Open
 * and Delete, which choose their source by folder. Sending the outbox is a chain:
 * SendNextOutboxMail(false) starts it and notes the message in m_sending, and a completed request
 * calls it with true, so that this message is dropped before the next one goes out.
 */
#include "mail/CMailDoc.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "forms/model/CurrentTarget.h"
#include "forms/script/CommandSender.h"
#include "mail/ForumOutboxRows.h"
#include "mail/MailAttachmentPath.h"
#include "mail/MailIndex.h"
#include "mail/MailKinds.h"
#include "mail/MailStore.h"
#include "mail/OMailMessage.h"
#include "net/ReceivedFile.h"
#include "platform/Directories.h"
#include "platform/DocumentView.h"
#include "platform/ProfileFile.h"
#include "platform/ProfileText.h"
#include "platform/Prompts.h"
#include "platform/WindowMessages.h"

namespace vnt {

namespace {

// Null for the server list and the forum outbox, which have no MailFolder. Callers dereference the
// result untested, so they must deal with those two folders first.
const MailFolder* StoreOf(MailboxFolder folder) {
    switch (folder) {
    case MailboxFolder::Inbox:
        return &InboxFolder;
    case MailboxFolder::Outbox:
        return &OutboxFolder;
    default:
        return nullptr;
    }
}

std::vector<MailRow> IndexRows(const Directories& directories, const MailFolder& folder) {
    std::vector<MailRow> rows;
    for (MailIndexRow& row : ReadMailIndexRows(directories.ClientPath(folder.indexFile)))
        rows.push_back({MailKindIcon(row.kind), std::move(row.columns), row.number});
    return rows;
}

// A message of a folder, its attachment found on this machine when a
// Windows client filed it.
bool LoadStoredMail(const MailboxServices& services, const MailFolder& folder, std::uint32_t number,
                    OMailMessage& message) {
    // The folder string ends in a backslash, so number 12 of the inbox gives "\inbox\00000012.MAI"
    // below the client directory.
    const std::string path =
        services.directories.ClientPath(std::string(folder.folder) + MailFileName(number)).string();
    if (!message.LoadFromFile(path, services.prompts))
        return false;
    // Changes the loaded copy only; nothing here writes the local path back to the mail file.
    message.attachment = LocalAttachmentPath(services.directories, message.attachment);
    return true;
}

// The server writes an empty text as a blank; a name it sends is the file
// the channel stored in the download folder, under the name it stores files.
std::string ReceivedAttachment(const Directories& directories, const std::string& name) {
    const std::string_view trimmed = TrimProfileBlanks(name);
    const std::optional<std::string> stored = SafeReceivedFileName(trimmed);
    // A refused name means no attachment at all, whereas an accepted name without a file on disk
    // is still returned below, so the user sees what was announced.
    if (!stored)
        return {};
    const std::filesystem::path path = directories.ClientPath("\\DLOAD\\" + *stored);
    // With an error code, exists() answers false on a file system error instead of throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::exists(path, error) ? path.string() : std::string(trimmed);
}

ServerRequest MailRequest(const RequestName& name, std::string command, bool waits) {
    ServerRequest request;
    request.name = name;
    request.command = std::move(command);
    request.waitsForAnswer = waits;
    return request;
}

} // namespace

CMailDoc::CMailDoc(MailboxServices services) : m_services(std::move(services)) {}

// Undoes the Set of OnNewDocument, so the target does not keep a pointer to a destroyed document.
// The target service must therefore still exist here.
CMailDoc::~CMailDoc() {
    m_services.target.Forget(this);
}

bool CMailDoc::OnNewDocument() {
    SetTitle(Title);
    if (!CDocument::OnNewDocument())
        return false;
    // Registered only after the base class has succeeded, so a failed opening never becomes the
    // current target.
    m_services.target.Set(this, TargetKind::Mailbox);
    return true;
}

// Empties the server list only; the folders on disk and m_sending are left alone.
void CMailDoc::DeleteContents() {
    m_entries.clear();
}

bool CMailDoc::CanCloseFrame() {
    for (DocumentView* view : Views())
        view->ActivateFrame(ShowCommand::Minimized);
    // The refusal keeps the document alive, and with it the server list and the state of the
    // outbox chain.
    return false;
}

void CMailDoc::Selected() {
    if (DocumentView* view = FirstView())
        view->ActivateFrame(ShowCommand::Normal);
}

void CMailDoc::AddServerMail(std::int32_t number, char kind, const std::string& sender,
                             const std::string& date, const std::string& subject, std::int32_t size) {
    // The order of the tests matters: AddMailItem queues the mail, so it runs only when the kind
    // is not 'M' and the setting is on. The callback may be unset, and calling an empty
    // std::function would throw. If the download list refuses the mail, it is listed below like
    // any other. The size is cut to whole thousands: 2500 gives 2, and 999 gives 0.
    if (kind != 'M' && m_services.downloadMailAtOnce && m_services.downloadMailAtOnce() &&
        m_services.downloads.AddMailItem(static_cast<std::uint32_t>(number), subject, size / 1000))
        return;
    auto entry = std::make_unique<OMailEntry>();
    entry->number = static_cast<std::uint32_t>(number);
    entry->kind = kind;
    entry->icon = MailKindIcon(kind);
    entry->sender = sender;
    entry->date = date;
    entry->subject = subject;
    entry->size = size;
    // Taken before the move, which leaves entry null. The object lives on the heap, so the pointer
    // stays good when the vector grows, until the entry itself is removed.
    OMailEntry* added = entry.get();
    m_entries.push_back(std::move(entry));
    UpdateAllViews(nullptr, mailhint::ServerMailAdded, added);
}

void CMailDoc::ShowServerMail(std::int32_t number, const std::string& attachment, const std::string& text) {
    // Mail and messages may share a number, so the number alone does not identify an entry; the
    // flag says which of the two is wanted.
    const auto withNumber = [number](bool message) {
        return [number, message](const auto& entry) {
            return entry->number == static_cast<std::uint32_t>(number) &&
                   IsMessageIcon(entry->icon) == message;
        };
    };
    // Mail first; a message ('M') of that number when there is no mail.
    auto found = std::find_if(m_entries.begin(), m_entries.end(), withNumber(false));
    if (found == m_entries.end())
        found = std::find_if(m_entries.begin(), m_entries.end(), withNumber(true));
    // Mail the list does not hold (fetched elsewhere, or deleted meanwhile)
    // still reaches the user, with what the answer itself says.
    OMailMessage message;
    message.recipient = m_services.userName();
    message.attachment = ReceivedAttachment(m_services.directories, attachment);
    message.text = text;
    if (found != m_entries.end()) {
        message.subject = (*found)->subject;
        message.sender = (*found)->sender;
        message.created = (*found)->date;
    }
    m_services.windows.OpenMessage(MailMode::Received, message, {});
}

void CMailDoc::StoreIncomingMail(char kind, const std::string& sender, const std::string& created,
                                 const std::string& subject, const std::string& attachment,
                                 const std::string& text) {
    OMailMessage message;
    message.kind = kind;
    message.sender = sender;
    message.created = created;
    message.subject = subject;
    message.attachment = ReceivedAttachment(m_services.directories, attachment);
    message.text = text;
    message.recipient = m_services.userName();
    // The result is not used: the views are told to reread the inbox whether or not the message
    // could be filed.
    StoreInFolder(message, m_services.directories, InboxFolder, m_services.prompts);
    UpdateAllViews(nullptr, mailhint::InboxChanged);
}

// Overwrites the sender in the caller's message and only files it; sending is left to
// SendNextOutboxMail.
bool CMailDoc::AddToOutbox(OMailMessage& message) {
    message.sender = m_services.userName();
    const bool stored =
        StoreInFolder(message, m_services.directories, OutboxFolder, m_services.prompts).has_value();
    UpdateAllViews(nullptr, mailhint::OutboxChanged);
    return stored;
}

void CMailDoc::FetchAllMail() {
    std::vector<std::unique_ptr<OMailEntry>> kept;
    // Entries to keep are moved out, leaving null pointers in m_entries until the assignment after
    // the loop, so the list must not be read meanwhile. With mail 5 accepted, message 6, and mail
    // 7 refused, 6 and 7 remain in that order.
    for (auto& entry : m_entries) {
        // Messages ('M') are never fetched this way; mail the download list
        // could not take stays listed.
        if (IsMessageIcon(entry->icon) ||
            !m_services.downloads.AddMailItem(entry->number, entry->subject, entry->size / 1000))
            kept.push_back(std::move(entry));
    }
    m_entries = std::move(kept);
    UpdateAllViews(nullptr, mailhint::ServerListChanged);
}

// Compares the icon as well, so deleting mail 12 leaves a message 12 in place. An absent entry is
// ignored, and the views are not notified.
void CMailDoc::RemoveServerMail(std::uint32_t number, std::uint32_t icon) {
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& entry) {
        return entry->number == number && entry->icon == icon;
    });
    if (found != m_entries.end())
        m_entries.erase(found);
}

bool CMailDoc::SendNextOutboxMail(bool chain) {
    ProfileFile index(m_services.directories.ClientPath(OutboxFolder.indexFile));
    if (chain && m_sending) {
        // The message whose request completed, even when the user has
        // deleted or added others meanwhile.
        index.DeleteKey(MailIndexSection, MailIndexKey(*m_sending));
        m_sending.reset();
        UpdateAllViews(nullptr, mailhint::OutboxChanged);
    }
    // Read after the completed key is deleted, so the front key is the next message: with 12 and
    // 15 in the index and 12 completed, 15 is sent now.
    const std::vector<std::string> keys = index.KeyNames(MailIndexSection);
    if (keys.empty())
        return false;
    const std::optional<std::uint32_t> number = MailNumberOfKey(keys.front());
    if (!number)
        return false;
    OMailMessage message;
    if (!LoadStoredMail(m_services, OutboxFolder, *number, message))
        return false;
    if (!message.SendToServer(m_services.sender, m_services.directories, m_services.prompts,
                              msg::MailOutboxChain, m_services.chainWindow))
        return false;
    // Set only once SendToServer has accepted the message. A failed attempt leaves m_sending as it
    // was, so a later chained call does not delete a message that was never handed over.
    m_sending = number;
    return true;
}

std::vector<MailRow> CMailDoc::Rows(MailboxFolder folder) const {
    if (folder == MailboxFolder::Server) {
        std::vector<MailRow> rows;
        for (const auto& entry : m_entries)
            rows.push_back(
                {entry->icon, entry->sender + '\t' + entry->date + '\t' + entry->subject, entry->number});
        return rows;
    }
    if (folder == MailboxFolder::ForumOutbox)
        return ForumOutboxRows(m_services.directories);
    // Only the inbox and the outbox get this far, so StoreOf is not null.
    return IndexRows(m_services.directories, *StoreOf(folder));
}

void CMailDoc::Open(MailboxFolder folder, const MailRow& row) {
    switch (folder) {
    case MailboxFolder::Server:
        // Only asks for the mail, for instance with "GETMAIL 12"; no window opens here, as the
        // text comes with the server's answer.
        m_services.sender.Send(MailRequest(
            request::GetMail, std::string(FetchCommandOf(row.icon)) + std::to_string(row.number), true));
        return;
    case MailboxFolder::Inbox:
    case MailboxFolder::Outbox: {
        OMailMessage message;
        // When the file cannot be loaded no window opens. Inbox mail opens as stored, outbox mail
        // for editing.
        if (LoadStoredMail(m_services, *StoreOf(folder), row.number, message))
            m_services.windows.OpenMessage(
                folder == MailboxFolder::Inbox ? MailMode::Stored : MailMode::OutboxEdit, message, {});
        return;
    }
    case MailboxFolder::ForumOutbox:
        if (m_services.showForumMessageFile)
            m_services.showForumMessageFile(ForumOutboxFile(m_services.directories, row.number));
        return;
    }
}

bool CMailDoc::Delete(MailboxFolder folder, const std::vector<MailRow>& selected) {
    if (selected.empty())
        return false;
    MessageBoxRequest question;
    question.title = "CONFERMA";
    question.text = DeleteQuestion;
    question.icon = PromptIcon::Question;
    question.buttons = PromptButtons::YesNo;
    if (m_services.prompts.ShowMessage(question) != PromptAnswer::Yes)
        return false;
    // Kept apart so that the mail commands precede the message commands. For mail 3, message 4 and
    // mail 5, walked backwards, the result is "DELETEMAIL 5 DELETEMAIL 3 MSGRED 4 ".
    std::string mail;
    std::string messages;
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        switch (folder) {
        case MailboxFolder::Server:
            (IsMessageIcon(row->icon) ? messages : mail) +=
                std::string(DeleteCommandOf(row->icon)) + std::to_string(row->number) + " ";
            // The entry goes at once, without waiting for the server, since the delete request
            // below expects no answer.
            RemoveServerMail(row->number, row->icon);
            break;
        case MailboxFolder::Inbox:
        case MailboxFolder::Outbox:
            DeleteStoredMail(m_services.directories, row->number, *StoreOf(folder));
            break;
        case MailboxFolder::ForumOutbox:
            DeleteForumOutboxFile(m_services.directories, row->number);
            break;
        }
    }
    const std::string command = mail + messages;
    // Stays empty for the folders on disk, so a request goes out only for the server list.
    if (!command.empty())
        m_services.sender.Send(MailRequest(request::DeleteMail, command, false));
    // Means that the user confirmed, not that each file was removed. This method calls no
    // UpdateAllViews itself.
    return true;
}

} // namespace vnt
