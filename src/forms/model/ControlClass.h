#pragma once

#include <cstdint>
#include <optional>

namespace vnt {

// The sixteen control classes a form description can create, one per even
// control code; the class kind is the number the form routes commands by.
enum class ControlClass {
    PushButton,
    Frame,
    Placeholder,
    IconPlaceholder,
    ItemPicture,
    ComboBox,
    Label,
    Edit,
    MultiLineEdit,
    WindowlessButton,
    CheckButton,
    StateButton,
    ListBox,
    PictureButton,
    SearchButton,
    ServiceList,
};

// The class an even control code creates; nothing for codes that name none
// (20026, 20028, 20036 and above, odd codes).
std::optional<ControlClass> ControlClassForCode(std::uint16_t code);
int ClassKindOf(ControlClass controlClass);
// Classes that never get a window of their own.
bool IsWindowless(ControlClass controlClass);
// Push button, windowless button, check button and button with states:
// they share the caption, default flag and click script.
bool IsPushButtonKind(ControlClass controlClass);
bool IsEditKind(ControlClass controlClass);
bool IsListKind(ControlClass controlClass);

} // namespace vnt
