/*
 * Keeps the rows of a QListWidget and the entries in m_entries at matching positions, so that a
 * selected row can be turned into the entry it was made from. AddEntry and Clear change both with
 * the widget's signals blocked.
 */
#include "ListBoxWindow.h"

#include <QListWidget>
#include <QSignalBlocker>

#include "SortedInsert.h"
#include "platform/qt/QtText.h"

namespace vnt {

ListBoxWindow::ListBoxWindow(QListWidget* list, bool sorted) : WidgetControlWindow(list), m_sorted(sorted) {}

void ListBoxWindow::AddEntry(const ListEntry& entry) {
    auto* list = As<QListWidget>();
    if (!list)
        return;
    const int position = SortedPosition(m_entries, entry.text, m_sorted);
    const QSignalBlocker quiet(list);
    list->insertItem(position, ToQString(entry.text));
    m_entries.insert(m_entries.begin() + position, entry);
}

std::optional<ListEntry> ListBoxWindow::SelectedEntry() const {
    const auto* list = As<QListWidget>();
    if (!list)
        return std::nullopt;
    int row = -1;
    // The current item can be unselected in a multiple selection. If rows 1 and 3 are selected and
    // the current row 2 is not, the loop below finds row 1.
    if (const QListWidgetItem* current = list->currentItem(); current && current->isSelected()) {
        row = list->row(current);
    } else {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) {
                row = i;
                break;
            }
    }
    if (row < 0 || row >= static_cast<int>(m_entries.size()))
        return std::nullopt;
    return m_entries[static_cast<std::size_t>(row)];
}

void ListBoxWindow::Clear() {
    auto* list = As<QListWidget>();
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    list->clear();
    m_entries.clear();
}

} // namespace vnt
