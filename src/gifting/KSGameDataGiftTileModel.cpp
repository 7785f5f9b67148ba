/*
 * Turns one configuration row into a tile's message, amount and icon, and starts the action behind
 * each kind of offer when the tile is claimed. The constructor reads the row once, and the getters
 * answer from the stored fields. The claims keep no state of their own: they hand over to the
 * event manager, the Facebook login or a hub popup. Apart from the ad and survey claims, they
 * return true once the action is asked for, whatever comes of it.
 */
#include "gifting/KSGameDataGiftTileModel.h"

#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftingSystem.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"

#include <string>

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

// A null row, an absent key and a value that is not an engine string all give 0, which the
// constructor takes as a reward the row does not offer.
int64_t NumberAt(engine::Dictionary* row, const char* key) {
    auto* text = row ? dynamic_cast<engine::String*>(row->objectForKey(key)) : nullptr;
    return text ? zobrin::ZBRString::createWithString(text->getString())->longLongValue() : 0;
}

std::string TextAt(engine::Dictionary* row, const char* key) {
    auto* text = row ? dynamic_cast<engine::String*>(row->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// The popup is asked for before the gift center's UI is removed. Each step has its own null check,
// so a missing hub does not keep the gift center open.
void LoadOverlayPopup(const char* name) {
    if (KSGame* hub = KSGame::GetInstance()) hub->LoadPopup(name, true, false, nullptr);
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) gifting->RemoveUI();
}

}  // namespace

KSGameDataGiftTileModel::KSGameDataGiftTileModel(engine::Dictionary* row)
    : m_message(TextAt(row, "message")) {
    // Later keys overwrite earlier ones: a row with "coins" 500 and "powerup" 2 ends with amount 2
    // and the powerup icon. A zero is skipped, so "energy" 0 would leave the 500 coins in place.
    // An amount without a gift configuration clears the icon path, so it never shows an earlier
    // key's icon.
    for (const char* key : {"coins", "energy", "powerup"}) {
        const int64_t amount = NumberAt(row, key);
        if (amount == 0) continue;
        m_amount = amount;
        KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
        KSGiftingConfig* config = gifting ? gifting->GetGiftConfig(key) : nullptr;
        m_iconPath = config ? config->iconAsset : std::string();
    }
}

std::string KSGameDataGiftTileModel::GetRewardValue() {
    return zobrin::ZBRUtils::FormatNumberWithComma(m_amount);
}

// The result is the event manager's own, so a claim fails here when the event is not triggered.
bool KSAdsTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    return KSPlatformEventManager::GetInstance()->TriggerEvent(
        KSPlatformEvents::EventType::EARN_COINS_AD, KSPlatformEvents::PopupName::GIFT_WATCH_AD, true, false);
}

bool KSSurveyTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    return KSPlatformEventManager::GetInstance()->TriggerEvent(
        KSPlatformEvents::EventType::CLICK_TO_WATCH_SURVEY, KSPlatformEvents::PopupName::GIFT_CENTER, true,
        true);
}

bool KSFBConnectTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    const std::string coins = std::to_string(casino->GetPrimaryCurrency());
    const std::string xp = std::to_string(casino->GetXP());
    const std::string energy = std::to_string(casino->GetSecondaryCurrency());
    KestovaAnalyticsManager* analytics = KestovaAnalyticsManager::GetInstance();
    analytics->TrackInhousePlayerAction("fb_connect", "click", "open_from_giftcenter", "", coins, xp, "",
                                        kTrackInhouse, "");
    analytics->TrackAnalyticsEvent("player_action", "giftcenter", "link_fb", "initiate", "", "", coins, xp,
                                   energy, kTrackInhouse);
    engine::Array* permissions = engine::Array::create();
    permissions->addObject(zobrin::ZBRString::createWithString("user_friends"));
    // The permissions and the popup name are set before the login is shown at the end, so that
    // they are in place when it starts.
    KSFacebookAdapter::GetInstance()->SetReadPermissions(permissions);
    if (KSGame* hub = KSGame::GetInstance()) hub->setFbSyncPopupName("giftcenter");
    KSUserData* record = KSGame::GetUserData();
    // A missing user record counts as not yet rewarded. The gifting system is then added as a
    // login delegate, which KSGiftTabWidget::OnViewUnload takes off again.
    if (!(record && record->GetFBRewardedStatus())) {
        KSUserDataManager* users = KSGame::GetUserDataManager();
        if (users && KSGame::GetGiftingSystem())
            users->AddUpdateSocialLoginCustomDelegate(KSGame::GetGiftingSystem());
    }
    KSSocialLoginAdapter::GetInstance()->ShowFacebookLogin("GiftCenter", "giftcenter", nullptr);
    return true;
}

bool KSEmailConnectTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "manage_account", "open", "", "open_from_giftcenter", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), "", kTrackInhouse, "");
    LoadOverlayPopup("SingleSignOnPopup");
    return true;
}

bool KSQClubConnectTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    LoadOverlayPopup("QClubConnectPopupFromGiftCenter");
    return true;
}

bool KSZQConnectTileModel::PerformClaimAction(zobrin::KSWidgetView*) {
    LoadOverlayPopup("ZQConnectPopupFromGiftCenter");
    return true;
}

}  // namespace kestova
