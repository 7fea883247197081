/*
 * Names the numbers that a CommandState carries and that CommandRouter hands to the targets on its
 * route. Targets are asked by number alone, so two commands sharing a value could not be told
 * apart. The values are distinct across both groups and must stay so when one is added.
 */
#pragma once

#include <cstdint>

// Command ids of the menu, the toolbar and the framework. Each doubles as the
// id of its status-bar prompt string resource.
namespace vnt::cmd {

// The numbers up to 32823 have gaps and follow no order of meaning, so neither ranges nor
// neighbouring values should be relied on. Changing a number also means changing the string
// resource that holds its prompt.
inline constexpr std::uint32_t ChangePassword = 32772;
inline constexpr std::uint32_t Connect = 32774;
inline constexpr std::uint32_t FavouriteList = 32783;
inline constexpr std::uint32_t GoTo = 32784;
inline constexpr std::uint32_t ComposeMail = 32786;
inline constexpr std::uint32_t MailPreferences = 32788;
inline constexpr std::uint32_t GeneralPreferences = 32789;
inline constexpr std::uint32_t Modem = 32790;
inline constexpr std::uint32_t OpenFile = 32791;
inline constexpr std::uint32_t PrimaryServices = 32796;
inline constexpr std::uint32_t DownloadManager = 32797;
inline constexpr std::uint32_t Mailbox = 32798;
inline constexpr std::uint32_t UserList = 32801;
inline constexpr std::uint32_t AddressBook = 32802;
inline constexpr std::uint32_t FetchMail = 32804;
inline constexpr std::uint32_t Disconnect = 32806;
inline constexpr std::uint32_t Navigator = 32810;
inline constexpr std::uint32_t Browser = 32811;
inline constexpr std::uint32_t SendOutboxes = 32814;
inline constexpr std::uint32_t ConnectionPreferences = 32820;
inline constexpr std::uint32_t RegisterUser = 32821;
inline constexpr std::uint32_t ReadDownloadedMessages = 32822;
inline constexpr std::uint32_t CompressMessageFile = 32823;

// Framework commands.
inline constexpr std::uint32_t ArrangeIcons = 57649;
// Framework ids travel the same route as the others and are disabled in the same way when no
// target claims them.
inline constexpr std::uint32_t Cascade = 57650;
inline constexpr std::uint32_t Tile = 57651;
inline constexpr std::uint32_t About = 57664;
inline constexpr std::uint32_t Exit = 57665;
inline constexpr std::uint32_t HelpIndex = 57666;
inline constexpr std::uint32_t HelpUsing = 57668;
inline constexpr std::uint32_t ContextHelp = 57669;
inline constexpr std::uint32_t HelpF1 = 57670;
inline constexpr std::uint32_t HelpDefault = 57671;
inline constexpr std::uint32_t ViewToolbar = 59392;
inline constexpr std::uint32_t ViewStatusBar = 59393;

} // namespace vnt::cmd
