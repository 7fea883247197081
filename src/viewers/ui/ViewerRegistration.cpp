/*
 * Connects the file-viewing commands to the windows that show files. A command or a path passed in
 * goes to the format dispatch in m_viewers, which holds this same object as its ViewerWindows and
 * so can call back into the Open methods here. Those either add a subwindow to the MDI area or
 * hand the path to a callback set from outside; a callback that was not set is skipped.
 */
#include "viewers/ui/ViewerRegistration.h"

#include <QMdiArea>

#include "platform/CommandIds.h"
#include "platform/CommandState.h"
#include "platform/Prompts.h"
#include "platform/Resources.h"
#include "platform/StringIds.h"
#include "viewers/FileFormats.h"
#include "viewers/TextFile.h"
#include "viewers/ui/CViewerPicture.h"
#include "viewers/ui/CViewerText.h"

namespace vnt {
namespace {

// Cuts the folders off first, so a dot in a folder name never counts: "a.b/readme" gives "",
// "x.tar.gz" gives "gz".
std::string ExtensionOf(const std::string& path) {
    const auto name = std::filesystem::path(path).filename().string();
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}

} // namespace

// m_viewers keeps references to this object and to m_launcher, so m_launcher must stay declared
// before it and the object must not change address.
ViewerRegistration::ViewerRegistration(ViewerEnvironment environment)
    : m_environment(environment),
      m_viewers(environment.settings, environment.prompts, *this, m_launcher, environment.mainFrame) {}

void ViewerRegistration::OpenPictureViewer(const std::string& path) {
    auto* viewer = new CViewerPicture(path);
    // The area takes ownership of the subwindow, so nothing here deletes it.
    m_environment.area.addSubWindow(viewer);
    viewer->show();
}

void ViewerRegistration::OpenTextViewer(const std::string& path) {
    const TextFileContent content = ReadTextForViewer(path);
    // Checked before any window is made, so a refused file leaves no empty viewer behind; refusal
    // is itself the id of the string to show.
    if (content.refusal != 0) {
        MessageBoxRequest box;
        box.owner = m_environment.mainFrame;
        box.title = LoadString(ids::TitleClientError);
        box.text = LoadString(content.refusal);
        box.icon = PromptIcon::Stop;
        m_environment.prompts.ShowMessage(box);
        return;
    }
    auto* viewer = new CViewerText(path, content.text);
    m_environment.area.addSubWindow(viewer);
    viewer->show();
}

void ViewerRegistration::OpenForumMessageFile(const std::string& path) {
    if (m_messageFiles.forum)
        m_messageFiles.forum(path);
}

void ViewerRegistration::OpenMailMessageFile(const std::string& path) {
    if (m_messageFiles.mail)
        m_messageFiles.mail(path);
}

std::optional<std::string> ViewerRegistration::EditBrowserPreferences() {
    if (m_browserPreferences)
        return m_browserPreferences();
    // The same answer as a cancelled dialog.
    return std::nullopt;
}

const std::vector<FileFilter>& ViewerRegistration::OpenFileFilters() {
    static const std::vector<FileFilter> filters = {
        {"Tutti i tipi", "*.*"},         {"File di testo", "*.txt"},
        {"Documenti", "*.dp;*.pdf"},     {"Immagini", "*.fif;*.gif;*.tif;*.jpg;*.pcx;*.tga;*.bmp;*.dib"},
        {"Posta elettronica", "*.mai"},  {"Messaggi di forum", "*.msg"},
        {"File Mosaic (HTML)", "*.htm"},
    };
    return filters;
}

void ViewerRegistration::OpenFile() {
    FileDialogRequest request;
    request.owner = m_environment.mainFrame;
    request.filters = OpenFileFilters();
    request.mustExist = true;
    if (const auto path = m_environment.prompts.OpenFile(request))
        OpenPath(*path);
}

void ViewerRegistration::OpenPath(const std::string& path) {
    // The dispatch returns no result, so the callback runs after it whether or not a viewer
    // opened.
    m_viewers.ViewFileByExtension(path, ExtensionOf(path));
    if (m_fileOpened)
        m_fileOpened(path);
}

bool ViewerRegistration::OnUpdateCommand(CommandState& state) {
    // The ids tested here must match those OnCommand handles.
    if (state.Id() != cmd::OpenFile && state.Id() != cmd::Browser)
        return false;
    state.Enable(true);
    return true;
}

bool ViewerRegistration::OnCommand(std::uint32_t id) {
    if (id == cmd::OpenFile) {
        OpenFile();
        return true;
    }
    if (id == cmd::Browser) {
        // The browser button has no file, so the format is chosen by code and the path stays
        // empty.
        m_viewers.ViewFileByFormat({}, BrowserFormatCode);
        return true;
    }
    return false;
}

std::unique_ptr<ViewerRegistration> RegisterViewerWindows(ViewerEnvironment environment) {
    return std::make_unique<ViewerRegistration>(environment);
}

} // namespace vnt
