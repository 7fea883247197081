/*
 * Carries text between the std::string interface and a QLabel, converting it each way. RenameBuddy
 * runs after setText, when the label already holds its new text.
 */
#include "forms/model/ui/LabelWindow.h"

#include <QLabel>

#include "platform/qt/QtText.h"
#include "widgets/ui/AccessibleLabel.h"

namespace vnt {

LabelWindow::LabelWindow(QLabel* label) : WidgetControlWindow(label) {}

void LabelWindow::SetText(const std::string& text) {
    if (auto* label = As<QLabel>()) {
        label->setText(ToQString(text));
        RenameBuddy(*label);
    }
}

std::string LabelWindow::GetText() const {
    const auto* label = As<QLabel>();
    return label ? FromQString(label->text()) : std::string();
}

} // namespace vnt
