/*
 * Presents a featured bingo room with a play and a close button, and reports the popup's loading
 * and both taps to analytics. The constructor settles the layout name and the analytics id, which
 * LoadContent and TrackGui use later. It also records the id as the previous featured room, so the
 * room counts as featured once the popup is built, even if it is never loaded.
 */
#include "lobby/FeaturedRoomPopup.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/ui/controls/KSButton.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/assets/CustomAssetsManager.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

namespace {

constexpr kestova::TrackingTarget kTrackingTarget = 1;

std::string Decimal(int64_t value) {
    return std::to_string(value);
}

}  // namespace

FeaturedRoomPopup::FeaturedRoomPopup(const std::string& roomId)
    : KSPopupScreen(true, true), m_roomId(roomId) {
    m_layoutName =
        zobrin::CustomAssetsManager::GetInstance()->CheckAndReturnAssetPath(kCustomAssetId, kCustomLayout);
    // An empty path from the assets manager selects the default layout.
    if (m_layoutName.empty()) m_layoutName = kDefaultLayout;
    auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
    // Without the product delegate the plain room id stands in as the analytics id.
    m_analyticsId = product ? product->GetAnalyticsIDForScreen(roomId) : roomId;
    if (auto* record = kestova::KSGame::GetCustomeUserData<LVBUserData>()) {
        record->SetPrevFeaturedRoom(m_analyticsId);
        // The record is changed even when there is no data manager; only the save is left out.
        if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
            users->SaveModifiedUserData();
    }
}

void FeaturedRoomPopup::TrackGui(const std::string& action) const {
    auto* game = kestova::KSGame::GetCustomeGameDelegate<kestova::KSGameDelegate>();
    const std::string lobby = game ? game->getActiveLobbyNameForAnalytics() : std::string();
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    // The balances and XP are read at the moment of the event. With no game delegate the label is
    // just "open_from_".
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "featured_room", action, "open_from_" + lobby, Decimal(casino->GetPrimaryCurrency()),
        Decimal(casino->GetXP()), Decimal(casino->GetSecondaryCurrency()), kTrackingTarget, m_analyticsId,
        "");
}

void FeaturedRoomPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    LoadLayout(m_layoutName, 1);
    TrackGui("trigger");
}

zobrin::ZBRDrawable* FeaturedRoomPopup::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool animated) {
    if (entry.type != "Button") return nullptr;
    // An entry of type "Button" with any other name gets no button, so one without a callback is
    // never made.
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "PlayBtn")
        callback = engine::callfuncO_selector(&FeaturedRoomPopup::OnPlayButton);
    else if (entry.name == "CloseBtn")
        callback = engine::callfuncO_selector(&FeaturedRoomPopup::OnCloseButton);
    else
        return nullptr;
    // Its frame stands still, takes the cached texture and is centred on the entry.
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

void FeaturedRoomPopup::OnPlayButton(engine::Object*) {
    engine::log("OnPlayButton...");
    TrackGui("click");
    // The tap is reported before the popup closes. The room id is still read after ClosePopUp, so
    // closing must not destroy the popup within this call.
    ClosePopUp();
    kestova::KSMachineManager::GetInstance()->LoadMachineViaDummyScreen(
        m_roomId, kestova::KSMachineCategoryBingo, true, false, "");
}

void FeaturedRoomPopup::OnCloseButton(engine::Object*) {
    engine::log("OnCloseButton...");
    TrackGui("close");
    ClosePopUp();
}

}  // namespace lvb
