/*
 * Turns the client's mail commands into calls on the mailbox store and writes the outcome into the
 * Answer, as script lines and, for texts and attachments, as packets. Reading commands look mail
 * up by the logged-in user together with the number, so the number alone does not reach another
 * mailbox. StoreMail reports its results as mail from the postmaster instead of as an answer. The
 * handlers share no state except the store, which they hold by reference, so it has to outlive the
 * dispatcher.
 */
#include "core/MailCommands.h"

#include "core/ContentMessages.h"
#include "core/ScriptLine.h"

#include <fstream>
#include <iterator>

namespace vntd {

namespace {

constexpr std::uint8_t ShownTextTag = 4;
constexpr std::uint8_t DeliveredTextTag = 12;
constexpr std::uint8_t SentTextTag = 1;
constexpr std::size_t MaxUsersFound = 50;
constexpr std::size_t MaxAttachmentBytes = 8u << 20;
constexpr std::string_view Postmaster = "postmaster";
constexpr std::string_view MailMissing = "Il messaggio richiesto non \xE8 pi\xF9 nella casella.";

// Changes ASCII letters only; a byte such as \xE8 passes through as it is, whatever the locale.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The subscriber an address names, or nothing for an Internet address.
std::optional<std::string> SubscriberOf(std::string_view address) {
    const std::size_t at = address.find('@');
    if (at == std::string_view::npos)
        return std::string(address);
    if (Lower(address.substr(at + 1)) == ServiceMailDomain)
        return std::string(address.substr(0, at));
    return std::nullopt;
}

std::vector<std::string> Recipients(std::string_view list) {
    std::vector<std::string> names;
    std::string current;
    // The comma added at the end flushes the last name. In "anna, bruno" the blank after the comma
    // finds current empty, so no empty name is stored. Repeated names stay in the list.
    for (const char c : std::string(list) + ",") {
        if (c == ',' || c == ' ') {
            if (!current.empty())
                names.push_back(std::move(current));
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    return names;
}

// Takes the first file packet that has a stored path and ignores later ones. The result is empty
// both when there is no such packet and when the file exceeds MaxAttachmentBytes; a file of
// exactly 8388608 bytes is still kept.
std::string AttachmentBytes(const IncomingRequest& request) {
    for (const ReceivedPacket& packet : request.Packets()) {
        if (packet.type != vnt::OFrame::File || packet.storedPath.empty())
            continue;
        std::ifstream in(packet.storedPath, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        return bytes.size() > MaxAttachmentBytes ? std::string() : bytes;
    }
    return {};
}

// Body plus attachment in bytes, headers not counted. The seeded mail with PROGRAMMA.TXT has 63
// bytes of text and 47 of attachment, so it is listed with 110.
std::int64_t MailSize(const StoredMail& mail) {
    return static_cast<std::int64_t>(mail.body.size() + mail.attachment.size());
}

// A missing number, an unknown one and one from another subscriber's box all come back as nothing,
// so the callers show the same message for each.
std::optional<StoredMail> FindForCall(MailboxStore& store, const CommandCall& call,
                                      const SessionContext& context) {
    const auto number = call.Number(0);
    if (!number)
        return std::nullopt;
    return store.Find(context.user, static_cast<std::int64_t>(*number));
}

// The name decides, not the content: a mail with a name but an empty attachment still sends a file
// packet.
void AddAttachmentFile(const StoredMail& mail, Answer& answer) {
    if (!mail.attachmentName.empty())
        answer.packets.push_back(
            OutgoingPacket::File(mail.attachmentName, std::make_unique<BufferSource>(mail.attachment)));
}

void RetrieveMail(MailboxStore& store, const SessionContext& context, Answer& answer) {
    const std::vector<StoredMail> mails = store.Waiting(context.user);
    if (mails.empty()) {
        AddNotice(answer, message::NoMail);
        return;
    }
    for (const StoredMail& mail : mails)
        answer.AddLine(ScriptLine("ADDSRVMAIL")
                           .Number(mail.id)
                           .Word(std::string(1, mail.kind))
                           .Text(mail.sender)
                           .Text(mail.created)
                           .Text(mail.subject)
                           .Number(MailSize(mail))
                           .Str());
}

// Leaves the mail in the store, so it can be shown again; DownloadMail is the counterpart that
// removes it.
void ShowMail(MailboxStore& store, const CommandCall& call, const SessionContext& context, Answer& answer) {
    const std::optional<StoredMail> mail = FindForCall(store, call, context);
    if (!mail) {
        AddMessageBox(answer, MailMissing);
        return;
    }
    answer.AddLine(ScriptLine("SHOWSRVMAIL").Number(mail->id).Text(mail->attachmentName).Str());
    answer.packets.push_back(OutgoingPacket::Data(mail->body, ShownTextTag));
    AddAttachmentFile(*mail, answer);
}

void DownloadMail(MailboxStore& store, const CommandCall& call, const SessionContext& context,
                  Answer& answer) {
    const std::optional<StoredMail> mail = FindForCall(store, call, context);
    // Kind M is refused with the same message as a missing mail, and before the removal below, so
    // such a mail leaves the box only through DELETEMAIL or MSGRED.
    if (!mail || mail->kind == 'M') {
        AddMessageBox(answer, MailMissing);
        return;
    }
    answer.AddLine(ScriptLine("DELIVERMAIL")
                       .Word(std::string(1, mail->kind))
                       .Text(mail->sender)
                       .Text(mail->created)
                       .Text(mail->subject)
                       .Text(mail->attachmentName)
                       .Str());
    answer.packets.push_back(OutgoingPacket::Data(mail->body, DeliveredTextTag));
    AddAttachmentFile(*mail, answer);
    store.Remove(context.user, mail->id);
}

StoredMail ServiceNotice(std::string recipient, const StoredMail& about, std::string subject,
                         std::string body) {
    StoredMail notice;
    notice.recipient = std::move(recipient);
    notice.sender = std::string(Postmaster);
    notice.kind = 'N';
    // The date is copied from the mail concerned, not read from a clock. A repeated STOREMAIL
    // therefore builds an identical notice, which Deliver recognises and drops.
    notice.created = about.created;
    notice.subject = std::move(subject);
    notice.body = std::move(body);
    return notice;
}

void StoreMail(MailboxStore& store, const CommandCall& call, const IncomingRequest& request,
               const SessionContext& context, Answer& answer) {
    // Set before any work because failures too are reported by mail, not in the answer.
    answer.unanswered = true;
    const std::string kind = call.Text(0);
    // The kind carries two independent choices: R and B ask for a receipt, A and B are stored as
    // 'A'. So "B" gives 'A' with a receipt, "R" gives 'N' with one, and other values give a plain
    // 'N'.
    const bool receipt = kind == "R" || kind == "B";
    StoredMail mail;
    mail.sender = context.user;
    mail.kind = (kind == "A" || kind == "B") ? 'A' : 'N';
    mail.created = call.Text(2);
    mail.subject = call.Text(3);
    if (const std::string* text = request.DataByTag(SentTextTag))
        mail.body = *text;
    // The name comes from the client and is later sent out again as a file name, so it is reduced
    // before it is stored. Argument 4, the size, is not read.
    mail.attachmentName = IncomingRequest::SafeFileName(call.Text(5));
    if (!mail.attachmentName.empty())
        mail.attachment = AttachmentBytes(request);
    // One mail object serves the whole list; only its recipient changes from turn to turn. A bad
    // address does not stop the remaining ones.
    for (const std::string& address : Recipients(call.Text(1))) {
        mail.recipient = address;
        const std::optional<std::string> subscriber = SubscriberOf(address);
        if (!subscriber) {
            // False also means the mail was already recorded, so a repeated send brings no second
            // receipt.
            if (store.RecordInternetMail(mail) && receipt)
                store.Deliver(ServiceNotice(context.user, mail, "Ricevuta di ritorno: " + mail.subject,
                                            "Il messaggio \xE8 stato inoltrato a " + address + ".\r\n"));
            continue;
        }
        // The author is told about an unknown subscriber whether or not a receipt was asked for.
        if (!store.IsUser(*subscriber)) {
            store.Deliver(ServiceNotice(context.user, mail, "Messaggio non recapitato: " + mail.subject,
                                        "L'utente " + *subscriber + " non esiste.\r\n"));
            continue;
        }
        mail.recipient = *subscriber;
        if (store.Deliver(mail) && receipt)
            store.Deliver(ServiceNotice(context.user, mail, "Ricevuta di ritorno: " + mail.subject,
                                        "Il messaggio \xE8 stato recapitato a " + *subscriber + ".\r\n"));
    }
}

// For "ann " the last non-blank is at 2, so three characters remain. For a text of blanks npos + 1
// wraps to 0 and the search text is empty, which matches every name up to MaxUsersFound.
void QueryUser(MailboxStore& store, const CommandCall& call, Answer& answer) {
    const std::string text = call.Text(0);
    // A blank after the text is part of how the client writes the command.
    const std::string wanted = text.substr(0, text.find_last_not_of(' ') + 1);
    for (const std::string& name : store.FindUsers(wanted, MaxUsersFound))
        answer.AddLine(ScriptLine("USERFOUND").Text("Abbonato Varneta").Text(name).Str());
    if (answer.script.empty())
        AddNotice(answer, message::NoResults);
}

} // namespace

void RegisterMailCommands(CommandDispatcher& dispatcher, MailboxStore& store) {
    dispatcher.Register("RETRIEVEMAIL",
                        [&store](const CommandCall&, const IncomingRequest&, const SessionContext& context,
                                 Answer& answer) { RetrieveMail(store, context, answer); });
    auto show = [&store](const CommandCall& call, const IncomingRequest&, const SessionContext& context,
                         Answer& answer) { ShowMail(store, call, context, answer); };
    dispatcher.Register("GETMAIL", show);
    dispatcher.Register("GETMESSAGE", show);
    // The client lists several deletions on one line ("DELETEMAIL 15 DELETEMAIL 12 MSGRED 7 "),
    // so every number of the line names a mail to remove.
    auto remove = [&store](const CommandCall& call, const IncomingRequest&, const SessionContext& context,
                           Answer& answer) {
        // In the line quoted above, the numbers 15, 12 and 7 are used and the command words
        // between them are skipped because they yield no number.
        for (std::size_t i = 0; i < call.arguments.size(); ++i)
            if (const auto number = call.Number(i))
                store.Remove(context.user, static_cast<std::int64_t>(*number));
        answer.unanswered = true;
    };
    dispatcher.Register("DELETEMAIL", remove);
    dispatcher.Register("MSGRED", remove);
    dispatcher.Register(
        "DLOADMAIL", [&store](const CommandCall& call, const IncomingRequest&, const SessionContext& context,
                              Answer& answer) { DownloadMail(store, call, context, answer); });
    dispatcher.Register("STOREMAIL", [&store](const CommandCall& call, const IncomingRequest& request,
                                              const SessionContext& context, Answer& answer) {
        StoreMail(store, call, request, context, answer);
    });
    dispatcher.Register("QUERYUSER",
                        [&store](const CommandCall& call, const IncomingRequest&, const SessionContext&,
                                 Answer& answer) { QueryUser(store, call, answer); });
}

} // namespace vntd
