// The product delegate's answers to the player record: the shadow-card,
// machine and collectible-set lookups, the power-up descriptions, the
// power-up save and the game-play tutorial flag.
#include "game/hub/KSGameEvents.h"
#include "product/LVBGameDelegate.h"

#include "framework/display/Tweener.h"

#include "bingo/casino/LVBCasinoInterface.h"
#include "bingo/inventory/CustomDaubColorsVO.h"
#include "bingo/inventory/CustomDaubItemVO.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/BingoMachineDetailsVO.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/KSGenericHud.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "product/LoadingTipsVO.h"
#include "quests/CollectibleSetVO.h"
#include "quests/KSGenericAction.h"
#include "store/KSPowerUpsVO.h"

namespace lvb {

namespace {

// Looks up configuration rows for the player record, saves power-ups through the server outbox,
// and takes down everything the delegate holds. The set and power-up lookups fill a cache on first
// use, and the cached rows belong to the delegate until its destructor releases them. A power-up
// save is queued first and settled later by whichever delegate exists then; success and failure
// both read the server's record again, but only success schedules a HUD refresh.
constexpr double kHudRefreshDelaySeconds = 3.5;

// The bingo machines' rows of the machine configuration, or null.
engine::Array* BingoMachineRows() {
    kestova::KSGameDataManager* data = kestova::KSGameDataManager::GetInstance();
    engine::Dictionary* config = data ? data->getMachineData() : nullptr;
    // The path is machine data, then "BingoMachineConfig", then "machines"; a missing step or a
    // value of another type ends in null.
    auto* bingo =
        config ? dynamic_cast<engine::Dictionary*>(config->objectForKey("BingoMachineConfig")) : nullptr;
    return bingo ? dynamic_cast<engine::Array*>(bingo->objectForKey("machines")) : nullptr;
}

}  // namespace

// Timers, tweens and notification observers go first, because they hold plain pointers to this
// object and could call into it once it is gone. The retained objects are released after that. A
// new timer, observer or retained member needs its own line here.
LVBGameDelegate::~LVBGameDelegate() {
    m_hudRefresh.invalidate();
    m_fbSyncRefresh.invalidate();
    for (zobrin::ZBRTimerHandle& refresh : m_recordRefreshes) refresh.invalidate();
    for (zobrin::ZBRTimerHandle& followUp : m_purchaseFollowUps) followUp.invalidate();
    m_shadowCardSpinnerTimer.invalidate();
    zobrin::Tweener::RemoveTweensInAScreen(this);
    m_tipTimer.invalidate();
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->removeObserver(this, "ON_SUBSCRIPTION_SALE_CLOSE");
    center->removeObserver(this, "BaseSignInWidgetView::ClosePopup");
    center->removeObserver(this, "FBSessionLoginSuccess");
    center->removeObserver(this, kestova::KSGameEvents::SaveOffsetDataCallCompleted);
    // Must precede the release on the next line, which may free the object that does the removing.
    if (m_observers) m_observers->RemoveAllObserversInInstance();
    engine::safeRelease(m_observers);
    engine::safeRelease(m_pendingLevelUpAction);
    engine::safeRelease(m_urlRewardDataDict);
    SetPurchaseCartPopup(nullptr);
    engine::safeRelease(m_purchaseData);
    engine::safeRelease(m_inGamePurchaseData);
    engine::safeRelease(m_saleData);
    // The loops from here on release the delegate's own reference to each row; the containers hold
    // plain pointers and would not do it themselves.
    for (LoadingTipsVO* tip : m_loadingTips) tip->release();
    ForgetInstalledParts();
    for (auto& entry : m_powerUpDescriptions) entry.second->release();
    for (lvb::CollectibleSetVO* set : m_collectibleSets) set->release();
    for (auto& entry : m_customDaubItems) entry.second->release();
    for (auto& entry : m_customDaubColors) entry.second->release();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The manager keeps a plain pointer to an interface this delegate owns. It is cleared only if
    // it is still this one, so an interface set since by another delegate stays in place.
    if (m_casinoInterface && casino->GetCasinoInterface() == m_casinoInterface.get())
        casino->SetCasinoInterface(nullptr);
}

// The first row with the id wins, and an unknown id gives an empty string.
std::string LVBGameDelegate::GetMachineIDFromShadowCardId(const std::string& shadowCardId) {
    engine::Array* details = kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineDetailsVO>(
        std::string(kestova::BingoMachineDetailsVO::kSheetName));
    for (engine::Object* element : *details) {
        auto* row = static_cast<kestova::BingoMachineDetailsVO*>(element);
        if (row->id == shadowCardId) return row->machine_identifier;
    }
    return std::string();
}

std::string LVBGameDelegate::GetAllCollectibleIDInMachine(const std::string& machineId) {
    std::string setId;
    engine::Array* machines =
        kestova::KSGameDataManager::GetVOArray<kestova::BingoMachineVO>(BingoMachineRows());
    // The last machine with the identifier names the set.
    for (engine::Object* element : *machines) {
        // There is no early exit: if two rows share the identifier and name the sets "a" and then
        // "b", the result is "b". No match leaves the empty string.
        auto* machine = static_cast<kestova::BingoMachineVO*>(element);
        if (machine->machine_identifier == machineId) setId = machine->collectibleID;
    }
    return setId;
}

// The sheet is read on the first call and kept; if it gave no rows, the next call reads it again.
// The returned set still belongs to the delegate, so a caller must not release it.
lvb::CollectibleSetVO* LVBGameDelegate::GetCollectibleSetVO(const std::string& setId) {
    if (m_collectibleSets.empty())
        m_collectibleSets =
            kestova::KSGameDataManager::GetVOVector<lvb::CollectibleSetVO>(lvb::CollectibleSetVO::kSheetName);
    for (lvb::CollectibleSetVO* set : m_collectibleSets)
        if (set->title == setId) return set;
    return nullptr;
}

// The map is returned by value, but its pointers are the cached ones: changing the copy leaves the
// cache alone, while the rows are shared and live only as long as the delegate.
std::map<std::string, kestova::KSPowerUpsVO*> LVBGameDelegate::GetKSPowerupVO() {
    if (m_powerUpDescriptions.empty())
        m_powerUpDescriptions = kestova::KSGameDataManager::GetVOMap<kestova::KSPowerUpsVO>(
            kestova::KSPowerUpsVO::kSheet, kestova::KSPowerUpsVO::kKeyColumn);
    return m_powerUpDescriptions;
}

namespace {

void RefreshRecord() {
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer(std::string());
}

}  // namespace

// The handlers capture nothing and look the delegate up when they run, so they outlive the one
// that registered them. The third handler is null, where the other outbox kinds pass one that
// hides their spinner.
void LVBGameDelegate::RegisterOutboxKinds() {
    // Settled by the delegate the game has then; without one, the record is
    // read again.
    zobrin::ServerOutbox::GetInstance()->RegisterKind(
        kPowerUpSaveKind, {[](engine::Object* result) {
                               if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
                                   product->SavePowerUpRewardsSuccess(result);
                               else
                                   RefreshRecord();
                           },
                           [](engine::Object* result) {
                               if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
                                   product->SavePowerUpRewardsFail(result);
                               else
                                   RefreshRecord();
                           },
                           nullptr});
}

void LVBGameDelegate::SavePowerUpToServer(const std::string& powerupData) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a manager there is neither a key nor a user id to send, so the save is dropped and
    // not queued.
    if (!users) return;
    zobrin::ServerOutbox::GetInstance()->SendSigned(kPowerUpSaveKind, "User.savePowerupDataWithHashing",
                                                    users->getFBSecretKey(), users->GetCurrentServerTime(),
                                                    users->GetUserIdWithPrefix(), powerupData,
                                                    zobrin::JSONRPCClient::kParamsEnd);
}

void LVBGameDelegate::SavePowerUpRewardsSuccess(engine::Object* answer) {
    // Noted before the answer is examined, so a refused save counts as settled too; the failure
    // path notes it again.
    m_powerUpSaveSettled = zobrin::ServerOutbox::GetInstance()->GetSettledCount();
    // The server refuses a save it does not keep with a well-formed answer
    // {"status": "failed"}: that is a failure, not a save to follow up.
    if (zobrin::TextMember(dynamic_cast<engine::Dictionary*>(answer), "status") == "failed") {
        SavePowerUpRewardsFail(answer);
        return;
    }
    RefreshRecord();
    // Saves settled close together share one HUD refresh: with answers at 0 and 2 seconds, the
    // first timer is cancelled and the HUD is refreshed at 5.5 seconds.
    m_hudRefresh.invalidate();
    m_hudRefresh = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kHudRefreshDelaySeconds, this,
        engine::callfunc_selector(&LVBGameDelegate::RefreshUserDataAfterSavingPowerupData), false));
}

// Reached from the outbox's failure handler and from a success answer whose status is "failed". It
// starts no HUD timer, and one left by an earlier save keeps running.
void LVBGameDelegate::SavePowerUpRewardsFail(engine::Object*) {
    m_powerUpSaveSettled = zobrin::ServerOutbox::GetInstance()->GetSettledCount();
    // What the device showed of the save was never kept: the server's record is shown again.
    RefreshRecord();
}

// The timer fires after a delay in which the HUD may have gone or been replaced, so it is looked
// up now and not kept from the save.
void LVBGameDelegate::RefreshUserDataAfterSavingPowerupData() {
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(true);
}

}  // namespace lvb
