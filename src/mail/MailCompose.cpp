/*
 * Decides what the send button does: the attachment is checked first, then the recipient, and only
 * a message that passes both is filed or sent. The outcome tells the window whether to close and
 * which field gets the focus.
 */
#include "mail/MailCompose.h"

#include <filesystem>
#include <system_error>

#include "mail/CMailDoc.h"
#include "mail/MailAddressCheck.h"
#include "mail/OMailMessage.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

SendOutcome SendComposedMail(OMailMessage& message, const ComposeServices& services) {
    std::error_code error;
    // No attachment is fine; a folder or a missing file is refused.
    if (!message.attachment.empty() && !std::filesystem::is_regular_file(message.attachment, error)) {
        MessageBoxRequest box;
        box.text = InvalidAttachmentText;
        box.icon = PromptIcon::Stop;
        services.prompts.ShowMessage(box);
        return {false, ComposeField::Attachment};
    }
    if (!IsAcceptableRecipient(message.recipient)) {
        MessageBoxRequest box;
        box.title = LoadString(ids::TitleClientWarning);
        box.text = LoadString(ids::InvalidAddress);
        box.icon = PromptIcon::Exclamation;
        services.prompts.ShowMessage(box);
        return {false, ComposeField::Recipient};
    }
    if (!services.connected()) {
        MessageBoxRequest question;
        question.title = "Richiesta conferma";
        question.text = SaveForLaterText;
        question.icon = PromptIcon::Question;
        question.buttons = PromptButtons::YesNo;
        // Answering No falls through to the normal send below.
        if (services.prompts.ShowMessage(question) == PromptAnswer::Yes) {
            CMailDoc* mailbox = services.mailbox();
            // Without a mailbox, or when filing fails, the window stays open and the text is not
            // lost.
            return {mailbox && mailbox->AddToOutbox(message), ComposeField::None};
        }
    }
    return {message.SendToServer(services.sender, services.directories, services.prompts),
            ComposeField::None};
}

} // namespace vnt
