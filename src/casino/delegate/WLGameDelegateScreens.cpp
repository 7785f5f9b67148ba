// The casino delegate's screen factory: the main lobby and the sub-lobbies of
// each game kind, after the product's hook, with the return events and the
// lobby-entry event they send.
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/delegate/WLGameDelegate.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/GenericSubLobby.h"
#include "lobby/KSGenericHud.h"
#include "lobby/MainLobby.h"
#include "store/KSCartButtonController.h"

#include <string>
#include <vector>

namespace whitelabel {

namespace {

// A return event and the texts of the previous screen's name that log it.
struct ReturnEvent {
    const char* name;
    std::vector<const char*> whenContains;
};

struct SubLobbyRow {
    const char* id;
    const char* alias;
    const char* controllerName;
    std::vector<ReturnEvent> events;
};

// Compared in this order. The roulette alias is spelt with a doubled E, as
// the callers spell it.
const std::vector<SubLobbyRow>& SubLobbyRows() {
    static const std::vector<SubLobbyRow> rows = {
        {"slots_lobby", "SLOTS_LOBBY", "SlotsLobbyController", {{"return_to_slotslobby", {"S_"}}}},
        {"bingo_lobby", "BINGO_LOBBY", "BingoLobbyController", {{"return_to_bingolobby", {"BingoMachine"}}}},
        {"poker_lobby",
         "POKER_LOBBY",
         "PokerLobbyController",
         {{"return_to_pokerlobby", {"P_", "PT_", "PKR_"}}}},
        {"blackjack_lobby",
         "BLACKJACK_LOBBY",
         "BlackjackLobbyController",
         {{"return_to_blackjacklobby", {"BJ_"}}}},
        {"roulette_lobby",
         "ROULEETTE_LOBBY",
         "RouletteLobbyController",
         {{"return_to_roulettelobby", {"R_"}}}},
        {"keno_lobby", "KENO_LOBBY", "KenoLobbyController", {{"return_to_kenolobby", {"K_"}}}},
        {"kenobingo_lobby",
         "KENOBINGO_LOBBY",
         "KenoBingoLobbyController",
         {{"return_to_bingolobby", {"BingoMachine"}}, {"return_to_kenolobby", {"K_"}}}},
        {"tablegames_lobby",
         "TABLEGAMES_LOBBY",
         "TableGamesLobbyController",
         {{"return_to_blackjacklobby", {"BJ_"}}, {"return_to_roulettelobby", {"R_"}}}},
        // Its event is logged from anywhere but the main lobby (below).
        {"vip_lobby", "VIP_LOBBY", "VIPLobbyController", {}},
    };
    return rows;
}

bool Matches(const std::string& id, const char* rowId, const char* alias) {
    return zobrin::ZBRString::isEqualToString(id, rowId) || zobrin::ZBRString::isEqualToString(id, alias);
}

bool ContainsAny(const std::string& text, const std::vector<const char*>& parts) {
    for (const char* part : parts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

void LogMarketingEvent(const std::string& name) {
    kestova::KSPlatformSDKManager::GetInstance()->LogCustomEvent(name);
}

kestova::KSGenericHud* Hud() {
    return dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD());
}

// A HUD without its layout's back button is left as it is.
void EnableHudBackButton(kestova::KSGenericHud* hud) {
    if (!hud) return;
    if (auto* back = hud->GetLayoutObjectByName<zobrin::KSButton>("BackButton")) back->EnableButton();
}

// A lobby built without a HUD, or with a HUD that has no cart button, has no
// purchases to point at it.
void SetCartInitiatingScreen(const std::string& screen) {
    kestova::KSGenericHud* hud = Hud();
    kestova::KSCartButtonController* cart = hud ? hud->getCartButtonController() : nullptr;
    if (cart) cart->setInitiatingScreen(screen);
}

std::string Decimal(long long value) {
    return zobrin::ZBRString::createWithLongLong(value)->getString();
}

// The view's model as the lobby's kind, or none. A view of another kind
// than the lobby's is given up here (with its model): the lobby gets neither.
template <class Model>
Model* ModelOfKind(zobrin::KSWidgetView* lobbyView, zobrin::KSWidgetView* view) {
    if (!lobbyView) {
        view->Destroy();
        return nullptr;
    }
    return dynamic_cast<Model*>(view->GetModel<zobrin::KSWidgetModel>());
}

zobrin::KSWidgetView* WidgetViewOfInstalledDelegate(WLGameDelegate* self, const std::string& id) {
    kestova::KSGameDelegate* installed = kestova::KSGame::GetKSGameDelegate();
    return (installed ? installed : self)->CreateWidgetView(id);
}

}  // namespace

void WLGameDelegate::SendLobbyEntryEvent() {
    const std::string previous = m_previousScreenName;
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "lobby_entry", "", getActiveScreenName(), previous.empty() ? previous : "open_from_" + previous,
        Decimal(record ? record->GetPrimaryCurrency() : 0), Decimal(record ? record->GetXp() : 0),
        Decimal(record ? record->GetSecondaryCurrency() : 0), 3, "");
}

zobrin::ZBRGameScreen* WLGameDelegate::CreateScreenObject(const std::string& name) {
    m_machineLoaded = false;
    m_previousScreenName = getActiveScreenName();
    kestova::KSGenericHud* hud = Hud();
    EnableHudBackButton(hud);
    if (hud) hud->RefreshHUD(false);

    if (zobrin::ZBRGameScreen* screen = CreateWLScreenObject(name)) return screen;
    EnableHudBackButton(hud);

    if (Matches(name, "main_lobby", "MAIN_LOBBY")) {
        LogMarketingEvent("return_to_lobby");
        zobrin::KSWidgetView* view = WidgetViewOfInstalledDelegate(this, "MainLobby");
        setActiveScreenName("main_lobby");
        setActiveLobbyNameForAnalytics("main_lobby");
        SetCartInitiatingScreen(getActiveScreenName());
        SendLobbyEntryEvent();
        if (!view) return nullptr;
        auto* lobbyView = dynamic_cast<kestova::MainLobbyView*>(view);
        return new kestova::MainLobby(lobbyView, ModelOfKind<kestova::MainLobbyModel>(lobbyView, view),
                                      "MainLobbyController");
    }

    for (const SubLobbyRow& row : SubLobbyRows()) {
        if (!Matches(name, row.id, row.alias)) continue;
        setActiveScreenName(row.id);
        setActiveLobbyNameForAnalytics(row.id);
        zobrin::KSWidgetView* view = WidgetViewOfInstalledDelegate(this, row.id);
        const std::string controllerName = row.controllerName;
        for (const ReturnEvent& event : row.events)
            if (ContainsAny(m_previousScreenName, event.whenContains)) LogMarketingEvent(event.name);
        if (zobrin::ZBRString::isEqualToString(row.id, "vip_lobby") &&
            !zobrin::ZBRString::isEqualToString(m_previousScreenName, "main_lobby"))
            LogMarketingEvent("return_to_viplobby");
        if (!view) return nullptr;
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) {
            users->SaveOffsetUserData();
            users->SaveModifiedUserData();
        }
        SendLobbyEntryEvent();
        auto* lobbyView = dynamic_cast<kestova::GenericSubLobbyView*>(view);
        auto* lobby = new kestova::GenericSubLobby(
            lobbyView, ModelOfKind<kestova::GenericSubLobbyModel>(lobbyView, view), controllerName);
        SetCartInitiatingScreen(getActiveScreenName());
        return lobby;
    }
    return nullptr;
}

}  // namespace whitelabel
