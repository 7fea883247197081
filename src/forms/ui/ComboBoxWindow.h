#pragma once

#include <vector>

#include "WidgetControlWindow.h"

class QComboBox;

namespace vnt {

// The combo box: lines added by the server, each with its number, sorted
// when asked; starts with no selection, as the system's combo box does. Its
// value is the selected line (a text typed into an editable one selects
// nothing).
class ComboBoxWindow final : public WidgetControlWindow {
public:
    ComboBoxWindow(QComboBox* combo, bool sorted);

    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;
    void Clear() override;

private:
    bool m_sorted;
    std::vector<ListEntry> m_entries;
};

} // namespace vnt
