#pragma once

#include <vector>

#include "WidgetControlWindow.h"

class QListWidget;

namespace vnt {

// The list box: lines with their numbers, sorted when asked, in the
// selection mode of the description. Its value is the selected line (in a
// multiple selection the current line when selected, else the first).
class ListBoxWindow final : public WidgetControlWindow {
public:
    ListBoxWindow(QListWidget* list, bool sorted);

    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;
    void Clear() override;

private:
    bool m_sorted;
    std::vector<ListEntry> m_entries;
};

} // namespace vnt
