#pragma once

#include "forms/model/ui/TextFieldWindow.h"

class QLineEdit;

namespace vnt {

class ItemCache;
class OFormControl;

// The single-line edit field: border, forced case, password with '*',
// read-only and the text limit of its description. The limit applies to
// typing only, as the system's limit does: a longer text set by the server
// is shown whole. ShowItem puts a service item's text in the field.
class EditWindow final : public TextFieldWindow {
public:
    EditWindow(QLineEdit* edit, const OFormControl& control, ItemCache& items);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

} // namespace vnt
