/*
 * Pushes a wait cursor on Qt's override stack and pops it at destruction, only if one was pushed.
 */
#include "platform/qt/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace vnt {

WaitCursor::WaitCursor() : m_shown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
    if (m_shown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
    if (m_shown)
        QGuiApplication::restoreOverrideCursor();
}

} // namespace vnt
