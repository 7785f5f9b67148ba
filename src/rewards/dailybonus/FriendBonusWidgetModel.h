// The friend stage panel's data: the bonus per friend and the friends
// counted. The daily bonus screen configures it and keeps the running total
// itself; the panel's view owns the model.
#pragma once

#include "framework/core/ZBRSaturating.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class FriendBonusWidgetModel : public KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    void ConfigureFriendBonus(int64_t bonusPerFriend, int count) {
        friendBonus = bonusPerFriend;
        friendsCount = count;
    }
    int64_t GetFriendBonus() const { return friendBonus; }
    int GetFriendsCount() const { return friendsCount; }
    int64_t GetFriendTotalBonus() const { return zobrin::SaturatingMultiply(friendBonus, friendsCount); }
    void SetBonusPayoutCurrency(KSCurrencyType currency) { bonusPayoutCurrency = currency; }
    KSCurrencyType GetBonusPayoutCurrency() const { return bonusPayoutCurrency; }

private:
    int64_t friendBonus = 0;
    int friendsCount = 0;
    KSCurrencyType bonusPayoutCurrency = KSCurrencyTypeNone;
};

}  // namespace zobrin
