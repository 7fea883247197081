#include "app/ShellChannelUi.h"

#include "app/CClientApp.h"
#include "app/MainFrameCore.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

bool ShellChannelUi::RunConnectDialog(OCommunicationChannel& channel) {
    if (m_connectDialog)
        return m_connectDialog(channel);
    // Without a dialog the channel cannot be opened, and the user hears so
    // as from a failed attempt.
    if (MainFrameCore* frame = m_app.MainFrame()) {
        m_app.GetPrompts().ShowMessage({frame->Handle(), LoadString(ids::TitleClientError),
                                        LoadString(ids::CannotOpenChannel), PromptIcon::Stop,
                                        PromptButtons::Ok});
    }
    return false;
}

void ShellChannelUi::StartServiceCounters(std::uint16_t dayCount, std::uint16_t secondsAllowance,
                                          std::uint16_t messageCount) {
    if (MainFrameCore* frame = m_app.MainFrame())
        frame->StartServiceCounters(dayCount, secondsAllowance, messageCount);
}

void ShellChannelUi::ShowServiceCounters(bool show) {
    if (MainFrameCore* frame = m_app.MainFrame())
        frame->ShowServiceCounters(show);
}

// Rooms come with the form subsystem; until then none is ever open.
bool ShellChannelUi::IsMainFormRoomOpen() {
    return false;
}

// The offline reader comes with the forum subsystem; there is nothing to close yet.
void ShellChannelUi::CloseOfflineReader() {}

void ShellChannelUi::RunStartupScript(const std::string& script) {
    m_app.RunClientScript(script);
}

void ShellChannelUi::PlayDefaultSound() {
    if (m_beep)
        m_beep();
}

} // namespace vnt
