#pragma once

#include "platform/qt/MdiChildFrame.h"

namespace vnt {

// The download manager's small frame: caption, system menu and minimize box,
// no sizing. Its first showing is minimised without taking the activation;
// later requests show it as asked.
class CDloadFrame final : public MdiChildFrame {
    Q_OBJECT
public:
    explicit CDloadFrame(MessageQueue& queue, QWidget* parent = nullptr);

protected:
    ShowCommand AdjustShowCommand(ShowCommand requested) override;

private:
    bool m_shown = false;
};

} // namespace vnt
