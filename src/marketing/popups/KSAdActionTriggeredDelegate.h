// How a general ad popup reports what the player did: the continue (collect,
// watch-ad) button, the close or back button (both with the continue
// button's centre in screen points), the countdown running out, and the
// widget finished building.
#pragma once

namespace kestova {

class KSAdActionTriggeredDelegate {
public:
    virtual ~KSAdActionTriggeredDelegate() = default;
    virtual void ContinueBtnClicked(int x, int y) = 0;
    virtual void CloseBtnClicked(int x, int y) = 0;
    virtual void ShowAdtimedOut() = 0;
    virtual void ViewLoaded() = 0;
};

}  // namespace kestova
