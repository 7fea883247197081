#pragma once

#include "wire/OFrame.h"

namespace vnt {

enum class FrameDirection { Sent, Received };

// Told of each data frame the channel sends or receives, as it goes: the
// protocol log listens here. The certification exchange is not made of data
// frames and never reaches an observer.
class FrameObserver {
public:
    virtual ~FrameObserver() = default;
    virtual void OnFrame(FrameDirection direction, const OFrame& frame) = 0;
};

} // namespace vnt
