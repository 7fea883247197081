/*
 * Holds the fixed layout of the main menu and the toolbar as data, with no widgets involved. Three
 * small helpers build the menu tree, which is made once and then shared by reference. The entries
 * carry only ids and texts: what a command does and when it is enabled is decided by the code that
 * reads these tables, such as MainFrameCore.
 */
#include "app/MenuLayout.h"

#include "platform/CommandIds.h"

namespace vnt {

namespace {

MenuItem Item(std::uint32_t id, const char* text) {
    return MenuItem{id, text, {}};
}
// A default-constructed MenuItem stands for a separator, so the defaults of that struct matter
// here.
MenuItem Separator() {
    return MenuItem{};
}
// A popup has id 0 because it only opens its children and sends no command.
MenuItem Popup(const char* text, std::vector<MenuItem> children) {
    return MenuItem{0, text, std::move(children)};
}

// In the texts, & marks the access letter, which should differ among the items of one popup, and
// \t sets off the shortcut shown at the right. The shortcut is only text here: changing "Ctrl+N"
// does not change which key works. A popup may hold another popup, as Preferenze does inside
// Strumenti.
std::vector<MenuItem> BuildMainMenu() {
    return {
        Popup("&File",
              {Item(cmd::Connect, "Co&nnetti\tCtrl+N"), Item(cmd::Disconnect, "&Disconnetti"), Separator(),
               Item(cmd::OpenFile, "&Apri file..."), Separator(), Item(cmd::Exit, "&Esci")}),
        Popup("&Servizi",
              {Item(cmd::PrimaryServices, "&Servizi primari"), Item(cmd::Navigator, "&Navigatore..."),
               Item(cmd::GoTo, "&Vai a..."), Item(cmd::FavouriteList, "&Lista preferiti..."), Separator(),
               Item(cmd::DownloadManager, "&Gestore trasferimenti"),
               // The toolbar's browser button, reachable from the keyboard too.
               Item(cmd::Browser, "&Browser World Wide Web")}),
        Popup("&Posta",
              {Item(cmd::Mailbox, "&Posta elettronica"), Item(cmd::ComposeMail, "&Componi un messaggio..."),
               Separator(), Item(cmd::SendOutboxes, "&Invia posta in casella"),
               Item(cmd::FetchMail, "&Scarica posta in casella"), Separator(),
               Item(cmd::AddressBook, "&Rubrica personale..."), Item(cmd::UserList, "&Lista utenti...")}),
        Popup("F&orum", {Item(cmd::ReadDownloadedMessages, "L&eggi messaggi scaricati..."),
                         Item(cmd::CompressMessageFile, "&Comprimi file messaggi")}),
        Popup("S&trumenti", {Item(cmd::ChangePassword, "&Cambio password..."), Separator(),
                             Popup("&Preferenze", {Item(cmd::GeneralPreferences, "&Generali..."),
                                                   Item(cmd::MailPreferences, "&Posta..."),
                                                   Item(cmd::ConnectionPreferences, "&Connessione...")}),
                             Item(cmd::Modem, "&Modem...")}),
        Popup("&Vista",
              {Item(cmd::ViewToolbar, "&Barra strumenti"), Item(cmd::ViewStatusBar, "Barra di &stato")}),
        Popup("Fi&nestra", {Item(cmd::Cascade, "&Sovrapponi"), Item(cmd::Tile, "&Affianca"),
                            Item(cmd::ArrangeIcons, "&Disponi icone")}),
        Popup("&Aiuto", {Item(cmd::HelpIndex, "&Indice"), Item(cmd::HelpUsing, "&Uso dell'help"), Separator(),
                         Item(cmd::About, "Informazioni su &VNT...")}),
    };
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold on to the
// reference.
const std::vector<MenuItem>& MainMenu() {
    static const std::vector<MenuItem> menu = BuildMainMenu();
    return menu;
}

// The order is the order on the toolbar, and 0 marks a gap between groups, so the 14 slots hold 9
// commands and 5 gaps. Code that walks the slots has to skip the zeros, as
// MainFrameCore::UpdateIdle does.
const std::vector<std::uint32_t>& ToolbarSlots() {
    static const std::vector<std::uint32_t> slots = {
        cmd::Connect,     cmd::Disconnect,  0, cmd::OpenFile, 0, cmd::FavouriteList, cmd::Navigator, 0,
        cmd::AddressBook, cmd::ComposeMail, 0, cmd::Browser,  0, cmd::HelpIndex};
    return slots;
}

} // namespace vnt
