/*
 * Answers prompts from queues filled in advance and records the requests, so code that opens
 * dialogs runs without a user. A request is logged first and then takes the front of its queue;
 * open and save dialogs share one queue of paths. When the queue is empty, the default decides and
 * the prompt is counted as unscripted.
 */
#include "support/ScriptedPrompts.h"

namespace vnt {

PromptAnswer DefaultAnswerFor(PromptButtons buttons, bool affirmative) {
    switch (buttons) {
    case PromptButtons::Ok:
        return PromptAnswer::Ok;
    case PromptButtons::OkCancel:
        return affirmative ? PromptAnswer::Ok : PromptAnswer::Cancel;
    case PromptButtons::YesNo:
        return affirmative ? PromptAnswer::Yes : PromptAnswer::No;
    case PromptButtons::YesNoCancel:
        // The negative answer here is Cancel; No has to be scripted.
        return affirmative ? PromptAnswer::Yes : PromptAnswer::Cancel;
    case PromptButtons::RetryCancel:
        return affirmative ? PromptAnswer::Retry : PromptAnswer::Cancel;
    }
    return PromptAnswer::Ok;
}

PromptAnswer ScriptedPrompts::ShowMessage(const MessageBoxRequest& request) {
    m_messages.push_back(request);
    if (m_answers.empty()) {
        ++m_unscripted;
        return DefaultAnswerFor(request.buttons, m_default == Default::Ok);
    }
    const PromptAnswer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedPrompts::FileAnswer(const FileDialogRequest& request) {
    // Set before the path is chosen, so the caller receives a filter even when the dialog is
    // cancelled.
    if (request.chosenFilter)
        *request.chosenFilter = m_filter;
    if (m_paths.empty()) {
        ++m_unscripted;
        // Accepting needs a path to accept: without an initial one the default is a cancelled
        // dialog, even under Default::Ok.
        if (m_default == Default::Ok && !request.initialPath.empty())
            return request.initialPath;
        return std::nullopt;
    }
    auto path = std::move(m_paths.front());
    m_paths.pop_front();
    return path;
}

std::optional<std::string> ScriptedPrompts::OpenFile(const FileDialogRequest& request) {
    m_opens.push_back(request);
    return FileAnswer(request);
}

std::optional<std::string> ScriptedPrompts::SaveFile(const FileDialogRequest& request) {
    m_saves.push_back(request);
    return FileAnswer(request);
}

std::optional<FontChoice> ScriptedPrompts::ChooseFont(const FontChoice& initial) {
    m_fontRequests.push_back(initial);
    if (m_fonts.empty()) {
        ++m_unscripted;
        if (m_default == Default::Ok)
            return initial;
        return std::nullopt;
    }
    auto font = std::move(m_fonts.front());
    m_fonts.pop_front();
    return font;
}

// Leaves the default choice and the filter index as they were set.
void ScriptedPrompts::Clear() {
    m_answers.clear();
    m_paths.clear();
    m_fonts.clear();
    m_messages.clear();
    m_opens.clear();
    m_saves.clear();
    m_fontRequests.clear();
    m_unscripted = 0;
}

} // namespace vnt
