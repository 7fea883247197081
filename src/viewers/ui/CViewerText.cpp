/*
 * Shows text already read by the caller in an editor that fills an MDI child; closing the window
 * deletes it together with any edits.
 */
#include "viewers/ui/CViewerText.h"

#include <QPlainTextEdit>

#include "platform/qt/QtText.h"

namespace vnt {

CViewerText::CViewerText(const std::string& path, const std::string& text, QWidget* parent)
    : QMdiSubWindow(parent), m_editor(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Set before the accessible name, which is copied from it.
    setWindowTitle(ToQString(path));
    m_editor->setObjectName(QStringLiteral("control1500"));
    m_editor->setAccessibleName(windowTitle()); // the file is all the window holds
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_editor->setPlainText(ToQString(text));
    setWidget(m_editor);
}

} // namespace vnt
