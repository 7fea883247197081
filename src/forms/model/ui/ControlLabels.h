#pragma once

#include <QLabel>
#include <QPointer>

namespace vnt {

// Names the fields, lists and combo boxes of a room as a screen reader needs
// them: forms have no label relation of their own, so the nearest static text
// before a field in the form's order labels it. A text labels the first field
// after it (as its buddy); a later field before the next text takes its name.
class ControlLabels {
public:
    void StaticText(QLabel& label);
    void Field(QWidget& field);

private:
    QPointer<QLabel> m_last;
};

} // namespace vnt
