// The HUD coin fly: the three counter targets read from the HUD at load (and
// (0, 0) without them), coins and energy flying from one point to their own
// counters with their own sounds and completions, the twelve staggered
// departures, and the flight's safety when its delegate screen or the flight
// itself goes away mid-effect, or the delegate removes the flight when told.
#include "lobby/HUDCoinFlyAnim.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "lobby/KSGenericHud.h"

#include "support/ScreenTestKit.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using lvb::CoinCollectionEmitterElement;
using lvb::HUDCoinFlyAnim;

// A sheet of `frames` 16 × 16 frames named "<name>/000N.png".
std::string Sheet(const std::string& name, int frames) {
    // The frames stand side by side in one row, so frame i starts at x = 16 * i. Names count from
    // 1 after three zeros: 8 frames run from 0001.png to 0008.png. The total size, 128 by 16 for 8
    // frames, has to match the PNG that SetUp makes for the sheet.
    std::string json = "{\"frames\": [";
    for (int i = 0; i < frames; ++i) {
        if (i) json += ",";
        json +=
            "{\"filename\": \"" + name + "/000" + std::to_string(i + 1) +
            ".png\", \"frame\": {\"x\": " + std::to_string(16 * i) +
            ", \"y\": 0, \"w\": 16, \"h\": 16}, \"rotated\": false, \"trimmed\": false, "
            "\"spriteSourceSize\": {\"x\": 0, \"y\": 0, \"w\": 16, \"h\": 16}, \"sourceSize\": {\"w\": 16, "
            "\"h\": 16}}";
    }
    json += "], \"meta\": {\"image\": \"" + name +
            "-hd.png\", \"format\": \"RGBA8888\", \"size\": {\"w\": " + std::to_string(16 * frames) +
            ", \"h\": 16}}}";
    return json;
}

// Each position differs from the others in both x and y, so a target read from the wrong counter
// fails on either coordinate.
const char kHudLayout[] = R"({"screenName": "TestHud", "objects": [
  {"name": "primaryPos", "type": "CurrencyPos", "x": 120, "y": 300, "w": 10, "h": 10},
  {"name": "hud_secondary_pos", "type": "CurrencyPos", "x": 260, "y": 305, "w": 10, "h": 10},
  {"name": "tertiary", "type": "CurrencyPos", "x": 400, "y": 310, "w": 10, "h": 10}
]})";

class Listener : public lvb::MagicEmiterDelegate {
public:
    // Tags are kept in the order of arrival and duplicates stay, so the size of the list shows a
    // completion that was told twice.
    void OnTweenComplete(std::string tag) override { tags.push_back(tag); }
    std::vector<std::string> tags;
};

// A reward screen that is the flight's delegate and, as the reward popups
// do, removes the flight from the overlay at once when told.
class RewardScreen : public zobrin::ZBRGameScreen, public lvb::MagicEmiterDelegate {
public:
    // Both pointers lead to locals of the test, which can then be read after the screen itself is
    // deleted. Those locals must outlive the screen, because the destructor writes through one of
    // them.
    RewardScreen(int* told, bool* destroyed) : m_told(told), m_destroyed(destroyed) {}
    ~RewardScreen() override { *m_destroyed = true; }
    void OnTweenComplete(std::string) override {
        // The tag is ignored, so this counts completions of any stream. It is counted before the
        // removal, which destroys the flight that is making this call.
        ++*m_told;
        zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable(
            HUDCoinFlyAnim::kOverlayName, true);
    }

private:
    int* m_told;
    bool* m_destroyed;
};

class HUDCoinFlyAnimTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        ScreenTestScene::SetUp();
        std::vector<std::pair<std::string, std::string>> assets;
        // Each animation lasts about its flight at speed 0.1.
        for (auto sheet : {std::make_pair("CoinAnim_00", 8), std::make_pair("EnergyAnim_00", 7),
                           std::make_pair("PowerUpAnim_00", 7)}) {
            const std::string name = sheet.first;
            assets.emplace_back(name + "-hd.json", Sheet(name, sheet.second));
            // The same sheet goes in under the "-hd" name and the plain one, so either lookup
            // finds it.
            assets.emplace_back(name + ".json", Sheet(name, sheet.second));
            assets.emplace_back(name + "-hd.png", zbrtest::MakePNG(16 * sheet.second, 16));
            assets.emplace_back(name + ".png", zbrtest::MakePNG(16 * sheet.second, 16));
        }
        // One layout serves all four device names, so the targets do not depend on which of them
        // the HUD loads.
        for (const char* device : {"iPhone4", "iPhone5", "iPad", "iPhoneX"})
            assets.emplace_back(std::string("TestHud_layout_") + device + ".json", kHudLayout);
        folders.SetPackagedAssets(assets);
        overlay = manager->GetOverlay();
    }
    void TearDown() override {
        // Some tests end with a stream still running. The flight comes off first, before the base
        // class tears down the scene.
        overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, true);
        // The manager is a singleton and would carry this HUD into the next test, where a case
        // that expects no HUD would find one.
        kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
        ScreenTestScene::TearDown();
    }
    void InstallHud() {
        // The layout is loaded before the manager gets the HUD. The release gives up the reference
        // from new, so from then on the HUD lives by the manager's own reference and goes with
        // setHUD(nullptr).
        auto* hud = new kestova::KSGenericHud("TestHud");
        hud->LoadContent();
        kestova::KSCasinoManager::GetInstance()->setHUD(hud);
        hud->release();
    }
    // Registered on the overlay, which loads it.
    HUDCoinFlyAnim* Show() {
        // The targets are read during AddZBRUpdatable, so a test that needs them calls InstallHud
        // first. The returned pointer is only borrowed from the overlay and must not be used once
        // the flight has been removed.
        auto* fly = new HUDCoinFlyAnim("HUDCoinFlyAnim");
        overlay->AddZBRUpdatable(fly, HUDCoinFlyAnim::kOverlayName, false);
        return fly;
    }
    // The lookup goes by name and not through the flight's pointer, so it can still be asked after
    // the flight is destroyed.
    bool Shown() const { return overlay->GetZBRUpdatable(HUDCoinFlyAnim::kOverlayName) != nullptr; }
    static std::vector<std::string> Effects() {
        std::vector<std::string> played;
        // Only playEffect calls count, in the order they were made; other recorded audio calls are
        // skipped.
        for (const auto& call : engine::hosttest::audioCalls())
            if (call.action == "playEffect") played.push_back(call.path);
        return played;
    }
    static CoinCollectionEmitterElement* Element(lvb::CoinCollectionEmitter* emitter, size_t i) {
        // The cast is unchecked, and i must be below the emitter's element count.
        return static_cast<CoinCollectionEmitterElement*>(emitter->getElements()->objectAtIndex(i));
    }

    zobrin::ZBROverlayScreen* overlay = nullptr;
};

TEST_F(HUDCoinFlyAnimTest, LoadingReadsTheThreeCounterPositionsOfTheHud) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    // Coins take the first position of the layout, energy the second and power-ups the third.
    EXPECT_FLOAT_EQ(fly->GetCoinTarget().x, 120);
    EXPECT_FLOAT_EQ(fly->GetCoinTarget().y, 300);
    EXPECT_FLOAT_EQ(fly->GetEnergyTarget().x, 260);
    EXPECT_FLOAT_EQ(fly->GetEnergyTarget().y, 305);
    EXPECT_FLOAT_EQ(fly->GetPowerupTarget().x, 400);
    EXPECT_FLOAT_EQ(fly->GetPowerupTarget().y, 310);
}

TEST_F(HUDCoinFlyAnimTest, WithoutAHudOrBeforeLoadTheStreamsFlyToTheOrigin) {
    // This flight is not given to the overlay, so nothing loads it and its targets keep their
    // initial values. For the same reason the test has to destroy it itself.
    auto* early = new HUDCoinFlyAnim("early");
    Listener listener;
    early->CollectCoinsFrom({200, 100}, &listener, "coins");
    EXPECT_FLOAT_EQ(Element(early->GetCoinEmitter(), 0)->target.x, 0) << "started before Load";
    EXPECT_FLOAT_EQ(Element(early->GetCoinEmitter(), 0)->target.y, 0);
    early->Destroy();

    HUDCoinFlyAnim* fly = Show();  // no HUD installed
    EXPECT_FLOAT_EQ(fly->GetCoinTarget().x, 0);
    EXPECT_FLOAT_EQ(fly->GetEnergyTarget().y, 0);
    EXPECT_FLOAT_EQ(fly->GetPowerupTarget().x, 0);
}

TEST_F(HUDCoinFlyAnimTest, CoinsAndEnergyFlyToTheirOwnCountersWithTheirSoundsAndCompletions) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    Listener listener;
    fly->CollectCoinsFrom({240, 100}, &listener, "coins");
    fly->CollectEnergyFrom({240, 100}, &listener, "energy");
    // No frame has run yet, so the sounds belong to the calls themselves: one for each stream and
    // not one for each coin.
    EXPECT_EQ(Effects(), (std::vector<std::string>{"coin_fly.mp3", "EnergyFlyUp.mp3"}));
    ASSERT_EQ(fly->GetCoinEmitter()->getElements()->count(), 12u);
    ASSERT_EQ(fly->GetEnergyEmitter()->getElements()->count(), 12u);
    EXPECT_FLOAT_EQ(Element(fly->GetCoinEmitter(), 0)->target.x, 120);
    EXPECT_FLOAT_EQ(Element(fly->GetEnergyEmitter(), 0)->target.x, 260);
    EXPECT_FALSE(fly->GetPowerupEmitter()->isRunning());

    // The limit of 400 frames turns a missing completion into a failed assertion instead of an
    // endless loop.
    for (int frame = 0; frame < 400 && listener.tags.size() < 2; ++frame) Frame();
    ASSERT_EQ(listener.tags.size(), 2u);
    // Both tags are searched for, since the order in which the two streams finish is not part of
    // the rule.
    EXPECT_NE(std::find(listener.tags.begin(), listener.tags.end(), "coins"), listener.tags.end());
    EXPECT_NE(std::find(listener.tags.begin(), listener.tags.end(), "energy"), listener.tags.end());
    Frames(20);
    EXPECT_EQ(listener.tags.size(), 2u) << "each stream is told once";
}

TEST_F(HUDCoinFlyAnimTest, PowerupsPlayTheCoinSound) {
    HUDCoinFlyAnim* fly = Show();
    Listener listener;
    fly->CollectPowerupFrom({10, 10}, &listener, "powerups");
    EXPECT_EQ(Effects(), (std::vector<std::string>{"coin_fly.mp3"}));
    EXPECT_TRUE(fly->GetPowerupEmitter()->isRunning());
}

TEST_F(HUDCoinFlyAnimTest, TheTwelveCoinsLeaveFromTwoToNinetyFramesAfterTheCall) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    Listener listener;
    fly->CollectCoinsFrom({240, 100}, &listener, "coins");
    std::vector<int> delays;
    for (size_t i = 0; i < 12; ++i)
        delays.push_back(static_cast<int>(Element(fly->GetCoinEmitter(), i)->startDelay));
    // The gaps are 2 four times, then 5, 8 and 11, then 14 four times: 10 + 5 = 15, 15 + 8 = 23,
    // 23 + 11 = 34, 34 + 14 = 48. The cast above drops any fraction.
    EXPECT_EQ(delays, (std::vector<int>{2, 4, 6, 8, 10, 15, 23, 34, 48, 62, 76, 90}));
    // A second start lines the new coins up from 2 again.
    fly->CollectCoinsFrom({240, 100}, &listener, "again");
    // No frame has run, so the first twelve elements are still in the array and index 12 is the
    // first coin of the second start.
    EXPECT_EQ(static_cast<int>(Element(fly->GetCoinEmitter(), 12)->startDelay), 2);
}

TEST_F(HUDCoinFlyAnimTest, ADelegateScreenDestroyedMidFlightIsNotCalledBack) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    int told = 0;
    bool destroyed = false;
    auto* screen = new RewardScreen(&told, &destroyed);
    manager->AddScreen(screen);
    Frame();
    fly->CollectCoinsFrom({240, 100}, screen, "coins");
    fly->CollectEnergyFrom({240, 100}, screen, "energy");
    // By their delays, the coins set to leave at 2 to 23 are under way after 30 frames, while
    // those from 34 on still wait. The screen thus goes with coins in both states.
    Frames(30);
    screen->ExitScreen();
    Frames(2);
    ASSERT_TRUE(destroyed) << "the stack released the screen mid-flight";
    // The coins land with nobody to tell.
    for (int frame = 0; frame < 400 && fly->GetCoinEmitter()->isRunning(); ++frame) Frame();
    // The loop above watches the coin emitter only; these frames let the energy stream finish as
    // well.
    Frames(100);
    EXPECT_FALSE(fly->GetCoinEmitter()->isRunning());
    EXPECT_FALSE(fly->GetEnergyEmitter()->isRunning());
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(Shown()) << "nobody removed the flight";
}

TEST_F(HUDCoinFlyAnimTest, ADelegateMayRemoveTheFlightAtOnceWhenTold) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    int told = 0;
    bool destroyed = false;
    auto* screen = new RewardScreen(&told, &destroyed);
    manager->AddScreen(screen);
    // Both streams on the same delegate: the first completion destroys the
    // flight inside its own update, with the other stream still flying.
    fly->CollectCoinsFrom({240, 100}, screen, "coins");
    fly->CollectEnergyFrom({240, 100}, screen, "energy");
    // The loop asks Shown() and not fly, because fly is gone after the first completion.
    for (int frame = 0; frame < 400 && Shown(); ++frame) Frame();
    EXPECT_FALSE(Shown());
    Frames(50);
    // The frames before this would have brought the second completion if the other stream had
    // outlived the flight.
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(destroyed);
    // The screen writes into this test's locals when it goes: it goes before they do.
    manager->RemoveAllScreens();
    EXPECT_TRUE(destroyed);
}

TEST_F(HUDCoinFlyAnimTest, AFlightRemovedMidEffectTellsNobody) {
    InstallHud();
    HUDCoinFlyAnim* fly = Show();
    Listener listener;
    fly->CollectCoinsFrom({240, 100}, &listener, "coins");
    fly->CollectPowerupFrom({240, 100}, &listener, "powerups");
    Frames(40);
    // Here the last argument is false, unlike the removal in RewardScreen, so the result is
    // checked only after more frames have run. Coins with delays of 48 and more have not left yet
    // at this point.
    overlay->RemoveZBRUpdatable(HUDCoinFlyAnim::kOverlayName, false);
    Frames(200);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(listener.tags.empty());
}

}  // namespace
