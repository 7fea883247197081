#include "app/ui/SharedIconStyle.h"

#include <QApplication>
#include <QImage>
#include <QStyleFactory>
#include <QStyleOption>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform_qt/TestApplication.h"

namespace vnt {
namespace {

QImage Picture(const QIcon& icon) {
    return icon.pixmap(16, 16).toImage();
}

// Every picture of the icon, at each of its sizes.
std::vector<QImage> Pictures(const QIcon& icon) {
    std::vector<QImage> pictures;
    for (const QSize& size : icon.availableSizes())
        pictures.push_back(icon.pixmap(size).toImage());
    return pictures;
}

class SharedIconStyleTest : public ::testing::Test, public test::ApplicationUser {
protected:
    SharedIconStyle style{QStringLiteral("Fusion")};
    std::unique_ptr<QStyle> fusion{QStyleFactory::create(QStringLiteral("Fusion"))};
};

// What the MDI frames, the menu bar and the toolbar ask for: the base style's
// pictures at every size (two are read from Qt's files here), made once.
TEST_F(SharedIconStyleTest, TitleBarAndExtensionIconsAreTheBaseStylesMadeOnce) {
    for (QStyle::StandardPixmap icon :
         {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton, QStyle::SP_TitleBarCloseButton,
          QStyle::SP_TitleBarNormalButton, QStyle::SP_ToolBarHorizontalExtensionButton}) {
        const QIcon first = style.standardIcon(icon);
        EXPECT_EQ(Pictures(first), Pictures(fusion->standardIcon(icon))) << icon;
        EXPECT_FALSE(first.availableSizes().isEmpty()) << icon;
        EXPECT_EQ(style.standardIcon(icon).cacheKey(), first.cacheKey()) << icon;
    }
}

// An option can change the picture (here its direction): never the shared one.
TEST_F(SharedIconStyleTest, AnIconAskedWithAnOptionFollowsTheOption) {
    const QIcon leftToRight = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    const QIcon rightToLeft = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option);
    EXPECT_EQ(Pictures(rightToLeft),
              Pictures(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option)));
    EXPECT_EQ(style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, &option).cacheKey(),
              rightToLeft.cacheKey());
    EXPECT_NE(Picture(rightToLeft), Picture(leftToRight));
}

} // namespace
} // namespace vnt
