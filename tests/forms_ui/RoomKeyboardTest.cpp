/*
 * Checks how a room is used from the keyboard: the names its fields take from static texts, the
 * button that Return presses, and the control that gets the focus on entry. Each test describes
 * its controls with Add, in the order that matters for naming and focus, and then calls Open,
 * which turns them into widgets. Widgets are looked up by control name afterwards, and scripts
 * started by a key are read from the recording runner.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "RoomFixture.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::test {
namespace {

class RoomKeyboardTest : public RoomFixture {
protected:
    QLabel* Label(const char* name) const { return Find<QLabel>(name); }
    QWidget* Widget(const char* name) const { return Find<QWidget>(name); }
    // Qt reports a focus widget only while the application has an active window, so the area is
    // activated before its subwindow. A failed wait returns from this helper alone, and the
    // calling test goes on.
    void Activate() {
        area.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
        area.setActiveSubWindow(frame);
        QApplication::processEvents();
    }
};

// Each field takes its name from the nearest static text before it in the
// form; a text is the buddy of the first field after it only.
TEST_F(RoomKeyboardTest, FieldsAreNamedByTheStaticTextBeforeThem) {
    Add(ControlClass::Edit, "PRIMA", 0, 0, 40, 12);
    Add(ControlClass::Label, "ETICHETTA_NOME", 0, 20, 40, 10).SetText("&Nome:", false);
    Add(ControlClass::Edit, "NOME", 50, 20, 40, 12);
    Add(ControlClass::Edit, "SECONDO_NOME", 100, 20, 40, 12);
    Add(ControlClass::PushButton, "VAI", 150, 20, 40, 14).SetText("Vai", false);
    Add(ControlClass::Label, "ETICHETTA_SETTORE", 0, 40, 40, 10).SetText("Settore:", false);
    Add(ControlClass::ComboBox, "SETTORE", 50, 40, 60, 60);
    Add(ControlClass::Label, "ETICHETTA_RISULTATI", 0, 60, 40, 10).SetText("Risultati:", false);
    Add(ControlClass::ListBox, "RISULTATI", 0, 70, 100, 40);
    Add(ControlClass::ServiceList, "SERVIZI", 110, 70, 100, 40);
    Add(ControlClass::MultiLineEdit, "NOTE", 0, 120, 100, 40);
    Open();

    struct Case {
        const char* field;
        const char* name;
        const char* buddyOf;
    };
    // PRIMA comes before any text and stays unnamed. "&Nome:" gives "Nome", without the ampersand
    // and the colon. SECONDO_NOME shares that name, but the buddy remains NOME, so its buddyOf is
    // null and the check is skipped.
    const Case cases[] = {
        {"PRIMA", "", nullptr},
        {"NOME", "Nome", "ETICHETTA_NOME"},
        {"SECONDO_NOME", "Nome", nullptr},
        {"SETTORE", "Settore", "ETICHETTA_SETTORE"},
        {"RISULTATI", "Risultati", "ETICHETTA_RISULTATI"},
        {"SERVIZI", "Risultati", nullptr},
        {"NOTE", "Risultati", nullptr},
    };
    for (const Case& c : cases) {
        QWidget* field = Widget(c.field);
        ASSERT_NE(field, nullptr) << c.field;
        EXPECT_EQ(field->accessibleName(), QString::fromLatin1(c.name)) << c.field;
        if (c.buddyOf)
            EXPECT_EQ(Label(c.buddyOf)->buddy(), field) << c.field;
    }

    // The server changing the text renames its field.
    Control("ETICHETTA_NOME")->SetText("Cognome:", true);
    EXPECT_EQ(Widget("NOME")->accessibleName(), QStringLiteral("Cognome"));
}

TEST_F(RoomKeyboardTest, ReturnInASingleLineFieldPressesTheShownDefaultButton) {
    Add(ControlClass::Edit, "CITTA", 0, 0, 60, 12);
    // This button comes first in the form but is not the default, so picking the first button
    // would run the wrong script.
    Add(ControlClass::PushButton, "ALTRO", 70, 0, 40, 14).SetClickScript("ALTRO");
    OFormControl& search = Add(ControlClass::PushButton, "CERCA", 120, 0, 40, 14);
    search.SetClickScript("CERCA");
    search.SetDefault();
    Open();
    auto* city = Find<QLineEdit>("CITTA");
    QTest::keyClick(city, Qt::Key_Return);
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"CERCA"});

    // A default button the user cannot see or use is not pressed.
    Find<QPushButton>("CERCA")->setEnabled(false);
    QTest::keyClick(city, Qt::Key_Return);
    Pump();
    // The count stays at the one run from before the button was disabled.
    EXPECT_EQ(scripts.run.size(), 1u);
}

TEST_F(RoomKeyboardTest, EnteringTheRoomFocusesItsFirstControlNotTheScrollArea) {
    Add(ControlClass::Label, "TESTO", 0, 0, 60, 10).SetText("Citta:", false);
    Add(ControlClass::Edit, "CITTA", 0, 12, 60, 12);
    Add(ControlClass::PushButton, "CERCA", 70, 12, 40, 14);
    Open();
    // A scroll area accepts focus by default and would otherwise compete with the controls for it.
    EXPECT_EQ(view->ScrollArea()->focusPolicy(), Qt::NoFocus);
    Activate();
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("CITTA"));
}

} // namespace
} // namespace vnt::test
