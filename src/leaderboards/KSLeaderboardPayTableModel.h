// The pay table's model: the positive reward amounts of the weekly reward
// sheet's column for the player's level bucket, in sheet order.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <vector>

namespace kestova {

class KSLeaderboardPayTableModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* kSheet = "weeklyLeaderboardRewards";

    KSLeaderboardPayTableModel();
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    std::vector<long long> GetRewardData() const { return m_rewards; }

private:
    std::vector<long long> m_rewards;
};

}  // namespace kestova
