// The model of one leaderboard kind on the board screen: the kind and its
// rows in display order (the top rows, then the player's appended row). The
// model fills in each row's reward from the kind's reward sheet for the
// player's level bucket and holds a reference to every row.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "leaderboards/KSLeaderboardDataVO.h"
#include "leaderboards/KSLeaderboardRewardVO.h"

#include <string>
#include <vector>

namespace kestova {

class KSLeaderboardWidgetModel : public zobrin::KSWidgetModel {
public:
    KSLeaderboardWidgetModel(const std::string& kind, const std::vector<KSLeaderboardDataVO*>& rows);
    ~KSLeaderboardWidgetModel() override;

    void OnModelLoad() override {}
    void OnModelUnload() override {}
    std::vector<KSLeaderboardDataVO*> GetData() const { return m_rows; }
    const std::string& GetKind() const { return m_kind; }

    // Rewards by list position: the first four rows take the first four sheet
    // rows, then the fifth sheet row pays every position up to its "id". The
    // walk ends with the sheet; rows it does not reach keep the reply's reward.
    static void AssignRewards(const std::vector<KSLeaderboardDataVO*>& rows,
                              const std::vector<KSLeaderboardRewardVO*>& rewards, int bucket);

private:
    std::string m_kind;
    std::vector<KSLeaderboardDataVO*> m_rows;
};

}  // namespace kestova
