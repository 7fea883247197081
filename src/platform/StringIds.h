#pragma once

#include <array>

namespace vnt::ids {

// Ids of the string resources (LoadString). A menu item's status-bar prompt
// is the string whose id is the item's command id, so the command ids below
// name both the command and its prompt.

// Main frame and document templates ("\nName\nFile new name\n...", the
// framework's layout: field 1 is the document name shown in window titles).
inline constexpr unsigned MainFrameTitle = 2;
inline constexpr unsigned RoomTemplate = 3;
inline constexpr unsigned MailTemplate = 4;
inline constexpr unsigned DownloadTemplate = 5;
inline constexpr unsigned ExplorerTemplate = 6;
inline constexpr unsigned PrimaryTemplate = 7;
inline constexpr unsigned ForumTemplate = 8;

// Dial-up connection states: RasStateFirst + state for states 0-17,
// RasStateInteractive + (state - 4096) for 4096-4099, RasStateConnected +
// (state - 8192) for 8192-8193, RasStateUnknown for any other.
inline constexpr unsigned RasStateUnknown = 99;
inline constexpr unsigned RasStateFirst = 100;
inline constexpr unsigned RasStateInteractive = 118;
inline constexpr unsigned RasStateConnected = 122;
inline constexpr unsigned RasStateDisconnected = 123;

// Message-box titles: the service's own (10001-10003) and the client's (10004-10006).
inline constexpr unsigned TitleServiceMessage = 10001;
inline constexpr unsigned TitleServiceWarning = 10002;
inline constexpr unsigned TitleServiceError = 10003;
inline constexpr unsigned TitleClientMessage = 10004;
inline constexpr unsigned TitleClientWarning = 10005;
inline constexpr unsigned TitleClientError = 10006;

// Message-box texts.
inline constexpr unsigned OutOfMemory = 10010;
inline constexpr unsigned ConnectionClosed = 10012;
inline constexpr unsigned FileTooLargeToShow = 10013;
inline constexpr unsigned CannotOpenFile = 10014;
inline constexpr unsigned TooManyRequests = 10015;
inline constexpr unsigned CannotOpenChannel = 10016;
inline constexpr unsigned WrongSocketLibraryVersion = 10018;
inline constexpr unsigned CannotConnect = 10019;
inline constexpr unsigned InternetAddressNotAllowed = 10022;
inline constexpr unsigned TransmissionError = 10023;
inline constexpr unsigned CannotStartViewer = 10024;
inline constexpr unsigned InvalidAddress = 10025;
inline constexpr unsigned CannotSaveFile = 10026;
inline constexpr unsigned FieldRequired = 10027;
inline constexpr unsigned WrongForumPassword = 10028;
inline constexpr unsigned NoForumWriteRight = 10029;
inline constexpr unsigned TransferRunning = 10032;
inline constexpr unsigned WrongFormat = 10033;
inline constexpr unsigned InvalidUserName = 10034;
inline constexpr unsigned CertificationNeeded = 10035;

// Built-in access numbers, 33000 upwards until the first missing id.
inline constexpr unsigned AccessNumberFirst = 33000;
// Browser installer file names, 36000 upwards until the first missing id.
inline constexpr unsigned BrowserInstallerFirst = 36000;

// Menu and toolbar commands of the program.
inline constexpr unsigned ChangePassword = 32772;
inline constexpr unsigned Connect = 32774;
inline constexpr unsigned FavouritesList = 32783;
inline constexpr unsigned GoTo = 32784;
inline constexpr unsigned ComposeMail = 32786;
inline constexpr unsigned MailPreferences = 32788;
inline constexpr unsigned GeneralPreferences = 32789;
inline constexpr unsigned Modem = 32790;
inline constexpr unsigned OpenFile = 32791;
inline constexpr unsigned PrimaryServices = 32796;
inline constexpr unsigned DownloadManager = 32797;
inline constexpr unsigned Mailbox = 32798;
inline constexpr unsigned UserList = 32801;
inline constexpr unsigned AddressBook = 32802;
inline constexpr unsigned FetchMail = 32804;
inline constexpr unsigned Disconnect = 32806;
inline constexpr unsigned Navigator = 32810;
inline constexpr unsigned Browser = 32811;
inline constexpr unsigned SendOutboxes = 32814;
inline constexpr unsigned ConnectionPreferences = 32820;
inline constexpr unsigned RegisterUser = 32821;
inline constexpr unsigned ReadDownloadedMessages = 32822;
inline constexpr unsigned CompactMessageStore = 32823;

// Framework commands and texts.
inline constexpr unsigned AppTitle = 57344;
inline constexpr unsigned IdleMessage = 57345;
inline constexpr unsigned FrameworkFileOpen = 57601;
inline constexpr unsigned FrameworkPrintSetup = 57606;
inline constexpr unsigned ArrangeIcons = 57649;
inline constexpr unsigned Cascade = 57650;
inline constexpr unsigned Tile = 57651;
inline constexpr unsigned About = 57664;
inline constexpr unsigned Exit = 57665;
inline constexpr unsigned HelpIndex = 57666;
inline constexpr unsigned HelpUsing = 57668;
inline constexpr unsigned ToggleToolbar = 59392;
inline constexpr unsigned ToggleStatusBar = 59393;

// Status-bar indicators; each pane is sized by its text.
inline constexpr unsigned IndicatorCaps = 59137;
inline constexpr unsigned IndicatorNum = 59138;
inline constexpr unsigned IndicatorScroll = 59139;
inline constexpr unsigned IndicatorOnline = 59143;
inline constexpr unsigned IndicatorError = 59144;
inline constexpr unsigned IndicatorCounters = 59145;
inline constexpr unsigned IndicatorWaiting = 59146;

// Every command that has a menu item or a toolbar button (and the
// registration, which has neither but is run as a command).
inline constexpr std::array kMenuCommands{
    Connect,
    Disconnect,
    OpenFile,
    Exit,
    PrimaryServices,
    DownloadManager,
    Mailbox,
    FavouritesList,
    GoTo,
    ComposeMail,
    SendOutboxes,
    FetchMail,
    AddressBook,
    UserList,
    ReadDownloadedMessages,
    CompactMessageStore,
    Navigator,
    Browser,
    ChangePassword,
    GeneralPreferences,
    Modem,
    ConnectionPreferences,
    MailPreferences,
    RegisterUser,
    ToggleToolbar,
    ToggleStatusBar,
    Cascade,
    Tile,
    ArrangeIcons,
    HelpIndex,
    HelpUsing,
    About,
};

} // namespace vnt::ids
