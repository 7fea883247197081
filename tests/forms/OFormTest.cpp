/*
 * Exercises forms and their controls without real windows. Tests build a form on the services of a
 * script executor, add controls and, where needed, create fake windows whose text, entries and
 * selection they set by hand. Commands then enter through RouteCommand, and the results are read
 * from the recorded requests, the script log, the prompts and the current target. Other tests
 * cover lookup, size, value encoding and the settings each control class accepts.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FormsFixture.h"

namespace vnt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class FormFixture : public InterpreterFixture {
protected:
    std::unique_ptr<OForm> MakeForm() { return std::make_unique<OForm>(executor->Forms()); }
    // The control belongs to no form yet; AddControl takes it over and returns a reference that
    // the tests go on using.
    static std::unique_ptr<OFormControl> Control(ControlClass controlClass, std::string name = {}) {
        auto control = std::make_unique<OFormControl>(controlClass);
        control->SetName(std::move(name));
        return control;
    }
};

TEST_F(FormFixture, ControlsGetConsecutiveIdsAndAreFoundByNameWithoutCase) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::Label, "Nome"));
    OFormControl& second = form->AddControl(Control(ControlClass::Edit, "nome"));
    OFormControl& third = form->AddControl(Control(ControlClass::Edit, "\xC8lite"));
    EXPECT_EQ(second.Id(), 5001);
    EXPECT_EQ(second.Owner(), form.get());
    // Two controls share this name apart from case, and the first one added wins. Numbering starts
    // at 5000, which is why the second control above has 5001.
    EXPECT_EQ(form->FindControl("NOME")->Id(), 5000);
    EXPECT_EQ(form->FindControlById(5002), &third);
    // Only A to Z fold: the accented capital does not match its small letter.
    EXPECT_EQ(form->FindControl("\xE8lite"), nullptr);
    EXPECT_EQ(form->FindControlById(4999), nullptr);
}

TEST_F(FormFixture, ExtentCoversTheControlsPlusMargins) {
    auto form = MakeForm();
    // An empty form still has its margins, 16 in each direction.
    EXPECT_EQ(form->GetExtent().width, 16);
    EXPECT_EQ(form->GetExtent().height, 16);
    form->AddControl(Control(ControlClass::Label)).SetRectangle({0, 0, 100, 30});
    form->AddControl(Control(ControlClass::Label)).SetRectangle({10, 40, 50, 70});
    // Rectangles are given as left, top, right and bottom. The furthest right edge is 100 and the
    // lowest bottom edge is 70, so the extent is 100 + 16 by 70 + 16. The two edges come from
    // different controls.
    EXPECT_EQ(form->GetExtent().width, 116);
    EXPECT_EQ(form->GetExtent().height, 86);
}

TEST_F(FormFixture, DialogUnitsAreMeasuredOnceWhenAFormFirstNeedsThem) {
    int measured = 0;
    FormServices services = executor->Forms();
    // Works on a copy of the services with a counting source, so the count covers this form alone.
    services.units = DialogUnitsSource([&measured] {
        ++measured;
        return DialogUnits{6, 13};
    });
    OForm form(services);
    EXPECT_EQ(measured, 0);
    form.AddControl(Control(ControlClass::Label)).SetRectangle({0, 0, 100, 30});
    // The margins follow the units: twice the width unit across and one height unit down. With 6
    // and 13 this gives 100 + 12 = 112 and 30 + 13 = 43.
    EXPECT_EQ(form.GetExtent().width, 112);
    EXPECT_EQ(form.GetExtent().height, 43);
    // Two calls to GetExtent lead to one measurement, so the result is kept after the first need.
    EXPECT_EQ(measured, 1);
}

TEST_F(FormFixture, WindowlessControlsStayListedWithoutWindow) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::Placeholder, "p"));
    form->AddControl(Control(ControlClass::ListBox, "l"));
    form->FindControl("l")->AddEntry("prima", 1, 0, "");
    FakeParent parent;
    form->CreateControls(parent);
    ASSERT_EQ(parent.windows.size(), 1u);
    EXPECT_EQ(form->FindControl("p")->Window(), nullptr);
    EXPECT_EQ(form->FindControlByWindow(parent.Find("l")), form->FindControl("l"));
    // Entries added before the window existed reach it.
    ASSERT_EQ(parent.Find("l")->entries.size(), 1u);
    EXPECT_EQ(parent.Find("l")->entries[0].text, "prima");
}

TEST_F(FormFixture, DestroyingANumberedFormSendsEndVisitWithoutWaiting) {
    auto form = MakeForm();
    form->SetNumber(-1);
    form.reset();
    ASSERT_EQ(sender.sent.size(), 1u);
    // The number is written as unsigned 32 bits, so -1 becomes 4294967295. The request is sent
    // while the form is being destroyed, so the sender has to outlive it.
    EXPECT_EQ(sender.sent[0].command, "ENDVISIT 4294967295");
    EXPECT_EQ(sender.sent[0].name.code, 3);
    EXPECT_FALSE(sender.sent[0].waitsForAnswer);
    // A form that was never given a number sends nothing when destroyed, and the count stays at
    // one.
    MakeForm().reset();
    EXPECT_EQ(sender.sent.size(), 1u);
}

// Which notifications the form handles, by class kind, and whether the
// control acted (its script ran) and the room became the target.
struct RouteCase {
    const char* name;
    ControlClass controlClass;
    std::uint32_t notification;
    bool handled;
    bool acted;
};

class RouteCases : public FormFixture, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(RouteCases, RoutesByKindAndNotification) {
    auto form = MakeForm();
    OFormControl& control = form->AddControl(Control(GetParam().controlClass, "c"));
    // All three scripts are set, so the log shows activity whichever of them a notification
    // starts.
    control.SetClickScript("USERFOUND click x");
    control.SetDoubleClickScript("USERFOUND double x");
    control.SetSelectScript("USERFOUND select x");
    FakeParent parent;
    form->CreateControls(parent);
    if (FakeWindow* window = parent.Find("c")) {
        // Lists and combo boxes need a selected entry to act on.
        window->entries.push_back({"riga", 5, 124, ""});
        window->selected = 0;
    }
    FakeRoom room(nullptr);
    // Starts without a target, so that a match below must come from this command.
    Target().Clear();
    // The notification sits in the high 16 bits and the control id in the low 16. A double click,
    // 2, on the first control is 2 * 65536 + 5000 = 136072.
    EXPECT_EQ(form->RouteCommand(room, (GetParam().notification << 16) | 5000u, 0), GetParam().handled);
    EXPECT_EQ(!log.empty(), GetParam().acted);
    EXPECT_EQ(Target().Document() == &room, GetParam().acted);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, RouteCases,
    ::testing::Values(RouteCase{"button_click", ControlClass::PushButton, 0, true, true},
                      RouteCase{"button_other", ControlClass::PushButton, 1, false, false},
                      RouteCase{"picture_button_other_handled", ControlClass::PictureButton, 5, true, false},
                      RouteCase{"picture_button_click", ControlClass::PictureButton, 0, true, true},
                      RouteCase{"combo_selection", ControlClass::ComboBox, 1, true, true},
                      RouteCase{"combo_click", ControlClass::ComboBox, 0, false, false},
                      RouteCase{"list_selection", ControlClass::ListBox, 1, true, true},
                      RouteCase{"list_double", ControlClass::ListBox, 2, true, true},
                      RouteCase{"list_click", ControlClass::ListBox, 0, false, false},
                      RouteCase{"check_click_not_routed", ControlClass::CheckButton, 0, false, false},
                      RouteCase{"edit_not_routed", ControlClass::Edit, 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormFixture, UnknownIdIsNotHandled) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::PushButton));
    FakeRoom room(nullptr);
    // Notification 0 for id 5001, one past the sole control, which has 5000.
    EXPECT_FALSE(form->RouteCommand(room, 5001, 0));
    EXPECT_EQ(Target().Document(), nullptr);
}

// A service list double click without a script asks by the entry's kind.
struct ServiceCase {
    std::uint32_t kind;
    // The command expected for this kind. Where the text is empty, the test expects a message to
    // the user and no request.
    const char* sent;
};

class ServiceListCases : public FormFixture, public ::testing::WithParamInterface<ServiceCase> {};

TEST_P(ServiceListCases, DoubleClickSendsByEntryKind) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::ServiceList, "s"));
    FakeParent parent;
    form->CreateControls(parent);
    form->FindControl("s")->AddEntry("voce", 321, GetParam().kind, "etichetta");
    parent.Find("s")->selected = 0;
    FakeRoom room(nullptr);
    EXPECT_TRUE(form->RouteCommand(room, (2u << 16) | 5000u, 0));
    // The entry's number, not its position or its text, becomes the value of the list and the
    // argument of the command.
    EXPECT_EQ(form->FindControl("s")->NumberText(), "321");
    if (*GetParam().sent) {
        ASSERT_EQ(sender.sent.size(), 1u);
        EXPECT_EQ(sender.sent[0].command, GetParam().sent);
        EXPECT_EQ(sender.sent[0].name.code, 10);
        EXPECT_THAT(prompts.Messages(), IsEmpty());
    } else {
        EXPECT_THAT(sender.sent, IsEmpty());
        ASSERT_EQ(prompts.Messages().size(), 1u);
        EXPECT_EQ(prompts.Messages()[0].text, "Funzione non ancora supportata");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ServiceListCases,
                         ::testing::Values(ServiceCase{112, "GO 321"}, ServiceCase{124, "GETMAIL 321"},
                                           ServiceCase{155, "GETITEM 321"},
                                           ServiceCase{126, "GETMESSAGE 321"}, ServiceCase{0, ""},
                                           ServiceCase{130, ""}));

TEST_F(FormFixture, SearchButtonBuildsTheConditionQueryAfterItsClickScript) {
    // A separate executor is needed because its last argument supplies the search text. The text
    // holds both kinds of quote to test the escaping.
    ScriptExecutor searching({parser, sender, prompts, &rooms, target, documents, client, directories, {8, 16}, [] {
                                  return std::optional<std::string>("l'a\"b");
                              }});
    auto form = std::make_unique<OForm>(searching.Forms());
    form->SetName("CERCA");
    OFormControl& button = form->AddControl(Control(ControlClass::SearchButton, "b"));
    button.SetSearchCondition("nome LIKE", "ANAGRAFE");
    button.SetClickScript("USERFOUND click x");
    FakeRoom room(nullptr);
    EXPECT_TRUE(form->RouteCommand(room, 5000, 0));
    // The click script runs first, then the query is sent. Escaping has two layers: the single
    // quote is doubled for the SQL literal, then the double quote for the script text, so l'a"b
    // becomes l''a""b between the percent signs.
    EXPECT_THAT(log, ElementsAre("user:click:x",
                                 "send:FILLSQL \"CERCA\" \"ANAGRAFE\" \"nome LIKE '%l''a\"\"b%'\" 11"));
    EXPECT_EQ(sender.sent[0].name.code, 9);
}

TEST_F(FormFixture, CancelledSearchDoesNothing) {
    auto form = MakeForm();
    OFormControl& button = form->AddControl(Control(ControlClass::SearchButton, "b"));
    button.SetClickScript("USERFOUND click x");
    FakeRoom room(nullptr);
    // Cancelling counts as handled, yet the click script does not run either, so the search text
    // must be asked for before the script.
    EXPECT_TRUE(form->RouteCommand(room, 5000, 0));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(FormFixture, ValueRecordsFollowControlOrderAndSkipOtherTypes) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::Edit, "t")).SetDataType(47);
    form->AddControl(Control(ControlClass::Label, "l"));
    form->AddControl(Control(ControlClass::CheckButton, "c")).SetDataType(50);
    form->AddControl(Control(ControlClass::Edit, "s")).SetDataType(52);
    form->AddControl(Control(ControlClass::Edit, "f")).SetDataType(62);
    form->AddControl(Control(ControlClass::ComboBox, "k")).SetDataType(56);
    FakeParent parent;
    form->CreateControls(parent);
    parent.Find("t")->text = "ab";
    parent.Find("c")->check = 2;
    parent.Find("s")->text = "-2";
    parent.Find("f")->text = "3.9";
    parent.Find("k")->entries.push_back({"x", 0x01020304, 0, ""});
    parent.Find("k")->selected = 0;
    const std::optional<std::string> records = form->BuildValueRecords();
    ASSERT_TRUE(records);
    // Each record is a type byte, a length in two bytes with the low one first, and the data. Type
    // 52 with "-2" gives 34, 02 00, FE FF. The label has no data type and leaves no record. The
    // literal is split before "ab" because a and b are hex digits and would extend the \x00
    // escape. The explicit length 17 is needed as the text contains zero bytes.
    std::string expected("\x2F\x02\x00"
                         "ab"
                         "\x32\x01\x00\x02"
                         "\x34\x02\x00\xFE\xFF"
                         "\x3E\x08\x00",
                         17);
    // The field holds 3.9, but the fraction is dropped before the value is stored as an eight-byte
    // double.
    const double three = 3.0;
    expected.append(reinterpret_cast<const char*>(&three), 8);
    expected.append("\x38\x04\x00\x04\x03\x02\x01", 7);
    EXPECT_EQ(*records, expected);
}

// Values as GetValue gives them, by class and data type.
TEST_F(FormFixture, ValuesReadFromEditFields) {
    auto form = MakeForm();
    form->AddControl(Control(ControlClass::Edit, "i")).SetDataType(56);
    form->AddControl(Control(ControlClass::Edit, "r")).SetDataType(62);
    form->AddControl(Control(ControlClass::Edit, "n")).SetDataType(48);
    FakeParent parent;
    form->CreateControls(parent);
    parent.Find("i")->text = "12abc";
    parent.Find("r")->text = "3.9";
    parent.Find("n")->text = "-1";
    // Reading stops at the first character that is not part of the number, so 12abc gives 12.
    EXPECT_EQ(form->FindControl("i")->GetNumber(), 12);
    EXPECT_EQ(form->FindControl("r")->GetNumber(), 3);
    EXPECT_EQ(form->FindControl("r")->GetReal(), 3.0);
    // A real is written without its fraction and padded on the left with spaces.
    EXPECT_EQ(form->FindControl("r")->GetValue(), "         3");
    // For this type the value text is unsigned, so -1 turns into 4294967295.
    EXPECT_EQ(form->FindControl("n")->GetValue(), "4294967295");
    EXPECT_EQ(form->FindControl("i")->GetDataLength(), 4);
    EXPECT_EQ(form->FindControl("r")->GetDataLength(), 8);
}

TEST_F(FormFixture, UnsupportedSettersChangeNothing) {
    OFormControl label(ControlClass::Label);
    // A setter returns whether the control's class supports the setting. A refused value is not
    // stored, as the empty click script below shows.
    EXPECT_FALSE(label.SetPassword(true));
    EXPECT_FALSE(label.SetClickScript("GO X"));
    EXPECT_TRUE(label.ClickScript().empty());
    OFormControl placeholder(ControlClass::Placeholder);
    EXPECT_TRUE(placeholder.SetFlag(true));
    EXPECT_TRUE(placeholder.SetSpare(3));
    EXPECT_FALSE(placeholder.SetIcon(1));
    OFormControl edit(ControlClass::Edit);
    EXPECT_TRUE(edit.Border());
    // Edit fields start with a length limit, 80 for one line and 4000 for several, before a script
    // sets another.
    EXPECT_EQ(edit.MaxLength(), 80);
    EXPECT_EQ(OFormControl(ControlClass::MultiLineEdit).MaxLength(), 4000);
    EXPECT_EQ(OFormControl(ControlClass::PushButton).BackgroundColour(), RoomBackground);
}

} // namespace
} // namespace vnt::test
