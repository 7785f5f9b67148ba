#include "lobby/LVBMainLobbyView.h"

#include "account/KSFacebookAdapter.h"
#include "game/hub/KSGame.h"

namespace lvb {

// ---- Model ------------------------------------------------------------------------

LVBMainLobbyModel::LVBMainLobbyModel() {
    setMainLobbyBgMusic("");
    setMainLobbyAnimJSON("MainLobbyAnimV2.json");
}

LVBMainLobbyModel::~LVBMainLobbyModel() = default;

// ---- View -------------------------------------------------------------------------

LVBMainLobbyView::LVBMainLobbyView() : MainLobbyView(true) {
    m_fbConnected = kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn();
}

LVBMainLobbyView::~LVBMainLobbyView() = default;

void LVBMainLobbyView::OnInitcompleted() {}

void LVBMainLobbyView::OnViewLoad() {
    MainLobbyView::OnViewLoad();
}

void LVBMainLobbyView::OnViewUnload() {
    MainLobbyView::OnViewUnload();
}

void LVBMainLobbyView::OnViewUpdate() {
    MainLobbyView::OnViewUpdate();
}

zobrin::ZBRDrawable* LVBMainLobbyView::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& entry, bool animated) {
    return MainLobbyView::CreateCustomObject(frameName, entry, animated);
}

void LVBMainLobbyView::PlayBgMusic() {
    MainLobbyView::PlayBgMusic();
}

void LVBMainLobbyView::FadeBGM(float targetVolume, int frames) {
    MainLobbyView::FadeBGM(targetVolume, frames);
}

void LVBMainLobbyView::OnLeaderboardClose(engine::Object*) {}
void LVBMainLobbyView::UpdateGiftCenterNotification(engine::Object*) {}
void LVBMainLobbyView::OnGiftBtnTapped(engine::Object*) {}
void LVBMainLobbyView::OnHandAnimationStart(engine::Object*) {}
void LVBMainLobbyView::OnGiftCenterClosed(engine::Object*) {}
void LVBMainLobbyView::LbBtnTapped(engine::Object*) {}
void LVBMainLobbyView::LbHandAnimationStart(engine::Object*) {}
void LVBMainLobbyView::AddRoomAvailablBubbleWidget() {}
void LVBMainLobbyView::RemoveRoomAvailablBubbleWidget() {}
void LVBMainLobbyView::HandleFBSyncInMainLobbyView() {}
void LVBMainLobbyView::SwitchFbButtonView() {}
void LVBMainLobbyView::UpdateHBView() {}
void LVBMainLobbyView::HandleWatchAdButton() {}
void LVBMainLobbyView::HandleRewardPopupClose() {}
void LVBMainLobbyView::DisableBackbutton() {}

}  // namespace lvb
