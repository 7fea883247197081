/*
 * Turns the control codes of a form description into control classes and answers the questions
 * other code asks about a class. ControlClassForCode is the entry point; ClassKindOf then gives
 * the number that command routing switches on, and the predicates decide which settings a control
 * accepts and whether it gets a window. The groups overlap: a windowless button is both windowless
 * and of the push button kind. Nothing here keeps state.
 */
#include "forms/model/ControlClass.h"

#include "forms/script/Codes.h"

namespace vnt {

// An unknown code gives an empty result, so callers must test it before they make a control.
std::optional<ControlClass> ControlClassForCode(std::uint16_t code) {
    switch (code) {
    case codes::ControlPushButton:
        return ControlClass::PushButton;
    case codes::ControlFrame:
        return ControlClass::Frame;
    case codes::ControlPlaceholder:
        return ControlClass::Placeholder;
    case codes::ControlIconPlaceholder:
        return ControlClass::IconPlaceholder;
    case codes::ControlItemPicture:
        return ControlClass::ItemPicture;
    case codes::ControlComboBox:
        return ControlClass::ComboBox;
    case codes::ControlLabel:
        return ControlClass::Label;
    case codes::ControlEdit:
        return ControlClass::Edit;
    case codes::ControlMultiLineEdit:
        return ControlClass::MultiLineEdit;
    case codes::ControlWindowlessButton:
        return ControlClass::WindowlessButton;
    case codes::ControlCheckButton:
        return ControlClass::CheckButton;
    case codes::ControlStateButton:
        return ControlClass::StateButton;
    case codes::ControlListBox:
        return ControlClass::ListBox;
    case codes::ControlPictureButton:
        return ControlClass::PictureButton;
    case codes::ControlSearchButton:
        return ControlClass::SearchButton;
    case codes::ControlServiceList:
        return ControlClass::ServiceList;
    default:
        return std::nullopt;
    }
}

// Several classes share kind 1, so a kind cannot be turned back into a class. OForm::RouteCommand
// has no case for kinds 0, 3, 7, 8, 9 and 11 and reports their notifications as unhandled.
int ClassKindOf(ControlClass controlClass) {
    switch (controlClass) {
    case ControlClass::PushButton:
    case ControlClass::WindowlessButton:
    case ControlClass::StateButton:
        return 1;
    case ControlClass::PictureButton:
        return 2;
    case ControlClass::Frame:
        return 3;
    case ControlClass::ItemPicture:
        return 6;
    case ControlClass::Label:
        return 7;
    case ControlClass::Edit:
        return 8;
    case ControlClass::MultiLineEdit:
        return 9;
    case ControlClass::CheckButton:
        return 11;
    case ControlClass::ComboBox:
        return 13;
    case ControlClass::ListBox:
        return 14;
    case ControlClass::ServiceList:
        return 15;
    case ControlClass::SearchButton:
        return 18;
    case ControlClass::Placeholder:
    case ControlClass::IconPlaceholder:
        return 0;
    }
    // Reached only by a value outside the enumeration, since the switch names each class.
    return 0;
}

// OFormControl::Create stops early for these classes, so the parent is not asked for a window.
bool IsWindowless(ControlClass controlClass) {
    return controlClass == ControlClass::Placeholder || controlClass == ControlClass::IconPlaceholder ||
           controlClass == ControlClass::WindowlessButton || controlClass == ControlClass::StateButton;
}

// Picture and search buttons are left out although they also take a click script; SetClickScript
// names them separately.
bool IsPushButtonKind(ControlClass controlClass) {
    return controlClass == ControlClass::PushButton || controlClass == ControlClass::WindowlessButton ||
           controlClass == ControlClass::CheckButton || controlClass == ControlClass::StateButton;
}

bool IsEditKind(ControlClass controlClass) {
    return controlClass == ControlClass::Edit || controlClass == ControlClass::MultiLineEdit;
}

// The combo box is not included: setters that accept it as well, such as SetSorted, test for it
// themselves.
bool IsListKind(ControlClass controlClass) {
    return controlClass == ControlClass::ListBox || controlClass == ControlClass::ServiceList;
}

} // namespace vnt
