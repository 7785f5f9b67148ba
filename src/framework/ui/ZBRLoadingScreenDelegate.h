// A custom cover for the loading-screen transition: drawn every frame instead
// of the black fade, while covering and covered (ScreenAnimatingIn) and while
// uncovering (ScreenAnimatingOut). Its wait time is the least number of frames
// a transition lasts before the next screen is pushed. The loading screen holds
// one reference to the delegate installed on it.
#pragma once

#include "engine/Object.h"

namespace zobrin {

class ZBRLoadingScreenDelegate : public engine::Object {
public:
    explicit ZBRLoadingScreenDelegate(int waitTime) : m_waitTime(waitTime) {}

    virtual int getWaitTime() { return m_waitTime; }
    virtual void ScreenAnimatingIn() = 0;
    virtual void ScreenAnimatingOut() = 0;

private:
    int m_waitTime;
};

}  // namespace zobrin
