// The action delegate of the intro offer before a rewarded video or survey:
// accepting shows the ad, closing starts the cool-down and undoes the
// trigger, and opening, closing and timing out are reported. Keeps no state
// of its own; one per offer popup, owned by the popup.
#pragma once

#include "marketing/popups/KSAdActionTriggeredDelegate.h"

#include <string>

namespace kestova {

class KSRewardedAdPopupDelegateManager : public KSAdActionTriggeredDelegate {
public:
    void ContinueBtnClicked(int x, int y) override;
    void CloseBtnClicked(int x, int y) override;
    void ShowAdtimedOut() override;
    void ViewLoaded() override;

private:
    static void TrackStage(const std::string& stage);
};

}  // namespace kestova
