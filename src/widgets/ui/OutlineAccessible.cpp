#include "widgets/ui/OutlineAccessible.h"

#include <QWindow>

#include "widgets/ui/COutlineListBox.h"

namespace vnt {
namespace {

QAccessibleInterface* OutlineFactory(const QString& className, QObject* object) {
    if (className != QLatin1String(COutlineListBox::staticMetaObject.className()))
        return nullptr;
    auto* list = qobject_cast<COutlineListBox*>(object);
    return list ? new OutlineAccessible(list) : nullptr;
}

} // namespace

void InstallOutlineAccessible() {
    static const bool installed = [] {
        QAccessible::installFactory(&OutlineFactory);
        return true;
    }();
    (void)installed;
}

OutlineAccessible::OutlineAccessible(COutlineListBox* list) : QAccessibleWidget(list, QAccessible::Tree) {
    // The guard ends the connections with this interface, which Qt may delete before the list.
    QAbstractItemModel* model = list->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        QObject::connect(model, signal, &m_guard, [this] { ForgetRows(); });
    QObject::connect(model, &QAbstractItemModel::modelReset, &m_guard, [this] { ForgetRows(); });
}

OutlineAccessible::~OutlineAccessible() {
    ForgetRows();
}

COutlineListBox* OutlineAccessible::List() const {
    return static_cast<COutlineListBox*>(widget());
}

void OutlineAccessible::ForgetRows() {
    for (const auto& [row, id] : m_rows)
        QAccessible::deleteAccessibleInterface(id);
    m_rows.clear();
}

int OutlineAccessible::childCount() const {
    return List()->GetCount();
}

QAccessibleInterface* OutlineAccessible::child(int index) const {
    if (index < 0 || index >= childCount())
        return nullptr;
    if (auto found = m_rows.find(index); found != m_rows.end())
        return QAccessible::accessibleInterface(found->second);
    auto* row = new OutlineRowAccessible(List(), index);
    m_rows[index] = QAccessible::registerAccessibleInterface(row);
    return row;
}

int OutlineAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const OutlineRowAccessible*>(child);
    return row && row->parent() == this ? row->Row() : -1;
}

QAccessibleInterface* OutlineAccessible::childAt(int x, int y) const {
    const QPoint local = List()->viewport()->mapFromGlobal(QPoint(x, y));
    return child(List()->indexAt(local).row());
}

QAccessibleInterface* OutlineAccessible::focusChild() const {
    return List()->hasFocus() ? child(List()->currentIndex().row()) : nullptr;
}

OutlineRowAccessible::OutlineRowAccessible(COutlineListBox* list, int row) : m_list(list), m_row(row) {}

bool OutlineRowAccessible::isValid() const {
    return m_list && m_row < m_list->GetCount();
}

QWindow* OutlineRowAccessible::window() const {
    return m_list ? m_list->window()->windowHandle() : nullptr;
}

QAccessibleInterface* OutlineRowAccessible::parent() const {
    return QAccessible::queryAccessibleInterface(m_list.data());
}

QString OutlineRowAccessible::text(QAccessible::Text kind) const {
    if (!isValid())
        return {};
    switch (kind) {
    case QAccessible::Name:
        return m_list->model()->index(m_row, 0).data().toString();
    case QAccessible::Description:
        return QStringLiteral("livello %1").arg(Level());
    default:
        return {};
    }
}

QRect OutlineRowAccessible::rect() const {
    if (!isValid())
        return {};
    const QRect line = m_list->visualRect(m_list->model()->index(m_row, 0));
    return QRect(m_list->viewport()->mapToGlobal(line.topLeft()), line.size());
}

int OutlineRowAccessible::Level() const {
    const COutlineItem* node = isValid() ? m_list->GetItem(m_row) : nullptr;
    return node ? node->Level() : 0;
}

QAccessible::State OutlineRowAccessible::state() const {
    QAccessible::State state;
    const COutlineItem* node = isValid() ? m_list->GetItem(m_row) : nullptr;
    if (!node) {
        state.invalid = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    state.selected = m_list->GetSel(m_row);
    state.focused = m_list->hasFocus() && m_list->currentIndex().row() == m_row;
    state.expandable = COutlineListBox::CanExpand(*node);
    state.expanded = !node->IsLeaf() && !node->IsCollapsed();
    state.collapsed = state.expandable && !state.expanded;
    state.offscreen =
        !m_list->viewport()->rect().intersects(m_list->visualRect(m_list->model()->index(m_row, 0)));
    return state;
}

} // namespace vnt
