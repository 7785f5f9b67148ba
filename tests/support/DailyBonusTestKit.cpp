/*
 * Runs single daily bonus panels in a UI scene whose state the test controls. SetUp fills the app
 * package and starts marketing automation; a test then builds a view over its model, and taps and
 * frames drive it. Frames delivers fired notifications and steps the tweens, so what a tap sets
 * off through them shows after some frames. Labels are read from the view, marketing events from
 * the calls recorded since SetUp.
 */
#include "support/DailyBonusTestKit.h"

#include "analytics/KSPlatformSDKManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/BMFontNodeLabel.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "java/JavaSideControl.h"
#include "support/AnalyticsTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zbrtest {

void DailyBonusPanelTest::SetUp() {
    UITestScene::SetUp();
    PackageFixturesWithout("");
    StartMarketingAutomation();
    // Comes last, so that Java calls recorded while the scene and the marketing automation start
    // are not counted among a test's own.
    jni::hosttest::clearRecordedCalls();
}

void DailyBonusPanelTest::PackageFixturesWithout(const std::string& fixture) {
    // Starts from the full asset list again, so a fixture left out by one call is back after the
    // next. The whole entry name must match; SetUp's empty name leaves the package complete.
    PackagedAssets assets = UIAssets();
    AddFolderAssets(std::string(ZBR_FIXTURES_DIR) + "/dailybonus", &assets);
    assets.erase(std::remove_if(assets.begin(), assets.end(),
                                [&fixture](const auto& asset) { return asset.first == fixture; }),
                 assets.end());
    folders.SetPackagedAssets(assets);
}

void DailyBonusPanelTest::TearDown() {
    // The notification centre is shared between tests: a notification fired but not yet processed
    // would otherwise reach the next test's first frame.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    kestova::KSPlatformSDKManager::Purge();
    UITestScene::TearDown();
}

void DailyBonusPanelTest::Build(zobrin::KSWidgetView* view, zobrin::KSWidgetModel* model) {
    view->LoadFontConfig(kDailyBonusFontConfig, "");
    view->initWithModel(model);
}

void DailyBonusPanelTest::Frames(zobrin::KSWidgetView* view, int count) {
    for (int i = 0; i < count; ++i) {
        // Notifications go first, so that the refresh of the same frame sees what their handlers
        // changed. Values the tweens set come after the refresh and are picked up by it one frame
        // later.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        if (view) view->UpdateWidgets();
        zobrin::Tweener::UpdateTweens();
    }
}

std::string DailyBonusPanelTest::LabelText(zobrin::KSWidgetView* view, const std::string& name) {
    auto* label = view->GetLayoutObjectByName<zobrin::BMFontNodeLabel>(name);
    return label ? label->GetText() : "<no label>";
}

void DailyBonusPanelTest::Tap(zobrin::KSWidgetView* view, const std::string& button) {
    auto* b = view->GetLayoutObjectByName<zobrin::KSButton>(button);
    // A fatal assertion leaves Tap alone; the calling test runs on after a missing button.
    ASSERT_NE(b, nullptr) << button;
    const engine::Point origin = view->GetOrigin();
    // The button's centre is relative to the view, so the view's origin is added. The cast drops
    // the fraction: a centre of 100.5 with an origin of 20 is touched at 120.
    const int x = static_cast<int>(b->GetCenterX() + origin.x);
    const int y = static_cast<int>(b->GetCenterY() + origin.y);
    view->HandleTouchAtX(x, y);
    view->HandleTouchEndAtX(x, y);
}

float DailyBonusPanelTest::LabelShade(zobrin::KSWidgetView* view, const std::string& name) {
    auto* label = view->GetLayoutObjectByName<zobrin::KSBMFontLabel>(name);
    // -1 lies outside the 0 to 1 of a real shade, so a missing label cannot pass for black. A red
    // of 128 gives about 0.502, so compare with a tolerance.
    if (!label || !label->getLabel()) return -1;
    return static_cast<float>(label->getLabel()->getColor().r) / 255.0f;
}

std::vector<std::string> DailyBonusPanelTest::MarketingEvents() {
    std::vector<std::string> names;
    for (const auto& call : MarketingCalls("LogCustomEvent"))
        if (!call.args.empty()) names.push_back(call.args[0].asString());
    return names;
}

}  // namespace zbrtest
