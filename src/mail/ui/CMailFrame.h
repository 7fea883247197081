#pragma once

#include "platform/qt/MdiChildFrame.h"

namespace vnt {

// The mail message window's child frame: never lower than 300 pixels, so the
// header form and a few lines of text always show.
class CMailFrame final : public MdiChildFrame {
    Q_OBJECT
public:
    static constexpr int MinimumTrackingHeight = 300;

    explicit CMailFrame(MessageQueue& queue, QWidget* parent = nullptr);
};

} // namespace vnt
