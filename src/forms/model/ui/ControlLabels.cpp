/*
 * Pairs a field with the last static text seen, held in a QPointer so that a deleted label names
 * nothing.
 */
#include "forms/model/ui/ControlLabels.h"

#include "widgets/ui/AccessibleLabel.h"

namespace vnt {

void ControlLabels::StaticText(QLabel& label) {
    m_last = &label;
}

void ControlLabels::Field(QWidget& field) {
    if (!m_last)
        return;
    if (!m_last->buddy())
        SetLabelFor(*m_last, field);
    else
        field.setAccessibleName(LabelName(*m_last));
}

} // namespace vnt
