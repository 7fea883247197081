#pragma once

#include <optional>
#include <string>

#include "dialogs/ui/DialogRunner.h"
#include "platform/MessageQueue.h"

class QWidget;

namespace vnt {

class OCommunicationChannel;
class OSettings;
class Prompts;

// The store's side of the preference dialogs: each runs its dialog over the
// stored values and, when it is confirmed, writes what it changed. A write
// that fails is reported. True when confirmed.
bool EditGeneralPreferences(OSettings& settings, Prompts& prompts, QWidget* parent,
                            const DialogRunner& run = RunDialogModally);
bool EditMailPreferences(OSettings& settings, Prompts& prompts, QWidget* parent,
                         const DialogRunner& run = RunDialogModally);
// The browser preferences dialog over the current browser: the one chosen,
// nothing when cancelled. Writes nothing.
std::optional<std::string> ChooseBrowser(const std::string& current, Prompts& prompts, QWidget* parent,
                                         const DialogRunner& run = RunDialogModally);
// Writes Viewers/HTML.
bool EditBrowserPreferences(OSettings& settings, Prompts& prompts, QWidget* parent,
                            const DialogRunner& run = RunDialogModally);
// The registration sheet over the stored personal data; a confirmed sheet
// puts the user name, password and personal data into the store and writes
// the personal data. True when confirmed.
bool RegisterUser(OSettings& settings, Prompts& prompts, QWidget* parent,
                  const DialogRunner& run = RunDialogModally);
// A confirmed change becomes the store's password and goes to the server
// as CHANGEPWD, whose answer reports to notify.
bool ChangePassword(OSettings& settings, Prompts& prompts, OCommunicationChannel& channel,
                    WindowHandle notify, QWidget* parent, const DialogRunner& run = RunDialogModally);

} // namespace vnt
