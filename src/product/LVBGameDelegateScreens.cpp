// The product's screen hook: the two bingo room maps behind the cloud
// transition, the product's main lobby and the daily bonus, with the
// delegate's record of the current and previous screens.
#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "lobby/KSGenericHud.h"
#include "lobby/LVBMainLobbyView.h"
#include "lobby/MainLobby.h"
#include "lobby/MapScreen.h"
#include "product/LVBGameDelegate.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "store/KSCartButtonController.h"

#include <string>

namespace lvb {

namespace {

// Turns a requested screen id into a new screen object and keeps the delegate's record of screens
// in step with it. The map table is tried first, then the main lobby, then the daily bonus, and an
// id that matches none of them gives null. The map branch depends on its order: the current screen
// is copied to the previous one before it is overwritten, and the active screen name is set before
// the cart button and the analytics read it back.
struct MapRow {
    const char* id;
    const char* alias;
    const char* activeScreen;
    const char* mapName;
    const char* mapSheet;
    bool tutorial;
    bool refreshQuests;
};

// Each row answers to two ids. "WISTERA_LOBBY" matches the second row by its alias, sets the
// active name "wis_lobby" and builds MapScreen("Island", "wisteraMap", true) without touching the
// quests.
const MapRow kMaps[] = {
    {"LumbraMap", "LUMBRA_LOBBY", "lum_lobby", "Lumbra", "lumbraMap", false, true},
    {"WisteraMap", "WISTERA_LOBBY", "wis_lobby", "Island", "wisteraMap", true, false},
};

// A lobby built without a HUD, or with a HUD that has no cart button, has no
// purchases to point at it.
void SetCartInitiatingScreen(const std::string& screen) {
    // The cast gives null both for no HUD and for a HUD of another type, so one test covers the
    // two cases.
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    kestova::KSCartButtonController* cart = hud ? hud->getCartButtonController() : nullptr;
    if (cart) cart->setInitiatingScreen(screen);
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

void TrackLobbyEntry(const std::string& activeScreen) {
    // Without a player record the entry is still reported, with zeros for the currencies and the
    // experience.
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "lobby_entry", "", activeScreen, "", Decimal(record ? record->GetPrimaryCurrency() : 0),
        Decimal(record ? record->GetXp() : 0), Decimal(record ? record->GetSecondaryCurrency() : 0), 3, "");
}

}  // namespace

zobrin::ZBRGameScreen* LVBGameDelegate::CreateWLScreenObject(const std::string& id) {
    // The cover of an earlier map is not this change's, whatever comes next.
    zobrin::ZBRLoadingScreen* loading = zobrin::ZBRLoadingScreen::GetInstance();
    if (loading->GetDelegate()) loading->SetDelegate(nullptr);

    for (const MapRow& map : kMaps) {
        if (id != map.id && id != map.alias) continue;
        if (map.refreshQuests) InitAndUpdateQuests();
        // Must come before setCurrentScreen below, or the previous screen would be recorded as the
        // map being entered.
        setPreviousScreen(getCurrentScreen());
        loading->SetDelegate(new zobrin::LobbyCloudAnimationScreen());
        setActiveScreenName(map.activeScreen);
        // Keeps the id as it was asked for, so one map may be recorded as "LumbraMap" or
        // "LUMBRA_LOBBY"; its active name is "lum_lobby" either way.
        setCurrentScreen(id);
        SetCartInitiatingScreen(getActiveScreenName());
        auto* screen = new MapScreen(map.mapName, map.mapSheet, map.tutorial);
        TrackLobbyEntry(getActiveScreenName());
        setRoomMapScreen(screen);
        return screen;
    }
    if (id == "LobbyScreen" || id == "MAIN_LOBBY") return CreateMainLobbyScreen();
    if (id == "DailyBonus") return CreateDailyBonusScreen();
    return nullptr;
}

// Drops the room map kept by the map branch, then fills the model before the view is initialised
// with it. The view goes both to the delegate and to the returned screen.
zobrin::ZBRGameScreen* LVBGameDelegate::CreateMainLobbyScreen() {
    setRoomMapScreen(nullptr);
    auto* view = new LVBMainLobbyView();
    auto* model = new LVBMainLobbyModel();
    model->AddLayout("MainLobby", 2);
    model->fontConfigFile = "MainLobbyIconWidgetFontConfig.json";
    engine::AudioEngine::getInstance().stopBackgroundMusic(true);
    model->setMainLobbyBgMusic("gamebg.mp3");
    view->initWithModel(model);
    // Both records get the fixed id, even when the lobby was asked for as "MAIN_LOBBY", so the map
    // or screen left behind is no longer the previous one.
    setCurrentScreen("LobbyScreen");
    setPreviousScreen("LobbyScreen");
    setActiveScreenName("main_lobby");
    setMainLobbyView(view);
    return new kestova::MainLobby(view, model, "MainLobbyController");
}

// Gives null until the player's record exists and is marked migrated; on that path only the
// migrated-user flag is set, and no settings are written.
zobrin::ZBRGameScreen* LVBGameDelegate::CreateDailyBonusScreen() {
    // The lobby asks for the bonus again once the account is marked migrated.
    auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>();
    if (!record || record->GetIsMigrated() == 0) {
        setIsMigratedUser(true);
        return nullptr;
    }
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    // The flag is only raised here, never lowered: for a logged-in player whatever was stored
    // before stays.
    if (!kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn())
        settings->setBool(true, "FbPopupReturnToLobby");
    settings->setBool(true, "RateUsReturnToLobby");
    settings->synchronize();
    using Config = kestova::DailyBonusScreen::DailyBonusLayoutConfig;
    // These names are static members, set before the screen is constructed, and they keep their
    // values after it is gone.
    Config::coinAnimationName = "EnergyAnim_00";
    Config::energyAnimationName = "EnergyAnim_00";
    Config::powerUpAnimationName = "EnergyAnim_00";
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Without a user-data manager the screen gets a retention count of -1 and a picked count of 0.
    return new kestova::DailyBonusScreen(
        this, "DailyBonusFontConfig.json", users ? users->getRetentionCount() : -1,
        users ? users->getDailyBonusPickedCount() : 0, false, 1, false, "", -1.0f, false);
}

}  // namespace lvb
