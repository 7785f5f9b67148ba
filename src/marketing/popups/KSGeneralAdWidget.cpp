/*
 * Builds the ad popup's widget, fills its reward slots, runs the countdown and passes on the
 * player's answer. CreateWidget prepares the model, layout and delegates; CreateCustomObject
 * collects the buttons, labels and icons that the other methods work on. OnInitcompleted fills the
 * reward slots, and OnViewUpdate redraws the countdown while the model's timer runs. A press or a
 * time-out ends in the same way: m_acted is set, the action delegate is told, and the widget
 * delegate is asked last to close the popup.
 */
#include "marketing/popups/KSGeneralAdWidget.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "framework/core/ZBRDate.h"
#include "framework/core/ZBRSaturating.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEventValues.h"
#include "marketing/popups/KSAdActionTriggeredDelegate.h"
#include "marketing/popups/KSGeneralAdWidgetDelegate.h"
#include "marketing/popups/KSGeneralAdWidgetModel.h"

namespace kestova {

// Shared by all widgets: CreateWidget sets it, and TrackPress chooses the analytics event from it.
int KSGeneralAdWidget::adPopupType = 3;

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// The hidden display object of a layout entry, added to the widget's display list.
zobrin::ZBRBasicObject* HiddenObject(KSGeneralAdWidget* widget, engine::String* frameName,
                                     const zobrin::layoutData& entry, bool animated) {
    // Created hidden so that a reward slot nobody fills stays invisible; OnInitcompleted shows the
    // icons it needs.
    auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
    object->SetVisible(false);
    widget->addDisplayChild(object);
    return object;
}

}  // namespace

// Reads the balances at the moment of the call, so anything a delegate changed just before is
// already in the report.
void TrackGeneralAdGUI(const std::string& event, const std::string& action) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackGUI(
        event, action, "", std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()),
        std::to_string(casino->GetSecondaryCurrency()), 3,
        KSPlatformEventManager::GetInstance()->getEventAnalyticsName(), "");
}

std::string KSGeneralAdWidget::LayoutForPopupType(int popupType) {
    switch (popupType) {
        case 0:
            return "KSShowAdConfirmationPopup";
        case 1:
            return "KSShowAdRewardPopup";
        case 2:
        // Types 2 and 3 share one layout; they differ in the texts of their data and in the event
        // they track.
        case 3:
            return "KSNoAdToShowPopup";
        default:
            return std::string();
    }
}

KSGeneralAdWidget* KSGeneralAdWidget::CreateWidget(engine::Dictionary* popupData,
                                                   KSGeneralAdWidgetDelegate* widgetDelegate,
                                                   KSAdActionTriggeredDelegate* actionDelegate,
                                                   int popupType) {
    auto* model = new KSGeneralAdWidgetModel();
    model->InitWithDictionary(popupData);
    adPopupType = popupType;
    const std::string layout = LayoutForPopupType(popupType);
    // An unknown type adds no layout, but the widget is still built.
    if (!layout.empty()) model->AddLayout(layout, 1);
    auto* widget = new KSGeneralAdWidget(kWidgetName);
    // Both delegates are set before the model is attached, so that callbacks such as
    // OnInitcompleted find them in place.
    widget->m_widgetDelegate = widgetDelegate;
    widget->m_actionDelegate = actionDelegate;
    widget->LoadFontConfig(kFontConfig, "");
    widget->initWithModel(model);
    return widget;
}

KSGeneralAdWidget::KSGeneralAdWidget(const std::string& name) : KSWidgetView(name) {}

// Matches layout entries by type and name together: a "RewardIcon" of type "RewardType" goes to a
// different list than one of type "RewardSingle". Reward entries are appended in the order they
// arrive, and that position is the slot number OnInitcompleted uses, so reordering them in the
// layout moves rewards to other slots.
zobrin::ZBRDrawable* KSGeneralAdWidget::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool animated) {
    auto* model = GetModel<KSGeneralAdWidgetModel>();
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Button" && name == "CloseBtn") {
        m_closeButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        m_closeButton->SetCallback(this, engine::callfuncO_selector(&KSGeneralAdWidget::CloseButtonClicked));
        // The close mark is small; a margin of its own size on every side
        // keeps it easy to hit on a phone.
        m_closeButton->SetTouchExtraOffsetX(m_closeButton->GetWidth());
        m_closeButton->SetTouchExtraOffsetY(m_closeButton->GetHeight());
        addDisplayChild(m_closeButton);
        AddToInteractiveList(m_closeButton);
    } else if (type == "Button" && (name == "Continue" || name == "Collect" || name == "WatchAd")) {
        // The three names fill one member, so a layout is expected to hold one of them; with
        // several, the last one created is kept.
        m_continueButton = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        m_continueButton->SetCallback(this, engine::callfuncO_selector(&KSGeneralAdWidget::ContinueAction));
        addDisplayChild(m_continueButton);
        AddToInteractiveList(m_continueButton);
    } else if (type == "Label" && name == "Title") {
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(model ? model->getTitle() : "", frameName, entry);
    } else if (type == "Label" && name == "SubTitle") {
        LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(model ? model->getSubTitle() : "", frameName, entry);
    } else if (type == "Label" && Contains(name, "RewardType")) {
        // Starts empty; OnInitcompleted writes the amount once the rewards are known.
        m_rewardLabels.push_back(LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry));
    } else if (type == "Label" && name == "Timer") {
        m_timerLabel = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
    } else if (type == "RewardLabel" && Contains(name, "RewardType")) {
        m_secondRewardLabels.push_back(
            LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry));
    } else if (type == "RewardType" && Contains(name, "RewardIcon")) {
        m_rewardIcons.push_back(HiddenObject(this, frameName, entry, animated));
    } else if (type == "RewardSingle" && Contains(name, "RewardIcon")) {
        m_singleRewardIcons.push_back(HiddenObject(this, frameName, entry, animated));
    } else if (type == "RewardBg" && Contains(name, "SingleRewardBg")) {
        m_singleRewardBackground = HiddenObject(this, frameName, entry, animated);
    } else if (type == "RewardBg" && Contains(name, "CombinationRewardBg")) {
        m_combinationRewardBackground = HiddenObject(this, frameName, entry, animated);
    }
    // Null for handled entries too, because each object has already been added to the widget
    // above.
    return nullptr;
}

// Looks up a reward's slot in the model's priority dictionary, where 0 is the first slot.
int KSGeneralAdWidget::GetIndexForReward(const std::string& rewardKind) const {
    auto* model = GetModel<KSGeneralAdWidgetModel>();
    return model ? IntValue(model->getRewardPriority(), rewardKind) : 0;
}

// Puts each reward into its slot and then reports the view as loaded. For example, a reward of
// 5000 with priority 0 shows the first icon and "5,000" in the first label, and power-ups of 2 and
// 3 with priority 1 show 5 in the second. The delegate is told even when there are no rewards.
void KSGeneralAdWidget::OnInitcompleted() {
    auto* model = GetModel<KSGeneralAdWidgetModel>();
    engine::Dictionary* rewards = model ? model->getRewards() : nullptr;
    if (rewards) {
        for (const auto& entry : *rewards) {
            const int slot = GetIndexForReward(entry.key);
            int64_t amount = 0;
            if (Contains(entry.key, "powerups")) {
                if (auto* powerups = dynamic_cast<engine::Dictionary*>(entry.object))
                    for (const auto& powerup : *powerups)
                        amount = zobrin::SaturatingAdd(amount, IntValue(powerups, powerup.key));
            } else {
                amount = Int64Value(rewards, entry.key);
            }
            // A slot the layout does not have shows nothing.
            if (slot < 0) continue;
            const size_t index = static_cast<size_t>(slot);
            // Icons and labels are checked separately, since a layout may have more of one than of
            // the other.
            if (index < m_rewardIcons.size() && m_rewardIcons[index]) m_rewardIcons[index]->SetVisible(true);
            if (index < m_rewardLabels.size() && m_rewardLabels[index])
                m_rewardLabels[index]->SetText(zobrin::ZBRUtils::FormatWithCommas(std::to_string(amount)));
        }
    }
    if (m_actionDelegate) m_actionDelegate->ViewLoaded();
}

std::string KSGeneralAdWidget::FormatTimeForDisplay(int64_t seconds) {
    // Only the seconds within the minute, as the offer shows them.
    return zobrin::ZBRDate::StringWithFormat(seconds, "%S");
}

void KSGeneralAdWidget::OnViewUpdate() {
    auto* model = GetModel<KSGeneralAdWidgetModel>();
    // The running check has to come first: GetRemainingTime also gives 0 for a stopped timer,
    // which would otherwise count as a time-out.
    if (!model || !model->getTimerRunning() || !m_timerLabel) return;
    const int64_t remaining = model->GetRemainingTime();
    if (remaining == 0) TimedOut();
    m_timerLabel->SetText(model->getPreTimerText() + FormatTimeForDisplay(remaining));
}

// Does nothing after a press, and a press does nothing after it, since both sides test and set
// m_acted.
void KSGeneralAdWidget::TimedOut() {
    if (m_timedOut || m_acted) return;
    m_timedOut = true;
    m_acted = true;
    engine::log("Timed Out!");
    if (m_actionDelegate) m_actionDelegate->ShowAdtimedOut();
    if (m_widgetDelegate) m_widgetDelegate->CloseButtonClicked();
}

// Marks the widget as answered before any delegate runs, so a press arriving during a callback is
// ignored.
bool KSGeneralAdWidget::TakeAnswer() {
    if (m_acted) return false;
    m_acted = true;
    if (m_continueButton) m_continueButton->DisableTouch();
    if (m_closeButton) m_closeButton->DisableTouch();
    return true;
}

// Measures the continue button even for a close press; both values are 0 when the layout has none.
// Fractions are cut off, so 160.7 becomes 160.
void KSGeneralAdWidget::ButtonCentre(int* x, int* y) const {
    *x = m_continueButton ? static_cast<int>(m_continueButton->GetCenterX()) : 0;
    *y = m_continueButton ? static_cast<int>(m_continueButton->GetCenterY()) : 0;
}

// Types 0 and 1 track nothing here.
void KSGeneralAdWidget::TrackPress(const std::string& action) const {
    if (adPopupType == 2) TrackGeneralAdGUI("ad_unavailable", action);
    if (adPopupType == 3) TrackGeneralAdGUI("max_ad_limit", action);
}

void KSGeneralAdWidget::ContinueAction(engine::Object*) {
    if (m_acted) return;
    engine::log("Continue button pressed!");
    // Stops the countdown so that later updates leave the timer label alone.
    if (auto* model = GetModel<KSGeneralAdWidgetModel>()) model->setTimerRunning(false);
    TakeAnswer();
    int x = 0;
    int y = 0;
    ButtonCentre(&x, &y);
    if (m_actionDelegate) m_actionDelegate->ContinueBtnClicked(x, y);
    TrackPress("click");
    // Comes last because it starts closing the popup that owns this widget and the action
    // delegate.
    if (m_widgetDelegate) m_widgetDelegate->CloseButtonClicked();
}

// Serves the close button and, through HandleBackButton, the back button, so both are tracked as
// "close".
void KSGeneralAdWidget::CloseButtonClicked(engine::Object*) {
    if (m_acted) return;
    engine::log("Close button force pressed!");
    TakeAnswer();
    int x = 0;
    int y = 0;
    ButtonCentre(&x, &y);
    if (m_actionDelegate) m_actionDelegate->CloseBtnClicked(x, y);
    TrackPress("close");
    if (m_widgetDelegate) m_widgetDelegate->CloseButtonClicked();
}

}  // namespace kestova
