// What the collect panel reports to the daily bonus screen: which of its
// buttons was pressed, with the world position of the button's centre, from
// which the screen starts its coin fly.
#pragma once

namespace zobrin {

class DailyBonusBaseWidgetViewDelegate {
public:
    virtual void CollectBtnPressed(float x, float y) = 0;
    virtual void CollectAndBuyBtnPressed(float x, float y) = 0;
    virtual void CollectAndShowAd(float x, float y) = 0;
    // The panel never reports a share press; sharing goes with the collect.
    virtual void ShareBtnPressed(float x, float y) = 0;

protected:
    ~DailyBonusBaseWidgetViewDelegate() = default;
};

}  // namespace zobrin
