// The leaderboard animations: which popups exist, the rank-up flag set when
// one is built, the back key ignored, the weekly winner's badge by rank with
// the guest's mask kept in place of a picture; against the local server, the
// rank-up's beats (the board fetched silently, the pulse, the board opened
// after the exit) and the weekly winner counting up its reward with the music
// faded and restored.
#include "leaderboards/LBAnimations.h"

#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LeaderboardScreen.h"
#include "support/JsonRpcTestKit.h"
#include "support/LeaderboardTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/SysPopupFixtures.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/core/EngineUtils.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kestova::KSLeaderboardManager;
using kestova::LBAnimations;

// The labels section ties each label name to a font id, and the fonts section defines that id.
// Both fixtures package this text as LBWeeklyWinnerFontConfig.json.
const char* kWinnerFonts = R"({"labels": {"RewardAmount": "lb", "RewardName": "lb"},
 "fonts": [{"id": "lb", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";

// Covers what can be seen right after a popup is built or shown: its layouts, badge frame,
// counters and reaction to the back key. The timed sequences are left to LBAnimationsThreads.
class LBAnimationsTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        SysPopupTest::SetUp();
        // The singleton keeps rank, reward and play count between tests. The play count of 2
        // expected below holds only from a fresh start.
        LBAnimations::GetInstance()->Reset();
        zbrtest::Assets extra =
            zbrtest::ScreenLayout(LBAnimations::layout_weeklyWinner, {{"Badge", "Animation", 200, 200},
                                                                      {"NameBase", "Animation", 200, 120},
                                                                      {"RankMask", "bo", 200, 200},
                                                                      {"RewardAmount", "Label", 200, 60},
                                                                      {"RewardName", "Label", 200, 100},
                                                                      {"Sparkle", "Animation", 10, 10}});
        extra.push_back({"LBWeeklyWinnerFontConfig.json", kWinnerFonts});
        zbrtest::PackageSysPopupFixtures(folders, {"Badge", "NameBase", "RankMask", "Sparkle"}, extra);
    }
    // Screens are removed first and a few frames run so that the removal completes. Only then is
    // the test's own reference dropped and the singleton reset.
    void TearDown() override {
        manager->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        LBAnimations::GetInstance()->Reset();
        SysPopupTest::TearDown();
    }
    // The extra retain keeps the popup readable after the screen manager lets go of it. It is
    // matched by safeRelease(popup) in TearDown or at the start of the next loop pass.
    void Show(LBAnimations::LBAnimation* animation) {
        popup = animation;
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Steps(3);
    }
    template <class T>
    T* Child(const std::string& name) {
        for (zobrin::ZBRDrawable* child : popup->getChildren())
            if (child->getName() == name) return dynamic_cast<T*>(child);
        return nullptr;
    }
    LBAnimations::LBAnimation* popup = nullptr;
};

TEST_F(LBAnimationsTest, OnlyTheTwoKindsExistAndTheRankUpMarksItsStart) {
    LBAnimations* animations = LBAnimations::GetInstance();
    // The kinds are exactly kRankUp and kWeeklyWinner. Values on either side of them give null
    // and, as the last check shows, do not raise the play count.
    EXPECT_EQ(animations->PlayAnimation(2), nullptr);
    EXPECT_EQ(animations->PlayAnimation(-1), nullptr);
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    // Cleared first, so a true value afterwards can only come from building the popup.
    boards->setRankUpTriggered(false);
    LBAnimations::LBAnimation* rankUp = animations->PlayAnimation(LBAnimations::kRankUp);
    ASSERT_NE(rankUp, nullptr);
    EXPECT_TRUE(boards->getRankUpTriggered());
    EXPECT_EQ(rankUp->GetLayoutNames(),
              (std::vector<std::string>{"LeaderboardFireworksAnim", "LeaderboardRankUpScreen"}));
    // This popup never reached the popup manager, so the caller still owns it and has to release
    // it.
    rankUp->release();
    LBAnimations::LBAnimation* winner = animations->PlayAnimation(LBAnimations::kWeeklyWinner);
    ASSERT_NE(winner, nullptr);
    EXPECT_EQ(winner->GetLayoutNames(),
              (std::vector<std::string>{"LeaderboardFireworks", "LeaderboardRewardScreen",
                                        "LeaderboardBadgeAnim"}));
    winner->release();
    EXPECT_EQ(animations->GetPlayCount(), 2);
}

TEST_F(LBAnimationsTest, TheWinnersBadgeFollowsTheRankAndTheBackKeyIsIgnored) {
    // The frame is the rank minus one for the podium, so rank 3 gives frame 2. Rank 4 has no badge
    // of its own and falls back to frame 0.
    const struct {
        int rank;
        int frame;
    } cases[] = {{1, 0}, {3, 2}, {4, 0}};
    for (const auto& c : cases) {
        // Closes the previous pass's popup before the next is built. On the first pass there is
        // none, and safeRelease accepts the null pointer.
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
        LBAnimations* animations = LBAnimations::GetInstance();
        // Rank and reward go to the singleton before PlayAnimation, because the popup gets them
        // from there and not as arguments.
        animations->SetRank(c.rank);
        animations->SetRewardAmount(5000);
        Show(animations->PlayAnimation(LBAnimations::kWeeklyWinner));
        auto* badge = Child<zobrin::ZBRBasicObject>("Badge");
        ASSERT_NE(badge, nullptr) << c.rank;
        EXPECT_FALSE(badge->IsAnimated());
        EXPECT_EQ(badge->GetFrame(), c.frame) << c.rank;
        EXPECT_EQ(popup->GetEmitters().size(), 1u) << "the glitter";
        ASSERT_EQ(popup->GetCounters().size(), 1u);
        EXPECT_EQ(popup->GetRewardAmount(), 5000);
        Back();
        Steps(3);
        EXPECT_TRUE(IsOpen(popup)) << "the back key does not close it";
    }
}

TEST_F(LBAnimationsTest, AGuestKeepsTheMaskInPlaceOfAPicture) {
    // An id of this form marks a guest, who has no picture to load, so the RankMask object has to
    // remain. The id is cleared at the end because the user data outlives the test.
    kestova::KSGame::GetUserDataManager()->setFacebookID("KS_abc");
    LBAnimations::GetInstance()->SetRank(1);
    Show(LBAnimations::GetInstance()->PlayAnimation(LBAnimations::kWeeklyWinner));
    EXPECT_NE(Child<zobrin::ZBRBasicObject>("RankMask"), nullptr);
    kestova::KSGame::GetUserDataManager()->setFacebookID("");
}

// Short sequences, so each end comes within a known number of frames.
const char* kRankUpSequences = R"({
  "action": {"fadeIn": {"a": 1, "v": true}, "fadeOut": {"a": -1, "v": true}, "spin": {"rt": 90, "v": true}},
  "init": {},
  "entryAnim": [{"RankUp": {"fadeIn": 20}}],
  "starAnim": [{"RankUpStar": {"spin": 10}}],
  "exitAnim": [{"RankUp": {"fadeOut": 10}}]
})";
// The exit outlasts the count, which rolls one position at a time.
const char* kWinnerSequences = R"({
  "action": {"fadeIn": {"a": 1, "v": true}, "fadeOut": {"a": -1, "v": true}},
  "init": {},
  "entryAnim": [{"Badge": {"fadeIn": 10}}],
  "blastAnim": [{"Badge": {"fadeIn": 10}}],
  "exitAnim": [{"Badge": {"fadeOut": 120}}]
})";

// Notes each switch of the web-game views.
class ViewsCasino : public zbrtest::LeaderboardCasino {
public:
    // Keeps the order of the calls, not just the last state: a popup that hides the views and
    // later restores them leaves {false, true}.
    void SetVisibleHTMLViews(bool visible) override { views.push_back(visible); }
    std::vector<bool> views;
};

// Runs whole animations frame by frame against the local server. Show starts a popup, Step
// advances one frame, and Playing, Active, Board and Volume read the state in between. The short
// sequences packaged in SetUp make the frame limits in the tests meaningful.
class LBAnimationsThreads : public zbrtest::LeaderboardTest {
protected:
    void SetUp() override {
        LeaderboardTest::SetUp();
        LBAnimations::GetInstance()->Reset();
        // From here on each switch of the web-game views lands in this fixture's list.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&views);
        // The product's factory answers "Leaderboard" by fetching the board.
        delegate->productPopups = true;
        zbrtest::Assets extra;
        // Appends one layout's assets to the common list, which is packaged in a single call
        // below.
        auto add = [&extra](const zbrtest::Assets& more) {
            extra.insert(extra.end(), more.begin(), more.end());
        };
        add(zbrtest::ScreenLayout(LBAnimations::layout_fireworkCenter,
                                  {{"RocketFireworksAnim", "Animation", 100, 300}}));
        add(zbrtest::ScreenLayout(LBAnimations::layout_surfacing, {{"RankUp", "bo", 200, 200},
                                                                   {"RankUpAnim", "Animation", 200, 200},
                                                                   {"RankUpStar", "bo", 200, 260},
                                                                   {"Arrow", "bo", 120, 200},
                                                                   {"ArrowLeftMiddle", "bo", 120, 220},
                                                                   {"ArrowRightMiddle", "bo", 280, 220}}));
        // This layout and the badge one are empty: the winner popup names them, but no test here
        // looks for a child inside.
        add(zbrtest::ScreenLayout(LBAnimations::layout_fireworks, {}));
        add(zbrtest::ScreenLayout(LBAnimations::layout_weeklyWinner,
                                  {{"Badge", "Animation", 200, 200}, {"RewardAmount", "Label", 200, 60}}));
        add(zbrtest::ScreenLayout(LBAnimations::layout_badgeAnim, {}));
        // The names are those the popups load, so the short sequences above are the ones that
        // play.
        extra.push_back({"LeaderboardRankUpAnim.json", kRankUpSequences});
        extra.push_back({"LeaderboardWeeklyWinner.json", kWinnerSequences});
        extra.push_back({"LBWeeklyWinnerFontConfig.json", kWinnerFonts});
        PackageLeaderboardAssets(extra, {"Arrow", "ArrowLeftMiddle", "ArrowRightMiddle", "RankUpStar",
                                         "RocketFireworksAnimLeft", "Badge"});
        // The starting level that the music test expects to find saved and later restored.
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(0.8f);
        screens = zobrin::EngineUtils::GetInstance()->screenManager;
    }
    void TearDown() override {
        screens->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        // Releasing the popup starts the music's fade back, which takes up to 31 frames. Running
        // them here keeps a half-finished fade out of the next test.
        Steps(31);
        LBAnimations::GetInstance()->Reset();
        kestova::KSGame::GetInstance()->setStatusMusic(false);
        LeaderboardTest::TearDown();
    }
    // One frame: notifications already fired are handled first, then tweens move, then the frame
    // runs. Something fired by the tweens or the frame may therefore be handled only in the next
    // Step, which is why the frame limits in the tests leave some slack.
    static void Step() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // Runs exactly one Step, so a test that counts frames from the start of the animation begins
    // at 1. The retain lets tests read the popup after it has closed.
    void Show(int type) {
        popup = LBAnimations::GetInstance()->PlayAnimation(type);
        ASSERT_NE(popup, nullptr);
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Step();
        ASSERT_TRUE(IsOpen(popup));
    }
    // Compares addresses only and never reads through the argument, so it also answers for a
    // screen that has already been closed.
    bool IsOpen(zobrin::ZBRGameScreen* screen) const {
        for (int i = 0; i < screens->GetScreenCount(); ++i)
            if (screens->GetScreenAt(i) == screen) return true;
        return false;
    }
    // The board screen, queued or shown; null when none.
    kestova::LeaderboardScreen* Board() const {
        // A new board first waits in the queue and reaches the screen some frames later, so
        // looking at the screens alone would miss it.
        zobrin::KSPopupManager* queue = zobrin::KSPopupManager::GetInstance();
        for (int i = 0; i < queue->GetPopupQueueSize(); ++i)
            if (auto* board = dynamic_cast<kestova::LeaderboardScreen*>(queue->GetQueuedPopup(i)))
                return board;
        for (int i = 0; i < screens->GetScreenCount(); ++i)
            if (auto* board = dynamic_cast<kestova::LeaderboardScreen*>(screens->GetScreenAt(i)))
                return board;
        return nullptr;
    }
    static float Volume() { return engine::AudioEngine::getInstance().getBackgroundMusicVolume(); }
    static kestova::KSLeaderboardManager* Boards() { return kestova::KSGame::GetLeaderboardManager(); }
    std::string Playing() const { return popup->GetSequencer()->getAnimationName(); }
    // In the order of GetEmitters. For the rank-up, index 0 is the rocket that stays dark until
    // the exit.
    std::vector<bool> Active() const {
        std::vector<bool> active;
        for (zobrin::ZBRParticleEmitter* emitter : popup->GetEmitters())
            active.push_back(emitter->getActive());
        return active;
    }

    ViewsCasino views;
    zobrin::ZBRScreenManager* screens = nullptr;
    LBAnimations::LBAnimation* popup = nullptr;
};

struct RankUpCase {
    const char* label;
    int replyDelayMs;  // long enough to outlast the animation when set
    // True when the reply is still pending as the animation ends. It is also the opposite of the
    // value expected from the board's GetExitAtOnce.
    bool spinnerAtExit;
};

// GoogleTest finds this by its argument type and prints the label in failure messages, where it
// would otherwise dump the struct's raw bytes.
void PrintTo(const RankUpCase& c, std::ostream* out) {
    *out << c.label;
}

class LBRankUpThreads : public LBAnimationsThreads, public ::testing::WithParamInterface<RankUpCase> {};

TEST_P(LBRankUpThreads, TheBoardIsFetchedSilentlyThePulseRunsSixTimesAndTheBoardOpensAfterTheExit) {
    const RankUpCase& c = GetParam();
    // The later counts of ShowCustomLoader must cover this run only.
    jni::hosttest::clearRecordedCalls();
    Json::Value action;
    action["result"] = zbrtest::ParseJsonText(
        R"({"weekly":{"endTime":"1798700400","userRank":"2","data":[{"user_id":"blob_a","coins":"900"}]}})");
    if (c.replyDelayMs) action["delay_ms"] = c.replyDelayMs;
    ScriptNext("Leaderboard.getLeaderBoard", action);

    Show(LBAnimations::kRankUp);
    EXPECT_EQ(Playing(), "entryAnim") << c.label;
    // A quick reply may already have been applied by the first frame.
    EXPECT_TRUE(Boards()->IsBoardRequestInProgress() || !ParamsOf("Leaderboard.getLeaderBoard").empty())
        << c.label << ": the board is fetched at once";
    EXPECT_TRUE(Boards()->getLeaderboardAfterRankUp()) << c.label;
    EXPECT_TRUE(JavaCalls("ShowCustomLoader").empty()) << c.label << ": silently";
    // Exactly one call so far: the views are hidden and not yet shown again.
    EXPECT_EQ(views.views, std::vector<bool>{false}) << c.label;
    // The quick reply is taken in before the frames are counted. Deliver is used without Step, so
    // waiting costs the animation no frames and the limits below still hold.
    if (!c.replyDelayMs) {
        // No tweens run here: the animation stands still while the reply comes.
        EXPECT_TRUE(zbrtest::WaitFor([this] {
            Deliver();
            return !Boards()->IsBoardRequestInProgress();
        })) << c.label;
    }
    EXPECT_EQ(Board(), nullptr) << c.label << ": nothing opens while the animation plays";

    // The wait, then the star, the rocket glows (all but the first) and the pulse.
    int frames = 1;
    // The cap of 200 turns an animation that never advances into a failed check, not an endless
    // loop. The fade in kRankUpSequences lasts 20 frames, so most of the 88 to 93 expected frames
    // are waiting time.
    while (Playing() == "entryAnim" && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_GE(frames, 88) << c.label;
    EXPECT_LE(frames, 93) << c.label;
    EXPECT_EQ(Playing(), "starAnim") << c.label;
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true})) << c.label;
    EXPECT_TRUE(popup->GetEmittersRunning()) << c.label;

    zobrin::ZBRBasicObject* badge = popup->GetLayoutObjectByName("RankUp");
    zobrin::ZBRBasicObject* arrow = popup->GetLayoutObjectByName("ArrowLeftMiddle");
    ASSERT_NE(badge, nullptr);
    ASSERT_NE(arrow, nullptr) << "an arrow takes the frame of \"Arrow\"";
    float largest = 1, smallest = 1, lowestArrow = 1;
    int swells = 0, pulseFrames = 0;
    bool swelling = false;
    // A swell is counted only when the scale rises past 1, not for each frame above it. Scales of
    // 1, 1.05, 1.15, 1, 0.85, 1, 1.05 give two swells. The margin of 0.0001 keeps rounding around
    // 1 from counting as another.
    while (Playing() != "exitAnim" && pulseFrames < 200) {
        Step();
        ++pulseFrames;
        const float scale = badge->GetScaleFromCenter();
        largest = std::max(largest, scale);
        smallest = std::min(smallest, scale);
        lowestArrow = std::min(lowestArrow, arrow->GetAlpha());
        if (scale > 1.0001f && !swelling) ++swells;
        swelling = scale > 1.0001f;
    }
    EXPECT_EQ(swells, 6) << c.label;
    EXPECT_NEAR(largest, 1.15f, 0.01f) << c.label;
    EXPECT_NEAR(smallest, 0.85f, 0.01f) << c.label;
    // Six swells in about sixty frames make roughly ten frames for each beat.
    EXPECT_GE(pulseFrames, 58) << c.label;
    EXPECT_LE(pulseFrames, 63) << c.label;
    EXPECT_LT(lowestArrow, 0.1f) << c.label << ": the middle arrows fade in the first phase";
    EXPECT_TRUE(Active()[0]) << c.label << ": the first rocket glows with the exit";
    EXPECT_EQ(Board(), nullptr) << c.label;

    int exitFrames = 0;
    // The exit's fade takes 10 frames, and the limit of 14 allows for the steps in which its end
    // is noticed and the screen removed.
    while (IsOpen(popup) && exitFrames < 60) {
        Step();
        ++exitFrames;
    }
    EXPECT_FALSE(IsOpen(popup)) << c.label;
    EXPECT_LE(exitFrames, 14) << c.label;
    // Only the first two switches are compared, because the board that opens next may switch the
    // views again. The min keeps the range valid when fewer were recorded, and the comparison then
    // fails normally.
    const std::vector<bool> viewsAtClose(views.views.begin(),
                                         views.views.begin() + std::min<size_t>(2, views.views.size()));
    EXPECT_EQ(viewsAtClose, (std::vector<bool>{false, true})) << c.label << ": hidden while it plays";
    if (c.spinnerAtExit) {
        // Checks the test's own premise. Had the delayed reply arrived before the exit, the
        // spinner checks below would say nothing about a late board.
        ASSERT_TRUE(Boards()->IsBoardRequestInProgress()) << c.label << ": the reply came too early";
        EXPECT_EQ(JavaCalls("ShowCustomLoader").size(), 1u) << c.label << ": the spinner waits for it";
        EXPECT_EQ(Board(), nullptr) << c.label;
        // Brings in the late reply, and only now may the board appear. In the quick case it is
        // there as soon as the exit is over.
        Deliver();
    } else {
        EXPECT_TRUE(JavaCalls("ShowCustomLoader").empty()) << c.label;
    }
    kestova::LeaderboardScreen* board = Board();
    ASSERT_NE(board, nullptr) << c.label;
    // A board that was ready at the exit gives true, and one that came after the spinner gives
    // false.
    EXPECT_EQ(board->GetExitAtOnce(), !c.spinnerAtExit) << c.label;
    EXPECT_EQ(board->getLeaderboardData(), Boards()->getResponseDic()) << c.label;
    // However late the board came, closing it ends the rank-up: the lobby
    // holds its daily bonus and placements until then.
    for (int i = 0; i < 10 && !IsOpen(board); ++i) Step();
    ASSERT_TRUE(IsOpen(board)) << c.label;
    // Created before the close, so the single hand-over notification is caught.
    zbrtest::NotificationCatcher handOvers(kestova::LeaderboardScreen::kRankUpCompletedNotification);
    board->CloseBtnClick(false);
    Steps(3);
    EXPECT_EQ(handOvers.Count(), 1u) << c.label;
}

// The label also becomes part of the test's name, so it may hold only letters, digits and
// underscores. The 4000 ms delay has to outlast the roughly 170 frames of the whole animation.
INSTANTIATE_TEST_SUITE_P(ReplyTimes, LBRankUpThreads,
                         ::testing::Values(RankUpCase{"BoardInBeforeTheExit", 0, false},
                                           RankUpCase{"BoardStillOnItsWay", 4000, true}),
                         [](const ::testing::TestParamInfo<RankUpCase>& info) { return info.param.label; });

TEST_F(LBAnimationsThreads, TheWeeklyWinnerCountsUpItsRewardWhileTheMusicIsFaded) {
    // With music on, the volume drops to 0.1 while the popup lives. With music off, it must stay
    // at 0.8 throughout.
    const struct {
        bool music;
        float whilePlaying;
    } cases[] = {{true, 0.1f}, {false, 0.8f}};
    for (const auto& c : cases) {
        screens->RemoveAllScreens();
        Steps(3);
        engine::safeRelease(popup);
        // Lets a fade left from the previous pass finish, so that it cannot move the volume set
        // just below.
        Steps(31);
        kestova::KSGame::GetInstance()->setStatusMusic(c.music);
        // Set before Show, because the popup saves the level it finds and returns to it later.
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(0.8f);
        LBAnimations::GetInstance()->SetRank(2);
        LBAnimations::GetInstance()->SetRewardAmount(5000);
        zbrtest::NotificationCatcher boardCloses(KSLeaderboardManager::kCloseLeaderboardNotification);

        Show(LBAnimations::kWeeklyWinner);
        ASSERT_EQ(popup->GetCounters().size(), 1u);
        zobrin::KSIncrementerLabel* counter = popup->GetCounters()[0];
        EXPECT_FLOAT_EQ(popup->GetSavedMusicVolume(), 0.8f);
        // Starts with the text shown after the first frame and then grows only when the text
        // changes, so its size is the number of distinct steps of the count.
        std::vector<std::string> texts{counter->GetText()};
        int frames = 0;
        std::string playingAtBoardClose;
        while (IsOpen(popup) && frames < 400) {
            Step();
            ++frames;
            // Remembers which sequence was playing when the board's close was first seen.
            // "blastAnim" shows that the close comes after the entry and before the exit.
            if (boardCloses.Count() == 1 && playingAtBoardClose.empty()) playingAtBoardClose = Playing();
            // By this frame the fade down is over, so the volume can be compared with a fixed
            // level.
            if (frames == 31) {
                EXPECT_NEAR(Volume(), c.whilePlaying, 0.001f) << c.music;
            }
            if (counter->GetText() != texts.back()) texts.push_back(counter->GetText());
        }
        EXPECT_FALSE(IsOpen(popup)) << "the exit closes it";
        EXPECT_EQ(boardCloses.Count(), 1u) << "an open board closes once the entry is over";
        EXPECT_EQ(playingAtBoardClose, "blastAnim");
        EXPECT_EQ(texts.front(), "0");
        EXPECT_EQ(texts.back(), "5,000");
        EXPECT_GT(texts.size(), 3u) << "it counts, it does not jump";
        int64_t previous = 0;
        // Removes the thousands separators, so "5,000" becomes 5000, and requires that the count
        // never runs backwards.
        for (const std::string& text : texts) {
            std::string digits;
            for (char ch : text)
                if (ch != ',') digits += ch;
            EXPECT_GE(std::stoll(digits), previous) << text;
            previous = std::stoll(digits);
        }
        // The popup is off the screen, but the test's reference keeps it alive. The music comes
        // back with the last release, not with the closing.
        EXPECT_NEAR(Volume(), c.whilePlaying, 0.001f) << "still faded while the popup is kept";
        EXPECT_EQ(views.views, (std::vector<bool>{false, true}));
        // Emptied so that the next pass again expects exactly {false, true}.
        views.views.clear();

        engine::safeRelease(popup);
        // Fifteen frames fall within the fade back, so the volume is already above 0.1. The
        // sixteen that follow make 31 in all, and by then it must be back at 0.8.
        Steps(15);
        if (c.music) {
            EXPECT_GT(Volume(), 0.1f) << "fading back";
        }
        Steps(16);
        EXPECT_NEAR(Volume(), 0.8f, 0.001f) << c.music;
    }
}

}  // namespace
