#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/Prompts.h"

namespace vnt {

// Prompts for tests: each prompt takes the next scripted answer of its kind
// and is recorded. A prompt with nothing scripted answers the default (the
// affirmative or the negative choice its buttons offer) and is counted.
class ScriptedPrompts final : public Prompts {
public:
    enum class Default { Ok, Cancel };

    void ScriptAnswer(PromptAnswer answer) { m_answers.push_back(answer); }
    // nullopt scripts a cancelled file dialog.
    void ScriptPath(std::optional<std::string> path) { m_paths.push_back(std::move(path)); }
    void ScriptFont(std::optional<FontChoice> font) { m_fonts.push_back(std::move(font)); }
    // The filter a file dialog reports as selected when it closes (0 unless scripted).
    void ScriptFilter(int index) { m_filter = index; }
    void SetDefault(Default answer) { m_default = answer; }

    PromptAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    bool ShowFolder(const std::filesystem::path& folder) override {
        m_folders.push_back(folder);
        return m_folderShown;
    }
    // Folders asked to be shown; whether the file manager "opened".
    const std::vector<std::filesystem::path>& ShownFolders() const { return m_folders; }
    void SetFolderShown(bool shown) { m_folderShown = shown; }

    const std::vector<MessageBoxRequest>& Messages() const { return m_messages; }
    const std::vector<FileDialogRequest>& OpenDialogs() const { return m_opens; }
    const std::vector<FileDialogRequest>& SaveDialogs() const { return m_saves; }
    const std::vector<FontChoice>& FontDialogs() const { return m_fontRequests; }
    // Prompts that found nothing scripted and took the default.
    int UnscriptedCount() const { return m_unscripted; }
    // True when every scripted answer, path and font was used.
    bool ScriptUsedUp() const { return m_answers.empty() && m_paths.empty() && m_fonts.empty(); }
    void Clear();

private:
    std::optional<std::string> FileAnswer(const FileDialogRequest& request);

    std::deque<PromptAnswer> m_answers;
    std::deque<std::optional<std::string>> m_paths;
    std::deque<std::optional<FontChoice>> m_fonts;
    Default m_default = Default::Ok;
    int m_filter = 0;
    std::vector<MessageBoxRequest> m_messages;
    std::vector<FileDialogRequest> m_opens;
    std::vector<FileDialogRequest> m_saves;
    std::vector<FontChoice> m_fontRequests;
    int m_unscripted = 0;
    std::vector<std::filesystem::path> m_folders;
    bool m_folderShown = true;
};

// The answer a box with these buttons gives for "OK" or "Cancel" pressed in
// spirit: Yes/Retry for the affirmative, No/Cancel for the negative.
PromptAnswer DefaultAnswerFor(PromptButtons buttons, bool affirmative);

} // namespace vnt
