#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/MessageQueue.h"

namespace vnt {

// User prompts: message boxes and the common dialogs. Texts are CP1252 bytes,
// as everywhere in the core. The application shows real dialogs; tests use
// ScriptedPrompts, which answers from a script and records what was shown.
enum class PromptIcon { None, Information, Exclamation, Stop, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No, Retry };

struct MessageBoxRequest {
    WindowHandle owner = NoWindow; // NoWindow: no owner
    std::string title;             // empty: the application's title "Varneta"
    std::string text;
    PromptIcon icon = PromptIcon::None;
    PromptButtons buttons = PromptButtons::Ok;
};

struct FileFilter {
    std::string description; // "File di testo"
    std::string patterns;    // "*.txt;*.doc"
};

struct FileDialogRequest {
    WindowHandle owner = NoWindow;
    std::string title;
    std::string initialPath;
    std::vector<FileFilter> filters;
    bool mustExist = false;
    std::string defaultExtension; // "mai": added to a saved name given without one
    // When set, receives the index of the filter selected as the dialog closed.
    int* chosenFilter = nullptr;
};

struct FontChoice {
    std::string faceName;
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    // Finer than the fields above when set: weight 100-900 (400 regular,
    // 700 bold) and the size in tenths of a point.
    int weight = 0;
    int sizeTenths = 0;
};

class Prompts {
public:
    virtual ~Prompts() = default;
    virtual PromptAnswer ShowMessage(const MessageBoxRequest& request) = 0;
    // The chosen path (CP1252), or nothing when the user cancelled.
    virtual std::optional<std::string> OpenFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> SaveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
    // Opens a folder in the desktop's file manager; false when that failed.
    virtual bool ShowFolder(const std::filesystem::path&) { return false; }
};

} // namespace vnt
