#include "app/ui/SharedIconStyle.h"

namespace vnt {

namespace {

bool IsShared(QStyle::StandardPixmap icon) {
    switch (icon) {
    case QStyle::SP_TitleBarMenuButton:
    case QStyle::SP_TitleBarMinButton:
    case QStyle::SP_TitleBarMaxButton:
    case QStyle::SP_TitleBarCloseButton:
    case QStyle::SP_TitleBarNormalButton:
    case QStyle::SP_ToolBarHorizontalExtensionButton:
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return true;
    default:
        return false;
    }
}

} // namespace

QIcon SharedIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                    const QWidget* widget) const {
    // With an option the icon may depend on it (its direction, its state).
    if (option != nullptr || !IsShared(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    auto found = m_icons.find(standardIcon);
    if (found == m_icons.end())
        found = m_icons.emplace(standardIcon, QProxyStyle::standardIcon(standardIcon, nullptr, widget)).first;
    return found->second;
}

} // namespace vnt
