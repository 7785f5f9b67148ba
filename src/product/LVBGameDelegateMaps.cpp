// The product delegate's part in the room maps: whether the newly featured
// room is ready to be pointed out.
#include "bingo/data/MachineInfoVO.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

// Says whether a newly featured room can be pointed out: it must be enabled for the player, and
// the secondary currency in the HUD must cover its cardCost. While the change is pending, a call
// also saves the room's name to the record, so this is more than a query.
bool LVBGameDelegate::IsRoomReadyToPlay() {
    if (!m_featuredRoomChanged) return false;
    auto* record = dynamic_cast<LVBUserData*>(kestova::KSGame::GetUserData());
    if (record) {
        record->SetPrevFeatured(m_previousFeaturedRoom);
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
            users->SaveModifiedUserData();
    }
    // With both flags set the room has been pointed out, which ends the announcement for this
    // session.
    if (m_roomReadyBubbleShown && m_roomReachedOnMap) {
        m_featuredRoomChanged = false;
        return false;
    }
    LVBUserMachineData* room = record ? record->GetUserRoomData(m_featuredRoom) : nullptr;
    if (!room || !room->enabled) return false;
    whitelabel::MachineInfoVO* info = GetMachineInfo(m_featuredRoom);
    kestova::KSCasinoHUD* hud = kestova::KSCasinoManager::GetInstance()->getHUD();
    return info && hud && hud->GetSecondaryCurrencyInHUD() >= info->cardCost;
}

}  // namespace lvb
