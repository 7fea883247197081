#pragma once

#include <functional>

#include "platform/Prompts.h"

class QWidget;

namespace vnt {

// Prompts as Qt dialogs: QMessageBox with standard buttons (translated by
// InstallItalianTranslations), and Qt's own file and font dialogs rather than
// the desktop's, so they speak Italian too. The owner handle is turned into a
// widget by the resolver the main window installs; else the active window.
class QtPrompts final : public Prompts {
public:
    using OwnerResolver = std::function<QWidget*(WindowHandle)>;

    explicit QtPrompts(OwnerResolver resolver = {}) : m_resolver(std::move(resolver)) {}
    void SetOwnerResolver(OwnerResolver resolver) { m_resolver = std::move(resolver); }

    PromptAnswer ShowMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    std::optional<FontChoice> ChooseFont(const FontChoice& initial) override;
    bool ShowFolder(const std::filesystem::path& folder) override;

private:
    QWidget* Owner(WindowHandle window) const;
    std::optional<std::string> RunFileDialog(const FileDialogRequest& request, bool save);

    OwnerResolver m_resolver;
};

} // namespace vnt
