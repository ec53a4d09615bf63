// The shutdown as the layers below it see it: a window's Unload and the end of a
// batch ask it to end the resident instance once nothing is left on screen.
#pragma once

namespace assistant {

class IdleEnd {
public:
    // Returns, having changed at most the time of the last activity, or ends the process.
    virtual void endIfIdle() = 0;

protected:
    ~IdleEnd() = default;
};

}  // namespace assistant
