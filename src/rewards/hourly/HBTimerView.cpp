/*
 * Shows a count-down or a video button, choosing by the model's ad flag when the objects are
 * created and again in SwitchTimerView. Loading the view puts the server time and the current end
 * time in the model; SetTimer then has UpdateTime compare that end time with the server clock and
 * writes the formatted difference into the label. UpdateTime also calls the delegate, so reading
 * the time left has side effects. In watch-ad mode the ad flag no longer hides the timer label,
 * clock and base.
 */
#include "rewards/hourly/HBTimerView.h"

#include "engine/MatrixStack.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "framework/ui/text/ZBRLabelBase.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "rewards/hourly/HBTimerModel.h"
#include "rewards/hourly/HourlyBonusModel.h"

namespace zobrin {

namespace {

constexpr int64_t kSecondsPerMinute = 60;
constexpr int64_t kMinutesPerHour = 60;
constexpr int64_t kHoursPerDay = 24;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

void Show(ZBRDrawable* object, bool shown) {
    if (object) object->SetVisible(shown);
}

}  // namespace

HBTimerView::HBTimerView(const std::string& name, HBTimerViewDelegate* delegate)
    : KSWidgetView(name), delegate(delegate) {
    LoadFontConfig(kFontConfig, "");
}

HBTimerModel* HBTimerView::GetTimerModel() const {
    return dynamic_cast<HBTimerModel*>(GetModel<KSWidgetModel>());
}

// The label is held through its text interface, so reaching its drawable side takes a cast across
// types; a null label gives null.
ZBRDrawable* HBTimerView::GetTimerLabelDrawable() const {
    return dynamic_cast<ZBRDrawable*>(timerLabel);
}

ZBRDrawable* HBTimerView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                             bool animated) {
    HBTimerModel* timer = GetTimerModel();
    // A missing model counts as no ad, which leaves the count-down objects showing.
    const bool ad = timer && timer->getIsAdAvailable();
    const bool mode = getWatchAdWithTimerEnabledTimerView();
    const std::string& name = entry.name;
    if (name == "VideoIcon") {
        auto* icon = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        icon->SetVisible(ad);
        addDisplayChild(icon);
        return videoIcon = icon;
    }
    if (name == "VideoButton") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&HBTimerView::VideoButtonPressed));
        button->SetVisible(ad);
        AddToInteractiveList(button);
        addDisplayChild(button);
        videoButton = button;
        return button;
    }
    if (Contains(name, "Close")) {
        auto* close = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        close->SetVisible(!ad);
        close->PlayAnimationWithName(frameName ? frameName->getString() : name, 1.0f, 0, 1, 1);
        addDisplayChild(close);
        return closeObject = close;
    }
    if (name == "TimerLbl") {
        auto* label = LoadAndAddLabelFromConfig<ZBRBMFontLabel>("0", frameName, entry);
        if (!label) return nullptr;
        if (!mode) label->SetVisible(!ad);
        timerLabel = label;
        return label;
    }
    if (name == "Clock" || name == "TimerBase") {
        auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        if (!mode) object->SetVisible(!ad);
        addDisplayChild(object);
        (name == "Clock" ? clock : timerBase) = object;
        return object;
    }
    if (name == "TimerWidget") return CreateTimerWidget(entry);
    return nullptr;
}

ZBRDrawable* HBTimerView::CreateTimerWidget(const layoutData& entry) {
    kestova::KSGameDelegate* game = kestova::KSGame::GetKSGameDelegate();
    KSWidgetView* widget = game ? game->CreateWidgetView("TimerWidget") : nullptr;
    if (!widget) return nullptr;
    widget->InitWithLayoutData(entry);
    widget->SetVisibility(true);
    addDisplayChild(widget);
    // A timer widget without the set-text side leaves the view without a label.
    if (auto* label = dynamic_cast<ZBRLabelBase*>(widget)) timerLabel = label;
    return widget;
}

// The end time the model was built with is replaced here by the current one.
void HBTimerView::OnViewLoad() {
    HBTimerModel* timer = GetTimerModel();
    if (!timer) return;
    timer->setLoadTime(HourlyBonusModel::CurrentServerTime());
    timer->setEndTime(HourlyBonusModel::CurrentHBEndTime());
}

void HBTimerView::Draw() {
    KSWidgetView::Draw();
    if (!getWatchAdWithTimerEnabledTimerView() || !GetVisibility()) return;
    // In the mode the count-down sits over the video objects.
    engine::pushMatrix();
    ApplyTransform();
    // The list order is the drawing order, so a later entry covers an earlier one where they
    // overlap. The cast gives the list a single element type, without which the loop would not
    // compile.
    for (ZBRDrawable* object :
         {timerBase, GetTimerLabelDrawable(), clock, static_cast<ZBRDrawable*>(videoButton)})
        if (object) object->Draw();
    engine::popMatrix();
}

void HBTimerView::SetTimer() {
    if (!timerLabel) {
        // Nothing to show, but the count-down still has to end for the collect
        // view to come up.
        UpdateTime(false);
        return;
    }
    // At 0 the label keeps its last text; UpdateTime has already called the delegate by then.
    if (UpdateTime(false) == 0) return;
    timerLabel->SetText(FormatTimeForDisplay(UpdateTime(false), "dayswithminutes"));
}

// The comparison is strict: with an end time of 1000, a server time of 1000 gives 0 yet still
// calls SwitchView, and OnTimerFinish comes from 1001 on. Without a model the end counts as 0, so
// any positive server time ends the count-down. The quiet flag silences only OnTimerFinish.
int64_t HBTimerView::UpdateTime(bool quiet) {
    HBTimerModel* timer = GetTimerModel();
    const int64_t end = timer ? timer->getEndTime() : 0;
    const int64_t now = HourlyBonusModel::CurrentServerTime();
    if (end < now) {
        if (!quiet && delegate) delegate->OnTimerFinish();
        return 0;
    }
    if (delegate) delegate->SwitchView();
    return end - now;
}

// 3725 seconds split into 5 seconds and 62 minutes, then 2 minutes and 1 hour, giving "01:02:05".
// From 86400 seconds on only whole days are shown: 90000 seconds are 25 hours, so "1 DAY", and the
// odd hour is dropped.
std::string HBTimerView::FormatTimeForDisplay(int64_t seconds, const std::string&) {
    if (seconds <= 0) return "00:00:00";
    const int64_t s = seconds % kSecondsPerMinute;
    const int64_t minutes = seconds / kSecondsPerMinute;
    const int64_t m = minutes % kMinutesPerHour;
    const int64_t hours = minutes / kMinutesPerHour;
    const int64_t days = hours / kHoursPerDay;
    const int64_t h = hours % kHoursPerDay;
    if (days == 0) {
        return ZBRString::createWithFormat("%s:%s:%s", AppendTimeWithZero(h).c_str(),
                                           AppendTimeWithZero(m).c_str(), AppendTimeWithZero(s).c_str())
            ->getCString();
    }
    const std::string count = std::to_string(days);
    return ZBRString::createWithFormat(days == 1 ? "%s DAY" : "%s DAYS", count.c_str())->getCString();
}

// 7 becomes "07" and 12 stays "12". FormatTimeForDisplay passes remainders below 60, so the
// narrowing to int loses nothing there.
std::string HBTimerView::AppendTimeWithZero(int64_t value) {
    const int n = static_cast<int>(value);
    return ZBRString::createWithFormat(n > 9 ? "%d" : "0%d", n)->getCString();
}

void HBTimerView::SwitchTimerView(bool isAdAvailable) {
    if (HBTimerModel* timer = GetTimerModel()) timer->setAdAvailable(isAdAvailable);
    Show(videoIcon, isAdAvailable);
    Show(videoButton, isAdAvailable);
    // WatchAD turns the button's touches off, so a newly offered ad must turn them on again, or
    // the button would show without responding.
    if (isAdAvailable && videoButton) videoButton->EnableTouch();
    Show(closeObject, !isAdAvailable);
    if (getWatchAdWithTimerEnabledTimerView()) return;
    Show(timerBase, !isAdAvailable);
    Show(clock, !isAdAvailable);
    Show(GetTimerLabelDrawable(), !isAdAvailable);
}

void HBTimerView::HandleWatchAdButton() {
    if (videoButton) videoButton->EnableTouch();
}

// Only the model changes here; the label follows at the next SetTimer.
void HBTimerView::RefreshHBTime() {
    if (HBTimerModel* timer = GetTimerModel()) timer->setEndTime(HourlyBonusModel::CurrentHBEndTime());
}

void HBTimerView::WatchAD() {
    // Touches go off before the delegate is told, so a delegate that answers at once through
    // HandleWatchAdButton is not overruled.
    if (videoButton) videoButton->DisableTouch();
    if (delegate) delegate->WatchAD();
}

}  // namespace zobrin
