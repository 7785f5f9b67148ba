// Test support for the daily bonus screen: the product delegate and record of
// the factory kit, the local game server as the game server (blob id kBlob),
// the player named to the server outbox, an app package with the daily bonus fixtures (wheel, panels
// and tests/fixtures/dailybonus/screen: the screen's layout, its animations
// and sounds) at its root, the daily bonus sheets served, the wheel's draws
// scripted, a recording screen delegate and platform delegate, and frames
// that run the screen stack, the tweens and the notifications.
#pragma once

#include "analytics/KSCustomPlatformDelegate.h"
#include "rewards/dailybonus/DailyBonusDelegate.h"
#include "rewards/dailybonus/DailyBonusScreen.h"
#include "support/FactoryTestKit.h"
#include "support/LocalGameServer.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zbrtest {

// What the screen tells its delegate.
class RecordingBonusDelegate : public kestova::DailyBonusDelegate {
public:
    void DailyBonusCollected(int64_t amount, float x, float y) override {
        collected.push_back(amount);
        lastX = x;
        lastY = y;
    }
    void TrackDailyBonusPayoutAsPaid(int64_t amount) override { paid.push_back(amount); }
    void DailyBonusGameOver() override { ++gameOvers; }
    void ShowAd() override {}
    bool CheckDQSurfacingCanBeShown() override { return holdSurfacing; }
    std::string GetTertiaryAnalyticsData(const std::string& amount, engine::Dictionary* reply) override {
        ++tertiaryAsks;
        return tertiaryAnswer.empty() ? DailyBonusDelegate::GetTertiaryAnalyticsData(amount, reply)
                                      : tertiaryAnswer;
    }

    std::vector<int64_t> collected;
    std::vector<int64_t> paid;
    float lastX = 0, lastY = 0;
    int gameOvers = 0;
    bool holdSurfacing = false;
    int tertiaryAsks = 0;
    std::string tertiaryAnswer;
};

// The platform side of a rewarded ad: each request is recorded and answered
// with the notification named (none while it is empty).
class ScriptedAdPlatform : public kestova::KSCustomPlatformDelegate {
public:
    void OnFBSignedIn(const std::string&) override {}
    void OnEmailShared() override {}
    void AdRequested(const std::string& placement) override;

    std::vector<std::string> requests;
    std::string answer;
};

class DailyBonusScreenTest : public ProductFactoryTest {
public:
    // One frame of the hub: notifications, tweens, screen stack.
    static void Frames(int count = 1);
    // Frames until `done` holds, at most `limit`; false when it did not.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 3000);

protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the screen's layout (both phone variants) by this JSON text,
    // and leaves out the asset named (none when empty).
    void PackageScreenLayout(const std::string& json, const std::string& without = "");
    // The daily bonus multiplier of the last status answer.
    static void SetDailyBonusMultiplier(int multiplier);
    // The sheets: the wheel's full sheet, the configuration (package
    // "daily_pack", ad after 3 days), 1,000 per friend up to 50 and seven
    // retention days of 100 × the day; `extra` members are added or replace.
    static void ServeDailyBonusSheets(const std::string& extra = "");
    // The store's catalogue with "daily_pack" at "$1.99", or empty.
    static void CatalogueWithPack(bool withPack = true);

    // A screen built as the product builds it (the recording delegate,
    // retention day 2, picked count 1), pushed on the stack and loaded.
    kestova::DailyBonusScreen* Open(bool reRun = false, int retentionDay = 2, int64_t picked = 1);
    // Frames until the final step has sent its payout.
    bool PlayToPayout(int limit = 3000);
    // The screen of the stack; null once it has gone.
    kestova::DailyBonusScreen* OnStack() const;
    // The record refresh as the user-data manager announces it.
    static void PostRefresh(bool success);
    // A server reply: {"status": "200", "data": {...}}.
    static engine::Dictionary* Reply(
        const std::string& json = R"({"status":"200","data":{"remainingTime":86400}})");
    // Presses of the panel, as the panel reports them.
    void Collect() { screen->CollectBtnPressed(120, 40); }
    void CollectAndBuy() { screen->CollectAndBuyBtnPressed(360, 40); }
    void CollectAndWatch() { screen->CollectAndShowAd(360, 40); }
    // The hub's screen asked for last, and the "Daily" platform events fired.
    std::string ScreenAsked() const;
    size_t DailyBonusCollectEvents() const;

    static constexpr const char* kBlob = "Lorvane_4000042";
    // The JSON-RPC requests of the method the server received (their "params"), oldest first.
    std::vector<Json::Value> ParamsOf(const std::string& method);
    // Frames until no JSON-RPC call is pending nor its reply waiting for the
    // main loop (at most `limit`).
    static void Settle(int limit = 3000);

    LocalGameServer server;
    RecordingBonusDelegate bonus;
    ScriptedAdPlatform platform;
    kestova::DailyBonusScreen* screen = nullptr;
    size_t bonusEventsBefore = 0;
};

}  // namespace zbrtest
