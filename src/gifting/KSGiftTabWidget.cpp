/*
 * Hosts the gift center's tabs and passes the gifting system's refresh calls on to the tab being
 * shown. Opening, switching and reloading all go through LoadTab, which drops the old view and
 * builds a new one. The pointer to the current tab is the shared state: the refresh calls test it
 * and do nothing while it is null. Registration as refresh handler begins in the constructor and
 * ends on unload or, failing that, in the destructor.
 */
#include "gifting/KSGiftTabWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/KSGiftTabWidgetView.h"

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

}  // namespace

KSGiftTabWidget::KSGiftTabWidget() : KSWidgetView(kWidgetId) {
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) gifting->SetUIRefreshHandler(this);
}

KSGiftTabWidget::~KSGiftTabWidget() {
    // A widget that never loaded, or whose unload ran, is no longer told anything.
    Unregister();
}

void KSGiftTabWidget::Unregister() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    // A later gift center may have taken over: it stays registered.
    if (gifting && gifting->GetUIRefreshHandler() == this) gifting->UnSetUIRefreshHandler();
}

// Without a bool model the claim tab opens.
bool KSGiftTabWidget::OpensOnClaim() const {
    auto* flag = GetModel<zobrin::KSGenericWidgetModel<bool>>();
    return flag ? flag->value : true;
}

void KSGiftTabWidget::OnInitcompleted() {
    LoadTab(OpensOnClaim());
}

void KSGiftTabWidget::LoadClaimTab(engine::Object*) {
    LoadTab(true);
}

void KSGiftTabWidget::LoadSendTab(engine::Object*) {
    LoadTab(false);
}

void KSGiftTabWidget::LoadTab(bool claim) {
    if (currentTabView) {
        // The pointer is cleared before the removal, so a refresh call that arrives meanwhile
        // finds no tab instead of one being taken down.
        KSGiftTabWidgetView* shown = currentTabView;
        currentTabView = nullptr;
        RemoveWidget(shown);
    }
    const char* id = claim ? KSGiftTabWidgetView::kClaimTabId : KSGiftTabWidgetView::kSendTabId;
    auto* view = new KSGiftTabWidgetView(this, id);
    currentTabView = view;
    auto* tabModel = new zobrin::KSGenericWidgetModel<bool>(claim);
    // The tab id names its layout: a tab with id X loads "X_layout_widget". Layout and font must
    // be in the model before initWithModel uses it.
    tabModel->AddLayout(std::string(id) + "_layout_widget", 1);
    tabModel->fontConfigFile = KSGiftTabWidgetView::kFontConfig;
    view->initWithModel(tabModel);
    AddWidget(view);
    AddToInteractiveList(view);
    // The data is asked for last, so that a refresh it sets off finds the new view already in
    // place.
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!gifting) return;
    if (claim)
        gifting->RefreshFriendData();
    else
        gifting->UpdateAppRequests(true);
}

// Only forgets the tab view and does not remove it. The login delegate taken off here is the one
// the Facebook connect tile's claim adds.
void KSGiftTabWidget::OnViewUnload() {
    currentTabView = nullptr;
    Unregister();
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (users && KSGame::GetGiftingSystem())
        users->RemoveUpdateSocialLoginCustomDelegate(KSGame::GetGiftingSystem());
}

void KSGiftTabWidget::ClosingParent() {
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction("giftcenter", "close", "", "", b.coins,
                                                                     b.xp, b.energy, kTrackInhouse, "");
}

void KSGiftTabWidget::RefreshGiftUIData() {
    if (currentTabView) currentTabView->RefreshUI(false, false, nullptr);
}

void KSGiftTabWidget::RefreshUIAfterSendAll() {
    if (currentTabView) currentTabView->RefreshUI(true, false, nullptr);
}

void KSGiftTabWidget::RefreshUIAfterClaimAll(engine::Dictionary* summary) {
    if (currentTabView) currentTabView->RefreshUI(true, true, summary);
}

// Depends on the hosting parent, not on a tab being shown.
void KSGiftTabWidget::RemoveUI() {
    if (parent) parent->TriggerClose();
}

void KSGiftTabWidget::RefreshUIAfterSurvey() {
    if (currentTabView) currentTabView->RefreshUI(true, false, nullptr);
}

void KSGiftTabWidget::ReloadCurrentTab() {
    LoadTab(OpensOnClaim());
}

}  // namespace kestova
