/*
 * Prepares the rows of one board for display by writing a reward into them during construction. It
 * loads the reward sheet named after the kind, finds the player's bucket and passes both to
 * AssignRewards. The rows are shared objects, so the views see the amounts through the same
 * pointers.
 */
#include "leaderboards/KSLeaderboardWidgetModel.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"

#include <algorithm>
#include <cctype>

namespace kestova {

namespace {

// Any bucket other than 1 or 2, including 0, reads the third column.
long long AmountFor(const KSLeaderboardRewardVO* reward, int bucket) {
    if (bucket == 1) return reward->levelBucket1;
    if (bucket == 2) return reward->levelBucket2;
    return reward->levelBucket3;
}

}  // namespace

KSLeaderboardWidgetModel::KSLeaderboardWidgetModel(const std::string& kind,
                                                   const std::vector<KSLeaderboardDataVO*>& rows)
    : m_kind(kind), m_rows(rows) {
    // Each reference taken here is given back in the destructor, so the row list must not change
    // in between.
    for (KSLeaderboardDataVO* row : m_rows) row->retain();
    // Sheet names start in lower case, so the kind "Weekly" gives "weeklyLeaderboardRewards".
    std::string sheet = kind;
    std::transform(sheet.begin(), sheet.end(), sheet.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    std::vector<KSLeaderboardRewardVO*> rewards =
        KSGameDataManager::GetVOVector<KSLeaderboardRewardVO>(sheet + "LeaderboardRewards");
    // Bucket 1 applies when the player has no bucket data at all.
    int bucket = 1;
    KSUserData* record = KSGame::GetUserData();
    engine::Dictionary* buckets = record ? record->GetLeaderboardLevelBucket() : nullptr;
    if (buckets && buckets->count() > 0)
        bucket = zobrin::StringToNumber<int>(zobrin::TextMember(buckets, kind.c_str()));
    AssignRewards(m_rows, rewards, bucket);
    // The amounts have been copied into the rows by now; releasing any earlier would pull the
    // sheet rows from under AssignRewards.
    for (KSLeaderboardRewardVO* reward : rewards) reward->release();
}

KSLeaderboardWidgetModel::~KSLeaderboardWidgetModel() {
    for (KSLeaderboardDataVO* row : m_rows) row->release();
}

void KSLeaderboardWidgetModel::AssignRewards(const std::vector<KSLeaderboardDataVO*>& rows,
                                             const std::vector<KSLeaderboardRewardVO*>& rewards, int bucket) {
    size_t r = 0;
    size_t i = 0;
    for (; i < 4 && i < rows.size() && r < rewards.size(); ++i, ++r)
        rows[i]->reward = AmountFor(rewards[r], bucket);
    // A sheet of four rows or fewer has no range row, so the walk ends here.
    if (r >= rewards.size()) return;
    // With id 10 in the fifth sheet row, indexes 4 to 9 (positions 5 to 10) get its amount and
    // position 11 is left alone. A negative id becomes 0, as the cast would otherwise make it a
    // huge limit.
    const size_t last = rewards[r]->id > 0 ? static_cast<size_t>(rewards[r]->id) : 0;
    for (size_t j = i; j < last && j < rows.size(); ++j) rows[j]->reward = AmountFor(rewards[r], bucket);
}

}  // namespace kestova
