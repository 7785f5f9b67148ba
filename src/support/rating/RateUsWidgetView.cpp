/*
 * Runs the rate-us flow: builds the pages, receives their delegate calls, and swaps pages or ends
 * the flow in answer. Yes ends it at once and goes on to the store rating, while no brings in the
 * feedback page, where submit or close ends it. The page pointers, feedbackShown and pagesBuilt
 * together tell the destructor what is still the container's to destroy, so they have to be kept
 * in step with AddWidget and RemoveWidget.
 */
#include "support/rating/RateUsWidgetView.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "marketing/KSPlacementManager.h"
#include "platform/KSGenericUtils.h"

namespace zobrin {

namespace {

// Rate-us records go to the in-house tracker.
constexpr kestova::TrackingTarget kTarget = 3;

kestova::KestovaAnalyticsManager* Analytics() {
    return kestova::KestovaAnalyticsManager::GetInstance();
}

}  // namespace

// ---- Controller -------------------------------------------------------------------------------

void RateUsWidgetController::OnControllerAdded() {
    // A controller without a view skips the load hook, and the unload hook below likewise.
    if (KSWidgetView* view = GetView<KSWidgetView>()) view->OnViewLoad();
}

void RateUsWidgetController::OnControllerRemoved() {
    if (KSWidgetView* view = GetView<KSWidgetView>()) view->OnViewUnload();
}

// ---- Container --------------------------------------------------------------------------------

RateUsWidgetView::RateUsWidgetView(const std::string& name, const std::string& choiceLayout,
                                   const std::string& promptLayout, const std::string& feedbackLayout,
                                   const std::string& background)
    : KSWidgetView(name),
      choiceModel(new RatingChoiceModel()),
      feedbackModel(new RatingFeedbackModel()),
      promptModel(new RateUsPromptModel()),
      backgroundLayout(background),
      triggeredFrom(kestova::KSPlacementManager::GetInstance()->getTriggeredPlacementName()) {
    // The layouts go into the models here because OnInitcompleted hands the models to the pages
    // and adds nothing more to them.
    choiceModel->AddLayout(choiceLayout, 1);
    feedbackModel->AddLayout(feedbackLayout, 1);
    promptModel->AddLayout(promptLayout, 1);
}

RateUsWidgetView::~RateUsWidgetView() {
    // Pages that were never children are the container's alone; a page
    // takes its model when it is initialised.
    if (promptPage) promptPage->Destroy();
    // Once shown, the feedback page is a display child and is left alone here. The choice page
    // needs no such test, since it becomes a child as soon as it is built.
    if (feedbackPage && !feedbackShown) feedbackPage->Destroy();
    // Without OnInitcompleted no page has taken a model, so all three are still to be deleted
    // here.
    if (!pagesBuilt) {
        delete choiceModel;
        delete feedbackModel;
        delete promptModel;
    }
}

// The container keeps no delegate of its own but asks its controller each time. Without a
// controller this gives null, and FlowComplete then does nothing.
RateUsWidgetViewDelegate* RateUsWidgetView::FlowDelegate() const {
    auto* owner = GetController<RateUsWidgetController>();
    return owner ? owner->GetDelegate() : nullptr;
}

std::string RateUsWidgetView::StoreUrl() const {
    auto* model = GetModel<RateUsWidgetModel>();
    return model ? model->GetStoreUrl() : std::string();
}

void RateUsWidgetView::OnInitcompleted() {
    // From here on the destructor leaves the models to the pages.
    pagesBuilt = true;
    choicePage = new RatingChoiceView(kChoicePage, this);
    choicePage->initWithModel(choiceModel);
    AddWidget(choicePage);
    AddToInteractiveList(choicePage);
    TrackShown("having_fun_popup");
    // This page and the feedback page are built but not added as widgets, so for now only these
    // pointers lead to them and the destructor must destroy them.
    promptPage = new RateUsPromptview(kPromptPage, this, backgroundLayout);
    promptPage->initWithModel(promptModel);
    feedbackPage = new RatingFeedbackView(kFeedbackPage, this, backgroundLayout);
    feedbackPage->initWithModel(feedbackModel);
}

void RateUsWidgetView::TrackShown(const std::string& popup) {
    // The balances are read anew for each showing, so the record holds what the player has at that
    // moment. The trigger is the placement read at construction, unless setTriggeredFrom has
    // replaced it.
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    Analytics()->TrackGUI(popup, "trigger", triggeredFrom, b.coins, b.xp, b.energy, kTarget, "", "");
}

// The second and third values stay empty except when feedback is submitted, which sends the slot
// list and then the id list.
void RateUsWidgetView::TrackAction(const std::string& popup, const std::string& label,
                                   const std::string& second, const std::string& third) {
    Analytics()->TrackAnalyticsEvent("player_action", popup, label, triggeredFrom, second, third, "", "", "",
                                     kTarget);
}

void RateUsWidgetView::FlowComplete() {
    if (RateUsWidgetViewDelegate* delegate = FlowDelegate()) delegate->NotifyRatingFlowComplete();
}

// Reached only from a positive answer, so a player who says no keeps whatever version was stored
// before.
void RateUsWidgetView::StoreRatedVersion() {
    ZBRUserDefaults* settings = ZBRUserDefaults::standardUserDefaults();
    settings->setString(kestova::KSGenericUtils::GetInstance()->GetGameVersion(), RATED_GAME_VERSION);
    settings->synchronize();
}

void RateUsWidgetView::ShowFeedbackPage() {
    // A page that is gone or already showing is not added again.
    if (!feedbackPage || feedbackShown) return;
    AddWidget(feedbackPage);
    AddToInteractiveList(feedbackPage);
    feedbackShown = true;
}

void RateUsWidgetView::NotifyRatingChoice(bool positive) {
    // The pointer is cleared below, so a second answer from this page stops here and the flow is
    // neither counted nor reported twice.
    if (!choicePage) return;
    // Destroyed once the touch that got here has been dispatched.
    RemoveWidget(choicePage);
    choicePage = nullptr;
    if (positive) {
        // Only a positive answer updates the trigger count; no goes on to the feedback page
        // without it.
        kestova::KSPlacementManager::GetInstance()->UpdateTriggerCountLocally(kRateUsFlowAction);
        FlowComplete();
        Analytics()->TrackGUIEvents("popup", "", "close", "", "", "");
        kestova::KSGenericUtils::GetInstance()->ShowInAppRating(StoreUrl());
        StoreRatedVersion();
        TrackAction("having_fun_popup", "happy");
        return;
    }
    // The popup stays open after a no: FlowComplete is left to the feedback page's submit or
    // close.
    TrackAction("having_fun_popup", "sad");
    ShowFeedbackPage();
    TrackShown("give_us_feedback_popup");
}

void RateUsWidgetView::NotifyRatingPrompt(bool positive) {
    if (!promptPage) return;
    // Its own button got here: destroyed once the touch has been dispatched.
    RemoveWidget(promptPage);
    promptPage = nullptr;
    // Read ahead of the branch because the yes record and the no record both carry the balances.
    const kestova::KSCasinoBalanceTexts b = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    if (positive) {
        FlowComplete();
        kestova::KSPlacementManager::GetInstance()->UpdateTriggerCountLocally(kRateUsFlowAction);
        Analytics()->TrackGUI("rate_us_intro", "click", "yes", b.coins, b.xp, b.energy, kTarget, "", "");
        Analytics()->TrackGUIEvents("popup", "", "close", "", "", "");
        kestova::KSGenericUtils::GetInstance()->ShowInAppRating(StoreUrl());
        StoreRatedVersion();
        return;
    }
    Analytics()->TrackGUI("rate_us_intro", "click", "no", b.coins, b.xp, b.energy, kTarget, "", "");
    ShowFeedbackPage();
}

void RateUsWidgetView::NotifyRatingFeedback(engine::Array* analyticsIds, engine::Array* slotNumbers) {
    // The lists go out before the page that made them does.
    const std::string slots = ZBRJSONParser::GetEscapedJsonString(slotNumbers);
    const std::string ids = ZBRJSONParser::GetEscapedJsonString(analyticsIds);
    // Pointer and flag are reset together. A stale pointer would have the destructor destroy a
    // page that RemoveWidget has already dealt with.
    if (feedbackPage) {
        RemoveWidget(feedbackPage);
        feedbackPage = nullptr;
        feedbackShown = false;
    }
    FlowComplete();
    TrackAction("give_us_feedback_popup", "submit", slots, ids);
    // Asked for after FlowComplete has told this popup to close. Without a hub there is no thanks
    // popup, but the answers have been reported by then.
    if (kestova::KSGame* hub = kestova::KSGame::GetInstance())
        hub->LoadPopup(kThanksPopup, true, false, nullptr);
}

// Unlike a submit, this leaves the page among the children with feedbackShown still true, so the
// destructor does not destroy it a second time. Marks the player has set are not sent.
void RateUsWidgetView::NotifyCloseBtnPressed() {
    FlowComplete();
    TrackAction("give_us_feedback_popup", "close");
}

}  // namespace zobrin
