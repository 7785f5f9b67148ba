#include "framework/ui/ForceReloadPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "engine/Log.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/hub/KSGame.h"
#include "quests/KSQuestManager.h"

namespace zobrin {

namespace {

// The first row's text, or empty without a row.
std::string ForceReloadMessage() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<kestova::MobileDefaultsVO>("mobileDefaults");
    auto* first = rows ? dynamic_cast<kestova::MobileDefaultsVO*>(rows->objectAtIndex(0)) : nullptr;
    return first ? first->forceReloadMessage : std::string();
}

}  // namespace

ForceReloadPopup::ForceReloadPopup(const std::string& first, const std::string& second)
    : KSPopupScreen(true, true), firstLayoutName(first), secondLayoutName(second) {}

void ForceReloadPopup::LoadContent() {
    setShowBlackBG(true);
    KSPopupScreen::LoadContent();
    if (firstLayoutName != kNoLayout) LoadLayout(firstLayoutName, 1);
    if (secondLayoutName != kNoLayout) LoadLayout(secondLayoutName, 1);
}

void ForceReloadPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
}

ZBRDrawable* ForceReloadPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    if (entry.type == "Button" && entry.name == "MediumBtn") {
        auto* reload = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        reload->SetCallback(this, engine::callfuncO_selector(&ForceReloadPopup::OnReloadButtonClick));
        addDisplayChild(reload);
        AddToInteractiveList(reload);
        return reload;
    }
    // "CloseBtn" would be a button that is neither drawn nor touched: the
    // popup cannot be dismissed, so none is made.
    if (entry.type == "Label" && entry.name == "Message") {
        auto* label = CreateObjectFromLayout<KSBMFontLabel>(frameName, entry, animated);
        label->InitWithString(ForceReloadMessage(), kMessageFont, 1);
        label->SetScalingFactor(0.7f);
        addDisplayChild(label);
        return label;
    }
    return nullptr;
}

void ForceReloadPopup::HandleBackButton() {
    engine::log("Back button disabled");
}

void ForceReloadPopup::OnReloadButtonClick(engine::Object*) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // The popup stays the top screen until the stack's next update: a second
    // tap before then would reload the game twice.
    if (reloadStarted || !hub->getGameLoadingCompleted()) return;
    reloadStarted = true;
    KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    kestova::KSQuestManager::DistroyDataAfterFBSync();
    ZBRUserDefaults::Purge();
    ZBRTextureCache::CleanUpTextures();
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    hub->InitiateReLoading();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackForceReload();
}

}  // namespace zobrin
