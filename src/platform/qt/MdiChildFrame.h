#pragma once

#include <QMdiSubWindow>

#include "platform/DocumentView.h"
#include "platform/MessageQueue.h"

class QMdiArea;

namespace vnt {

class ViewWidget;

// An MDI child frame holding one view. It is a window of the message queue
// (messages to Handle() reach the view), asks the view's document before it
// closes, and shows itself as asked, unless a frame kind adjusts the request.
class MdiChildFrame : public QMdiSubWindow, public MessageTarget {
    Q_OBJECT
public:
    explicit MdiChildFrame(MessageQueue& queue, QWidget* parent = nullptr);
    ~MdiChildFrame() override;

    WindowHandle Handle() const { return m_handle; }
    // Takes ownership of the view.
    void SetView(ViewWidget* view);
    ViewWidget* View() const { return m_view; }

    void ActivateFrame(ShowCommand show);
    // Moves a normal frame fully inside its area's viewport when it fits
    // there, and to the area's top left when it does not.
    void KeepInsideArea();
    std::intptr_t HandleMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) override;
    // A view that waits to build its widgets gets them before the frame is
    // first shown other than minimised (restoring a minimised frame shows
    // the view itself, see ViewWidget::setVisible).
    void setVisible(bool visible) override;

protected:
    // Frame kinds that always show minimised or maximised override this.
    virtual ShowCommand AdjustShowCommand(ShowCommand requested) { return requested; }
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ViewWidget;
    void ShowMinimizedOnly();

    MessageQueue& m_queue;
    WindowHandle m_handle;
    ViewWidget* m_view = nullptr;
    bool m_minimizing = false;
};

// The view of the active child frame of area, if any: the start of the
// command route.
DocumentView* ActiveView(const QMdiArea& area);

} // namespace vnt
