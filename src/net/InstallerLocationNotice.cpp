/*
 * Tells the user where the installer was saved and offers to open its folder, without starting it.
 * Each path returns false, so the client is not asked to close.
 */
#include "net/InstallerLocationNotice.h"

#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

bool InstallerLocationNotice::Launch(const std::filesystem::path& installer) {
    MessageBoxRequest box;
    box.owner = m_context.mainFrame;
    box.title = LoadString(ids::TitleClientMessage);
    // Paths below the client directory are kept as CP1252 bytes, like every core text.
    box.text = "Il programma di installazione del browser \xE8 stato salvato in:\r\n" + installer.string() +
               "\r\nAvviarlo dopo aver chiuso il client.\r\n\r\nVuoi aprire la cartella che lo contiene?";
    box.icon = PromptIcon::Question;
    box.buttons = PromptButtons::YesNo;
    // Any answer other than Yes, including a dismissed box, leaves the folder unopened.
    if (m_context.prompts.ShowMessage(box) != PromptAnswer::Yes)
        return false;
    // When the folder cannot be shown, the same request is reused: owner and title stay, while
    // text, icon and buttons are replaced.
    if (!m_context.prompts.ShowFolder(installer.parent_path())) {
        box.text = "Impossibile aprire la cartella " + installer.parent_path().string() + ".";
        box.icon = PromptIcon::Exclamation;
        box.buttons = PromptButtons::Ok;
        m_context.prompts.ShowMessage(box);
    }
    return false;
}

} // namespace vnt
