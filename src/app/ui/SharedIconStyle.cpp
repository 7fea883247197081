#include "app/ui/SharedIconStyle.h"

#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QStyleOption>

#include <array>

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

// Without an icon theme, Fusion takes these two from Qt's own PNG pictures,
// read by an image reader that first loads every image-format plugin to ask
// whether it knows the file. Read here by the PNG reader alone, they are the
// same pictures, and no plugin is loaded before a picture of another format
// is wanted. A null icon: the base style makes it.
QIcon FusionPictures(QStyle::StandardPixmap icon, Qt::LayoutDirection direction) {
    QString name;
    std::array<int, 3> sizes{};
    switch (icon) {
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        name = direction == Qt::RightToLeft ? QStringLiteral("toolbar-ext-h-rtl")
                                            : QStringLiteral("toolbar-ext-h");
        sizes = {8, 16, 32};
        break;
    case QStyle::SP_TitleBarMaxButton:
        name = QStringLiteral("titlebar-max");
        sizes = {16, 32, 48};
        break;
    default:
        return {};
    }
    QIcon result;
    for (int size : sizes) {
        QImageReader reader(
            QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(name).arg(size),
            "png");
        reader.setAutoDetectImageFormat(false);
        QImage picture = reader.read();
        if (picture.isNull())
            return {};
        result.addPixmap(QPixmap::fromImage(std::move(picture)));
    }
    return result;
}

} // namespace

QIcon SharedIconStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                    const QWidget* widget) const {
    if (!IsShared(standardIcon))
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    // Fusion's pictures for these depend only on the direction; another
    // style's may depend on anything in the option.
    const bool fusion = baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0;
    if (option != nullptr && !fusion)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    auto found = m_icons.find({standardIcon, direction});
    if (found == m_icons.end()) {
        QIcon icon;
        if (fusion && QIcon::themeName().isEmpty())
            icon = FusionPictures(standardIcon, direction);
        if (icon.isNull())
            icon = QProxyStyle::standardIcon(standardIcon, option, widget);
        found = m_icons.emplace(std::pair{standardIcon, direction}, icon).first;
    }
    return found->second;
}

} // namespace vnt
