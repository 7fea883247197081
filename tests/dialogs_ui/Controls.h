#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

namespace vnt::test {

// A dialog's control by its id ("control1012"); a missing one fails the test.
template <typename Widget> Widget* Control(QWidget& parent, int id) {
    Widget* widget = parent.findChild<Widget*>(QStringLiteral("control%1").arg(id));
    EXPECT_NE(widget, nullptr) << "control " << id;
    return widget;
}

} // namespace vnt::test
