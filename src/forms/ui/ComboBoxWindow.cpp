/*
 * Keeps a QComboBox and a list of entries in step: the line at a position in the box belongs to
 * the entry at the same position in m_entries. AddEntry and Clear change both together, and
 * SelectedEntry relies on this to turn the box's index into an entry.
 */
#include "ComboBoxWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "SortedInsert.h"
#include "platform/qt/QtText.h"

namespace vnt {

ComboBoxWindow::ComboBoxWindow(QComboBox* combo, bool sorted)
    : WidgetControlWindow(combo), m_sorted(sorted) {}

void ComboBoxWindow::AddEntry(const ListEntry& entry) {
    auto* combo = As<QComboBox>();
    if (!combo)
        return;
    const int position = SortedPosition(m_entries, entry.text, m_sorted);
    // Selection and typed text are read before the insertion, which can change both.
    const int selected = combo->currentIndex();
    const QString edited = combo->isEditable() ? combo->currentText() : QString();
    const QSignalBlocker quiet(combo);
    combo->insertItem(position, ToQString(entry.text));
    m_entries.insert(m_entries.begin() + position, entry);
    // Qt selects the first line it is given; the system's combo box does not.
    if (selected < 0) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(edited);
    } else if (position <= selected) {
        combo->setCurrentIndex(selected + 1);
    }
}

std::optional<ListEntry> ComboBoxWindow::SelectedEntry() const {
    const auto* combo = As<QComboBox>();
    if (!combo)
        return std::nullopt;
    const int index = combo->currentIndex();
    if (index < 0 || index >= static_cast<int>(m_entries.size()))
        return std::nullopt;
    // The index may still name the last chosen line after the user has typed something else.
    if (combo->isEditable() && combo->currentText() != combo->itemText(index))
        return std::nullopt;
    return m_entries[static_cast<std::size_t>(index)];
}

void ComboBoxWindow::Clear() {
    auto* combo = As<QComboBox>();
    if (!combo)
        return;
    const QSignalBlocker quiet(combo);
    combo->clear();
    m_entries.clear();
}

} // namespace vnt
