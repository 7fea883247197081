#pragma once

#include "platform/DocTemplate.h"
#include "platform/MessageQueue.h"

class QMdiArea;

namespace vnt {

class ItemCache;

// Makes the window of a room: an MDI child frame in the main window's area
// holding a CRoomView for the new room document.
class RoomFrameFactory final : public FrameFactory {
public:
    RoomFrameFactory(QMdiArea& area, MessageQueue& queue, ItemCache& items)
        : m_area(area), m_queue(queue), m_items(items) {}

    bool CreateFrame(CDocTemplate& docTemplate, CDocument& document) override;

private:
    QMdiArea& m_area;
    MessageQueue& m_queue;
    ItemCache& m_items;
};

} // namespace vnt
