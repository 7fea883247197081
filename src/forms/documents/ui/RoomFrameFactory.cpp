/*
 * Builds the window for a new room document by joining a frame, a view and the MDI area.
 */
#include "forms/documents/ui/RoomFrameFactory.h"

#include <QMdiArea>

#include "forms/documents/ui/CRoomView.h"
#include "platform/Document.h"
#include "platform/qt/MdiChildFrame.h"

namespace vnt {

bool RoomFrameFactory::CreateFrame(CDocTemplate&, CDocument& document) {
    auto* frame = new MdiChildFrame(m_queue);
    auto* view = new CRoomView(m_queue, m_items);
    document.AddView(*view);
    frame->SetView(view);
    // The area becomes the frame's parent and so owns it.
    m_area.addSubWindow(frame);
    return true;
}

} // namespace vnt
