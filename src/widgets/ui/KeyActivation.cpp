#include "widgets/ui/KeyActivation.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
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
    const QModelIndex current = m_view.currentIndex();
    if (!activates || !current.isValid())
        return false;
    // The line with the focus frame is the one meant, selected or not yet.
    if (QItemSelectionModel* selection = m_view.selectionModel();
        selection && !selection->isSelected(current))
        selection->select(current, m_view.selectionMode() == QAbstractItemView::SingleSelection
                                       ? QItemSelectionModel::ClearAndSelect
                                       : QItemSelectionModel::Select);
    m_activate();
    return true;
}

} // namespace vnt
