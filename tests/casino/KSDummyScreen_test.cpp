// The machine swap screen (its waits, launch and callback, early removal and
// the cover), the launch parameters' defaults and the machine-loader
// interface's defaults with the product's answers.
#include "casino/KSDummyScreen.h"

#include "casino/loaders/FNMachineParams.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/EngineUtils.h"
#include "product/LVBMachineLoaderDelegate.h"
#include "support/CasinoTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using kestova::KSDummyScreen;
using kestova::KSMachineCategory;
using whitelabel::MachineLoader;

// Trivia has no loader of its own yet: the tests give it one that notes what reaches it.
const KSMachineCategory kCategory = kestova::KSMachineCategoryTrivia;

// The loader and the swap callback both write here, which puts launch, unload and callback in one
// order.
std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class NotingLoader : public whitelabel::MachineEventDelegate {
public:
    void HandleMachineEvent(engine::Dictionary*) override {}
    std::string LoadMachine(const std::string& machineId, bool deferShow, bool portrait,
                            const std::string& source) override {
        // Writes, for example, "load new_machine deferred from lobby"; the words "deferred" and
        // "portrait" appear only when their flags are set.
        Journal().push_back("load " + machineId + (deferShow ? " deferred" : "") +
                            (portrait ? " portrait" : "") + " from " + source);
        return machineId;
    }
    void ShowWebView() override {}
    void UnloadMachine() override { Journal().push_back("unload"); }
};

class KSDummyScreenTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        Journal().clear();
        // The factory is in place before the reset, and the reset leaves no machine loaded from
        // elsewhere, so that a test starts with nothing running.
        MachineLoader::getInstance()->SetLoaderFactory(kCategory, [] { return new NotingLoader(); });
        MachineLoader::getInstance()->ResetMachine();
    }
    void TearDown() override {
        // The machine is reset while the test's factory is still installed; only then is the
        // factory removed. Portrait mode is put back as well, since the swap cases change it on a
        // shared object.
        MachineLoader::getInstance()->ResetMachine();
        MachineLoader::getInstance()->SetLoaderFactory(kCategory, nullptr);
        zobrin::EngineUtils::GetInstance()->setGameInPortraitMode(false);
        CasinoTest::TearDown();
    }
    // The journal's entry that starts with `prefix`, with the draw it came on.
    static int DrawOf(const std::vector<std::pair<int, std::string>>& seen, const std::string& prefix) {
        // Takes the first match only, so a repeated entry would not show here; the test counts its
        // callbacks separately for that reason.
        for (const auto& entry : seen)
            if (entry.second.compare(0, prefix.size(), prefix) == 0) return entry.first;
        return -1;
    }
};

// One way to enter the swap screen, with the draws on which the launch and the callback are
// expected.
struct SwapCase {
    const char* name;
    bool machineRunning;
    bool portrait;
    int removeAfterDraws;  // -1: never removed
    int launchDraw;        // 0: during construction, -1: never
    int callbackDraw;      // the draw on (or after) which the callback ran
};

TEST_F(KSDummyScreenTest, TheSwapWaitsLaunchesAndCallsBackAsTheRunningMachineRequires) {
    // From the lobby the launch happens in the constructor and the callback on the first draw.
    // With a machine running the launch waits 60 draws, or 80 after a portrait game, and the
    // callback follows 21 draws later: 60 + 21 = 81 and 80 + 21 = 101. Removal at draw 30 comes
    // before draw 60, so nothing is launched, but the callback still runs.
    const SwapCase cases[] = {
        {"opened from the lobby", false, false, -1, 0, 1},
        {"swapped from a landscape machine", true, false, -1, 60, 81},
        {"swapped from a portrait machine", true, true, -1, 80, 101},
        {"removed after 30 draws", true, false, 30, -1, 30},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(c.name);
        Journal().clear();
        int draws = 0;
        if (c.machineRunning) {
            ActivateMachine("old_machine");
            // Loads the old machine through the same loader, so that its unloading appears in the
            // journal.
            MachineLoader::getInstance()->LoadMachine(kCategory, "old_machine", false, false, "");
        } else {
            delegate->setActiveMachine(nullptr);
        }
        zobrin::EngineUtils::GetInstance()->setGameInPortraitMode(c.portrait);
        // Cleared a second time, because loading the old machine has itself written an entry.
        Journal().clear();

        engine::Object target;
        engine::Object* calledWith = nullptr;
        int callbacks = 0;
        // The callback captures locals by reference, so the screen must not run it after this pass
        // of the loop; the screen is released before the pass ends. The flags true and false ask
        // for a deferred launch that is not in portrait.
        auto* screen = new KSDummyScreen(
            &target,
            [&](engine::Object* object) {
                calledWith = object;
                ++callbacks;
                Journal().push_back("callback");
            },
            kCategory, "new_machine", true, false, "lobby");
        std::vector<std::pair<int, std::string>> seen;
        // What the constructor wrote is filed under draw 0, which is how the table marks a launch
        // or unload during construction.
        for (const std::string& entry : Journal()) seen.emplace_back(0, entry);
        size_t noted = Journal().size();
        // Back to landscape at once after a portrait game.
        EXPECT_FALSE(zobrin::EngineUtils::GetInstance()->getGameInPortraitMode());
        if (c.machineRunning) {
            EXPECT_EQ(DrawOf(seen, "unload"), 0);
        }

        // Runs past the latest expected callback at draw 101, so that a second callback or a late
        // launch would still be seen. Counting starts at 1 because 0 stands for construction.
        for (draws = 1; draws <= 120; ++draws) {
            screen->Draw();
            if (draws == c.removeAfterDraws) screen->UnloadContent();
            // Takes over only the entries added since the last pass and stamps them with the
            // current draw. It comes after the possible removal, so the callback run by
            // UnloadContent is filed under draw 30.
            for (; noted < Journal().size(); ++noted) seen.emplace_back(draws, Journal()[noted]);
            if (c.removeAfterDraws > 0 && draws == c.removeAfterDraws) break;
        }
        EXPECT_EQ(DrawOf(seen, "load new_machine deferred from lobby"), c.launchDraw);
        EXPECT_EQ(DrawOf(seen, "callback"), c.callbackDraw);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(calledWith, &target);
        EXPECT_FALSE(screen->IsActive());
        screen->UnloadContent();  // a later unload runs nothing again
        EXPECT_EQ(callbacks, 1);
        screen->release();
        delegate->setActiveMachine(nullptr);
        MachineLoader::getInstance()->ResetMachine();
    }
}

TEST_F(KSDummyScreenTest, TheCoverReachesPastTheScreenAndItsMargins) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The engine utilities are shared between tests, so the measures changed here are kept and put
    // back at the end.
    const int width = utils->screenWidth, height = utils->screenHeight;
    const int widthOffset = utils->getscreenWidthOffset(), heightOffset = utils->getscreenHeightOffset();
    utils->screenWidth = 1000;
    utils->screenHeight = 500;
    utils->setscreenWidthOffset(10);
    utils->setscreenHeightOffset(20);
    auto* screen = new KSDummyScreen(nullptr, nullptr, kCategory, "m", false, false, "");
    const engine::Rect cover = screen->GetCoverRect();
    // With a screen of 1000 by 500 and margins of 10 and 20, the cover starts at -(1000 + 3 * 10)
    // = -1030 and -(500 + 3 * 20) = -560. Its far edges are -1030 + 2040 = 1010 and -560 + 1080 =
    // 520, one margin past the screen on each axis.
    EXPECT_FLOAT_EQ(cover.origin.x, -1030);
    EXPECT_FLOAT_EQ(cover.origin.y, -560);
    EXPECT_FLOAT_EQ(cover.size.width, 2040);
    EXPECT_FLOAT_EQ(cover.size.height, 1080);
    screen->Draw();  // without a callback the swap still ends
    EXPECT_FALSE(screen->IsActive());
    screen->release();
    utils->screenWidth = width;
    utils->screenHeight = height;
    utils->setscreenWidthOffset(widthOffset);
    utils->setscreenHeightOffset(heightOffset);
}

TEST(FNMachineParamsTest, ADefaultLaunchIsTypeOneWithSoundAndEveryTextEmpty) {
    // Created without arguments and const, so the values read below are the defaults alone.
    const fennics::FNMachineParams params;
    EXPECT_EQ(params.webGameType, 1);
    EXPECT_TRUE(params.volumeOn);
    EXPECT_TRUE(params.effectsOn);
    EXPECT_TRUE(params.musicOn);
    for (const std::string* text : {&params.machineId, &params.launchUrl, &params.machineName,
                                    &params.casinoName, &params.imageUrl, &params.displayName})
        EXPECT_TRUE(text->empty());
    EXPECT_EQ(params.betList, nullptr);
    EXPECT_EQ(params.viewOption, 0);
}

// Whether a one-argument LoadBingoMachine can be called on the type.
template <typename T, typename = void>
struct HasOneArgumentBingoLaunch : std::false_type {};
// Chosen only when a call with a single string compiles for the type. Otherwise the substitution
// fails quietly and the general template above answers false. The call is never made; declval
// merely names an object of the type.
template <typename T>
struct HasOneArgumentBingoLaunch<T, std::void_t<decltype(std::declval<T&>().LoadBingoMachine(std::string()))>>
    : std::true_type {};

TEST_F(KSDummyScreenTest, TheProductAnswersItsFiveAndKeepsEveryDefault) {
    lvb::LVBMachineLoaderDelegate product;
    // Tries seven category numbers with three machine numbers each, 21 pairs in all, so that no
    // single category or machine slips through with a different answer.
    for (int category = 0; category <= 6; ++category)
        for (int machine : {0, 1, 42})
            EXPECT_FALSE(product.IsPurchasedRoomAvailable(machine, KSMachineCategory(category)));
    EXPECT_EQ(product.GetMachineUnlockForMachine(7), 0);
    EXPECT_EQ(product.GetStoreUrl(), "");
    EXPECT_EQ(product.LoadCasinoSlotMachine("m", true, ""), nullptr);
    // The launch takes three arguments here, which is the form the last check of this test
    // distinguishes from a one-argument one.
    EXPECT_EQ(product.LoadBingoMachine("m", true, ""), nullptr);
    EXPECT_EQ(product.LoadScratcherMachine("m", false, "x"), nullptr);
    EXPECT_EQ(product.GetBetStructure("m", 3, kestova::KSMachineCategorySlots), nullptr);
    EXPECT_EQ(product.GetMaxBetValueForBlackjack("sheet"), 0);
    EXPECT_EQ(product.GetMaxChipValueForBlackjack("sheet"), 0);
    EXPECT_FALSE(product.CheckJlSurfacingCanBeShown());
    EXPECT_FALSE(product.CheckVipSurfacingCanBeShown());
    EXPECT_FALSE(product.getMoveSurfacingToNextSession());
    // Unlike the fixed answers above, this one is stored: it starts as false and has to follow the
    // setter.
    product.setMoveSurfacingToNextSession(true);
    EXPECT_TRUE(product.getMoveSurfacingToNextSession());
    // The test launcher with its fixed values and local-network address is not part of the product.
    EXPECT_FALSE(HasOneArgumentBingoLaunch<lvb::LVBMachineLoaderDelegate>::value);
}

}  // namespace
