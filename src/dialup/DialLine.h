#pragma once

namespace vnt {

// One call of the remote-access layer: started once, it posts the states it
// reaches to the notifier it was made with until the line is up or has
// failed; HangUp ends it at any point, and nothing is posted afterwards.
class DialLine {
public:
    virtual ~DialLine() = default;
    // 0 when the call proceeds, an error code when it could not start.
    virtual int Start() = 0;
    virtual void HangUp() = 0;
};

} // namespace vnt
