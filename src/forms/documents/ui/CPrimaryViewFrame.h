#pragma once

#include "platform/qt/MdiChildFrame.h"

namespace vnt {

// The primary services window's child frame: whenever it is shown or
// activated it is shown maximised, like CMaxFrame, but it carries a document
// view. Minimising (how the document answers a close) does not activate it,
// so the frame stays an icon until the user picks it again.
class CPrimaryViewFrame final : public MdiChildFrame {
    Q_OBJECT
public:
    explicit CPrimaryViewFrame(MessageQueue& queue, QWidget* parent = nullptr);

protected:
    ShowCommand AdjustShowCommand(ShowCommand requested) override;
};

} // namespace vnt
