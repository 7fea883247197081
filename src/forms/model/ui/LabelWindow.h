#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

class QLabel;

namespace vnt {

// The label: static text, aligned and bordered as described, whose text is
// its value. Server texts are shown as plain text, never as markup.
class LabelWindow final : public WidgetControlWindow {
public:
    explicit LabelWindow(QLabel* label);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
    void Clear() override { SetText({}); }
};

} // namespace vnt
