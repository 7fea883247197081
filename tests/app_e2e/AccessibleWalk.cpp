/*
 * Walks the accessibility tree of a window and collects counts and readable fault lines for
 * missing names, missing labels and list rows that are not exposed. A second check follows the Qt
 * focus chain and reports places where Tab jumps backwards on screen. Both only gather results in
 * the values they return and assert nothing, so the caller decides what counts as a failure.
 * Faults begin with a path or a pair of elements that locates them.
 */
#include "AccessibleWalk.h"

#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QWidget>

#include <algorithm>
#include <array>

namespace vnt::testing {
namespace {

// Elements with these roles count as controls and must have a name. Other elements need one only
// if they can take the focus.
constexpr std::array InteractiveRoles = {
    QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
    QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::List,
    QAccessible::Tree,       QAccessible::Table,          QAccessible::MenuItem,
    QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::SpinBox,
    QAccessible::Slider,     QAccessible::PageTab,        QAccessible::Link};

constexpr std::array ListRoles = {QAccessible::List, QAccessible::Tree, QAccessible::Table};
constexpr std::array RowRoles = {QAccessible::ListItem, QAccessible::TreeItem, QAccessible::Cell};

template <std::size_t N> bool OneOf(QAccessible::Role role, const std::array<QAccessible::Role, N>& roles) {
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

QString NameOf(QAccessibleInterface* element) {
    // Trimming makes a name of nothing but blanks count as missing.
    return element->text(QAccessible::Name).trimmed();
}

// A field labelled by a QLabel (its buddy) has the label in its Label
// relations: the desktop bridge reports it as LABELLED_BY, and the label
// LABEL_FOR. A field its window shows without any caption (a message's text,
// a viewed file) has no label to point at and is named on its own instead.
bool NamedWithoutLabel(QAccessibleInterface* field) {
    auto* widget = qobject_cast<QWidget*>(field->object());
    return widget && !widget->accessibleName().trimmed().isEmpty();
}

// The rows a list shows are its children, each with the text of its line.
void CheckRows(QAccessibleInterface* list, const QString& path, AccessibleFigures& figures) {
    auto* view = qobject_cast<QAbstractItemView*>(list->object());
    if (!view || !view->model())
        return;
    int rows = 0;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface* child = list->child(i);
        // Only row-like children count, so a header cannot make up for a missing row.
        if (child && OneOf(child->role(), RowRoles))
            ++rows;
    }
    // Only too few is a fault: a table exposes several cells per row, and rowCount() here covers
    // top-level rows only, so more children than rows is normal.
    if (rows < view->model()->rowCount())
        figures.faults
            << path + QStringLiteral(": %1 of %2 rows are children").arg(rows).arg(view->model()->rowCount());
}

// Visits an element and then its children, depth first. The path grows by one description per
// level, and inMenu stays true for everything below a menu.
void Walk(QAccessibleInterface* element, const QString& parentPath, bool inMenu, AccessibleFigures& figures) {
    if (!element || !element->isValid())
        return;
    const QAccessible::Role role = element->role();
    const QAccessible::State state = element->state();
    // The entries of a closed menu report themselves as invisible although the user can reach
    // them, so menu parts are exempt from the visibility test below.
    const bool menuPart = inMenu || role == QAccessible::PopupMenu || role == QAccessible::MenuBar;
    if (state.invisible && !menuPart)
        return;
    if (role == QAccessible::Separator)
        return;
    const QString path = parentPath + QLatin1Char('/') + DescribeAccessible(element);
    const QString name = NameOf(element);
    const bool interactive = OneOf(role, InteractiveRoles);
    if (interactive) {
        ++figures.interactive;
        if (name.isEmpty()) {
            ++figures.nameless;
            figures.faults << path + QStringLiteral(": no name");
        }
        // Qt menu texts put the shortcut after a tab, and that part must not end up in the spoken
        // name.
        if (name.contains(QLatin1Char('\t')))
            figures.faults << path + QStringLiteral(": name carries a tab");
    } else if (state.focusable && name.isEmpty() && !OneOf(role, RowRoles)) {
        figures.faults << path + QStringLiteral(": nameless focusable element");
    }
    if (role == QAccessible::EditableText) {
        ++figures.textFields;
        // The edit of a combo box is labelled with its box.
        QAccessibleInterface* parent = element->parent();
        // For the edit inside a combo box the label is looked up on the box, since that is what a
        // caption points to. A stand-alone edit is checked itself.
        QAccessibleInterface* field = parent && parent->role() == QAccessible::ComboBox ? parent : element;
        if (!field->relations(QAccessible::Label).isEmpty())
            ++figures.labelledFields;
        else if (!NamedWithoutLabel(field))
            figures.faults << path + QStringLiteral(": field without a label relation or a name of its own");
    }
    if (OneOf(role, ListRoles)) {
        CheckRows(element, path, figures);
        // Ending here also keeps editors or widgets inside the rows out of the figures.
        return; // its rows are data, not controls
    }
    for (int i = 0; i < element->childCount(); ++i)
        Walk(element->child(i), path, menuPart, figures);
}

} // namespace

// Appends the faults as well as adding the counts, so a total keeps each window's messages.
AccessibleFigures& AccessibleFigures::operator+=(const AccessibleFigures& other) {
    interactive += other.interactive;
    nameless += other.nameless;
    textFields += other.textFields;
    labelledFields += other.labelledFields;
    faults += other.faults;
    return *this;
}

// Gives a short label for fault paths: the first 30 characters of the name or, for a nameless
// element, its role number in hexadecimal and its object name, so that it can still be found in
// the source.
QString DescribeAccessible(QAccessibleInterface* element) {
    const QString name = NameOf(element);
    if (!name.isEmpty())
        return name.left(30);
    const QString objectName = element->object() ? element->object()->objectName() : QString();
    return QStringLiteral("<%1 %2>").arg(int(element->role()), 0, 16).arg(objectName);
}

// Follows the focus chain once around the window and compares each Tab stop with the one before
// it. Only clear backward jumps are reported; a move to another column that also goes up is
// accepted.
QStringList TabOrderFaults(QWidget* window) {
    QStringList faults;
    // A stop is a visible, enabled descendant that accepts Tab. Widgets with a focus proxy are
    // left out because the focus goes to the proxy, which is in the chain itself.
    const auto stops = [window](QWidget* widget) {
        return widget != window && window->isAncestorOf(widget) && widget->isVisible() &&
               widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy();
    };
    // Positions are mapped to the window, because widgets in different containers have unrelated
    // local coordinates.
    const auto place = [window](QWidget* widget) {
        return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    };
    const auto describe = [](QWidget* widget) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(widget);
        return element ? DescribeAccessible(element) : widget->objectName();
    };
    QWidget* previous = nullptr;
    QWidget* widget = window->nextInFocusChain();
    // The focus chain is a ring, so the loop normally ends on returning to the window; the guard
    // bounds it if that never happens.
    for (int guard = 0; widget != window && guard < 5000; widget = widget->nextInFocusChain(), ++guard) {
        if (!stops(widget))
            continue;
        if (previous) {
            const QRect from = place(previous);
            const QRect to = place(widget);
            const bool sameColumn = to.left() < from.right() && from.left() < to.right();
            const bool sameLine = to.top() < from.bottom() && from.top() < to.bottom();
            // Example: from a field at left 10, top 100 to one at left 10, top 40, both 80 wide
            // and 20 high. The columns overlap and the new bottom, 59, is less than 100, so Tab
            // goes back. Overlapping widgets are not reported, because the new one must lie wholly
            // above or wholly to the left.
            if ((sameColumn && to.bottom() < from.top()) || (sameLine && to.right() < from.left()))
                faults << describe(previous) + QStringLiteral(" -> ") + describe(widget) +
                              QStringLiteral(": Tab goes back");
        }
        // Updated only for real stops, so skipped widgets do not break the comparison between
        // neighbours.
        previous = widget;
    }
    return faults;
}

// A root without an accessible interface gives zero figures and no faults, so callers who expect
// controls must check the count.
AccessibleFigures WalkAccessible(QObject* root) {
    AccessibleFigures figures;
    Walk(QAccessible::queryAccessibleInterface(root), QString(), false, figures);
    return figures;
}

} // namespace vnt::testing
