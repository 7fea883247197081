/*
 * Shows and reads the text of a QLineEdit, keeping the limits on typing apart from what the
 * program sets. ShowItem looks up an item's text and passes it through SetText; when there is
 * none, the field keeps its content.
 */
#include "EditWindow.h"

#include <QLineEdit>

#include <algorithm>

#include "ItemText.h"
#include "forms/OFormControl.h"
#include "platform/qt/QtText.h"

namespace vnt {
namespace {

int TypingLimit(int limit) {
    return limit > 0 ? limit : 32767;
}

} // namespace

EditWindow::EditWindow(QLineEdit* edit, const OFormControl& control, ItemCache& items)
    : WidgetControlWindow(edit), m_control(control), m_items(items) {}

void EditWindow::SetText(const std::string& text) {
    auto* edit = As<QLineEdit>();
    if (!edit)
        return;
    const QString shown = ToQString(text);
    // QLineEdit cuts text longer than its maximum, so the limit is raised first: with a limit of
    // 5, a text of 8 sets it to 8, and a later text of 3 brings it back to 5.
    edit->setMaxLength(std::max(TypingLimit(m_control.MaxLength()), static_cast<int>(shown.size())));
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

void EditWindow::ShowItem(std::uint32_t itemNumber) {
    if (const std::optional<std::string> text = ItemTextFor(m_items, m_control, itemNumber))
        SetText(*text);
}

} // namespace vnt
