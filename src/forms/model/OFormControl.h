/*
 * Holds everything one form control knows: its class, its described attributes, its scripts and
 * the window it owns. The control class decides which events and reads do something, while the
 * data type decides how GetValue turns what was read into text. Values the user enters stay in the
 * window and are fetched on each read. Events run the stored scripts through the owner's services,
 * so without an owner they send and run nothing.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/model/ControlClass.h"
#include "forms/model/ControlWindow.h"

namespace vnt {

class OForm;

// The defaulted comparison checks all three channels, so a colour equals RoomBackground only when
// each of them is 192.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb&) const = default;
};
// Light grey: "paint with the room's own background".
inline constexpr Rgb RoomBackground{192, 192, 192};

// Four edges, not an origin and a size. SetRectangle stores them as given, without putting left
// before right or top before bottom.
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

enum class Alignment { Left, Right, Centre };
// The numbers start at 1, so a zero-initialised ComboStyle would be none of these; m_comboStyle
// therefore names its default.
enum class ComboStyle { Simple = 1, DropDown = 2, DropDownList = 3 };
enum class ListSelection { Single, Multiple, Extended };
enum class PictureSource { None, Icon, Bitmap };

// One control of a server form: what the description set (fields, styles,
// event scripts) and, once the room's view made it, its window. Setters a
// control's class does not support change nothing and report false; reads
// of values go to the window and fail (with the required-value message
// where the class asks for one) when there is nothing to read.
class OFormControl final {
public:
    explicit OFormControl(ControlClass controlClass);
    ~OFormControl();
    OFormControl(const OFormControl&) = delete;
    OFormControl& operator=(const OFormControl&) = delete;

    ControlClass Class() const { return m_class; }
    int ClassKind() const { return ClassKindOf(m_class); }
    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    int Id() const { return m_id; }
    void SetId(int id) { m_id = id; }
    // Borrowed, and null until SetOwner is called with a form.
    OForm* Owner() const { return m_owner; }
    void SetOwner(OForm* owner) { m_owner = owner; }
    // Null while no window exists. The control keeps ownership, so the pointer must not be deleted
    // or kept beyond the control's life.
    ControlWindow* Window() const { return m_window.get(); }

    // Base-class attributes.
    void SetRectangle(PixelRect rectangle) { m_rectangle = rectangle; }
    const PixelRect& Rectangle() const { return m_rectangle; }
    void SetBackgroundColour(Rgb colour);
    Rgb BackgroundColour() const { return m_background; }
    bool HasBrush() const { return m_hasBrush; }
    void SetTextColour(Rgb colour) { m_textColour = colour; }
    Rgb TextColour() const { return m_textColour; }
    void SetDataType(std::uint8_t type) { m_dataType = type; }
    std::uint8_t DataType() const { return m_dataType; }
    // Stores the flag; with show it would refresh the window, which no class does.
    void SetVisible(bool visible, bool show);
    bool Visible() const { return m_visible; }

    // Asks the parent for the window; windowless classes make none (false).
    bool Create(ControlParent& parent);
    // The event methods return whether this class handles the event, not whether a script ran: a
    // push button with an empty click script still gives true.
    bool OnClicked();
    bool OnDoubleClicked();
    // A combo box runs its script only when an entry is selected; a list box runs it regardless. A
    // service list stores the chosen entry's number first, so NumberText is already current when
    // the script runs.
    bool OnSelectionChanged();

    bool SetDefault();
    bool SetText(const std::string& text, bool show);
    bool ShowText(const std::string& text);
    bool SetIcon(int resourceId);
    bool SetBitmap(int resourceId);
    bool SetFlag(bool flag);
    bool SetSpare(int number);
    bool SetNumber(std::int32_t number, bool show);
    bool SetOption(std::uint16_t option);
    bool SetBorder(bool border);
    bool SetAlignment(std::uint16_t option);
    bool SetMaxLength(int length);
    bool SetPassword(bool password);
    bool SetCase(int textCase);
    bool SetAutoScroll(bool on);
    bool SetReadOnly(bool on);
    bool SetWantReturn(bool on);
    bool SetAutoVScroll(bool on);
    bool SetVScroll(bool on);
    bool SetHScroll(bool on);
    bool SetCheckFlag(bool on);
    bool SetThirdState(bool on);
    bool SetCheck(int state);
    bool SetSorted(bool on);
    bool SetFont(const std::string& faceName, int height, bool show);
    bool SetTabStops(const std::vector<int>& stops);
    bool SetSearchNote(const std::string& note);
    bool SetSearchSource(const std::string& firstText, const std::string& source);
    bool SetSearchCondition(const std::string& condition, const std::string& source);
    bool SetClickScript(const std::string& script);
    bool SetDoubleClickScript(const std::string& script);
    bool SetSelectScript(const std::string& script);
    void Clear();
    bool AddEntry(const std::string& text, std::uint32_t number, std::uint32_t kind,
                  const std::string& label);

    // Not const, because a read can show a message and move the focus. A missing window gives
    // nothing without any message.
    std::optional<std::string> GetText();
    // What is read depends on the class: typed text for edits, the entry's number for lists, the
    // check state or the item number for the others that have one.
    std::optional<std::int32_t> GetNumber();
    std::optional<double> GetReal();
    // Unlike the value reads it never prompts: a text value that is missing simply counts as 0
    // bytes.
    std::uint16_t GetDataLength() const;
    // The value by data type: text, unsigned decimal, or "%10.2lg"; the
    // previous value for other types; nothing when the read failed.
    std::optional<std::string> GetValue();

    // What the window side builds its window from.
    const std::string& Text() const { return m_text; }
    bool IsDefault() const { return m_default; }
    bool Border() const { return m_border; }
    Alignment TextAlignment() const { return m_alignment; }
    const std::string& FontFace() const { return m_fontFace; }
    int FontHeight() const { return m_fontHeight; }
    int MaxLength() const { return m_maxLength; }
    bool Password() const { return m_password; }
    int TextCase() const { return m_case; }
    bool AutoScroll() const { return m_autoScroll; }
    bool ReadOnly() const { return m_readOnly; }
    bool WantReturn() const { return m_wantReturn; }
    bool AutoVScroll() const { return m_autoVScroll; }
    bool VScroll() const { return m_vScroll; }
    bool HScroll() const { return m_hScroll; }
    bool CheckFlag() const { return m_checkFlag; }
    bool ThirdState() const { return m_thirdState; }
    int CheckState() const { return m_check; }
    bool Sorted() const { return m_sorted; }
    std::uint16_t FrameStyle() const { return m_frameStyle; }
    ComboStyle ComboBoxStyle() const { return m_comboStyle; }
    ListSelection SelectionMode() const { return m_selection; }
    const std::vector<int>& TabStops() const { return m_tabStops; }
    std::uint32_t ItemNumber() const { return m_itemNumber; }
    bool Flag() const { return m_flag; }
    int DisplayMode() const { return m_displayMode; }
    PictureSource PictureKind() const { return m_pictureSource; }
    int PictureResource() const { return m_pictureResource; }
    const std::string& SearchNote() const { return m_searchNote; }
    const std::string& SearchFirstText() const { return m_searchFirstText; }
    const std::string& SearchCondition() const { return m_searchCondition; }
    const std::string& SearchSource() const { return m_searchSource; }
    const std::string& ClickScript() const { return m_clickScript; }
    const std::string& DoubleClickScript() const { return m_doubleClickScript; }
    const std::string& SelectScript() const { return m_selectScript; }
    // The service list's number text of the last chosen entry.
    const std::string& NumberText() const { return m_numberText; }

private:
    bool HasCaption() const;
    bool HasFont() const;
    // Both required reads return nothing in two cases: without a window, silently, and with a
    // window that holds no value, after the message.
    std::optional<std::string> ReadRequiredText();
    std::optional<ListEntry> ReadRequiredSelection();
    void ShowRequiredValueMessage();
    // The script may destroy this control, so a caller must not touch a member once this returns.
    // Anything needed later has to be copied to a local first.
    void RunScript(const std::string& script);
    // Each path returns true, even when no entry is selected, because the class has handled the
    // event either way.
    bool ServiceListDoubleClick();
    // Cancelling the prompt stops everything, while confirming an empty text still runs the click
    // script but sends no query. The command is built before the script runs and sent after it,
    // from locals only. Quotes are doubled on the way in: with a condition set, l'arte is searched
    // as '%l''arte%'.
    bool SearchButtonClick();

    // Set by the constructor and given no setter; events and reads branch on it.
    ControlClass m_class;
    std::string m_name;
    int m_id = 0;
    OForm* m_owner = nullptr;
    // Can be null for the whole life of the control, so each use has to test it first.
    std::unique_ptr<ControlWindow> m_window;
    std::vector<ListEntry> m_pendingEntries;

    // 0 is none of the tds codes, so until a type is set GetValue reads nothing and returns
    // m_valueText unchanged.
    std::uint8_t m_dataType = 0;
    Rgb m_background{};
    bool m_hasBrush = false;
    Rgb m_textColour{};
    PixelRect m_rectangle{};
    bool m_visible = true;
    // The result of the last successful GetValue. A failed read leaves it alone.
    std::string m_valueText;

    std::string m_text;
    bool m_default = false;
    bool m_border = false;
    Alignment m_alignment = Alignment::Left;
    std::string m_fontFace;
    int m_fontHeight = 0;
    int m_maxLength = 0;
    bool m_password = false;
    int m_case = 0;
    bool m_autoScroll = false;
    bool m_readOnly = false;
    bool m_wantReturn = false;
    bool m_autoVScroll = false;
    bool m_vScroll = false;
    bool m_hScroll = false;
    bool m_checkFlag = false;
    bool m_thirdState = false;
    // Answers GetNumber for a check button that has no window; with one, the window's state is
    // used instead.
    int m_check = 0;
    bool m_sorted = false;
    std::uint16_t m_frameStyle = 0;
    ComboStyle m_comboStyle = ComboStyle::DropDownList;
    ListSelection m_selection = ListSelection::Single;
    std::vector<int> m_tabStops;
    // Unsigned here but returned by GetNumber as signed; GetValue casts it back, so large numbers
    // keep their value in the text.
    std::uint32_t m_itemNumber = 0;
    bool m_flag = false;
    int m_displayMode = 0;
    PictureSource m_pictureSource = PictureSource::None;
    // One number serves icons and bitmaps alike, so it has to be read together with
    // m_pictureSource.
    int m_pictureResource = 0;
    std::string m_searchNote;
    std::string m_searchFirstText;
    // Decides the search button's command: empty gives FILLFT with the form's name alone,
    // otherwise FILLSQL with the source, this condition and the entered text.
    std::string m_searchCondition;
    std::string m_searchSource;
    std::string m_clickScript;
    // On a service list a non-empty script replaces the built-in GO, GETMAIL, GETITEM or
    // GETMESSAGE request.
    std::string m_doubleClickScript;
    std::string m_selectScript;
    // Decimal text of the entry's number, such as "42". The service list's double click appends it
    // to the command prefix, giving "GO 42".
    std::string m_numberText;
};

} // namespace vnt
