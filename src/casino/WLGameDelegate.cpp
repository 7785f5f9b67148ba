/*
 * Connects the hub to the casino layer: it supplies the player record object and ties the level
 * manager to the game's life. InitiliazeGame hands the manager the current user data at game
 * start, and HandleGameLayerOnUpdate then steps it from the per-frame update. The screen, popup,
 * widget and VO dictionary factories return null for every name, so their callers must cope with
 * null.
 */
#include "casino/WLGameDelegate.h"

#include "engine/Log.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/WLUserData.h"

namespace whitelabel {

kestova::KSUserData* WLGameDelegate::CreateUserObject() {
    return new WLUserData();
}

void WLGameDelegate::InitiliazeGame() {
    kestova::KSLevelManager::GetInstance()->Initialize(kestova::KSGame::GetUserData());
}

void WLGameDelegate::HandleGameLayerOnUpdate() {
    kestova::KSLevelManager::GetInstance()->Update();
}

zobrin::KSWidgetView* WLGameDelegate::CreateWidgetView(const std::string& name) {
    engine::log("[WLGameDelegate] no widget view \"%s\" yet", name.c_str());
    return nullptr;
}

zobrin::ZBRGameScreen* WLGameDelegate::CreateScreenObject(const std::string& name) {
    engine::log("[WLGameDelegate] no screen \"%s\" yet", name.c_str());
    return nullptr;
}

zobrin::KSPopupScreen* WLGameDelegate::CreatePopupObject(const std::string& name, engine::Dictionary*) {
    engine::log("[WLGameDelegate] no popup \"%s\" yet", name.c_str());
    return nullptr;
}

engine::Dictionary* WLGameDelegate::CreateVODictionary(const std::string&) {
    return nullptr;
}

}  // namespace whitelabel
