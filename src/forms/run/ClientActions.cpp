/*
 * Carries out the actions a server script asks for, one code with its parameters at a time.
 * Execute tries its own cases first, then the list of ignored codes, then the form actions, and
 * tells the user when none of them takes the code. Some actions work on the document that is the
 * script's current target, others look up the document of a fixed kind whatever the target is.
 * Longer texts come from the run's tagged data blocks instead of the parameters.
 */
#include "forms/run/ClientActions.h"

#include "forms/run/ClientServices.h"
#include "forms/script/Codes.h"
#include "forms/run/DocumentOperations.h"
#include "forms/run/InterpreterState.h"
#include "forms/script/OCommandParser.h"
#include "forms/run/ScriptRun.h"
#include "forms/run/SettingsWrite.h"
#include "forms/run/TargetDocuments.h"
#include "forms/script/WordCompare.h"
#include "platform/Document.h"
#include "platform/Prompts.h"

namespace vnt {

namespace {

// \xE8 is a single byte, the accented e of Latin-1 and not UTF-8. The space after it ends the
// escape; a hexadecimal digit there would be read as part of it.
constexpr const char* UnsupportedText =
    "E' giunto un comando da Varneta che non \xE8 supportato da questo client.\n"
    "Se ne consiglia l'aggiornamento";

// These tags select a data block of the script's run; they are separate from the parameter
// positions.
constexpr std::uint8_t ServerMailBlock = 4;
constexpr std::uint8_t ForumMessageBlock = 3;
constexpr std::uint8_t FileDescriptionBlock = 6;
constexpr std::uint8_t PolicyBlock = 7;
constexpr std::uint8_t IncomingMailBlock = 12;

// For actions that go ahead without their block: a missing block and an empty one look the same to
// the receiver.
std::string BlockOrEmpty(const ScriptRun& run, std::uint8_t tag) {
    const std::string* block = run.DataBlock(tag);
    return block ? *block : std::string();
}

} // namespace

ClientActions::ClientActions(ActionServices services)
    : m_services(services), m_formActions(services.state.target, services.documents, services.sender) {}

// Null covers three cases at once: the target is of another kind, it has no document, or its
// document does not implement Operations. Callers need just one check.
template <typename Operations> Operations* ClientActions::TargetAs(TargetKind kind) const {
    const CurrentTarget& target = m_services.state.target;
    return target.Is(kind) ? dynamic_cast<Operations*>(target.Document()) : nullptr;
}

// Ignores the current target, so a mailbox action works while the script is aimed at a room. The
// cast gives null for a missing document too.
template <typename Operations> Operations* ClientActions::DocumentOf(TargetKind kind) const {
    return dynamic_cast<Operations*>(m_services.documents.GetDocumentOf(kind));
}

void ClientActions::ShowMessage(const std::string& text) {
    MessageBoxRequest box;
    box.text = text;
    m_services.prompts.ShowMessage(box);
}

void ClientActions::AddEntry(const OCommandParser& parser) {
    const CurrentTarget& target = m_services.state.target;
    // An entry for a target without a document is dropped without a message.
    if (!target.Document())
        return;
    if (target.Is(TargetKind::Room)) {
        // A room's entries are left to the form actions. Their result is not looked at here, so a
        // refusal does not bring up the unsupported message.
        m_formActions.Execute(codes::ActionAddEntry, parser);
    } else if (auto* primary = TargetAs<PrimaryServicesDocument>(TargetKind::PrimaryServices)) {
        // Parameter 0 names the list, compared without regard to case, and the entry's own values
        // start at 1. A name that matches neither list adds nothing.
        if (EqualsNoCase(parser.GetText(0), "SERVICES"))
            primary->AddService(parser.GetText(1), parser.GetNumber(2), parser.GetNumber(3),
                                parser.GetText(4));
        else if (EqualsNoCase(parser.GetText(0), "NWS"))
            primary->AddNews(parser.GetText(1), parser.GetNumber(2), parser.GetNumber(3), parser.GetText(4));
    } else if (auto* forum = TargetAs<ForumDocument>(TargetKind::Forum)) {
        // The same scheme for a forum, except that an area takes only a text and one number.
        if (EqualsNoCase(parser.GetText(0), "ITEMS"))
            forum->AddFileItem(parser.GetText(1), parser.GetNumber(2), parser.GetNumber(3),
                               parser.GetText(4));
        else if (EqualsNoCase(parser.GetText(0), "AREA"))
            forum->AddArea(parser.GetText(1), parser.GetNumber(2));
    }
}

// Every case returns, even when its document is missing, so a known action that finds nothing to
// act on is never reported as unsupported. Only the default leaves the switch.
void ClientActions::Execute(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run) {
    ClientServices& client = m_services.client;
    switch (code) {
    case codes::ActionAddEntry:
        AddEntry(parser);
        return;
    case codes::ActionMessageBox:
        ShowMessage(parser.GetText(0));
        return;
    case codes::ActionAddServerMail:
        if (auto* mailbox = DocumentOf<MailboxDocument>(TargetKind::Mailbox))
            mailbox->AddServerMail(parser.GetNumber(0), parser.GetCharacter(1), parser.GetText(2),
                                   parser.GetText(3), parser.GetText(4), parser.GetNumber(5));
        return;
    case codes::ActionShowServerMail:
        if (auto* mailbox = DocumentOf<MailboxDocument>(TargetKind::Mailbox))
            mailbox->ShowServerMail(parser.GetNumber(0), parser.GetText(1),
                                    BlockOrEmpty(run, ServerMailBlock));
        return;
    // The braces give fields its own scope; without them the later case labels would jump past its
    // initialization, which C++ does not allow.
    case codes::ActionForumMessage: {
        ForumMessageFields fields;
        fields.number = parser.GetNumber(0);
        fields.replyTo = parser.GetNumber(1);
        fields.sender = parser.GetText(2);
        fields.recipient = parser.GetText(3);
        fields.date = parser.GetText(4);
        fields.subject = parser.GetText(5);
        fields.textLength = parser.GetNumber(6);
        fields.forum = parser.GetText(7);
        fields.area = parser.GetText(8);
        // The text comes from the data block and textLength from parameter 6; the two are not
        // compared here.
        fields.text = BlockOrEmpty(run, ForumMessageBlock);
        fields.forumNumber = parser.GetNumber(9);
        fields.areaNumber = parser.GetNumber(10);
        // Options are numbered apart from the parameters, so option 0 is not parameter 0.
        fields.option0 = parser.GetOption(0);
        fields.option1 = parser.GetOption(1);
        client.DeliverForumMessage(fields);
        return;
    }
    case codes::ActionViewItem:
        // Parameter 1 is not passed on.
        client.ViewItem(static_cast<std::uint32_t>(parser.GetNumber(0)), parser.GetNumber(2));
        return;
    case codes::ActionSetForumNumber:
        // The number goes to the forum the script is aimed at; with another target it is dropped.
        if (auto* forum = TargetAs<ForumDocument>(TargetKind::Forum))
            forum->SetForumNumber(parser.GetNumber(0));
        return;
    case codes::ActionAddDownload:
        if (auto* downloads = DocumentOf<DownloadDocument>(TargetKind::DownloadManager))
            downloads->AddItem(parser.GetNumber(0), parser.GetText(1), parser.GetNumber(2),
                               parser.GetNumber(3));
        return;
    case codes::ActionNewMail:
        client.OpenNewMail(parser.GetText(0), parser.GetText(1), parser.GetText(2));
        return;
    case codes::ActionAddMessageHeader:
        if (auto* forum = TargetAs<ForumDocument>(TargetKind::Forum))
            forum->AddMessageHeader(parser.GetText(0), parser.GetNumber(1), parser.GetNumber(2),
                                    parser.GetNumber(3));
        return;
    case codes::ActionFileInfo:
        // The block is required here: without it no window is shown, unlike the mail actions,
        // which go on with an empty text.
        if (const std::string* description = run.DataBlock(FileDescriptionBlock))
            client.ShowFileInformation({parser.GetText(0), parser.GetNumber(1), parser.GetNumber(2),
                                        parser.GetText(3), parser.GetText(4), parser.GetText(5),
                                        *description});
        return;
    case codes::ActionResendMail:
        client.ResendLastMail(parser.GetText(0));
        return;
    case codes::ActionForumPolicy:
        // Also shown only when its block is present.
        if (const std::string* policy = run.DataBlock(PolicyBlock))
            client.ShowForumPolicy(*policy);
        return;
    case codes::ActionWriteSetting:
        WriteClientSetting(m_services.directories, parser.GetText(0), parser.GetText(1), parser.GetText(2),
                           parser.GetText(3));
        return;
    case codes::ActionCompleteRequest:
        client.CompleteRequest(parser.GetNumber(0));
        return;
    case codes::ActionUserFound:
        client.ForwardUserQueryAnswer(parser.GetText(0), parser.GetText(1));
        return;
    case codes::ActionDisconnect:
        client.Disconnect();
        return;
    case codes::ActionAddNode:
        if (auto* navigator = DocumentOf<NavigatorDocument>(TargetKind::Navigator))
            navigator->AddNode(parser.GetText(0), parser.GetNumber(1), parser.GetNumber(2),
                               parser.GetNumber(3));
        return;
    case codes::ActionStoreIncomingMail:
        if (auto* mailbox = DocumentOf<MailboxDocument>(TargetKind::Mailbox))
            mailbox->StoreIncomingMail(parser.GetCharacter(0), parser.GetText(1), parser.GetText(2),
                                       parser.GetText(3), parser.GetText(4),
                                       BlockOrEmpty(run, IncomingMailBlock));
        return;
    case codes::ActionAddDocumentItem:
        if (auto* forum = TargetAs<ForumDocument>(TargetKind::Forum))
            forum->AddDocumentItem(parser.GetText(0), parser.GetNumber(1), parser.GetNumber(2),
                                   parser.GetNumber(3));
        return;
    default:
        break;
    }
    // Checked before the form actions, so an ignored code never reaches them and raises no
    // message.
    for (const codes::Code ignored : codes::IgnoredActions)
        if (code == ignored)
            return;
    // The form actions see each remaining code and answer whether they took it; only a refusal
    // leads to the message below.
    if (m_formActions.Execute(code, parser))
        return;
    ShowMessage(UnsupportedText);
}

} // namespace vnt
