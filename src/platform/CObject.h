#pragma once

namespace vnt {

// The common base of objects handed along with a view update hint (a mail
// entry, a download entry), so a view can find out what it got with
// dynamic_cast instead of trusting a bare pointer.
class CObject {
public:
    virtual ~CObject() = default;
};

} // namespace vnt
