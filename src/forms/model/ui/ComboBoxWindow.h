#pragma once

#include <QComboBox>

#include "forms/model/ui/EntryListWindow.h"

namespace vnt {

// The combo box: lines added by the server, each with its number, sorted
// when asked; starts with no selection, as the system's combo box does. Its
// value is the selected line (a text typed into an editable one selects
// nothing).
class ComboBoxWindow final : public EntryListWindow<QComboBox> {
public:
    ComboBoxWindow(QComboBox* combo, bool sorted);

    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;
};

} // namespace vnt
