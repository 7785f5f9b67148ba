// What the hourly bonus's count-down view asks of the view that hosts it: the
// end of the count-down, the watch-ad button and the switch back from the
// collect view while time is left. The timer view does not own it.
#pragma once

namespace zobrin {

class HBTimerViewDelegate {
public:
    virtual void OnTimerFinish() = 0;
    virtual void WatchAD() = 0;
    virtual void SwitchView() = 0;

protected:
    ~HBTimerViewDelegate() = default;
};

}  // namespace zobrin
