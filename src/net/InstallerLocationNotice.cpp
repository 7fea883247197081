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
               "\r\nAvviarlo dopo aver chiuso il client.";
    box.icon = PromptIcon::Information;
    m_context.prompts.ShowMessage(box);
    return false;
}

} // namespace vnt
