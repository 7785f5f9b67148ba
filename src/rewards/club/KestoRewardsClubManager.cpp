#include "rewards/club/KestoRewardsClubManager.h"

namespace kestova {

KestoRewardsClubManager* KestoRewardsClubManager::GetInstance() {
    static KestoRewardsClubManager* manager = new KestoRewardsClubManager();  // lives for the process
    return manager;
}

}  // namespace kestova
