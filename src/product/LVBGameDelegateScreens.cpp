// The product's screen hook: the two bingo room maps behind the cloud
// transition, the product's main lobby and the daily bonus, with the
// delegate's record of the current and previous screens.
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "lobby/KSGenericHud.h"
#include "lobby/MapScreen.h"
#include "product/LVBGameDelegate.h"
#include "store/KSCartButtonController.h"

#include <string>

namespace lvb {

namespace {

struct MapRow {
    const char* id;
    const char* alias;
    const char* activeScreen;
    const char* mapName;
    const char* mapSheet;
    bool tutorial;
    bool refreshQuests;
};

const MapRow kMaps[] = {
    {"LumbraMap", "LUMBRA_LOBBY", "lum_lobby", "Lumbra", "lumbraMap", false, true},
    {"WisteraMap", "WISTERA_LOBBY", "wis_lobby", "Island", "wisteraMap", true, false},
};

// A lobby built without a HUD, or with a HUD that has no cart button, has no
// purchases to point at it.
void SetCartInitiatingScreen(const std::string& screen) {
    auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
    kestova::KSCartButtonController* cart = hud ? hud->getCartButtonController() : nullptr;
    if (cart) cart->setInitiatingScreen(screen);
}

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

void TrackLobbyEntry(const std::string& activeScreen) {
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
        if (map.refreshQuests) {
        }  // AFTER-MERGE InitAndUpdateQuests();
        setPreviousScreen(getCurrentScreen());
        loading->SetDelegate(new zobrin::LobbyCloudAnimationScreen());
        setActiveScreenName(map.activeScreen);
        setCurrentScreen(id);
        SetCartInitiatingScreen(getActiveScreenName());
        auto* screen = new MapScreen(map.mapName, map.mapSheet, map.tutorial);
        TrackLobbyEntry(getActiveScreenName());
        m_roomMapScreen = screen;
        return screen;
    }
    return nullptr;
}

}  // namespace lvb
