/*
 * Checks that F6 and Shift+F6 move the keyboard focus between the panes of a splitter, and that a
 * pane takes it back at the field that last had it. The fixture's constructor builds and shows the
 * window, then asks for the focus in the text pane. Press depends on that starting point: it sends
 * its key to whichever widget has the focus, then waits for the expected one to gain it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform_qt/EventLoopWait.h"
#include "platform_qt/TestApplication.h"
#include "widgets/ui/PaneSwitching.h"

namespace vnt {
namespace {

using test::WaitUntil;

// A window split in three: a header pane of two fields, a pane the focus
// cannot enter, and a text pane.
class PaneSwitchingTest : public ::testing::Test {
protected:
    PaneSwitchingTest() {
        auto* layout = new QVBoxLayout(&window);
        auto* splitter = new QSplitter(Qt::Vertical, &window);
        layout->addWidget(splitter);
        auto* headers = new QWidget(splitter);
        auto* fields = new QVBoxLayout(headers);
        first = new QLineEdit(headers);
        second = new QLineEdit(headers);
        fields->addWidget(first);
        fields->addWidget(second);
        new QWidget(splitter); // takes no focus: F6 passes it by
        text = new QPlainTextEdit(splitter);
        InstallPaneSwitching(*splitter);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        text->setFocus();
    }
    bool Press(QKeyCombination key, QWidget* expected) {
        QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
        return WaitUntil([&] { return QApplication::focusWidget() == expected; });
    }

    // Stays above window: members are built in declaration order, and Qt needs its application
    // object before a widget exists.
    test::ApplicationUser application;
    QWidget window;
    QLineEdit* first = nullptr;
    QLineEdit* second = nullptr;
    QPlainTextEdit* text = nullptr;
};

TEST_F(PaneSwitchingTest, F6CyclesThroughThePanesBothWaysAndReturnsWhereThePaneLeftOff) {
    ASSERT_TRUE(WaitUntil([&] { return QApplication::focusWidget() == text; }));
    EXPECT_TRUE(Press(Qt::Key_F6, first)) << "wraps round to the first pane, past the one without focus";
    // Moves off the field F6 chose, so that the later return to second cannot be mistaken for a
    // jump to the pane's first field.
    second->setFocus();
    EXPECT_TRUE(Press(Qt::Key_F6, text));
    EXPECT_TRUE(Press(Qt::Key_F6, second)) << "the pane takes the focus where it last had it";
    EXPECT_TRUE(Press(Qt::SHIFT | Qt::Key_F6, text));
    EXPECT_TRUE(Press(Qt::SHIFT | Qt::Key_F6, second));
}

} // namespace
} // namespace vnt
