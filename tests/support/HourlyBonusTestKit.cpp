/*
 * Packages the hourly bonus widget's layout, frames and fonts, and hosts the widget in a parent as
 * a popup would. The host gets its view either from the game delegate or from a model, view and
 * controller built by hand, and both ways end in Hold, which attaches and registers it. Tests
 * package the assets first, create a host, move time with UpdateAt and read what is shown. The
 * accessors accept a host whose view could not be made and then return null, empty text or "none".
 */
#include "support/HourlyBonusTestKit.h"

#include "framework/core/ZBRClock.h"
#include "framework/ui/text/ZBRLabelBase.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserDataManager.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HBTimerView.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"

namespace zbrtest {

namespace {

// Both labels share the one font entry "hourly"; the label names must match those in the layout
// below.
constexpr const char* kFontConfig = R"({
  "labels": {"TimerLbl": "hourly", "AmountLbl": "hourly"},
  "fonts": [{"id": "hourly", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

}  // namespace

// The device clock is fixed at 0 rather than at its present reading. It stays there after the
// call, so the server time moves only when it is set again.
void HoldServerTime(int64_t now) {
    // The device clock stands still, so no second ticks between the update
    // and the reading of the time.
    zobrin::ZBRClock::SetSource([] { return int64_t{0}; });
    kestova::KSGame::GetUserDataManager()->SetServerTime(now);
}

// These are the layout's sprites, buttons and timer; its two labels and its touch area have no
// frame. An image added to the layout needs its name here too.
std::vector<std::string> HourlyBonusFrames() {
    return {"VideoIcon",   "VideoButton",   "HBCloseLid", "Clock", "TimerBase",
            "HBOpenChest", "CollectButton", "TimerFrame", "Ribbon"};
}

Assets HourlyBonusAssets() {
    // The numbers are a position, followed for some entries by a size. The collect button's
    // position comes from constants, so code that aims at the button can use the same values.
    Assets assets = WidgetLayout("HourlyBonusWidget",
                                 {
                                     {"VideoIcon", "Sprite", 20, 20},
                                     {"VideoButton", "Button", 20, 20, 40, 40},
                                     {"HBCloseLid", "Sprite", 60, 20},
                                     {"TimerLbl", "Label", 60, 40, 100, 20},
                                     {"Clock", "Sprite", 20, 40},
                                     {"TimerBase", "Sprite", 60, 40},
                                     {"HBOpenChest", "Sprite", 120, 20},
                                     {"CollectButton", "Button", kCollectButtonX, kCollectButtonY, 80, 40},
                                     {"AmountLbl", "Label", 120, 60, 100, 20},
                                     {"TouchArea", "Area", 120, 80, 80, 20},
                                     {"TimerFrame", "Timer", 160, 20},
                                     {"Ribbon", "Sprite", 200, 20},
                                 });
    assets.emplace_back("HourlyBonusFontConfig.json", kFontConfig);
    return assets;
}

void PackageHourlyBonus(TempAppFolders& folders, const Assets& more) {
    Assets assets = HourlyBonusAssets();
    for (const auto& asset : more) assets.push_back(asset);
    PackageSysPopupFixtures(folders, HourlyBonusFrames(), assets);
}

HourlyBonusHost::HourlyBonusHost(kestova::KSGameDelegate* game) {
    zobrin::KSWidgetView* widget = game ? game->CreateWidgetView("HourlyBonusWidget") : nullptr;
    m_view = dynamic_cast<zobrin::HourlyBonusView*>(widget);
    if (!m_view) {
        // A widget of another type is destroyed here, since nothing else in the host would hold
        // it. The host then has neither view nor parent, and the destructor has nothing to undo.
        if (widget) widget->Destroy();
        return;
    }
    Hold();
}

HourlyBonusHost::HourlyBonusHost(zobrin::HourlyBonusControllerDelegate* delegate, int64_t amount,
                                 bool adAvailable, bool watchAdWithTimer) {
    auto* model = new zobrin::HourlyBonusModel(amount, adAvailable, "HourlyBonusWidget_layout_widget", 1);
    m_view = new zobrin::HourlyBonusView("HourlyBonusWidget");
    // The timer option is set before initWithModel, so it is in place when the view initialises.
    m_view->SetWatchAdWithTimerEnabled(watchAdWithTimer);
    // The controller's pointer is not kept here: Controller() reaches it through the view, whose
    // unload also gives it up.
    new zobrin::HourlyBonusController(model, m_view, "HourlyBonusWidgetContainer", delegate);
    m_view->initWithModel(model);
    Hold();
}

// Needs a non-null view. The holder takes the view both as a child and in its interactive list,
// and the controller is registered under its own name so that the widgets manager can find it.
void HourlyBonusHost::Hold() {
    m_parent = new zobrin::KSWidgetHolder("HourlyBonusParent");
    m_parent->initWithModel(nullptr);
    m_parent->AddWidget(m_view);
    m_parent->AddToInteractiveList(m_view);
    if (auto* controller = m_view->GetController<zobrin::KSWidgetController>())
        zobrin::KSWidgetsManager::AddController(controller, controller->GetControllerName());
}

HourlyBonusHost::~HourlyBonusHost() {
    if (!m_parent) return;
    // The view's own unload gives up its controller.
    m_parent->RemoveWidget(m_view);
    m_parent->Destroy();
}

// Null when there is no view, when the view has no controller, or when the controller is of
// another type.
zobrin::HourlyBonusController* HourlyBonusHost::Controller() const {
    return m_view ? dynamic_cast<zobrin::HourlyBonusController*>(
                        m_view->GetController<zobrin::KSWidgetController>())
                  : nullptr;
}

zobrin::HBTimerView* HourlyBonusHost::Timer() const {
    return m_view ? m_view->GetTimerView() : nullptr;
}

zobrin::HBCollectRewardView* HourlyBonusHost::Collect() const {
    return m_view ? m_view->GetCollectView() : nullptr;
}

// The time is set before the update, so the widget is refreshed against exactly `now`. Without a
// view neither happens, and the clock is left alone.
void HourlyBonusHost::UpdateAt(int64_t now) {
    if (!m_view) return;
    HoldServerTime(now);
    m_view->UpdateWidgets();
}

// A missing timer or label reads as empty text, the same as a label with nothing in it.
std::string HourlyBonusHost::TimerText() const {
    zobrin::ZBRLabelBase* label = Timer() ? Timer()->GetTimerLabel() : nullptr;
    return label ? label->GetText() : std::string();
}

// Reports "both" and "none" as well, so a test comparing with "timer" fails if the collect view is
// visible at the same time.
std::string HourlyBonusHost::Shown() const {
    const bool timer = Timer() && Timer()->GetVisibility();
    const bool collect = Collect() && Collect()->GetVisibility();
    if (timer && collect) return "both";
    if (timer) return "timer";
    if (collect) return "collect";
    return "none";
}

}  // namespace zbrtest
