#pragma once

#include "forms/model/ui/WidgetControlWindow.h"

class QPushButton;

namespace vnt {

// Push buttons and the search button: a caption, the default-button look
// when the description asks for it, and clicks reported to the room.
class ButtonWindow final : public WidgetControlWindow {
public:
    explicit ButtonWindow(QPushButton* button);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

} // namespace vnt
