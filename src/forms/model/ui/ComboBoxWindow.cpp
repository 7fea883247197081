/*
 * Adds lines to a QComboBox without disturbing its selection or typed text, and reports the
 * selected line only while the box still shows it.
 */
#include "forms/model/ui/ComboBoxWindow.h"

#include <QLineEdit>
#include <QSignalBlocker>

namespace vnt {

ComboBoxWindow::ComboBoxWindow(QComboBox* combo, bool sorted) : EntryListWindow(combo, sorted) {}

void ComboBoxWindow::AddEntry(const ListEntry& entry) {
    auto* combo = As<QComboBox>();
    if (!combo)
        return;
    const int selected = combo->currentIndex();
    const QString edited = combo->isEditable() ? combo->currentText() : QString();
    const QSignalBlocker quiet(combo);
    const int position = InsertEntry(*combo, entry);
    // Qt selects the first line it is given; the system's combo box does not.
    if (selected < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(edited);
    } else if (position <= selected) {
        // The selected line moves down when the new one lands at or before it: with row 2
        // selected, an insert at 2 makes it row 3.
        combo->setCurrentIndex(selected + 1);
    }
}

std::optional<ListEntry> ComboBoxWindow::SelectedEntry() const {
    const auto* combo = As<QComboBox>();
    if (!combo)
        return std::nullopt;
    const int index = combo->currentIndex();
    const std::optional<ListEntry> entry = EntryAt(index);
    // In an editable box the index can outlast typing over the line, so a differing text counts as
    // no selection.
    if (entry && combo->isEditable() && combo->currentText() != combo->itemText(index))
        return std::nullopt;
    return entry;
}

} // namespace vnt
