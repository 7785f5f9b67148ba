#include "game/hub/KSGameServices.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoManager.h"
#include "engine/Array.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/MobileDefaultsVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSGameLoader.h"
#include "game/hub/KSSequenceController.h"
#include "platform/KSGenericUtils.h"
#include "quests/KSQuestManager.h"

namespace kestova {

namespace {

// Installed as the library loads, and again by the hub's set-up: the
// framework's screens reach the game's singletons before any hub is set up
// (a splash or a popup shown on its own), as they always could.
[[maybe_unused]] const bool g_installedAtLoad =
    (zobrin::ZBRGameServices::Install(KSGameServices::GetInstance()), true);

// Back to the services installed at load, whatever a test installed instead
// (a stand-in, or none). The services object itself holds no state.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kGame, "ZBRGameServices slot",
                                   [] { zobrin::ZBRGameServices::Install(KSGameServices::GetInstance()); });

}  // namespace

KSGameServices* KSGameServices::GetInstance() {
    static KSGameServices services;
    return &services;
}

void KSGameServices::SetVisibleHTMLViews(bool visible) {
    KSCasinoManager::GetInstance()->SetVisibleHTMLViews(visible);
}

zobrin::KSWidgetView* KSGameServices::CreateWidgetView(const std::string& name) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    return delegate ? delegate->CreateWidgetView(name) : nullptr;
}

zobrin::KSPopupTextsManager* KSGameServices::GetPopupTextsManager() {
    return KSGame::GetPopupTextsManager();
}

engine::Array* KSGameServices::GetSheetData(const std::string& sheet) {
    return KSGameDataManager::GetInstance()->getSheetData(sheet);
}

std::string KSGameServices::GetForceReloadMessage() {
    engine::Array* rows = KSGameDataManager::GetVOArray<MobileDefaultsVO>("mobileDefaults");
    auto* first = rows ? dynamic_cast<MobileDefaultsVO*>(rows->objectAtIndex(0)) : nullptr;
    return first ? first->forceReloadMessage : std::string();
}

std::string KSGameServices::GetVersionName() {
    return KSGenericUtils::GetInstance()->GetVersionName();
}

bool KSGameServices::HasLoadingFlow() {
    return KSGame::GetGameLoader() != nullptr;
}

float KSGameServices::GetLoadingProgression() {
    KSGameLoader* loader = KSGame::GetGameLoader();
    return loader ? loader->GetProgression() : 0;
}

bool KSGameServices::IsGameLoadingCompleted() {
    return KSGame::GetInstance()->getGameLoadingCompleted();
}

void KSGameServices::LoadingAnimationCompleted() {
    KSGame::GetInstance()->LoadingAnimationCompleted();
}

void KSGameServices::ProcessCompleted(const std::string& step) {
    KSSequenceController::ProcessCompleted(step);
}

void KSGameServices::DrawOverScreens() {
    if (KSCasinoHUD* hud = KSCasinoManager::GetInstance()->getHUD()) hud->PostDraw();
}

void KSGameServices::ForceReload() {
    KSGame* hub = KSGame::GetInstance();
    zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
    // Only the manager goes: the record keeps its quest progress until the
    // reload replaces it, so a save made before then does not empty it on the server.
    KSQuestManager::Purge();
    zobrin::ZBRUserDefaults::Purge();
    zobrin::ZBRTextureCache::CleanUpTextures();
    KSCasinoManager::GetInstance()->setHUD(nullptr);
    hub->InitiateReLoading();
    KestovaAnalyticsManager::GetInstance()->TrackForceReload();
}

}  // namespace kestova
