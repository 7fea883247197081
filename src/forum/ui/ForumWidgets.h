#pragma once

#include <QString>

#include <string>

#include "platform/Prompts.h"

class QWidget;

namespace vnt {

class CPictureButton;

// A picture button of the forum windows: bitmap id, a tip naming its action.
CPictureButton* MakeForumButton(QWidget* parent, const char* name, unsigned bitmap, const char* tip);

// Message boxes of the forum with the client's own titles.
void ShowClientMessage(Prompts& prompts, unsigned text, PromptIcon icon, unsigned title);
// The download list could not take a file (its window could not open).
void ShowDownloadListRefused(Prompts& prompts);

} // namespace vnt
