#include "widgets/ui/KeyActivation.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace vnt {

KeyActivation::KeyActivation(QAbstractItemView& view, std::function<void()> activate)
    : QObject(&view), m_view(view), m_activate(std::move(activate)) {
    view.installEventFilter(this);
}

bool KeyActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_view || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    const bool activates =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
        (key->key() == Qt::Key_Space && m_view.selectionMode() == QAbstractItemView::SingleSelection);
    if (!activates || !m_view.currentIndex().isValid())
        return false;
    m_activate();
    return true;
}

} // namespace vnt
