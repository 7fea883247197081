#pragma once

#include <QListWidget>

#include "forms/model/ui/EntryListWindow.h"

namespace vnt {

// The list box: lines with their numbers, sorted when asked, in the
// selection mode of the description. Its value is the selected line (in a
// multiple selection the current line when selected, else the first).
class ListBoxWindow final : public EntryListWindow<QListWidget> {
public:
    ListBoxWindow(QListWidget* list, bool sorted);

    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;

private:
    // Lays the rows out before the list next paints (see AddEntry).
    void LayOutBeforePainting(QListWidget& list);

    bool m_layoutPosted = false;
};

} // namespace vnt
