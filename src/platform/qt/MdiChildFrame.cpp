#include "platform/qt/MdiChildFrame.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>

#include <algorithm>

#include "platform/Document.h"
#include "platform/WindowMessages.h"
#include "platform/qt/ViewWidget.h"

namespace vnt {

MdiChildFrame::MdiChildFrame(MessageQueue& queue, QWidget* parent)
    : QMdiSubWindow(parent), m_queue(queue), m_handle(queue.Register(*this)) {
    // An accepted close deletes the frame, so it must be created with new and not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

MdiChildFrame::~MdiChildFrame() {
    m_queue.Unregister(m_handle);
    // The view is a child widget and is destroyed after this body, by the base class; its pointer
    // must not lead to a half-destroyed frame.
    if (m_view)
        m_view->m_frame = nullptr;
}

void MdiChildFrame::SetView(ViewWidget* view) {
    if (m_view)
        m_view->m_frame = nullptr;
    m_view = view;
    if (view) {
        view->m_frame = this;
        setWidget(view);
        if (CDocument* document = view->GetDocument())
            view->OnTitleChanged(document->GetTitle());
    }
}

void MdiChildFrame::ActivateFrame(ShowCommand show) {
    switch (AdjustShowCommand(show)) {
    case ShowCommand::Hide:
        hide();
        break;
    case ShowCommand::Normal:
        // Activated first: the area maximises a window it activates while the
        // one active before was maximised.
        if (QMdiArea* area = mdiArea())
            area->setActiveSubWindow(this);
        showNormal();
        KeepInsideArea();
        break;
    case ShowCommand::Minimized:
        ShowMinimizedOnly();
        if (QMdiArea* area = mdiArea())
            area->setActiveSubWindow(this);
        break;
    case ShowCommand::MinimizedNoActivate:
        setAttribute(Qt::WA_ShowWithoutActivating);
        ShowMinimizedOnly();
        setAttribute(Qt::WA_ShowWithoutActivating, false);
        break;
    case ShowCommand::Maximized:
        showMaximized();
        if (QMdiArea* area = mdiArea())
            area->setActiveSubWindow(this);
        break;
    }
}

void MdiChildFrame::KeepInsideArea() {
    QMdiArea* area = mdiArea();
    if (!area || isMinimized() || isMaximized())
        return;
    const QSize room = area->viewport()->size();
    const QRect frame = geometry();
    // Clamping needs room for the frame: a larger one would give an upper bound below 0, which
    // std::clamp does not allow.
    if (frame.width() > room.width() || frame.height() > room.height()) {
        move(0, 0);
        return;
    }
    // A frame 400 wide at x 700 in a room of 1000 moves to 600.
    const int x = std::clamp(frame.x(), 0, room.width() - frame.width());
    const int y = std::clamp(frame.y(), 0, room.height() - frame.height());
    if (x != frame.x() || y != frame.y())
        move(x, y);
}

void MdiChildFrame::ShowMinimizedOnly() {
    // A hidden subwindow asked to minimise shows itself in the normal state
    // first, then minimises: the view's widgets need not be built for that,
    // and the caption, elided again at every step, is given back at the end.
    // The layout request those steps posted is handled before that, for the
    // same reason: it measures the title bar nine times over.
    m_minimizing = true;
    const QString caption = windowTitle();
    const bool hidden = !isVisible();
    if (hidden)
        setWindowTitle(QString());
    showMinimized();
    if (hidden) {
        QCoreApplication::sendPostedEvents(this, QEvent::LayoutRequest);
        setWindowTitle(caption);
    }
    m_minimizing = false;
}

void MdiChildFrame::setVisible(bool visible) {
    if (visible && m_view && !m_minimizing && !(windowState() & Qt::WindowMinimized))
        m_view->EnsureContents();
    QMdiSubWindow::setVisible(visible);
}

std::intptr_t MdiChildFrame::HandleMessage(std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam) {
    if (message == msg::WM_CLOSE) {
        // This runs closeEvent, so the document can still refuse; the sender gets 0 either way.
        close();
        return 0;
    }
    return m_view ? m_view->OnWindowMessage(message, wParam, lParam) : 0;
}

void MdiChildFrame::closeEvent(QCloseEvent* event) {
    CDocument* document = m_view ? m_view->GetDocument() : nullptr;
    if (document && !document->CanCloseFrame()) {
        event->ignore();
        return;
    }
    // The document closes (and is deleted) with its last frame.
    if (document)
        document->OnViewFrameClosed(*m_view);
    QMdiSubWindow::closeEvent(event);
}

DocumentView* ActiveView(const QMdiArea& area) {
    // The cast gives null both for no active window and for one of another kind.
    auto* frame = qobject_cast<MdiChildFrame*>(area.activeSubWindow());
    return frame ? frame->View() : nullptr;
}

} // namespace vnt
