/*
 * Decides how a file is shown. An extension is first turned into a format code, then the format's
 * setting chooses: empty means the client's own viewer, "x" the browser preferences, other text an
 * external program. Unknown formats, formats without a viewer of their own and programs that fail
 * to start end in a message box.
 */
#include "viewers/FileViewers.h"

#include "platform/ProfileText.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "settings/OSettings.h"
#include "viewers/ExternalProgram.h"
#include "viewers/FileFormats.h"
#include "viewers/ViewerWindows.h"

namespace vnt {

void FileViewers::Tell(const std::string& text, const std::string& title) {
    MessageBoxRequest box;
    box.owner = m_owner;
    box.title = title;
    box.text = text;
    // A title marks an error and brings the stop icon; without one the request keeps its default
    // icon.
    if (!title.empty())
        box.icon = PromptIcon::Stop;
    m_prompts.ShowMessage(box);
}

void FileViewers::ViewFileByExtension(const std::string& path, std::string_view extension) {
    const auto format = FormatOfExtension(extension);
    if (!format) {
        Tell("Formato non riconosciuto!");
        return;
    }
    ViewFileByFormat(path, format->code);
}

void FileViewers::ViewFileByFormat(const std::string& path, int code) {
    const auto format = FormatOfCode(code);
    if (!format) {
        Tell("Formato di visualizzazione non supportato da questo client.\nSe ne consiglia l'aggiornamento");
        return;
    }
    // Codes 13 and 14 have a null setting; the empty string used for them leads to the internal
    // viewer below.
    const std::string setting = format->setting ? m_settings.GetViewer(format->setting) : std::string();
    if (!setting.empty()) {
        if (LowerAscii(setting) != "x") {
            StartExternal(setting, path);
        } else if (const auto browser = m_windows.EditBrowserPreferences()) {
            // Whatever format led here, the confirmed command line is stored as the HTML viewer; a
            // cancelled dialog stores nothing.
            m_settings.SetViewer(OSettings::Viewer::HTML, *browser);
        }
        return;
    }
    switch (format->internal) {
    case InternalViewer::Picture:
        m_windows.OpenPictureViewer(path);
        return;
    case InternalViewer::Text:
        m_windows.OpenTextViewer(path);
        return;
    case InternalViewer::ForumMessage:
        m_windows.OpenForumMessageFile(path);
        return;
    case InternalViewer::MailMessage:
        m_windows.OpenMailMessageFile(path);
        return;
    case InternalViewer::Silent:
        return;
    case InternalViewer::None:
        Tell("Formato non ancora supportato.\nUsa un viewer esterno");
        return;
    }
}

void FileViewers::StartExternal(const std::string& setting, const std::string& path) {
    auto arguments = SplitViewerSetting(setting);
    // The path is added after the split, so blanks cannot break it up: "v.exe -x" with "a b.txt"
    // gives three arguments.
    if (arguments && !path.empty())
        arguments->push_back(path);
    if (!arguments || !m_launcher.Start(*arguments))
        Tell(LoadString(ids::CannotStartViewer), LoadString(ids::TitleClientError));
}

} // namespace vnt
