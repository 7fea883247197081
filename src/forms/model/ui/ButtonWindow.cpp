/*
 * Passes a caption between the form's std::string and a QPushButton, converting on the way;
 * without a button, setting does nothing and reading gives an empty string.
 */
#include "forms/model/ui/ButtonWindow.h"

#include <QPushButton>

#include "platform/qt/QtText.h"

namespace vnt {

ButtonWindow::ButtonWindow(QPushButton* button) : WidgetControlWindow(button) {}

void ButtonWindow::SetText(const std::string& text) {
    if (auto* button = As<QPushButton>())
        button->setText(ToQString(text));
}

std::string ButtonWindow::GetText() const {
    const auto* button = As<QPushButton>();
    return button ? FromQString(button->text()) : std::string();
}

} // namespace vnt
