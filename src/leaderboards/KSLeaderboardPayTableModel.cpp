/*
 * Fills the reward list once, while the model is being constructed, and hands the view copies of
 * it, so a later change of the sheet or of the player's bucket does not reach an existing model.
 */
#include "leaderboards/KSLeaderboardPayTableModel.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRNumberConversion.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"

namespace kestova {

KSLeaderboardPayTableModel::KSLeaderboardPayTableModel() {
    KSGameDataManager* data = KSGameDataManager::GetInstance();
    engine::Array* rows = data ? data->getSheetData(kSheet) : nullptr;
    KSUserData* record = KSGame::GetUserData();
    const int bucket = zobrin::StringToNumber<int>(
        zobrin::TextMember(record ? record->GetLeaderboardLevelBucket() : nullptr, "weekly"));
    const std::string column = "levelBucket" + zobrin::NumberToString<int>(bucket);
    for (unsigned int i = 0; rows && i < rows->count(); ++i) {
        auto* row = dynamic_cast<engine::Dictionary*>(rows->objectAtIndex(i));
        const long long amount = zobrin::StringToNumber<long long>(zobrin::TextMember(row, column.c_str()));
        // Rows without a positive amount are dropped and the rest close up: 500, 0, 300 gives two
        // entries, with 300 in second place.
        if (amount > 0) m_rewards.push_back(amount);
    }
}

}  // namespace kestova
