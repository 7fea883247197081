#pragma once

namespace vnt {

// Told of every change to the lines of a list model, before and after it
// happens, so a view can keep its rows and selection in step (the shape of a
// Qt item model's notifications, without Qt). Indexes are of the lines.
class LineListObserver {
public:
    virtual ~LineListObserver() = default;

    virtual void LinesAboutToBeInserted(int first, int last) = 0;
    virtual void LinesInserted() = 0;
    virtual void LinesAboutToBeRemoved(int first, int last) = 0;
    virtual void LinesRemoved() = 0;
    virtual void LineChanged(int index) = 0;
    virtual void LinesAboutToBeReset() = 0;
    virtual void LinesReset() = 0;
};

} // namespace vnt
