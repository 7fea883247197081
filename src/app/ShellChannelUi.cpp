#include "app/ShellChannelUi.h"

#include "app/CClientApp.h"
#include "app/MainFrameCore.h"
#include "net/OCommunicationChannel.h"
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

bool ShellChannelUi::IsMainFormRoomOpen() {
    return m_mainFormRoomOpen && m_mainFormRoomOpen();
}

// The offline reader comes with the forum subsystem; there is nothing to close yet.
void ShellChannelUi::CloseOfflineReader() {}

void ShellChannelUi::RunStartupScript(const std::string& script) {
    // The main form's answer refills the lists: entries of an earlier
    // connection would show twice.
    if (m_clearServerLists && script.find(OCommunicationChannel::MainFormScriptLine) != std::string::npos)
        m_clearServerLists();
    m_app.RunClientScript(script);
}

void ShellChannelUi::PlayDefaultSound() {
    if (m_beep)
        m_beep();
}

} // namespace vnt
