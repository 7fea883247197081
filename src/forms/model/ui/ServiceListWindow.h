#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

namespace vnt {

class CPictureListBox;

// The service list: a picture list whose entries carry the kind (its small
// picture), the label and the number the server gave each line.
class ServiceListWindow final : public WidgetControlWindow {
public:
    explicit ServiceListWindow(CPictureListBox* list);

    void AddEntry(const ListEntry& entry) override;
    std::optional<ListEntry> SelectedEntry() const override;
    void Clear() override;
};

} // namespace vnt
