#pragma once

#include <optional>
#include <string>

namespace vnt {

// The windows the format dispatch opens; the user interface implements them.
class ViewerWindows {
public:
    virtual ~ViewerWindows() = default;
    virtual void OpenPictureViewer(const std::string& path) = 0;
    virtual void OpenTextViewer(const std::string& path) = 0;
    // Formats 13 and 14: the forum message dialog and the mail message window.
    virtual void OpenForumMessageFile(const std::string& path) = 0;
    virtual void OpenMailMessageFile(const std::string& path) = 0;
    // The browser preferences: the browser's command line when confirmed.
    virtual std::optional<std::string> EditBrowserPreferences() = 0;
};

} // namespace vnt
