/*
 * Passes entries to a CPictureListBox and rebuilds a ListEntry from its current selection. Once
 * the widget is gone, adding and clearing do nothing and no entry is selected.
 */
#include "forms/model/ui/ServiceListWindow.h"

#include <QSignalBlocker>

#include "widgets/ui/CPictureListBox.h"

namespace vnt {

ServiceListWindow::ServiceListWindow(CPictureListBox* list) : WidgetControlWindow(list) {}

void ServiceListWindow::AddEntry(const ListEntry& entry) {
    if (auto* list = As<CPictureListBox>())
        list->AddEntry(entry.text, entry.kind, entry.label, entry.number);
}

std::optional<ListEntry> ServiceListWindow::SelectedEntry() const {
    const auto* list = As<CPictureListBox>();
    if (!list)
        return std::nullopt;
    const int index = list->GetCurSel();
    // A negative index means no selection and must not reach GetEntry; both cases end in the same
    // null check.
    const OListEntry* entry = index >= 0 ? list->GetEntry(index) : nullptr;
    if (!entry)
        return std::nullopt;
    return ListEntry{list->GetText(index), entry->number, entry->kind, entry->label};
}

void ServiceListWindow::Clear() {
    auto* list = As<CPictureListBox>();
    if (!list)
        return;
    // Keeps the list's own signals from reaching listeners while its content is dropped.
    const QSignalBlocker quiet(list);
    list->ResetContent();
}

} // namespace vnt
