/*
 * Carries out the target selection commands: looks up a document by the command's arguments and
 * makes it the current target that later commands of the script work on. Rooms come from the room
 * host, which may be null, and the other documents from TargetDocuments. The parser must still
 * hold the selecting command, since its arguments are read here.
 */
#include "forms/run/TargetSelection.h"

#include "forms/model/CurrentTarget.h"
#include "forms/run/DocumentOperations.h"
#include "forms/run/RoomHost.h"
#include "forms/run/TargetDocuments.h"
#include "forms/script/Codes.h"
#include "forms/script/OCommandParser.h"
#include "platform/Document.h"
#include "platform/DocumentView.h"

namespace vnt {

void SelectTarget(std::uint16_t code, const OCommandParser& parser, CurrentTarget& target, RoomHost* rooms,
                  TargetDocuments& documents) {
    switch (code) {
    case codes::SelectRoom:
        target.Set(rooms ? rooms->FindRoomByName(parser.GetText(0)) : nullptr, TargetKind::Room);
        // When the room is not found, or there is no room host, the target is cleared, kind
        // included, so no earlier room stays selected.
        if (!target.Document())
            target.Clear();
        break;
    case codes::SelectMailbox: {
        CDocument* mailbox = documents.GetDocumentOf(TargetKind::Mailbox);
        target.Set(mailbox, TargetKind::Mailbox);
        // A dynamic_cast of a null pointer gives null, so a missing mailbox needs no test of its
        // own.
        if (auto* operations = dynamic_cast<MailboxDocument*>(mailbox))
            operations->Selected();
        break;
    }
    case codes::SelectDownloads:
        target.Set(documents.GetDocumentOf(TargetKind::DownloadManager), TargetKind::DownloadManager);
        break;
    case codes::SelectMainForm: {
        CDocument* primary = documents.GetDocumentOf(TargetKind::PrimaryServices);
        if (!primary && rooms)
            primary = rooms->FindMainFormRoom();
        target.Set(primary, TargetKind::PrimaryServices);
        break;
    }
    case codes::SelectForum: {
        const std::int32_t number = parser.GetNumber(0);
        // A number other than 0 decides alone. A missing number also reads as 0, and then argument
        // 0 is taken as the forum's name.
        target.Set(number != 0 ? documents.FindDocumentByNumber(TargetKind::Forum, number)
                               : documents.FindDocumentByName(TargetKind::Forum, parser.GetText(0)),
                   TargetKind::Forum);
        break;
    }
    case codes::SelectContainer: {
        const std::int32_t number = parser.GetNumber(0);
        CDocument* container =
            number != 0 ? documents.FindDocumentByNumber(TargetKind::Container, number) : nullptr;
        target.Set(container, TargetKind::Container);
        // The arguments are the number to find, the new title and the new number. A third argument
        // that is missing or 0 leaves both title and number as they were.
        if (auto* operations = dynamic_cast<ContainerDocument*>(container);
            operations && parser.GetNumber(2) != 0)
            operations->SetTitleAndNumber(parser.GetText(1), parser.GetNumber(2));
        break;
    }
    case codes::SelectNavigator:
        target.Set(documents.GetDocumentOf(TargetKind::Navigator), TargetKind::Navigator);
        // Selecting the navigator (its menu command, the main form's button)
        // brings it forward.
        if (CDocument* navigator = target.Document())
            if (DocumentView* view = navigator->FirstView())
                view->ActivateFrame(ShowCommand::Normal);
        break;
    default:
        break;
    }
}

} // namespace vnt
