#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QPushButton>
#include <QWidget>

#include "platform_qt/TestApplication.h"
#include "widgets/ui/CPictureButton.h"

namespace vnt {
namespace {

// A fixed-size button answers its size without measuring a caption; one
// that may grow keeps the push button's measured hint.
TEST(CPictureButtonTest, SizeHintIsTheFixedSizeOrThePushButtonsOwn) {
    test::ApplicationUser application;
    CPictureButton fixed;
    fixed.setFixedSize(40, 40);
    EXPECT_EQ(fixed.sizeHint(), QSize(40, 40));
    EXPECT_EQ(fixed.minimumSizeHint(), QSize(40, 40));

    CPictureButton captioned(QStringLiteral("Cinema in sala"), nullptr);
    QPushButton plain(QStringLiteral("Cinema in sala"));
    plain.setFont(CPictureButton::ButtonFont());
    EXPECT_EQ(captioned.sizeHint(), plain.sizeHint());

    // In a layout the fixed button ends at its size, as before.
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* inRow = new CPictureButton(&row);
    inRow->setFixedSize(40, 40);
    layout->addWidget(inRow);
    row.resize(300, 80);
    layout->activate();
    EXPECT_EQ(inRow->size(), QSize(40, 40));
}

} // namespace
} // namespace vnt
