// The scratcher stage as a host drives it: its layout and strips, the
// weighted pick over a table of streak days and draws, whole games over a
// table of days, draws and reward tables (blank cards and the top draw
// included) with their one report to the host, the count-up of the total,
// taps that must do nothing, a restarted game, and stages without a host,
// fonts or a scratch animation.
#include "rewards/dailybonus/DailyBonusScratcherWidgetView.h"

#include "audio/AudioRecorder.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "rewards/dailybonus/DailyBonusRandom.h"
#include "rewards/dailybonus/RetentionCardHolder.h"
#include "rewards/dailybonus/ScratchCardHolder.h"
#include "rewards/dailybonus/ScratchCardObject.h"
#include "support/DailyBonusScratcherKit.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace zobrin;
using zbrtest::BonusReport;
using zbrtest::DrawFor;
using zbrtest::kTopDraw;

// The fixture sheets: scratches per day 1, 2, 2, 3, 3, 4, 5; rewards 1,000,
// 2,500, 5,000 and 25,000 whose running weights are, on day 1, .5 .8 1 1;
// on day 2 (and 3) .4 .7 .9 1; on day 4 .3 .6 .9 1; on day 7 .125 .375 .625 1.
class DailyBonusScratcherWidgetViewTest : public zbrtest::DailyBonusScratcherScene {
protected:
    std::string CardText(size_t index) const { return Card(index)->GetRewardLabel()->GetText(); }
    // Without fonts the stage has no such label, so the case that builds it that way must not call
    // this.
    std::string ScratchesText() const { return view->GetScratchesLabel()->GetText(); }
};

TEST_F(DailyBonusScratcherWidgetViewTest, LaysOutItsLabelsStripsAndCards) {
    Build(zbrtest::ScratcherSetup(4));
    ASSERT_NE(view->GetWinValueLabel(), nullptr);
    EXPECT_FALSE(view->GetWinValueLabel()->IsVisible());
    EXPECT_EQ(view->GetLayoutObjectByName("WinValue"), view->GetWinValueLabel());
    ASSERT_NE(view->GetScratchesLabel(), nullptr);
    EXPECT_EQ(ScratchesText(), "3") << "day 4's scratches";
    EXPECT_EQ(view->GetLayoutObjectByName("Scratches"), view->GetScratchesLabel());
    // Two counters start from the day's scratches: this one falls when a card is tapped, the next
    // when that card's scratch has finished. The game ends on the second.
    EXPECT_EQ(view->getScratchesLeft(), 3);
    EXPECT_EQ(view->getScratchesToFinish(), 3);
    ASSERT_NE(view->GetYouWonObject(), nullptr);
    EXPECT_FALSE(view->GetYouWonObject()->IsVisible());
    EXPECT_EQ(view->GetLayoutObjectByName("ScratchesTitle"), nullptr) << "an entry it does not know";

    RetentionCardHolder* strip = view->GetRetentionCardHolder();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(view->GetWidget("RetentionCardHolder"), strip);
    EXPECT_EQ(strip->GetOrigin().x, 140);
    EXPECT_EQ(strip->GetOrigin().y, 20);
    EXPECT_EQ(strip->GetRotationCenterX(), 480);
    EXPECT_EQ(strip->GetRotationCenterY(), 80);
    EXPECT_EQ(strip->GetFontConfigFileName(), zbrtest::kScratcherFonts);
    EXPECT_TRUE(strip->GetVisibility());

    ScratchCardHolder* holder = view->GetScratchCardHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(view->GetWidget("ScratchCardHolder"), holder);
    EXPECT_EQ(holder->GetOrigin().x, 140);
    EXPECT_EQ(holder->GetOrigin().y, 110);
    EXPECT_EQ(holder->GetRotationCenterX(), 480);
    EXPECT_EQ(holder->GetRotationCenterY(), 320);
    EXPECT_EQ(holder->GetFontConfigFileName(), zbrtest::kScratcherFonts);
    ASSERT_EQ(holder->GetCards().size(), 5u) << "the decoy holder and text make no card";
    // Indexes start at 0 and widget ids at 1: card 0 is ScratchObjectHolder_1 at x 0, card 4 is
    // ScratchObjectHolder_5 at x 200.
    for (size_t i = 0; i < 5; ++i) {
        ScratchCardObject* card = Card(i);
        EXPECT_EQ(card->GetWidgetId(), "ScratchObjectHolder_" + std::to_string(i + 1));
        EXPECT_EQ(holder->GetWidget(card->GetWidgetId()), card);
        EXPECT_EQ(card->GetOrigin().x, 50 * static_cast<float>(i));
        EXPECT_EQ(card->GetOrigin().y, 30);
        EXPECT_EQ(card->GetFontConfigFileName(), zbrtest::kScratcherFonts);
        EXPECT_FALSE(card->getScratched());
        ASSERT_NE(card->GetScratchAnim(), nullptr);
        EXPECT_FALSE(card->GetScratchAnim()->IsAnimated());
        // More than one frame means a winning scratch takes time, which the cases on overlapping
        // and finishing scratches depend on.
        EXPECT_GT(card->GetScratchAnim()->GetMaxFrames(), 1);
        ASSERT_NE(card->GetRewardLabel(), nullptr);
        EXPECT_EQ(CardText(i), "");
    }
}

TEST_F(DailyBonusScratcherWidgetViewTest, PicksTheFirstRewardWhoseRunningWeightIsAboveTheDraw) {
    // Day 3 adds up to .5 + .2 = .7, so a draw of .75 runs past the last row and wins nothing,
    // while .6 stops at the second.
    engine::Array* short70 = zbrtest::WheelRows(
        R"([{"ID":"1","reward":"700","day3":"0.5"},{"ID":"2","reward":"300","day3":"0.2"}])");
    // The walk asks for ids 1, 2, 3 in turn. Id 2 is missing, so a draw of .75 ends there with 0
    // although row 3 would have raised the running weight to 1.
    engine::Array* gap = zbrtest::WheelRows(
        R"([{"ID":"1","reward":"700","day3":"0.5"},{"ID":"3","reward":"300","day3":"0.5"}])");
    // Both rows share the key "1", so the later one replaces the earlier and the lowest draw pays
    // 900.
    engine::Array* repeated =
        zbrtest::WheelRows(R"([{"ID":"1","reward":"700","day3":"1"},{"ID":"1","reward":"900","day3":"1"}])");
    // The running weight must be strictly above the draw. On day 1 a draw of exactly .5 is not
    // below the first .5, so the walk goes on to .8 and picks 2,500; one step lower still picks
    // 1,000. The top draw gives 5,000 that day because the running weight is already 1 at the
    // third reward, leaving the fourth no share.
    struct Case {
        const char* what;
        int32_t day;
        int draw;
        int64_t expected;
        // Multiplies the picked reward: .75 on day 3 lies between .7 and .9, which picks 5,000,
        // and 4 times that is 20,000.
        int32_t multiplier = 1;
        // Null keeps the fixture's reward sheet, whereas an empty array is a real table with no
        // rewards in it.
        engine::Array* rewards = nullptr;
    } cases[] = {
        {"day 1, the lowest draw", 1, 0, 1000},
        {"day 1, just below .5", 1, DrawFor(0.5) - 1, 1000},
        {"day 1, exactly .5 tries the next", 1, DrawFor(0.5), 2500},
        {"day 1, .6", 1, DrawFor(0.6), 2500},
        {"day 1, .85", 1, DrawFor(0.85), 5000},
        {"day 1, the top draw", 1, kTopDraw, 5000},
        {"day 2, .95", 2, DrawFor(0.95), 25000},
        {"day 4, .65", 4, DrawFor(0.65), 5000},
        {"day 7, exactly .375 tries the next", 7, DrawFor(0.375), 5000},
        {"day 7, the top draw", 7, kTopDraw, 25000},
        {"day 9 weighs as day 7", 9, DrawFor(0.5), 5000},
        {"day 9, the top draw", 9, kTopDraw, 25000},
        {"the multiplier", 3, DrawFor(0.75), 20000, 4},
        {"day 0 weighs nothing", 0, 0, 0},
        {"a negative day weighs nothing", -2, 0, 0},
        {"weights short of the draw", 3, DrawFor(0.75), 0, 1, short70},
        {"weights that reach it", 3, DrawFor(0.6), 300, 1, short70},
        {"no rewards", 1, 0, 0, 1, zbrtest::WheelRows("[]")},
        {"an id gap ends the walk early", 3, DrawFor(0.75), 0, 1, gap},
        {"a repeated id keeps its last row", 3, 0, 900, 1, repeated},
    };
    for (const Case& c : cases) {
        Build(zbrtest::ScratcherSetup(c.day).Rewards(c.rewards).Multiplier(c.multiplier));
        zbrtest::ScriptDraws({c.draw});
        EXPECT_EQ(view->GenerateScratchAmount(), c.expected) << c.what;
    }
}

TEST_F(DailyBonusScratcherWidgetViewTest, LogsTheDrawAndEachWeightTried) {
    Build(zbrtest::ScratcherSetup(1));
    engine::hosttest::LogCapture log;
    // The draw is first held against 0 + .5, which is not above it, then against .5 + .3 = .8,
    // which is. The third weight, .2, is therefore never reached and must not appear in the log.
    zbrtest::ScriptDraws({DrawFor(0.5)});
    EXPECT_EQ(view->GenerateScratchAmount(), 2500);
    EXPECT_TRUE(log.contains("Random Number : 0.500000"));
    EXPECT_TRUE(log.contains("Total Wieght : 0.000000 + 0.500000"));
    EXPECT_TRUE(log.contains("Total Wieght : 0.500000 + 0.300000"));
    EXPECT_FALSE(log.contains("+ 0.200000")) << "the walk stops at the pick";
}

TEST_F(DailyBonusScratcherWidgetViewTest, AGameScratchesTheDaysCardsAndReportsItsTotalOnce) {
    engine::Array* short70 = zbrtest::WheelRows(
        R"([{"ID":"1","reward":"700","day2":"0.5"},{"ID":"2","reward":"300","day2":"0.2"}])");
    // Gives day 0 two scratches. The fixture's rewards weigh nothing on that day, so both cards
    // come out blank.
    engine::Array* dayZero = zbrtest::WheelRows(R"([{"day":"0","count":"2"}])");
    struct Case {
        const char* what;
        int32_t day;
        std::vector<int> draws;
        // One entry for each scratch, in the order drawn, with 0 for a blank card. Its length must
        // also match the scratches the stage starts with.
        std::vector<int64_t> amounts;
        int32_t multiplier = 1;
        engine::Array* rewards = nullptr;
        engine::Array* counts = nullptr;
    } cases[] = {
        {"day 1", 1, {0}, {1000}},
        {"day 2", 2, {DrawFor(0.6), DrawFor(0.95)}, {2500, 25000}},
        {"day 4, doubled", 4, {0, DrawFor(0.65), DrawFor(0.95)}, {2000, 10000, 50000}, 2},
        {"day 9 plays day 7",
         9,
         {DrawFor(0.1), DrawFor(0.2), DrawFor(0.5), DrawFor(0.7), kTopDraw},
         {1000, 2500, 5000, 25000, 25000}},
        {"the top draw wins", 1, {kTopDraw}, {5000}},
        {"a blank card first", 2, {DrawFor(0.9), DrawFor(0.6)}, {0, 300}, 1, short70},
        {"a blank card last", 2, {DrawFor(0.6), DrawFor(0.9)}, {300, 0}, 1, short70},
        {"every card blank", 0, {0, 0}, {0, 0}, 1, nullptr, dayZero},
        {"no rewards", 1, {0}, {0}, 1, zbrtest::WheelRows("[]")},
    };
    for (const Case& c : cases) {
        Build(zbrtest::ScratcherSetup(c.day).Counts(c.counts).Rewards(c.rewards).Multiplier(c.multiplier));
        // Cleared after Build and before the first tap, so the counts below belong to this case's
        // game alone.
        recorder.reports.clear();
        engine::hosttest::resetAudio();
        zbrtest::ScriptDraws(c.draws);
        ASSERT_EQ(view->getScratchesLeft(), static_cast<int32_t>(c.amounts.size())) << c.what;
        size_t wins = 0;
        for (size_t i = 0; i < c.amounts.size(); ++i) {
            // No frame runs between the taps, so the winning cards' animations play side by side.
            TapCard(i);
            // A blank card still counts as scratched and uses up a scratch, but shows no text,
            // plays no animation and makes no scratch sound.
            const bool won = c.amounts[i] != 0;
            wins += won ? 1 : 0;
            EXPECT_TRUE(Card(i)->getScratched()) << c.what << ", card " << i;
            EXPECT_EQ(CardText(i), won ? ZBRUtils::FormatNumberWithComma(c.amounts[i]) : "")
                << c.what << ", card " << i;
            EXPECT_EQ(Card(i)->GetScratchAnim()->IsAnimated(), won) << c.what << ", card " << i;
        }
        EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratchSound), wins) << c.what;
        EXPECT_EQ(view->getScratchesLeft(), 0) << c.what;

        // The 64-bit start value makes the whole sum 64-bit; a plain 0 would add up in int. Day 9
        // comes to 1,000 + 2,500 + 5,000 + 25,000 + 25,000 = 58,500.
        const int64_t total = std::accumulate(c.amounts.begin(), c.amounts.end(), int64_t{0});
        // Gives 0 when the last tap has already brought the report, as in a game of blank cards.
        const int frames = FramesUntilReports(1);
        ASSERT_EQ(recorder.reports.size(), 1u) << c.what;
        EXPECT_EQ(recorder.reports[0], (BonusReport{total, KSCurrencyTypePrimary, false})) << c.what;
        EXPECT_EQ(frames > 0, wins > 0)
            << c.what << ": blank cards end at once, won ones with their animation";
        // This sound marks the end of the game rather than a win: it plays once even when the
        // total is 0.
        EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratcherWinSound), 1u) << c.what;
        EXPECT_FALSE(view->GetRetentionCardHolder()->GetVisibility()) << c.what;
        EXPECT_TRUE(view->GetYouWonObject()->IsVisible()) << c.what;
        EXPECT_TRUE(view->GetWinValueLabel()->IsVisible()) << c.what;
        EXPECT_EQ(ScratchesText(), "0") << c.what;

        // The rest of the game: the count-up ends on the total; the cards left
        // open nothing and nothing more is reported.
        for (size_t i = c.amounts.size(); i < view->GetScratchCardHolder()->GetCards().size(); ++i)
            TapCard(i);
        // The count-up needs about 30 frames, so 60 let it reach the total and leave time for a
        // second report or sound to show up.
        Frames(60);
        EXPECT_EQ(WinValueText(), ZBRUtils::FormatNumberWithComma(total)) << c.what;
        EXPECT_EQ(view->getTotal(), total) << c.what;
        EXPECT_EQ(recorder.reports.size(), 1u) << c.what;
        EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratcherWinSound), 1u) << c.what;
        EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratchSound), wins) << c.what;
    }
}

TEST_F(DailyBonusScratcherWidgetViewTest, AScratchCompletesWhenItsAnimationRestsOnItsLastFrame) {
    Build(zbrtest::ScratcherSetup(2));
    zbrtest::ScriptDraws({0});
    TapCard(0);
    ZBRBasicObject* anim = Card(0)->GetScratchAnim();
    int frames = 0;
    // The limit of 100 turns an animation that does not end into a failed expectation instead of
    // an endless loop.
    while (view->getScratchesToFinish() == 2 && frames < 100) {
        EXPECT_TRUE(anim->IsAnimated());
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(view->getScratchesToFinish(), 1);
    EXPECT_GE(frames, anim->GetMaxFrames()) << "it plays its frames first";
    EXPECT_FALSE(anim->IsAnimated()) << "stopped";
    // Frames count from 0, so the last one is the maximum less 1.
    EXPECT_EQ(anim->GetFrame() + 1, anim->GetMaxFrames()) << "on its last frame";
    // The animation goes on resting on its last frame. Were that counted again, the counter would
    // fall to 0 and end the game with a scratch still to play.
    Frames(100);
    EXPECT_EQ(view->getScratchesToFinish(), 1) << "reported once";
    EXPECT_TRUE(recorder.reports.empty()) << "one scratch of day 2's two";
}

TEST_F(DailyBonusScratcherWidgetViewTest, TheFirstCountUpStartsFromOne) {
    Build(zbrtest::ScratcherSetup(1));
    zbrtest::ScriptDraws({0});
    TapCard(0);
    // The count-up starts in the frame in which the scratch completes, which is also the frame of
    // the report on a day with one scratch.
    ASSERT_GT(FramesUntilReports(1), 0);
    KSIncrementer* count = view->GetWinValueLabel()->incrementer;
    // Steps of (1,000 - 1) / 30 = 33, the first of them drawn in the same frame.
    EXPECT_EQ(WinValueText(), "34");
    EXPECT_EQ(count->GetStartValue(), 1000) << "its target";
    // 29 more steps of 33 add 957 to the 34 already shown.
    Frames(29);
    EXPECT_EQ(WinValueText(), "991");
    // A full step would give 991 + 33 = 1,024, so the last one is cut short at the target.
    Frames(1);
    EXPECT_EQ(WinValueText(), "1,000");
    Frames(5);
    EXPECT_EQ(WinValueText(), "1,000");
}

TEST_F(DailyBonusScratcherWidgetViewTest, OverlappingScratchesCountUpOnceFromTheTotalBeforeTheSecond) {
    Build(zbrtest::ScratcherSetup(2));
    zbrtest::ScriptDraws({DrawFor(0.6), DrawFor(0.95)});  // 2,500 then 25,000
    TapCard(0);
    // This head start is the gap between the two completions, and the reason the report comes 4
    // frames after the first animation stops.
    Frames(4);
    TapCard(1);
    // The second tap stores the total as it stood before its own win; the total itself is now
    // 27,500. The count-up later starts from this stored value.
    EXPECT_EQ(view->getPreviousTotal(), 2500);
    int frames = 0;
    // Runs until the first scratch completes, which starts the count-up while the second card is
    // still playing.
    while (Card(0)->GetScratchAnim()->IsAnimated() && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(Card(1)->GetScratchAnim()->IsAnimated()) << "the second still plays";
    // From 2,500 to 27,500 in steps of 25,000 / 30 = 833, one of them drawn.
    EXPECT_EQ(WinValueText(), "3,333");
    ASSERT_EQ(FramesUntilReports(1), 4);
    // Four more steps: 3,333 + 4 * 833 = 6,665. A count begun again at 2,500 would show less.
    EXPECT_EQ(WinValueText(), "6,665") << "the second completion does not restart the count";
    // The report carries the full 2,500 + 25,000 while the label is still far behind; the host
    // does not wait for the count-up.
    EXPECT_EQ(recorder.reports[0], (BonusReport{27500, KSCurrencyTypePrimary, false}));
    // 20,835 are left at 833 a step, which takes 26 frames, the last one cut short at the target.
    Frames(40);
    EXPECT_EQ(WinValueText(), "27,500");
}

TEST_F(DailyBonusScratcherWidgetViewTest, TapsThatScratchNothingDrawNothing) {
    Build(zbrtest::ScratcherSetup(1));
    int draws = 0;
    // Counting the calls shows whether a tap reached the pick at all, which the amounts alone
    // could not. The 0 it returns picks 1,000 on day 1.
    DailyBonusRandom::SetGenerator([&draws] {
        ++draws;
        return 0;
    });
    TapCard(0);
    TapCard(0);
    EXPECT_EQ(draws, 1) << "a scratched card ignores the second tap";
    EXPECT_EQ(CardText(0), "1,000");
    EXPECT_EQ(view->getTotal(), 1000);

    // With no scratch left the card is still marked as scratched, but it gets no draw, text,
    // animation or sound.
    TapCard(1);
    EXPECT_EQ(draws, 1) << "no scratch is left";
    EXPECT_TRUE(Card(1)->getScratched());
    EXPECT_EQ(CardText(1), "");
    EXPECT_FALSE(Card(1)->GetScratchAnim()->IsAnimated());
    EXPECT_EQ(view->getScratchesLeft(), 0);
    EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratchSound), 1u);

    Frames(100);
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], (BonusReport{1000, KSCurrencyTypePrimary, false}));
    // Stays at 0: the tap on the second card started no scratch, so it must not lower the counter
    // either.
    EXPECT_EQ(view->getScratchesToFinish(), 0);
}

TEST_F(DailyBonusScratcherWidgetViewTest, ARestartedGameStartsAfreshButReportsNoMore) {
    Build(zbrtest::ScratcherSetup(2));
    // The first two draws serve the first game and the last two the restarted one, in the order of
    // its taps.
    zbrtest::ScriptDraws({0, DrawFor(0.6), DrawFor(0.95), 0});
    TapCard(0);
    TapCard(1);
    FramesUntilReports(1);
    ASSERT_EQ(recorder.reports.size(), 1u);

    view->ResetScratcher();
    EXPECT_EQ(view->getScratchesLeft(), 2);
    EXPECT_EQ(view->getTotal(), 0);
    EXPECT_EQ(ScratchesText(), "2");
    EXPECT_FALSE(view->GetYouWonObject()->IsVisible());
    EXPECT_FALSE(view->GetWinValueLabel()->IsVisible());
    EXPECT_TRUE(view->GetRetentionCardHolder()->GetVisibility());
    // These two are the cards the first game touched. Their animations must be back on frame 0 to
    // be able to play again.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Card(i)->getScratched()) << i;
        EXPECT_EQ(CardText(i), "") << i;
        EXPECT_EQ(Card(i)->GetScratchAnim()->GetFrame(), 0) << i;
    }

    // Tapped in reverse to show that amounts follow the order of the draws, not of the cards: card
    // 1 takes .95 for 25,000 and card 0 takes the 0 for 1,000.
    TapCard(1);
    TapCard(0);
    EXPECT_EQ(CardText(1), "25,000");
    EXPECT_EQ(CardText(0), "1,000");
    EXPECT_EQ(view->getTotal(), 26000);
    Frames(100);
    // The strip hides again, so the second game did run to its end; the report and the closing
    // sound are held back all the same. Neither record was cleared in between, so both still stand
    // at 1.
    EXPECT_FALSE(view->GetRetentionCardHolder()->GetVisibility());
    EXPECT_EQ(recorder.reports.size(), 1u) << "the finished game's report is not repeated";
    EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratcherWinSound), 1u);
}

TEST_F(DailyBonusScratcherWidgetViewTest, WithoutAHostOrFontsTheGameStillPlaysOut) {
    struct Case {
        const char* what;
        bool withDelegate;
        bool withFonts;
        // The reports expected: none can arrive without a host, while missing fonts must not hold
        // one back.
        size_t reports;
    } cases[] = {{"no host", false, true, 0}, {"no fonts", true, false, 1}};
    for (const Case& c : cases) {
        Build(zbrtest::ScratcherSetup(2).Host(c.withDelegate).Fonts(c.withFonts));
        recorder.reports.clear();
        engine::hosttest::resetAudio();
        // Without fonts both labels are null, and the taps and the count-up below have to get by
        // without them.
        EXPECT_EQ(view->GetWinValueLabel() != nullptr, c.withFonts) << c.what;
        EXPECT_EQ(view->GetScratchesLabel() != nullptr, c.withFonts) << c.what;
        zbrtest::ScriptDraws({0, DrawFor(0.95)});
        TapCard(0);
        TapCard(1);
        Frames(60);
        EXPECT_EQ(view->getScratchesToFinish(), 0) << c.what;
        // The lowest draw pays 1,000 and .95 on day 2 pays 25,000, whether or not a label can show
        // it.
        EXPECT_EQ(view->getTotal(), 26000) << c.what;
        EXPECT_EQ(recorder.reports.size(), c.reports) << c.what;
        EXPECT_EQ(zbrtest::EffectsPlayed(zbrtest::kScratcherWinSound), 1u) << c.what;
    }
}

TEST_F(DailyBonusScratcherWidgetViewTest, ACardWithoutAnAnimationCompletesAtOnce) {
    std::vector<std::pair<std::string, std::string>> assets = zbrtest::DailyBonusWheelAssets();
    // Swaps the card's layout alone for one with just the button and the reward label; the other
    // assets stay as they were.
    for (auto& asset : assets) {
        if (asset.first != "ScratchObjectWidget_layout_iPhone4.json") continue;
        asset.second = R"({"screenName": "DailyBonusScratcher", "objects": [
            {"name": "ScratchTriggerBtn", "type": "Button", "x": 20, "y": 20, "w": 80, "h": 80},
            {"name": "RewardLbl", "type": "Label", "x": 20, "y": 25, "w": 70, "h": 20}]})";
    }
    // The changed layout has to be in place before Build, which creates the cards from it.
    folders.SetPackagedAssets(assets);
    Build(zbrtest::ScratcherSetup(1));
    ASSERT_EQ(Card(0)->GetScratchAnim(), nullptr);
    zbrtest::ScriptDraws({0});
    // The card has no animation to tap over: its button sits at (20, 20).
    const engine::Point holder = view->GetScratchCardHolder()->GetOrigin();
    // Touches are given in stage coordinates, so the origins add up: 140 + 0 + 20 = 160 across and
    // 110 + 30 + 20 = 160 down.
    const engine::Point card = Card(0)->GetOrigin();
    const int x = static_cast<int>(holder.x + card.x + 20);
    const int y = static_cast<int>(holder.y + card.y + 20);
    view->HandleTouchAtX(x, y);
    view->HandleTouchEndAtX(x, y);
    EXPECT_EQ(CardText(0), "1,000");
    // No frame has run since the touch: with nothing to play, the scratch completes, ends the game
    // and reports within the tap itself.
    ASSERT_EQ(recorder.reports.size(), 1u);
    EXPECT_EQ(recorder.reports[0], (BonusReport{1000, KSCurrencyTypePrimary, false}));
}

}  // namespace
