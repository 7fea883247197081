#include "widgets/ui/PaneSwitching.h"

#include <QApplication>
#include <QShortcut>
#include <QSplitter>

namespace vnt {
namespace {

// The pane holding the focus, or -1 when it is outside them all.
int FocusedPane(const QSplitter& splitter) {
    const QWidget* focus = QApplication::focusWidget();
    for (int i = 0; i < splitter.count(); ++i) {
        const QWidget* pane = splitter.widget(i);
        if (focus && (focus == pane || pane->isAncestorOf(focus)))
            return i;
    }
    return -1;
}

// The control of pane that takes the focus: the one it last had, the pane
// itself when it accepts focus, or its first control in tab order.
QWidget* FocusTarget(QWidget& pane) {
    if (QWidget* last = pane.focusWidget(); last && last->isVisible() && last->isEnabled())
        return last;
    if (pane.focusPolicy() & Qt::TabFocus)
        return &pane;
    for (QWidget* next = pane.nextInFocusChain(); next != &pane && pane.isAncestorOf(next);
         next = next->nextInFocusChain())
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisible() && next->isEnabled())
            return next;
    return nullptr;
}

void MoveFocus(QSplitter& splitter, int step) {
    const int count = splitter.count();
    const int from = FocusedPane(splitter);
    // From outside the panes, F6 goes to the first and Shift+F6 to the last.
    const int start = from >= 0 ? from : (step > 0 ? -1 : 0);
    for (int tried = 1; tried <= count; ++tried) {
        const int index = ((start + step * tried) % count + count) % count;
        QWidget* pane = splitter.widget(index);
        if (index == from || !pane->isVisible())
            continue;
        if (QWidget* target = FocusTarget(*pane)) {
            target->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

} // namespace

void InstallPaneSwitching(QSplitter& splitter) {
    QWidget* window = splitter.parentWidget() ? splitter.parentWidget() : &splitter;
    auto* next = new QShortcut(QKeySequence(Qt::Key_F6), window);
    auto* previous = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), window);
    next->setContext(Qt::WidgetWithChildrenShortcut);
    previous->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(next, &QShortcut::activated, &splitter, [&splitter] { MoveFocus(splitter, 1); });
    QObject::connect(previous, &QShortcut::activated, &splitter, [&splitter] { MoveFocus(splitter, -1); });
}

} // namespace vnt
