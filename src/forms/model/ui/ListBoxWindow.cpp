#include "forms/model/ui/ListBoxWindow.h"

#include <QSignalBlocker>

namespace vnt {

ListBoxWindow::ListBoxWindow(QListWidget* list, bool sorted) : EntryListWindow(list, sorted) {}

void ListBoxWindow::AddEntry(const ListEntry& entry) {
    auto* list = As<QListWidget>();
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    InsertEntry(*list, entry);
}

std::optional<ListEntry> ListBoxWindow::SelectedEntry() const {
    const auto* list = As<QListWidget>();
    if (!list)
        return std::nullopt;
    int row = -1;
    if (const QListWidgetItem* current = list->currentItem(); current && current->isSelected()) {
        row = list->row(current);
    } else {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->isSelected()) {
                row = i;
                break;
            }
    }
    return EntryAt(row);
}

} // namespace vnt
