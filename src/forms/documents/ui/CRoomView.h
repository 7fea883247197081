#pragma once

#include <QColor>

#include <memory>

#include "forms/documents/CRoom.h"
#include "forms/model/ControlWindow.h"
#include "forms/model/ui/ControlLabels.h"
#include "forms/model/ui/ControlWindowContext.h"
#include "platform/MessageQueue.h"
#include "platform/qt/ViewWidget.h"

class QScrollArea;

namespace vnt {

class ItemCache;

// The view of a room: a scrolling light-grey canvas the size of the form's
// extent, on which the form's controls are child windows. What the user does
// to a control comes back as a command posted to the room's frame (id in the
// low 16 bits, notification in the high 16) and goes to the room's form;
// commands below 5000 are the framework's.
class CRoomView : public ViewWidget, public ControlParent, public RoomWindow {
    Q_OBJECT
public:
    static inline const QColor Background{192, 192, 192};
    // The item picture's double click, posted to the frame with the control's id.
    static constexpr std::uint32_t PictureDoubleClickMessage = 0x0400 + 300;

    CRoomView(MessageQueue& queue, ItemCache& items, QWidget* parent = nullptr);
    ~CRoomView() override;

    CRoom* Room() const;
    QWidget* Canvas() const { return m_canvas; }
    QScrollArea* ScrollArea() const { return m_scroll; }

    // Sizes the canvas to the form's extent, creates the controls on it and
    // fits the frame around the whole form.
    void OnInitialUpdate() override;
    void OnUpdate(std::intptr_t hint, CObject* object) override;
    std::intptr_t OnWindowMessage(std::uint32_t message, std::uintptr_t wParam,
                                  std::intptr_t lParam) override;
    std::unique_ptr<ControlWindow> CreateControlWindow(OFormControl& control) override;
    void PostCloseRequest() override;
    QSize sizeHint() const override;

    // A command of the room (a WM_COMMAND parameter); true when the form took it.
    bool RouteRoomCommand(std::uint32_t command);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Post(std::uint32_t message, std::uintptr_t wParam);
    void OnPictureDoubleClick(int id);
    void FitFrame();
    void RepaintCanvasWhole();

    MessageQueue& m_queue;
    ItemCache& m_items;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_canvas = nullptr;
    std::unique_ptr<ControlWindowContext> m_context;
    ControlLabels m_labels;
};

} // namespace vnt
