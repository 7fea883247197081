/*
 * Keeps one control's settings in fields, with the control class deciding which settings it
 * accepts. The constructor fills in class defaults, setters overwrite them and return false where
 * the class does not take the setting, and Create then passes the control to the parent to get a
 * window. List entries wait in m_pendingEntries until that window exists and go straight to it
 * afterwards. SetText, SetNumber and SetFont update an existing window when asked to show, and
 * SetCheck does so without being asked; the other setters change fields alone.
 */
#include "forms/model/OFormControl.h"

#include "forms/script/Codes.h"

namespace vnt {

namespace {

constexpr Rgb White{255, 255, 255};

} // namespace

// Classes not named in the switch keep the member defaults. The values set here stand until a
// description attribute replaces them.
OFormControl::OFormControl(ControlClass controlClass) : m_class(controlClass) {
    switch (controlClass) {
    case ControlClass::PushButton:
    case ControlClass::WindowlessButton:
    case ControlClass::CheckButton:
    case ControlClass::StateButton:
    case ControlClass::ItemPicture:
    case ControlClass::Label:
        m_background = RoomBackground;
        break;
    case ControlClass::Edit:
        m_background = White;
        m_hasBrush = true;
        m_border = true;
        m_autoScroll = true;
        m_maxLength = 80;
        break;
    case ControlClass::MultiLineEdit:
        m_background = White;
        m_hasBrush = true;
        m_border = true;
        m_autoVScroll = true;
        m_vScroll = true;
        m_maxLength = 4000;
        break;
    case ControlClass::SearchButton:
        // SetText refuses this class because HasCaption leaves it out, so this caption stays.
        m_text = "Cerca...";
        break;
    default:
        break;
    }
}

OFormControl::~OFormControl() = default;

void OFormControl::SetBackgroundColour(Rgb colour) {
    m_background = colour;
    // Any colour set explicitly turns the brush on, even one equal to the default background.
    m_hasBrush = true;
}

void OFormControl::SetVisible(bool visible, bool show) {
    m_visible = visible;
    // No class refreshes its window: one that exists keeps its state.
    (void)show;
}

// This is the gate for SetText, so a class missing here can never have its text changed through
// it.
bool OFormControl::HasCaption() const {
    return IsPushButtonKind(m_class) || m_class == ControlClass::PictureButton ||
           m_class == ControlClass::Label || IsEditKind(m_class);
}

bool OFormControl::HasFont() const {
    return m_class == ControlClass::Label || IsEditKind(m_class);
}

bool OFormControl::Create(ControlParent& parent) {
    if (IsWindowless(m_class))
        return false;
    // The parent receives the control itself, so settings the window is to start with must be in
    // place before this call.
    m_window = parent.CreateControlWindow(*this);
    if (!m_window)
        return false;
    // Entries the script added before the room was shown.
    for (const ListEntry& entry : m_pendingEntries)
        m_window->AddEntry(entry);
    // Emptied once handed over, so the same lines are not added twice. Entries added later are not
    // kept here, and a second Create would not bring them back.
    m_pendingEntries.clear();
    return true;
}

bool OFormControl::SetDefault() {
    if (!IsPushButtonKind(m_class))
        return false;
    // Only ever set, never cleared, and other controls of the form are not touched.
    m_default = true;
    return true;
}

bool OFormControl::SetText(const std::string& text, bool show) {
    if (!HasCaption())
        return false;
    m_text = text;
    // Without show, or before the window exists, only the stored text changes; an existing window
    // goes on showing the old one.
    if (show && m_window)
        m_window->SetText(text);
    return true;
}

bool OFormControl::ShowText(const std::string& text) {
    // Narrower than SetText: labels and buttons have a caption but are refused here.
    if (!IsEditKind(m_class))
        return false;
    return SetText(text, true);
}

bool OFormControl::SetIcon(int resourceId) {
    // Accepted without storing anything, so the caller sees the setting as known to this class.
    if (m_class == ControlClass::IconPlaceholder)
        return true;
    if (m_class != ControlClass::PictureButton)
        return false;
    // Icon and bitmap share one resource field, and the source tells which it is; the later of
    // SetIcon and SetBitmap wins.
    m_pictureSource = PictureSource::Icon;
    m_pictureResource = resourceId;
    return true;
}

bool OFormControl::SetBitmap(int resourceId) {
    if (m_class != ControlClass::PictureButton)
        return false;
    m_pictureSource = PictureSource::Bitmap;
    m_pictureResource = resourceId;
    return true;
}

bool OFormControl::SetFlag(bool flag) {
    // A placeholder accepts the flag and drops it; only an item picture stores it.
    if (m_class == ControlClass::Placeholder)
        return true;
    if (m_class != ControlClass::ItemPicture)
        return false;
    m_flag = flag;
    return true;
}

bool OFormControl::SetSpare(int) {
    // The value is ignored; the result just says whether the class knows the setting.
    return m_class == ControlClass::Placeholder;
}

bool OFormControl::SetNumber(std::int32_t number, bool show) {
    if (m_class != ControlClass::ItemPicture && m_class != ControlClass::PictureButton &&
        !IsEditKind(m_class))
        return false;
    // The sign is lost in the cast: -1 becomes item 4294967295.
    m_itemNumber = static_cast<std::uint32_t>(number);
    if (show && m_window)
        m_window->ShowItem(m_itemNumber);
    return true;
}

bool OFormControl::SetOption(std::uint16_t option) {
    // One option code means something different for each class, so the class is looked at before
    // the code.
    switch (m_class) {
    case ControlClass::Frame:
        // Kept as the raw code, unlike the other classes, which translate theirs.
        m_frameStyle = option;
        return true;
    case ControlClass::ComboBox:
        if (option == codes::ComboDropDown)
            m_comboStyle = ComboStyle::DropDown;
        else if (option == codes::ComboSimple)
            m_comboStyle = ComboStyle::Simple;
        else
            m_comboStyle = ComboStyle::DropDownList;
        return true;
    case ControlClass::ListBox:
    case ControlClass::ServiceList:
        if (option == codes::ListMultiple)
            m_selection = ListSelection::Multiple;
        else if (option == codes::ListExtended)
            m_selection = ListSelection::Extended;
        else
            m_selection = ListSelection::Single;
        return true;
    case ControlClass::ItemPicture: {
        // Indexed by distance from PictureModeFirst: that code gives 4, the next one 1, the one
        // after it 2. The table has seven entries, so PictureModeLast may lie at most six above
        // the first.
        static constexpr int Modes[] = {4, 1, 2, 3, 5, 6, 7};
        // The range test must come before the lookup, since it keeps the index inside the table;
        // codes outside the range give mode 0.
        m_displayMode = option >= codes::PictureModeFirst && option <= codes::PictureModeLast
                            ? Modes[option - codes::PictureModeFirst]
                            : 0;
        return true;
    }
    default:
        return false;
    }
}

bool OFormControl::SetBorder(bool border) {
    if (m_class != ControlClass::ItemPicture && m_class != ControlClass::Label && !IsEditKind(m_class))
        return false;
    m_border = border;
    return true;
}

bool OFormControl::SetAlignment(std::uint16_t option) {
    if (m_class != ControlClass::Label && m_class != ControlClass::MultiLineEdit)
        return false;
    // An unknown option resets the alignment to left and still returns true.
    if (option == codes::AlignRight)
        m_alignment = Alignment::Right;
    else if (option == codes::AlignCentre)
        m_alignment = Alignment::Centre;
    else
        m_alignment = Alignment::Left;
    return true;
}

bool OFormControl::SetMaxLength(int length) {
    if (!IsEditKind(m_class))
        return false;
    // Stored as given, with no range check, replacing the class default of 80 or 4000.
    m_maxLength = length;
    return true;
}

bool OFormControl::SetPassword(bool password) {
    if (m_class != ControlClass::Edit)
        return false;
    m_password = password;
    return true;
}

bool OFormControl::SetCase(int textCase) {
    if (!IsEditKind(m_class))
        return false;
    m_case = textCase;
    return true;
}

bool OFormControl::SetAutoScroll(bool on) {
    if (m_class != ControlClass::ComboBox && !IsEditKind(m_class))
        return false;
    m_autoScroll = on;
    return true;
}

bool OFormControl::SetReadOnly(bool on) {
    if (!IsEditKind(m_class))
        return false;
    m_readOnly = on;
    return true;
}

bool OFormControl::SetWantReturn(bool on) {
    if (!IsEditKind(m_class))
        return false;
    m_wantReturn = on;
    return true;
}

bool OFormControl::SetAutoVScroll(bool on) {
    if (m_class != ControlClass::MultiLineEdit)
        return false;
    m_autoVScroll = on;
    return true;
}

bool OFormControl::SetVScroll(bool on) {
    if (m_class != ControlClass::MultiLineEdit)
        return false;
    m_vScroll = on;
    return true;
}

bool OFormControl::SetHScroll(bool on) {
    if (m_class != ControlClass::MultiLineEdit)
        return false;
    m_hScroll = on;
    return true;
}

bool OFormControl::SetCheckFlag(bool on) {
    // A state button accepts the flag but keeps nothing, and SetCheck treats it the same way.
    if (m_class == ControlClass::StateButton)
        return true;
    if (m_class != ControlClass::CheckButton)
        return false;
    m_checkFlag = on;
    return true;
}

bool OFormControl::SetThirdState(bool on) {
    if (m_class != ControlClass::CheckButton)
        return false;
    m_thirdState = on;
    return true;
}

bool OFormControl::SetCheck(int state) {
    if (m_class == ControlClass::StateButton)
        return true;
    if (m_class != ControlClass::CheckButton)
        return false;
    m_check = state;
    // There is no show flag here: an existing window follows at once, and without one the stored
    // state is all that changes.
    if (m_window)
        m_window->SetCheck(state);
    return true;
}

bool OFormControl::SetSorted(bool on) {
    if (m_class != ControlClass::ComboBox && !IsListKind(m_class))
        return false;
    m_sorted = on;
    return true;
}

bool OFormControl::SetFont(const std::string& faceName, int height, bool show) {
    if (!HasFont())
        return false;
    // Face and height are replaced together, so a caller that changes one must pass the other
    // again.
    m_fontFace = faceName;
    m_fontHeight = height;
    if (show && m_window)
        m_window->SetFont(faceName, height);
    return true;
}

bool OFormControl::SetTabStops(const std::vector<int>& stops) {
    if (!IsListKind(m_class))
        return false;
    // The whole list is replaced, and an empty one removes the earlier stops.
    m_tabStops = stops;
    return true;
}

bool OFormControl::SetSearchNote(const std::string& note) {
    if (m_class != ControlClass::SearchButton)
        return false;
    m_searchNote = note;
    return true;
}

bool OFormControl::SetSearchSource(const std::string& firstText, const std::string& source) {
    if (m_class != ControlClass::SearchButton)
        return false;
    m_searchFirstText = firstText;
    // SetSearchCondition writes this same field, so the source of the later call counts, while the
    // first text and the condition each survive the other call.
    m_searchSource = source;
    return true;
}

bool OFormControl::SetSearchCondition(const std::string& condition, const std::string& source) {
    if (m_class != ControlClass::SearchButton)
        return false;
    m_searchCondition = condition;
    m_searchSource = source;
    return true;
}

bool OFormControl::SetClickScript(const std::string& script) {
    // Item pictures have no click script, only a double-click script, although their clicks are
    // routed too.
    if (!IsPushButtonKind(m_class) && m_class != ControlClass::PictureButton &&
        m_class != ControlClass::SearchButton)
        return false;
    m_clickScript = script;
    return true;
}

bool OFormControl::SetDoubleClickScript(const std::string& script) {
    // The combo box is refused here but accepted by SetSelectScript, matching OForm::RouteCommand,
    // which passes it selection changes and no double clicks.
    if (m_class != ControlClass::ItemPicture && !IsListKind(m_class))
        return false;
    m_doubleClickScript = script;
    return true;
}

bool OFormControl::SetSelectScript(const std::string& script) {
    if (m_class != ControlClass::ComboBox && !IsListKind(m_class))
        return false;
    m_selectScript = script;
    return true;
}

void OFormControl::Clear() {
    switch (m_class) {
    case ControlClass::Label:
    case ControlClass::Edit:
    case ControlClass::MultiLineEdit:
    case ControlClass::ItemPicture:
        // For these classes only the window is emptied; the stored text and item number stay as
        // they were.
        break;
    case ControlClass::ComboBox:
    case ControlClass::ListBox:
    case ControlClass::ServiceList:
        // Entries still waiting for a window are dropped, so Create will not add them later.
        m_pendingEntries.clear();
        break;
    case ControlClass::CheckButton:
        m_check = 0;
        break;
    default:
        // Other classes leave here, before the window is touched.
        return;
    }
    if (m_window)
        m_window->Clear();
}

bool OFormControl::AddEntry(const std::string& text, std::uint32_t number, std::uint32_t kind,
                            const std::string& label) {
    // Kind and label start empty because only a service list takes them from the arguments; a
    // combo box or list box drops both.
    ListEntry entry{text, number, 0, {}};
    if (m_class == ControlClass::ServiceList) {
        // A service list entry never has kind 0: 0 becomes 101, while 7 stays 7.
        entry.kind = kind == 0 ? 101 : kind;
        entry.label = label;
    } else if (m_class != ControlClass::ComboBox && m_class != ControlClass::ListBox) {
        return false;
    }
    // An entry goes either to the window or to the waiting list, never to both, so Create can
    // replay the list in order without repeating a line.
    if (m_window)
        m_window->AddEntry(entry);
    else
        m_pendingEntries.push_back(std::move(entry));
    return true;
}

} // namespace vnt
