/*
 * Moves text between the form and a QLineEdit, lifting the typing rules while a server text goes
 * in.
 */
#include "forms/model/ui/EditWindow.h"

#include <QLineEdit>

#include <algorithm>

#include "forms/model/OFormControl.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

// A limit of zero or less counts as none given and becomes 32767.
int TypingLimit(int limit) {
    return limit > 0 ? limit : 32767;
}

} // namespace

EditWindow::EditWindow(QLineEdit* edit, const OFormControl& control, ItemCache& items)
    : TextFieldWindow(edit, control, items) {}

void EditWindow::SetText(const std::string& text) {
    auto* edit = As<QLineEdit>();
    if (!edit)
        return;
    const QString shown = ToQString(text);
    // setMaxLength cuts longer text, so it grows to fit: limit 10 with 14 characters gives 14, and
    // a later short text brings back 10.
    edit->setMaxLength(std::max(TypingLimit(Control().MaxLength()), static_cast<int>(shown.size())));
    // The forced case governs typing; what the server sets stays as it is.
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    edit->setText(shown);
    edit->setValidator(validator);
    edit->setCursorPosition(0);
}

std::string EditWindow::GetText() const {
    const auto* edit = As<QLineEdit>();
    return edit ? FromQString(edit->text()) : std::string();
}

} // namespace vnt
