/*
 * Builds the collect view's objects from layout entries, matched mostly by name, and keeps
 * pointers to the ones later calls need. The amount passes from the model through one formatter to
 * the label, both at creation and on refresh. Presses on the button and on the touch area end in
 * the same handler, which shuts off touches and then passes the tap to the delegate.
 */
#include "rewards/hourly/HBCollectRewardView.h"

#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSInteractiveRectangle.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "rewards/hourly/HBCollectRewardModel.h"

namespace zobrin {

namespace {

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

HBCollectRewardView::HBCollectRewardView(const std::string& name, HBCollectRewardViewDelegate* delegate)
    : KSWidgetView(name), delegate(delegate) {
    LoadFontConfig(kFontConfig, "");
}

// The touch area is not a display child, so it is taken down here. It leaves the interactive list
// before its release, so that the list is not left pointing at a released object.
HBCollectRewardView::~HBCollectRewardView() {
    if (touchArea) {
        RemoveFromInteractiveList(touchArea);
        engine::safeRelease(touchArea);
    }
}

HBCollectRewardModel* HBCollectRewardView::GetCollectModel() const {
    return dynamic_cast<HBCollectRewardModel*>(GetModel<KSWidgetModel>());
}

std::string HBCollectRewardView::AmountText(int64_t amount) {
    return ZBRUtils::FormatNumberWithSigns(amount, 3);
}

// The first matching test wins: a name holding both "Open" and "Close" becomes the open object.
// Close objects and timers are built only in watch-ad mode; outside it their entries fall through
// to null.
ZBRDrawable* HBCollectRewardView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                     bool animated) {
    const std::string& name = entry.name;
    const bool mode = getWatchAdWithTimerEnabledRewardView();
    if (Contains(name, "Open")) {
        auto* open = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(open);
        return openObject = open;
    }
    if (name == "CollectButton") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&HBCollectRewardView::CollectButtonPressed));
        AddToInteractiveList(button);
        addDisplayChild(button);
        collectButton = button;
        return button;
    }
    if (name == "AmountLbl") {
        HBCollectRewardModel* collect = GetCollectModel();
        amountLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(AmountText(collect ? collect->getAmount() : 0),
                                                               frameName, entry);
        return amountLabel;
    }
    if (name == "TouchArea") {
        if (touchArea) return nullptr;  // one area: a second entry would leak the first
        touchArea = new KSInteractiveRectangle(
            this, static_cast<KSInteractiveRectangle::Callback>(&HBCollectRewardView::OnCollectButtonClick),
            KSInteractiveRectangle::Report::kEveryTouch);
        touchArea->CreateFrom(entry);
        AddToInteractiveList(touchArea);
        return nullptr;
    }
    if (mode && Contains(name, "Close")) {
        auto* close = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, false);
        close->SetAnimated(false);
        close->SetFrame(1);
        addDisplayChild(close);
        return closeObject = close;
    }
    if (mode && entry.type == "Timer") {
        auto* timer = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(timer);
        return timer;
    }
    return nullptr;
}

// Model and label are updated independently, so an amount arriving before the label exists is kept
// in the model and used when the label is built.
void HBCollectRewardView::RefreshHourlyBonusAmount(int64_t amount) {
    if (HBCollectRewardModel* collect = GetCollectModel()) collect->setAmount(amount);
    if (amountLabel) amountLabel->SetText(AmountText(amount));
}

engine::Point HBCollectRewardView::GetColletOrgin() const {
    if (!collectButton) return engine::Point{0, 0};
    // The view's world origin plus the button's centre, cut toward zero below: an origin of 100
    // and a centre of 40.75 give 140.
    const float x = static_cast<float>(GetWorldCoordinateX(0)) + collectButton->GetCenterX();
    const float y = static_cast<float>(GetWorldCoordinateY(0)) + collectButton->GetCenterY();
    return engine::Point{static_cast<float>(static_cast<int>(x)), static_cast<float>(static_cast<int>(y))};
}

void HBCollectRewardView::OnCollectButtonClick() {
    // Touches go off before the delegate runs, so a delegate that turns them on again during the
    // call has the last word.
    DisableTouch();
    if (delegate) delegate->OnCollectButtonClick();
}

}  // namespace zobrin
