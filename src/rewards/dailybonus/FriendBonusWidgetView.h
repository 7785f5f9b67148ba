// The friend stage panel: the bonus per friend, the friends counted and their
// product, in the payout currency; greyed out with zeroes when the stage
// gives nothing.
#pragma once

#include "rewards/dailybonus/BonusStageWidgetView.h"

#include <string>

namespace zobrin {

class FriendBonusWidgetView : public BonusStageWidgetView {
public:
    static constexpr const char* kViewName = "FriendBonusWidget";

    explicit FriendBonusWidgetView(const std::string& name);

    void OnInitcompleted() override;
    void OnViewUpdate() override;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    void DisableWidget();
    void EnableWidget();

    KSBMFontLabel* GetFriendBonusLabel() const { return friendBonusLabel; }
    KSBMFontLabel* GetFriendsNumberLabel() const { return friendsNumberLabel; }
    KSBMFontLabel* GetFriendTotalLabel() const { return friendTotalLabel; }

private:
    void WriteLabels();

    KSBMFontLabel* friendBonusLabel = nullptr;
    KSBMFontLabel* friendsNumberLabel = nullptr;
    KSBMFontLabel* friendTotalLabel = nullptr;
};

}  // namespace zobrin
