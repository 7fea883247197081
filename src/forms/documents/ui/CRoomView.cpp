#include "forms/documents/ui/CRoomView.h"

#include <QMdiArea>
#include <QPalette>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

#include "forms/documents/ui/RoomFocus.h"
#include "forms/model/CurrentTarget.h"
#include "forms/model/OForm.h"
#include "forms/model/ui/ControlWindowFactory.h"
#include "forms/model/ui/RoomFont.h"
#include "platform/WindowMessages.h"
#include "platform/qt/MdiChildFrame.h"

namespace vnt {
namespace {

constexpr std::uint32_t FirstControlCommand = 5000;

void PaintRoomBackground(QWidget& widget) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, CRoomView::Background);
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace

CRoomView::CRoomView(MessageQueue& queue, ItemCache& items, QWidget* parent)
    : ViewWidget(parent), m_queue(queue), m_items(items) {
    setFont(RoomFont());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(false);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the form's controls take the focus, the first of them on entering.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_canvas = new QWidget;
    m_canvas->setObjectName(QStringLiteral("roomCanvas"));
    PaintRoomBackground(*m_canvas);
    PaintRoomBackground(*m_scroll->viewport());
    m_scroll->setWidget(m_canvas);
    layout->addWidget(m_scroll);
}

CRoomView::~CRoomView() = default;

void CRoomView::showEvent(QShowEvent* event) {
    ViewWidget::showEvent(event);
    RepaintCanvasWhole();
}

// Each control shown with the room asks for its own repaint, and Qt merges
// those hundreds of small regions one by one, at a cost that grows with
// their number and outweighs the painting itself. A shown widget whose size
// changes has its whole area marked for repainting at once, which the
// controls' requests then fall inside. Growing, not shrinking, keeps the
// scroll position.
void CRoomView::RepaintCanvasWhole() {
    const QSize extent = m_canvas->size();
    m_canvas->resize(extent.width(), extent.height() + 1);
    m_canvas->resize(extent);
}

CRoom* CRoomView::Room() const {
    return dynamic_cast<CRoom*>(GetDocument());
}

void CRoomView::OnInitialUpdate() {
    CRoom* room = Room();
    OForm* form = room ? room->Form() : nullptr;
    if (!form) {
        m_canvas->resize(0, 0);
        return;
    }
    const FormExtent extent = form->GetExtent();
    m_canvas->resize(extent.width, extent.height);

    QPointer<CRoomView> self(this);
    m_context = std::make_unique<ControlWindowContext>(
        ControlWindowContext{m_items, Background, form->Services().units.Get()});
    m_context->labels = &m_labels;
    m_context->notify = [self](int id, std::uint16_t code) {
        if (self)
            self->Post(msg::WM_COMMAND,
                       (static_cast<std::uintptr_t>(code) << 16) | static_cast<std::uint16_t>(id));
    };
    m_context->doubleClickPicture = [self](int id) {
        if (self)
            self->Post(PictureDoubleClickMessage, static_cast<std::uintptr_t>(id));
    };
    form->CreateControls(*this);
    // A form replacing another in a room on screen; a room being opened is
    // repainted whole as it is shown.
    if (m_canvas->isVisible())
        RepaintCanvasWhole();
    if (MdiChildFrame* frame = Frame())
        new RoomFocus(*m_canvas, *frame);
    updateGeometry();
    FitFrame();
}

void CRoomView::OnUpdate(std::intptr_t hint, CObject* object) {
    if (hint != CRoom::FormReplacedHint) {
        ViewWidget::OnUpdate(hint, object);
        return;
    }
    // The old form took its control windows with it; build the new one's.
    OnInitialUpdate();
}

QSize CRoomView::sizeHint() const {
    return m_canvas->size().expandedTo(QSize(1, 1));
}

void CRoomView::FitFrame() {
    MdiChildFrame* frame = Frame();
    if (!frame)
        return;
    // The frame's own hint is the view's (the form's extent) plus its title
    // bar and borders.
    QSize wanted = frame->sizeHint();
    if (QMdiArea* area = frame->mdiArea())
        wanted = wanted.boundedTo(area->viewport()->size());
    frame->resize(wanted);
    frame->KeepInsideArea();
}

std::unique_ptr<ControlWindow> CRoomView::CreateControlWindow(OFormControl& control) {
    if (!m_context)
        return nullptr;
    return vnt::CreateControlWindow(control, *m_canvas, *m_context);
}

void CRoomView::Post(std::uint32_t message, std::uintptr_t wParam) {
    if (MdiChildFrame* frame = Frame()) {
        m_queue.Post(frame->Handle(), message, wParam, 0);
        return;
    }
    // A view outside a frame (being built or torn down) still hears its
    // controls, after their handlers have returned.
    QPointer<CRoomView> self(this);
    QMetaObject::invokeMethod(
        this,
        [self, message, wParam] {
            if (self)
                self->OnWindowMessage(message, wParam, 0);
        },
        Qt::QueuedConnection);
}

std::intptr_t CRoomView::OnWindowMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (message == msg::WM_COMMAND)
        return RouteRoomCommand(static_cast<std::uint32_t>(wParam)) ? 1 : 0;
    if (message == PictureDoubleClickMessage) {
        OnPictureDoubleClick(static_cast<int>(wParam));
        return 1;
    }
    return ViewWidget::OnWindowMessage(message, wParam, lParam);
}

bool CRoomView::RouteRoomCommand(std::uint32_t command) {
    if (command < FirstControlCommand)
        return false;
    CRoom* room = Room();
    return room && room->RouteFormCommand(command, 0);
}

void CRoomView::OnPictureDoubleClick(int id) {
    CRoom* room = Room();
    OForm* form = room ? room->Form() : nullptr;
    OFormControl* control = form ? form->FindControlById(id) : nullptr;
    if (!control)
        return;
    form->Services().target.Set(room, TargetKind::Room);
    control->OnDoubleClicked();
}

void CRoomView::PostCloseRequest() {
    if (MdiChildFrame* frame = Frame())
        m_queue.Post(frame->Handle(), msg::WM_CLOSE, 0, 0);
}

} // namespace vnt
