#pragma once

#include <QLabel>

namespace vnt {

// One pane of the main frame's status bar: wide enough for its resource
// text, and drawn empty while disabled whatever text it holds.
class StatusPane : public QLabel {
    Q_OBJECT
public:
    // sizingText fixes the width; empty for the stretching prompt pane.
    StatusPane(const QString& sizingText, QWidget* parent = nullptr);

    void SetPaneText(const QString& text);
    void SetPaneEnabled(bool enabled);
    const QString& PaneText() const { return m_text; }
    bool PaneEnabled() const { return m_enabled; }

private:
    void Refresh();

    QString m_text;
    bool m_enabled = true;
};

} // namespace vnt
