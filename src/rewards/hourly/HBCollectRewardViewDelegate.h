// What the hourly bonus's collect view asks of the view that hosts it: the
// collect tap. The collect view does not own it.
#pragma once

namespace zobrin {

class HBCollectRewardViewDelegate {
public:
    virtual void OnCollectButtonClick() = 0;

protected:
    ~HBCollectRewardViewDelegate() = default;
};

}  // namespace zobrin
