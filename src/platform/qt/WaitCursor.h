#pragma once

namespace vnt {

// The wait cursor for the life of the object, where there is a screen to
// show it on (a program without a GUI application shows none).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};

} // namespace vnt
