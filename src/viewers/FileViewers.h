#pragma once

#include <string>
#include <string_view>

#include "platform/MessageQueue.h"

namespace vnt {

class OSettings;
class ProgramLauncher;
class Prompts;
class ViewerWindows;

// The main frame's two dispatch operations: a file shown by its extension or
// by a format code, in the client's own viewers or in the external program
// of its Viewers setting. Every refusal says why in a message box.
class FileViewers {
public:
    FileViewers(OSettings& settings, Prompts& prompts, ViewerWindows& windows, ProgramLauncher& launcher,
                WindowHandle owner)
        : m_settings(settings), m_prompts(prompts), m_windows(windows), m_launcher(launcher), m_owner(owner) {
    }

    void ViewFileByExtension(const std::string& path, std::string_view extension);
    // path may be empty (the browser button, code 12).
    void ViewFileByFormat(const std::string& path, int code);

private:
    void Tell(const std::string& text, const std::string& title = {});
    void StartExternal(const std::string& setting, const std::string& path);

    OSettings& m_settings;
    Prompts& m_prompts;
    ViewerWindows& m_windows;
    ProgramLauncher& m_launcher;
    WindowHandle m_owner;
};

} // namespace vnt
