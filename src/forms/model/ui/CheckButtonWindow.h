#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

class QCheckBox;

namespace vnt {

// The check button: an automatic check box, three-state when the
// description asks for it. Its state is the control's value (0 clear,
// 1 marked, 2 indeterminate); the room routes no clicks to it.
class CheckButtonWindow final : public WidgetControlWindow {
public:
    explicit CheckButtonWindow(QCheckBox* box);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void Clear() override { SetCheck(0); }
    void SetCheck(int state) override;
    int GetCheck() const override;
};

} // namespace vnt
