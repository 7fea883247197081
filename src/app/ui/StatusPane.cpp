/*
 * Keeps a pane's text apart from what the label shows: text set while the pane is disabled is
 * stored, and appears when the pane is enabled again.
 */
#include "app/ui/StatusPane.h"

namespace vnt {

StatusPane::StatusPane(const QString& sizingText, QWidget* parent) : QLabel(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setContentsMargins(3, 0, 3, 0);
    if (!sizingText.isEmpty()) {
        setAlignment(Qt::AlignCenter);
        // The 14 extra pixels cover the two side margins of 3 and leave 8 for the frame and
        // spacing.
        setFixedWidth(fontMetrics().horizontalAdvance(sizingText) + 14);
    }
}

void StatusPane::SetPaneText(const QString& text) {
    m_text = text;
    Refresh();
}

void StatusPane::SetPaneEnabled(bool enabled) {
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    Refresh();
}

void StatusPane::Refresh() {
    setText(m_enabled ? m_text : QString());
}

} // namespace vnt
