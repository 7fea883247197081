/*
 * Opens rooms from described controls and checks the Qt widgets they become, the scripts and
 * requests that user actions cause, and the values read back. Add and the setters describe a
 * control before Open creates the windows; afterwards Control finds the control and Find its
 * widget, both by name. QTest plays the user, and Pump must run before the effects of a click are
 * checked, because they are delivered later. The outcome is then read from what the fixture
 * recorded: scripts.run, the sender's commands and the prompts. The reference returned by Add is
 * used only before Open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <string>

#include "RoomFixture.h"
#include "forms/model/ValueRecord.h"
#include "forms/model/ui/FrameStatic.h"
#include "forms/model/ui/ItemPictureView.h"
#include "forms/model/ui/MultiLineEditWindow.h"
#include "forms/script/Codes.h"
#include "platform/BitmapIds.h"
#include "widgets/ui/CPictureButton.h"
#include "widgets/ui/CPictureListBox.h"

namespace vnt::test {
namespace {

// One control class with the widget it should become; the windowless rows use only the first part
// of the test.
struct KindCase {
    const char* name;
    ControlClass controlClass;
    const char* widgetClass; // nullptr: windowless
    // May be empty when the class needs no further description. The test checks for that, since
    // calling an empty std::function throws.
    std::function<void(OFormControl&)> describe;
    // In the program's own single-byte text, as GetText returns it, not as a QString.
    const char* shownText;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// besides the one RoomFixture already has.
class ControlKindTest : public RoomFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ControlKindTest, DescriptionGivesItsWindowAndText) {
    const KindCase& kind = GetParam();
    OFormControl& described = Add(kind.controlClass, "CAMPO", 10, 10, 80, 14);
    if (kind.describe)
        kind.describe(described);
    Open();

    OFormControl* control = Control("CAMPO");
    ASSERT_NE(control, nullptr);
    // A windowless control still belongs to the form, so it is counted there, but it must leave no
    // widget on the canvas.
    if (!kind.widgetClass) {
        EXPECT_EQ(control->Window(), nullptr);
        EXPECT_EQ(room->Form()->Controls().size(), 1u);
        EXPECT_TRUE(view->Canvas()->findChildren<QWidget*>().isEmpty());
        return;
    }
    ASSERT_NE(control->Window(), nullptr);
    auto* widget = Find<QWidget>("CAMPO");
    ASSERT_NE(widget, nullptr);
    // The class is compared by its meta-object name, which includes the namespace, and a class
    // derived from the named one passes too.
    EXPECT_TRUE(widget->inherits(kind.widgetClass)) << widget->metaObject()->className();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(control->Window()->GetText(), kind.shownText);
    // The rectangle is in pixels relative to the parent widget, like x() and y(). Its right side
    // is exclusive, so the width is right minus left with no 1 added.
    const PixelRect& r = control->Rectangle();
    EXPECT_EQ(widget->x(), r.left);
    EXPECT_EQ(widget->y(), r.top);
    EXPECT_EQ(widget->width(), r.right - r.left);
}

// A search button shows "Cerca..." without being given a text. The label's \xE0 must come back as
// the same single byte after its trip through Qt, and the multi-line text must keep its CR LF.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ControlKindTest,
    ::testing::Values(KindCase{"push_button", ControlClass::PushButton, "QPushButton",
                               [](OFormControl& c) { c.SetText("Conferma", false); }, "Conferma"},
                      KindCase{"search_button", ControlClass::SearchButton, "QPushButton", {}, "Cerca..."},
                      KindCase{"check_button", ControlClass::CheckButton, "QCheckBox",
                               [](OFormControl& c) { c.SetText("Iscritto", false); }, "Iscritto"},
                      KindCase{"label", ControlClass::Label, "QLabel",
                               [](OFormControl& c) { c.SetText("Citt\xE0:", false); }, "Citt\xE0:"},
                      KindCase{"edit", ControlClass::Edit, "QLineEdit",
                               [](OFormControl& c) { c.SetText("Mario", false); }, "Mario"},
                      KindCase{"multi_line_edit", ControlClass::MultiLineEdit, "vnt::MultiLineEdit",
                               [](OFormControl& c) { c.SetText("prima\r\nseconda", false); },
                               "prima\r\nseconda"},
                      KindCase{"frame", ControlClass::Frame, "vnt::FrameStatic",
                               [](OFormControl& c) { c.SetOption(codes::FrameGrey); }, ""},
                      KindCase{"combo_box", ControlClass::ComboBox, "QComboBox", {}, ""},
                      KindCase{"list_box", ControlClass::ListBox, "QListWidget", {}, ""},
                      KindCase{"service_list", ControlClass::ServiceList, "vnt::CPictureListBox", {}, ""},
                      KindCase{"item_picture", ControlClass::ItemPicture, "vnt::ItemPictureView", {}, ""},
                      KindCase{"picture_button", ControlClass::PictureButton, "vnt::CPictureButton",
                               [](OFormControl& c) { c.SetText("Vai", false); }, "Vai"},
                      KindCase{"placeholder", ControlClass::Placeholder, nullptr, {}, ""},
                      KindCase{"icon_placeholder", ControlClass::IconPlaceholder, nullptr, {}, ""},
                      KindCase{"windowless_button", ControlClass::WindowlessButton, nullptr, {}, ""},
                      KindCase{"state_button", ControlClass::StateButton, nullptr, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The widget must exist although it is hidden. This test and the next two take no parameter, so
// they must not call GetParam.
TEST_F(ControlKindTest, InvisibleControlIsCreatedHidden) {
    Add(ControlClass::Label, "NASCOSTA", 0, 0, 40, 10).SetVisible(false, false);
    Open();
    auto* label = Find<QLabel>("NASCOSTA");
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->isVisible());
}

// By default a QLabel guesses whether its text is rich text, and would then format the tags and
// try to load the image. The plain format shows the markup as typed.
TEST_F(ControlKindTest, LabelShowsServerTextAsPlainText) {
    OFormControl& label = Add(ControlClass::Label, "L", 0, 0, 80, 10);
    label.SetText("<b>grassetto</b> <img src='/etc/passwd'>", false);
    label.SetAlignment(codes::AlignRight);
    Open();
    auto* widget = Find<QLabel>("L");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->textFormat(), Qt::PlainText);
    // The alignment is a set of flags that can hold a vertical part as well, so one bit is tested
    // instead of the whole value.
    EXPECT_TRUE(widget->alignment() & Qt::AlignRight);
}

// After opening, both ShowText and SetText with true must change the widget. The descriptions
// written before opening pass false, as there is no window yet.
TEST_F(ControlKindTest, ScriptSetTextReachesTheWindow) {
    Add(ControlClass::Edit, "E", 0, 0, 80, 12);
    Add(ControlClass::Label, "L", 0, 20, 80, 12);
    Open();
    Control("E")->ShowText("dal server");
    Control("L")->SetText("nuova", true);
    EXPECT_EQ(Find<QLineEdit>("E")->text(), QStringLiteral("dal server"));
    EXPECT_EQ(Find<QLabel>("L")->text(), QStringLiteral("nuova"));
    Control("E")->Clear();
    EXPECT_TRUE(Find<QLineEdit>("E")->text().isEmpty());
}

// --- Events come back as the control's scripts -------------------------------

class ControlEventTest : public RoomFixture {};

// The script may not run inside the click handler: nothing has run until Pump delivers the
// command, and by then the room has become the current target.
TEST_F(ControlEventTest, PushButtonClickRunsItsScriptWithTheRoomAsTarget) {
    Add(ControlClass::PushButton, "VAI", 10, 10, 50, 14).SetClickScript("GO CINEMA");
    Open();
    QTest::mouseClick(Find<QPushButton>("VAI"), Qt::LeftButton);
    EXPECT_TRUE(scripts.run.empty()) << "the click is delivered later, as a command of the room";
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"GO CINEMA"});
    EXPECT_EQ(target.Document(), room.get());
    EXPECT_EQ(target.Kind(), TargetKind::Room);
}

TEST_F(ControlEventTest, PictureButtonClickRunsItsScript) {
    OFormControl& button = Add(ControlClass::PictureButton, "PB", 10, 10, 50, 30);
    button.SetText("Meteo", false);
    button.SetBitmap(static_cast<int>(bitmaps::ButtonOpen));
    button.SetClickScript("GO METEO");
    Open();
    auto* widget = Find<CPictureButton>("PB");
    ASSERT_NE(widget, nullptr);
    // The bitmap number given in the description must have been resolved to a real picture by the
    // time the room is open.
    EXPECT_FALSE(widget->Picture().isNull());
    QTest::mouseClick(widget, Qt::LeftButton);
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"GO METEO"});
}

// As a Bit the state reads "0" or "1", taken from the widget at the time of the call, so the
// user's click shows up without any script.
TEST_F(ControlEventTest, CheckButtonClickRunsNothingButChangesItsValue) {
    OFormControl& box = Add(ControlClass::CheckButton, "C", 10, 10, 80, 10);
    box.SetText("Avvisami", false);
    box.SetDataType(tds::Bit);
    Open();
    EXPECT_EQ(Control("C")->GetValue(), "0");
    QTest::mouseClick(Find<QCheckBox>("C"), Qt::LeftButton);
    Pump();
    EXPECT_TRUE(scripts.run.empty());
    EXPECT_EQ(Control("C")->GetValue(), "1");
    Control("C")->Clear();
    EXPECT_EQ(Find<QCheckBox>("C")->checkState(), Qt::Unchecked);
}

// The control's number for the indeterminate state is 2, while Qt::PartiallyChecked is 1 and 2
// means checked in Qt, so the states must be translated and not cast.
TEST_F(ControlEventTest, ThreeStateCheckButtonReportsTheIndeterminateState) {
    OFormControl& box = Add(ControlClass::CheckButton, "C", 10, 10, 80, 10);
    box.SetThirdState(true);
    box.SetCheck(2);
    Open();
    EXPECT_EQ(Find<QCheckBox>("C")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(Control("C")->GetNumber(), 2);
}

TEST_F(ControlEventTest, ListBoxSelectionAndDoubleClickRunTheirScripts) {
    OFormControl& list = Add(ControlClass::ListBox, "LISTA", 10, 10, 100, 60);
    list.SetSelectScript("SELEZIONE");
    list.SetDoubleClickScript("APRI");
    list.AddEntry("Roma", 1, 0, "");
    list.AddEntry("Milano", 2, 0, "");
    Open();
    auto* widget = Find<QListWidget>("LISTA");
    ASSERT_EQ(widget->count(), 2);
    const QRect second = widget->visualItemRect(widget->item(1));
    // An item view receives its mouse events on the viewport, and visualItemRect is in the
    // viewport's coordinates.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second.center());
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"SELEZIONE"});
    // The number is the one given to AddEntry, 2 for Milano, not the row, which is 1.
    EXPECT_EQ(Control("LISTA")->GetNumber(), 2);
    // Clearing here makes sure that what is found below comes from the double click.
    scripts.run.clear();
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, second.center());
    Pump();
    // The double click may run the selection script as well, so APRI is searched for and the whole
    // list is not compared.
    EXPECT_NE(std::find(scripts.run.begin(), scripts.run.end(), "APRI"), scripts.run.end());
}

TEST_F(ControlEventTest, ComboSelectionByTheUserRunsTheSelectScript) {
    OFormControl& combo = Add(ControlClass::ComboBox, "CITTA", 10, 10, 100, 60);
    combo.SetSelectScript("SCELTA");
    combo.AddEntry("Torino", 11, 0, "");
    combo.AddEntry("Bari", 12, 0, "");
    Open();
    auto* widget = Find<QComboBox>("CITTA");
    EXPECT_EQ(widget->currentIndex(), -1) << "a combo box starts with nothing selected";
    widget->setFocus();
    // From no selection, Down moves to row 0, Torino, whose number is 11.
    QTest::keyClick(widget, Qt::Key_Down);
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"SCELTA"});
    EXPECT_EQ(Control("CITTA")->GetNumber(), 11);
}

// The order ignores case: banana, Mela, pera. Comparing raw bytes would put Mela first. The two
// new entries push pera from row 0 to row 2, and the selection must move with it, so the number is
// still 1.
TEST_F(ControlEventTest, ScriptEntriesAddedAfterCreationKeepTheSelection) {
    OFormControl& combo = Add(ControlClass::ComboBox, "CB", 10, 10, 100, 60);
    combo.SetSorted(true);
    combo.AddEntry("pera", 1, 0, "");
    Open();
    Find<QComboBox>("CB")->setCurrentIndex(0);
    Control("CB")->AddEntry("Mela", 2, 0, "");
    Control("CB")->AddEntry("banana", 3, 0, "");
    auto* widget = Find<QComboBox>("CB");
    ASSERT_EQ(widget->count(), 3);
    EXPECT_EQ(widget->itemText(0), QStringLiteral("banana"));
    EXPECT_EQ(widget->itemText(1), QStringLiteral("Mela"));
    EXPECT_EQ(widget->itemText(2), QStringLiteral("pera"));
    EXPECT_EQ(Control("CB")->GetNumber(), 1);
    Control("CB")->Clear();
    EXPECT_EQ(widget->count(), 0);
}

// What the list's viewport shows when it first paints: the scroll bar's
// range then tells whether the rows were laid out yet.
class FirstPaintProbe final : public QObject {
public:
    // The rows are painted on the viewport, so the filter must sit there and not on the list
    // itself.
    explicit FirstPaintProbe(QListWidget& list) : m_list(list) { list.viewport()->installEventFilter(this); }
    // A filter sees the event before the widget handles it, so the range is read as it stands when
    // the paint begins. Later paints are ignored, since they could hide a first paint that came
    // too early.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            scrollRange = m_list.verticalScrollBar()->maximum();
        }
        // The event must go on to the list, which would otherwise never paint.
        return false;
    }
    bool painted = false;
    // -1 means nothing was painted yet; 0 after a paint means there was nothing to scroll, as with
    // rows not laid out.
    int scrollRange = -1;

private:
    QListWidget& m_list;
};

// Entries reach a room just shown: the list paints once, with its rows,
// instead of empty first and again when Qt's layout timer catches up.
TEST_F(ControlEventTest, EntriesArrivingAfterShowingAreLaidOutBeforeTheFirstPaint) {
    // The list is much too low for 40 rows, so a correct layout must give it a scroll range above
    // 0.
    Add(ControlClass::ListBox, "LISTA", 10, 10, 100, 40);
    Open();
    auto* list = Find<QListWidget>("LISTA");
    ASSERT_NE(list, nullptr);
    // The first showing must be over before the room is hidden again, or its paints could be taken
    // for those of the second.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    // The room appears and its entries arrive in the same turn.
    frame->hide();
    // Handles what hiding left pending before the probe is attached.
    QApplication::processEvents();
    FirstPaintProbe probe(*list);
    // The event loop does not run between this call and the last AddEntry, so the entries are in
    // place before the wait below starts handling events.
    view->ActivateFrame(ShowCommand::Normal);
    for (int i = 0; i < 40; ++i)
        Control("LISTA")->AddEntry("riga " + std::to_string(i), i, 0, "");
    // The wait runs the event loop until the probe has seen a paint, for at most two seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return probe.painted; }, 2000));
    EXPECT_GT(probe.scrollRange, 0);
}

// With no double-click script described, the entry's kind decides: 124 turns number 7 into
// "GETMAIL 7", while 130 sends nothing and tells the user that the function is not supported.
TEST_F(ControlEventTest, ServiceListDoubleClickWithoutScriptAsksTheServer) {
    OFormControl& list = Add(ControlClass::ServiceList, "SERVIZI", 10, 10, 150, 80);
    list.AddEntry("Posta in arrivo", 7, 124, "");
    list.AddEntry("Sconosciuto", 8, 130, "");
    Open();
    auto* widget = Find<CPictureListBox>("SERVIZI");
    ASSERT_EQ(widget->GetCount(), 2);
    EXPECT_EQ(widget->GetEntry(0)->kind, 124u);
    const QRect first = widget->visualRect(widget->model()->index(0, 0));
    // The single click selects the row first, as a user's double click would.
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, first.center());
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, first.center());
    Pump();
    ASSERT_EQ(sender.Commands(), std::vector<std::string>{"GETMAIL 7"});
    EXPECT_EQ(sender.sent[0].name.code, 10);
    EXPECT_EQ(Control("SERVIZI")->NumberText(), "7");

    const QRect second = widget->visualRect(widget->model()->index(1, 0));
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(widget->viewport(), Qt::LeftButton, {}, second.center());
    Pump();
    // The count is still that of the first entry's request.
    EXPECT_EQ(sender.sent.size(), 1u);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_EQ(prompts.Messages().back().text, "Funzione non ancora supportata");
}

// A click runs the described script and also asks for a text. The answer is put between percent
// signs and single quotes after the condition, so "nome like" and Barolo become "nome like
// '%Barolo%'", sent together with the source VINI.
TEST_F(ControlEventTest, SearchButtonAsksForTheTextAndQueriesTheSource) {
    OFormControl& search = Add(ControlClass::SearchButton, "CERCA", 10, 10, 50, 14);
    search.SetSearchCondition("nome like", "VINI");
    search.SetClickScript("PULISCI");
    // Answers at once in place of a dialog, which would block the test.
    services.askSearchText = [] { return std::optional<std::string>("Barolo"); };
    Open();
    QTest::mouseClick(Find<QPushButton>("CERCA"), Qt::LeftButton);
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"PULISCI"});
    EXPECT_EQ(sender.Commands(),
              std::vector<std::string>{"FILLSQL \"PROVA\" \"VINI\" \"nome like '%Barolo%'\" 11"});
}

// The control has no picture yet; the double click must work on the empty view too.
TEST_F(ControlEventTest, ItemPictureDoubleClickRunsItsScript) {
    Add(ControlClass::ItemPicture, "FOTO", 10, 10, 60, 40).SetDoubleClickScript("INGRANDISCI");
    Open();
    QTest::mouseDClick(Find<ItemPictureView>("FOTO"), Qt::LeftButton);
    Pump();
    EXPECT_EQ(scripts.run, std::vector<std::string>{"INGRANDISCI"});
    EXPECT_EQ(target.Document(), room.get());
}

// --- Values read from the windows ----------------------------------------------

class ControlValueTest : public RoomFixture {};

// GetValue is more than a read: on an empty field with a data type it shows the message, moves the
// focus there and returns nothing. The focus starts on the other field so that the move can be
// seen.
TEST_F(ControlValueTest, EmptyRequiredFieldShowsTheMessageAndTakesTheFocus) {
    Add(ControlClass::Edit, "NOME", 10, 10, 80, 12).SetDataType(tds::VarChar);
    Add(ControlClass::Edit, "ALTRO", 10, 30, 80, 12);
    Open();
    Find<QLineEdit>("ALTRO")->setFocus();
    EXPECT_EQ(Control("NOME")->GetValue(), std::nullopt);
    ASSERT_EQ(prompts.Messages().size(), 1u);
    EXPECT_EQ(prompts.Messages()[0].title, "VNT Client - Avviso");
    EXPECT_EQ(prompts.Messages()[0].text, "Devi inserire un valore in questo campo prima di proseguire.");
    EXPECT_EQ(prompts.Messages()[0].icon, PromptIcon::Exclamation);
    // Focus changes may still be pending, so events are handled before the focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), Find<QLineEdit>("NOME"));
}

// One missing value makes the whole set of records nullopt, so no partial set is returned, and the
// user sees a single message for it.
TEST_F(ControlValueTest, ListWithoutSelectionWarnsOnceAndGivesNothing) {
    OFormControl& list = Add(ControlClass::ListBox, "L", 10, 10, 80, 40);
    list.SetDataType(tds::Int);
    list.AddEntry("uno", 1, 0, "");
    Open();
    EXPECT_EQ(room->Form()->BuildValueRecords(), std::nullopt);
    EXPECT_EQ(prompts.Messages().size(), 1u);
}

struct TypedCase {
    const char* name;
    std::uint8_t type;
    const char* typed;
    const char* value;
};

// Each row types its text key by key into a field of one data type, so the value passes through
// the real widget.
class TypedValueTest : public RoomFixture, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedValueTest, TypedTextGivesTheValueOfItsType) {
    Add(ControlClass::Edit, "E", 10, 10, 80, 12).SetDataType(GetParam().type);
    Open();
    QTest::keyClicks(Find<QLineEdit>("E"), QString::fromLatin1(GetParam().typed));
    // GetValue returns an optional, so a missing value fails the comparison instead of being read.
    EXPECT_EQ(Control("E")->GetValue(), GetParam().value);
}

// An integer stops at the first character that is not a digit: "12abc" gives "12". A Float drops
// the fraction, so "3.9" becomes 3, and is then set right-aligned in ten columns: nine spaces and
// the digit.
INSTANTIATE_TEST_SUITE_P(Rows, TypedValueTest,
                         ::testing::Values(TypedCase{"int_stops_at_letters", tds::Int, "12abc", "12"},
                                           TypedCase{"real_keeps_integer_part", tds::Float, "3.9",
                                                     "         3"},
                                           TypedCase{"varchar_is_the_text", tds::VarChar, "Rossi", "Rossi"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Edit styles ---------------------------------------------------------------

class EditStyleTest : public RoomFixture {};

// Both kinds of edit field turn the letters as they arrive, one to upper and one to lower case, so
// the text held by the widget is already changed.
TEST_F(EditStyleTest, UpperCaseFieldTurnsWhatIsTyped) {
    Add(ControlClass::Edit, "E", 10, 10, 80, 12).SetCase(codes::CaseUpper);
    Add(ControlClass::MultiLineEdit, "M", 10, 30, 80, 40).SetCase(codes::CaseLower);
    Open();
    QTest::keyClicks(Find<QLineEdit>("E"), QStringLiteral("roma"));
    EXPECT_EQ(Find<QLineEdit>("E")->text(), QStringLiteral("ROMA"));
    QTest::keyClicks(Find<MultiLineEdit>("M"), QStringLiteral("MILANO"));
    EXPECT_EQ(Find<MultiLineEdit>("M")->toPlainText(), QStringLiteral("milano"));
}

// The limit applies to typing alone. QLineEdit's own maximum length would also cut text set by the
// program, so the server's 22 characters in a field limited to 4 show that both cases are kept
// apart.
TEST_F(EditStyleTest, LimitStopsTypingButNotTheServersText) {
    OFormControl& edit = Add(ControlClass::Edit, "E", 10, 10, 80, 12);
    edit.SetMaxLength(4);
    Add(ControlClass::MultiLineEdit, "M", 10, 30, 80, 40).SetMaxLength(3);
    Open();
    QTest::keyClicks(Find<QLineEdit>("E"), QStringLiteral("abcdef"));
    EXPECT_EQ(Find<QLineEdit>("E")->text(), QStringLiteral("abcd"));
    Control("E")->SetText("testo lungo del server", true);
    EXPECT_EQ(Find<QLineEdit>("E")->text(), QStringLiteral("testo lungo del server"));
    QTest::keyClicks(Find<MultiLineEdit>("M"), QStringLiteral("12345"));
    // The first three digits stay and the later ones are refused.
    EXPECT_EQ(Find<MultiLineEdit>("M")->toPlainText(), QStringLiteral("123"));
}

// A read-only field still shows the text from its description; only the keys are ignored.
TEST_F(EditStyleTest, PasswordShowsAsterisksAndReadOnlyRefusesTyping) {
    Add(ControlClass::Edit, "PWD", 10, 10, 80, 12).SetPassword(true);
    OFormControl& fixed = Add(ControlClass::Edit, "FISSO", 10, 30, 80, 12);
    fixed.SetReadOnly(true);
    fixed.SetText("immutabile", false);
    Open();
    auto* password = Find<QLineEdit>("PWD");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // The masking character comes from the widget's style, and the widget is passed along because
    // a style may answer differently for each one.
    EXPECT_EQ(password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password), '*');
    QTest::keyClicks(Find<QLineEdit>("FISSO"), QStringLiteral("x"));
    EXPECT_EQ(Find<QLineEdit>("FISSO")->text(), QStringLiteral("immutabile"));
}

// Undescribed, a multi-line field has its vertical bar always on and wraps at the widget's width.
// Asking for horizontal scrolling turns wrapping off, since wrapped lines would never be wide
// enough to scroll.
TEST_F(EditStyleTest, MultiLineScrollBarsAndWrappingFollowTheDescription) {
    Add(ControlClass::MultiLineEdit, "A", 10, 10, 80, 40);
    OFormControl& wide = Add(ControlClass::MultiLineEdit, "B", 100, 10, 80, 40);
    wide.SetVScroll(false);
    wide.SetHScroll(true);
    Open();
    EXPECT_EQ(Find<MultiLineEdit>("A")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(Find<MultiLineEdit>("A")->lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_EQ(Find<MultiLineEdit>("B")->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(Find<MultiLineEdit>("B")->lineWrapMode(), QTextEdit::NoWrap);
}

// --- Colours -------------------------------------------------------------------

class ControlColourTest : public RoomFixture {};

// The colour 192, 192, 192 is not painted as such: the label is left unfilled and its palette
// takes the room's background. Another colour, such as this yellow, needs autoFillBackground,
// without which a label does not paint its Window colour.
TEST_F(ControlColourTest, LightGreyMeansTheRoomsBackground) {
    Add(ControlClass::Label, "GRIGIA", 10, 10, 80, 10).SetBackgroundColour({192, 192, 192});
    OFormControl& yellow = Add(ControlClass::Label, "GIALLA", 10, 30, 80, 10);
    yellow.SetBackgroundColour({255, 255, 0});
    yellow.SetTextColour({0, 0, 128});
    Open();
    auto* grey = Find<QLabel>("GRIGIA");
    EXPECT_FALSE(grey->autoFillBackground());
    EXPECT_EQ(grey->palette().color(QPalette::Window), CRoomView::Background);
    auto* coloured = Find<QLabel>("GIALLA");
    EXPECT_TRUE(coloured->autoFillBackground());
    EXPECT_EQ(coloured->palette().color(QPalette::Window), QColor(255, 255, 0));
    EXPECT_EQ(coloured->palette().color(QPalette::WindowText), QColor(0, 0, 128));
}

// An edit field draws with the Base and Text roles, not with Window and WindowText as a label
// does, so the described colours must go to those roles.
TEST_F(ControlColourTest, EditFieldIsWhiteUnlessTheServerSaysOtherwise) {
    Add(ControlClass::Edit, "BIANCO", 10, 10, 80, 12);
    OFormControl& red = Add(ControlClass::Edit, "ROSSO", 10, 30, 80, 12);
    red.SetTextColour({200, 0, 0});
    red.SetBackgroundColour({255, 240, 240});
    Open();
    EXPECT_EQ(Find<QLineEdit>("BIANCO")->palette().color(QPalette::Base), QColor(255, 255, 255));
    EXPECT_EQ(Find<QLineEdit>("ROSSO")->palette().color(QPalette::Base), QColor(255, 240, 240));
    EXPECT_EQ(Find<QLineEdit>("ROSSO")->palette().color(QPalette::Text), QColor(200, 0, 0));
}

// Expected colours at two points, which are enough to tell an outline from a filled rectangle.
struct FrameCase {
    const char* name;
    std::uint16_t style;
    QColor edge;
    QColor centre; // invalid: the room shows through
};

class FrameStyleTest : public RoomFixture, public ::testing::WithParamInterface<FrameCase> {};

// The corner pixel shows the edge colour and the middle pixel shows whether the inside is filled.
// Sizes are taken from the image, since the described 40 by 20 need not be pixels.
TEST_P(FrameStyleTest, FrameDrawsItsStyle) {
    Add(ControlClass::Frame, "F", 10, 10, 40, 20).SetOption(GetParam().style);
    Open();
    const QImage shot = Find<FrameStatic>("F")->grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), GetParam().edge);
    const QColor centre = GetParam().centre.isValid() ? GetParam().centre : CRoomView::Background;
    EXPECT_EQ(shot.pixelColor(shot.width() / 2, shot.height() / 2), centre);
}

// The two frames give a default QColor, which is invalid, so their middle is compared with the
// room's background; the two rectangles must have one colour throughout.
INSTANTIATE_TEST_SUITE_P(
    Styles, FrameStyleTest,
    ::testing::Values(FrameCase{"black_frame", codes::FrameBlack, QColor(0, 0, 0), QColor()},
                      FrameCase{"black_rectangle", codes::FrameBlackRectangle, QColor(0, 0, 0),
                                QColor(0, 0, 0)},
                      FrameCase{"grey_frame", codes::FrameGrey, QColor(128, 128, 128), QColor()},
                      FrameCase{"white_rectangle", codes::FrameWhiteRectangle, QColor(255, 255, 255),
                                QColor(255, 255, 255)}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace vnt::test
