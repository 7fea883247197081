/*
 * Shows the forum's file errors through one shared helper, so both get the same title and stop
 * icon and differ only in the text loaded from the resources.
 */
#include "forum/ForumPrompts.h"

#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"

namespace vnt {

namespace {

void ShowClientError(Prompts& prompts, unsigned text) {
    MessageBoxRequest box;
    box.title = LoadString(ids::TitleClientError);
    box.text = LoadString(text);
    box.icon = PromptIcon::Stop;
    prompts.ShowMessage(box);
}

} // namespace

void ShowCannotOpenFile(Prompts& prompts) {
    ShowClientError(prompts, ids::CannotOpenFile);
}

void ShowCannotSaveFile(Prompts& prompts) {
    ShowClientError(prompts, ids::CannotSaveFile);
}

} // namespace vnt
