#include "forms/model/ui/ListBoxWindow.h"

#include <QMetaObject>
#include <QSignalBlocker>

namespace vnt {

ListBoxWindow::ListBoxWindow(QListWidget* list, bool sorted) : EntryListWindow(list, sorted) {}

void ListBoxWindow::AddEntry(const ListEntry& entry) {
    auto* list = As<QListWidget>();
    if (!list)
        return;
    const QSignalBlocker quiet(list);
    InsertEntry(*list, entry);
    if (list->isVisible())
        LayOutBeforePainting(*list);
}

// Entries usually arrive just after the room has appeared. Qt lays out a
// shown list's new rows on a timer that runs after the pending paint, so the
// list would paint empty and then again with its rows. A queued call runs
// before that paint (whose request has a lower priority), once per batch.
void ListBoxWindow::LayOutBeforePainting(QListWidget& list) {
    if (m_layoutPosted)
        return;
    m_layoutPosted = true;
    QMetaObject::invokeMethod(
        &list,
        [this, &list] {
            m_layoutPosted = false;
            list.doItemsLayout();
        },
        Qt::QueuedConnection);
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
