#pragma once

#include <QMdiSubWindow>

#include <string>

class QPlainTextEdit;

namespace vnt {

// The text viewer: an MDI child titled with the file's path holding its text
// in an editor (control 1500) that fills the window. The text may be edited
// but is never saved.
class CViewerText final : public QMdiSubWindow {
    Q_OBJECT
public:
    CViewerText(const std::string& path, const std::string& text, QWidget* parent = nullptr);

    QPlainTextEdit* Editor() const { return m_editor; }

private:
    QPlainTextEdit* m_editor;
};

} // namespace vnt
