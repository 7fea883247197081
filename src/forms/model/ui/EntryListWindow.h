#pragma once

#include <QSignalBlocker>

#include <optional>
#include <vector>

#include "forms/model/ui/SortedInsert.h"
#include "forms/model/ui/WidgetControlWindow.h"
#include "platform/qt/QtText.h"

namespace vnt {

// What the list box and the combo box share: the lines the server added, kept
// beside the widget's rows in the same order so a row gives back its number.
// ListWidget is the Qt widget showing the lines (QListWidget, QComboBox).
template <typename ListWidget> class EntryListWindow : public WidgetControlWindow {
public:
    EntryListWindow(ListWidget* widget, bool sorted) : WidgetControlWindow(widget), m_sorted(sorted) {}

    void Clear() override {
        auto* widget = As<ListWidget>();
        if (!widget)
            return;
        const QSignalBlocker quiet(widget);
        widget->clear();
        m_entries.clear();
    }

protected:
    // Puts entry where a sorted list wants it (else last) and returns its row.
    // Signals are the caller's to block.
    int InsertEntry(ListWidget& widget, const ListEntry& entry) {
        const int position = SortedPosition(m_entries, entry.text, m_sorted);
        widget.insertItem(position, ToQString(entry.text));
        m_entries.insert(m_entries.begin() + position, entry);
        return position;
    }
    std::optional<ListEntry> EntryAt(int row) const {
        if (row < 0 || row >= static_cast<int>(m_entries.size()))
            return std::nullopt;
        return m_entries[static_cast<std::size_t>(row)];
    }

private:
    bool m_sorted;
    std::vector<ListEntry> m_entries;
};

} // namespace vnt
