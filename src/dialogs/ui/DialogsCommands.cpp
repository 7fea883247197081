#include "dialogs/ui/DialogsCommands.h"

#include "dialogs/ui/EditPreferences.h"
#include "dialogs/ui/FirstStartDialogs.h"
#include "platform/CommandIds.h"

namespace vnt {

bool DialogsCommands::OnCommand(std::uint32_t id) {
    switch (id) {
    case cmd::ChangePassword:
        if (OCommunicationChannel* channel = m_services.channel ? m_services.channel() : nullptr)
            ChangePassword(m_services.settings, m_services.prompts, *channel,
                           m_services.frameWindow ? m_services.frameWindow() : NoWindow, Parent(), m_run);
        return true;
    case cmd::GeneralPreferences:
        EditGeneralPreferences(m_services.settings, m_services.prompts, Parent(), m_run);
        return true;
    case cmd::MailPreferences:
        EditMailPreferences(m_services.settings, m_services.prompts, Parent(), m_run);
        return true;
    case cmd::RegisterUser:
        RegisterUser(m_services.settings, m_services.prompts, Parent(), m_run);
        return true;
    case cmd::Modem:
        RunModemPanel(m_services.settings, m_services.access, m_services.prompts, Parent(), m_run);
        return true;
    default:
        return false;
    }
}

bool DialogsCommands::OnUpdateCommand(CommandState& state) {
    switch (state.Id()) {
    case cmd::ChangePassword:
    case cmd::GeneralPreferences:
    case cmd::MailPreferences:
    case cmd::RegisterUser:
    case cmd::Modem:
        state.Enable(true);
        return true;
    default:
        return false;
    }
}

} // namespace vnt
