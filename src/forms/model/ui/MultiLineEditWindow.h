#pragma once

#include <QTextEdit>

#include "forms/model/ui/TextFieldWindow.h"

namespace vnt {

class ItemCache;
class OFormControl;

// The editor of a multi-line edit: plain text only, lines wrapped unless a
// horizontal scroll bar was asked for, the forced case and the typing limit
// of its description applied to what the user types.
class MultiLineEdit : public QTextEdit {
    Q_OBJECT
public:
    MultiLineEdit(const OFormControl& control, QWidget* parent);
    // Sets text as the server gave it, beyond the limit and case if need be.
    void SetServerText(const QString& text);

private:
    void OnTextChanged();

    int m_limit;
    int m_case;
    bool m_setting = false;
};

// The multi-line edit field's window over a MultiLineEdit.
class MultiLineEditWindow final : public TextFieldWindow {
public:
    MultiLineEditWindow(MultiLineEdit* edit, const OFormControl& control, ItemCache& items);

    void SetText(const std::string& text) override;
    std::string GetText() const override;
};

} // namespace vnt
