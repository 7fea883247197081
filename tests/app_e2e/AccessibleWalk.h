#pragma once

#include <QAccessible>
#include <QString>
#include <QStringList>

class QObject;
class QWidget;

namespace vnt::testing {

// What a screen reader finds below one window, walked through the
// QAccessible tree as the desktop's bridge walks it: the elements a user can
// operate, those of them without a name, the text fields and those with a
// label relation, and every fault the accessibility rules forbid.
struct AccessibleFigures {
    int interactive = 0;
    int nameless = 0;
    int textFields = 0;
    int labelledFields = 0;
    // One line per fault: the element's path and what is wrong with it.
    QStringList faults;

    AccessibleFigures& operator+=(const AccessibleFigures& other);
};

// Walks the visible tree below root. Menus are walked item by item whether
// they are open or not, as a screen reader reads them when they open.
AccessibleFigures WalkAccessible(QObject* root);

// One line per step of the Tab chain below window that goes back against
// the reading order: to a control wholly above the previous one in the same
// column, or wholly left of it on the same line. Going on to the next column
// or wrapping round at the end is fine.
QStringList TabOrderFaults(QWidget* window);

// The interface's name, or the role's when it has none: a path step.
QString DescribeAccessible(QAccessibleInterface* element);

} // namespace vnt::testing
