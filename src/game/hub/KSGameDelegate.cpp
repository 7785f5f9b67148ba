/*
 * Supplies the default behaviour that a product delegate inherits: the login loading flow, the
 * loading spinner, welcome-bonus crediting, power-up analytics text and music fades. Non-virtual
 * entry points do the fixed part of a job, such as blocking touches, and then call a virtual hook
 * that a subclass may replace. The code keeps no state of its own here; it reaches the user record
 * and managers through the hub and the singletons at the time of each call.
 */
#include "game/hub/KSGameDelegate.h"

#include "analytics/KSPlatformSDKManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSPlayerLoginLoadingFlow.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/WLUserData.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "platform/KSGenericUtils.h"
#include "platform/KSTouchBlock.h"

namespace kestova {

KSGameLoader* KSGameDelegate::CreateLoadingFlow() {
    return new KSPlayerLoginLoadingFlow();
}

void KSGameDelegate::OnShowLoadSpinner(const std::string&) {
    KSGenericUtils::GetInstance()->ShowLoader();
}

void KSGameDelegate::OnHideLoadSpinner(const std::string&) {
    KSGenericUtils::GetInstance()->HideLoader();
}

// A non-empty text wins and the power-ups are not looked at. With an empty text and a user object
// that is absent or not a WLUserData, the cast gives null and the empty text comes back.
std::string KSGameDelegate::GetPowerupAnalyticsData(const std::string& text, engine::Dictionary* powerUps) {
    if (!text.empty()) return text;
    whitelabel::WLUserData* user = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    return user ? user->GetPowerAnalyticsList(powerUps, true) : text;
}

// Crediting and reporting are separate: with alreadyCredited set, balances and the save are
// skipped but the analytics still go out. For example, coins 500 and secondCurrency 0, not yet
// credited, adds both amounts, saves, and sends a primary-currency event but no secondary one.
void KSGameDelegate::WelcomeBonusCollected(int64_t coins, int64_t secondCurrency, int64_t,
                                           bool alreadyCredited, const std::string& source,
                                           int64_t sourceAmount, bool reportSource) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    if (!alreadyCredited) {
        casino->AddPrimaryCurrency(coins);
        casino->AddSecondaryCurrency(secondCurrency);
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveOffsetUserData();
    }
    if (coins > 0)
        casino->TriggerMachineEventCurrencySource(kSourceFree, "primary", "welcome_bonus", coins,
                                                  "onetime_bonus", "");
    if (secondCurrency > 0)
        casino->TriggerMachineEventCurrencySource(kSourceFree, "secondary", "welcome_bonus", secondCurrency,
                                                  "onetime_bonus", "");
    // Reads the balances back from the casino manager, so it must follow the crediting above to
    // report totals that include the bonus.
    KSPlatformSDKManager::GetInstance()->SetUserAttributesCoinAndXP(
        casino->GetPrimaryCurrency(), casino->GetXP(), casino->GetCurrentLevel());
    if (reportSource)
        casino->TriggerMachineEventCoinSource(kSourceFree, source, sourceAmount, "onetime_bonus", "");
    KSPlatformEventManager::GetInstance()->TriggerBonusCollect(KSPlatformEvents::BonusType::WELCOME);
}

void KSGameDelegate::ShowLoadSpinner(const std::string& name) {
    KSTouchBlock::Show(KSTouchBlock::Loader::kLoadSpinner);
    OnShowLoadSpinner(name);
}

void KSGameDelegate::HideLoadSpinner(const std::string& name) {
    KSTouchBlock::Hide(KSTouchBlock::Loader::kLoadSpinner);
    OnHideLoadSpinner(name);
    // The game layer can be absent, in which case there are no touches to forget.
    if (zobrin::ZBRGameLayer* layer = zobrin::EngineUtils::GetInstance()->gameLayer) layer->ClearTouchArray();
}

void KSGameDelegate::CustomAssetFetchCompleted() {
    KSSequenceController::ProcessCompleted(KSGameLoader::LoadWaitForCustomAssets);
}

// Null parameters, a missing key or a value that is not a dictionary all return the text
// unchanged, even when it is empty.
std::string KSGameDelegate::GeneratePowerupAnalyticsData(const std::string& text,
                                                         engine::Dictionary* parameters) {
    if (parameters) {
        if (auto* offsets = dynamic_cast<engine::Dictionary*>(parameters->objectForKey("powerUpsOffset")))
            return GetPowerupAnalyticsData(text, offsets);
    }
    return text;
}

void KSGameDelegate::BackgroundMusicFadeInOut(float targetVolume, int frames) {
    if (!KSGame::GetInstance()->getStatusMusic()) return;
    // Starts from the current volume rather than a fixed one, so a new fade does not begin with a
    // jump.
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone,
                              engine::AudioEngine::getInstance().getBackgroundMusicVolume(), targetVolume,
                              frames, this, nullptr,
                              engine::callfuncO_selector(&KSGameDelegate::UpdateBackgroundMusicFadeInOut), 0);
}

void KSGameDelegate::UpdateBackgroundMusicFadeInOut(engine::Object* value) {
    if (auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value))
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(static_cast<float>(number->getValue()));
}

}  // namespace kestova
