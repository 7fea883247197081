/*
 * Builds one icon per command, in the order given. An icon is a square cut from the toolbar strip
 * where the strip reaches that far, otherwise a standard icon of the style picked by command. The
 * choice is made button by button, so a short strip gives a mix of both.
 */
#include "app/ui/ToolbarImages.h"

#include <QPixmap>
#include <QStyle>

#include "platform/BitmapIds.h"
#include "platform/CommandIds.h"
#include "platform/Resources.h"
#include "platform/qt/PngFile.h"

namespace vnt {

namespace {

QStyle::StandardPixmap FallbackIcon(std::uint32_t command) {
    switch (command) {
    case cmd::Connect:
        return QStyle::SP_DialogYesButton;
    case cmd::Disconnect:
        return QStyle::SP_DialogNoButton;
    case cmd::OpenFile:
        return QStyle::SP_DialogOpenButton;
    case cmd::FavouriteList:
        return QStyle::SP_DirHomeIcon;
    case cmd::Navigator:
        return QStyle::SP_FileDialogDetailedView;
    case cmd::AddressBook:
        return QStyle::SP_FileDialogContentsView;
    case cmd::ComposeMail:
        return QStyle::SP_FileDialogNewFolder;
    case cmd::Browser:
        return QStyle::SP_DriveNetIcon;
    case cmd::HelpIndex:
        return QStyle::SP_DialogHelpButton;
    default:
        return QStyle::SP_FileIcon;
    }
}

} // namespace

std::vector<QIcon> ToolbarImages(const std::vector<std::uint32_t>& commands, const QStyle& style) {
    const std::filesystem::path path = BitmapPath(bitmaps::Toolbar);
    const QPixmap strip = LoadPngFile(path);
    // The strip's height is the side of its squares; 0 stands for a strip that did not load and
    // sends every button to the fallback.
    const int side = strip.isNull() ? 0 : strip.height();
    std::vector<QIcon> images;
    int index = 0;
    for (std::uint32_t command : commands) {
        // Only a square lying wholly inside the strip is cut: with side 16 and width 40, index 1
        // ends at 32 and is used, while index 2 would end at 48 and falls back.
        if (side > 0 && (index + 1) * side <= strip.width())
            images.emplace_back(strip.copy(index * side, 0, side, side));
        else
            images.push_back(style.standardIcon(FallbackIcon(command)));
        ++index;
    }
    return images;
}

} // namespace vnt
