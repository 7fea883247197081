#pragma once

#include <QIcon>
#include <QProxyStyle>

#include <map>
#include <utility>

namespace vnt {

// The application's style, with the title-bar and toolbar-extension icons
// made once: Qt asks for them anew for every MDI frame's system menu, the
// menu bar and the toolbar, and each request reads and decodes the style's
// picture files again (under Fusion without an icon theme, through a reader
// that loads every image-format plugin first). Everything else goes to the
// style named (the one Qt chose for the platform, or the one the user asked
// for).
class SharedIconStyle final : public QProxyStyle {
public:
    explicit SharedIconStyle(const QString& baseStyle) : QProxyStyle(baseStyle) {}
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> m_icons;
};

} // namespace vnt
