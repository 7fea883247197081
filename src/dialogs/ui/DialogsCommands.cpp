/*
 * Turns command ids into dialogs and help pages. OnCommand passes the shared services, the owner
 * window and the injected runner to the function for the chosen dialog, or picks a page for
 * ShowHelp. Returning false for an unknown id leaves it to other targets.
 */
#include "dialogs/ui/DialogsCommands.h"

#include <QApplication>

#include "dialogs/HelpPages.h"
#include "dialogs/ui/CHelpWindow.h"
#include "dialogs/ui/EditPreferences.h"
#include "dialogs/ui/FirstStartDialogs.h"
#include "platform/CommandIds.h"

namespace vnt {

namespace {

// The object and class names of the focused window and its ancestors.
std::vector<std::string> FocusedWindowNames() {
    std::vector<std::string> names;
    QWidget* widget = QApplication::focusWidget();
    // With no focused widget the active window stands in; with neither, the list stays empty.
    if (!widget)
        widget = QApplication::activeWindow();
    // Runs from the innermost widget outwards, object name before class name. A dialog's parent is
    // its owner, so the owner's names follow the dialog's.
    for (; widget; widget = widget->parentWidget()) {
        names.push_back(widget->objectName().toStdString());
        names.emplace_back(widget->metaObject()->className());
    }
    return names;
}

} // namespace

DialogsCommands::DialogsCommands(DialogsServices services, std::filesystem::path helpDirectory,
                                 DialogRunner run)
    : m_services(std::move(services)), m_helpDirectory(std::move(helpDirectory)), m_run(std::move(run)) {}

// Defined here, where CHelpWindow is a complete type, as the unique_ptr needs that to delete it.
DialogsCommands::~DialogsCommands() = default;

void DialogsCommands::ShowHelp(std::string_view page) {
    // The window gets no parent widget, so m_help is its only owner, and it is reused for later
    // pages.
    if (!m_help)
        m_help = std::make_unique<CHelpWindow>(m_helpDirectory);
    m_help->ShowPage(page);
}

bool DialogsCommands::OnCommand(std::uint32_t id) {
    switch (id) {
    case cmd::ChangePassword:
        // Without a channel no dialog opens, but the command still counts as handled.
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
    case cmd::HelpIndex:
        ShowHelp(HelpIndexPage);
        return true;
    case cmd::HelpUsing:
        ShowHelp(UsingHelpPage);
        return true;
    case cmd::ContextHelp:
    case cmd::HelpF1:
    case cmd::HelpDefault:
        // The names are collected before ShowHelp runs, because showing the help window activates
        // it and moves the focus away.
        ShowHelp(HelpPageFor(FocusedWindowNames()));
        return true;
    default:
        return false;
    }
}

// Lists the same ids as OnCommand; a command added there needs its case here too.
bool DialogsCommands::OnUpdateCommand(CommandState& state) {
    switch (state.Id()) {
    case cmd::ChangePassword:
    case cmd::GeneralPreferences:
    case cmd::MailPreferences:
    case cmd::RegisterUser:
    case cmd::Modem:
    case cmd::HelpIndex:
    case cmd::HelpUsing:
    case cmd::ContextHelp:
    case cmd::HelpF1:
    case cmd::HelpDefault:
        state.Enable(true);
        return true;
    default:
        return false;
    }
}

} // namespace vnt
