#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace vnt {

class OFormControl;

// One line of a list control: the text shown and what the server stored
// with it (AddEntry's number, the picture kind and label of a service list).
struct ListEntry {
    std::string text;
    std::uint32_t number = 0;
    std::uint32_t kind = 0;
    std::string label;
};

// The window of one form control, made by the room's view from the control's
// description (class, rectangle, styles). The plain control keeps what the
// description set and reaches the screen only through this; operations a
// window kind lacks do nothing there.
class ControlWindow {
public:
    virtual ~ControlWindow() = default;

    // Caption, label or field text.
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() const = 0;
    virtual void SetFont(const std::string& faceName, int height) = 0;
    virtual void Show(bool visible) = 0;
    virtual void Enable(bool enabled) = 0;
    virtual void SetFocus() = 0;

    // Lists (combo box, list box, service list): lines and their entries.
    virtual void AddEntry(const ListEntry& entry) = 0;
    // The selected line, or nothing when no line is selected.
    virtual std::optional<ListEntry> SelectedEntry() const = 0;
    // Empties the text, the lines or the picture, or unchecks.
    virtual void Clear() = 0;

    // Check buttons: 0 clear, 1 marked, 2 indeterminate.
    virtual void SetCheck(int state) = 0;
    virtual int GetCheck() const = 0;

    // Item pictures, picture buttons and edit fields show a service item by
    // number: from the item cache, or asked of the server with a placeholder
    // shown until it arrives.
    virtual void ShowItem(std::uint32_t itemNumber) = 0;
};

// Where a form's controls get their windows: the room's view. Null when the
// control's window cannot be created; the control then stays windowless.
class ControlParent {
public:
    virtual ~ControlParent() = default;
    virtual std::unique_ptr<ControlWindow> CreateControlWindow(OFormControl& control) = 0;
};

} // namespace vnt
