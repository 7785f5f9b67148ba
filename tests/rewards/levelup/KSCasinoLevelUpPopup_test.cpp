// The casino level-up popup: raised by "LEVEL_UP" with the level manager's
// queued rewards, its sequence frame by frame (star, rays, labels, star burst,
// confetti, glares), the hand-over to the delegate with the currency points,
// skipping and collecting by touch, the back key, the confetti list, layouts
// and font configurations that lack objects, and the rewards by name.
#include "rewards/levelup/KSCasinoLevelUpPopup.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "casino/WLCasinoInterface.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserLevelDataDelegate.h"
#include "support/LevelUpTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using kestova::KSCasinoLevelUpPopup;

// The player record's level interface, kept in plain fields.
class LevelRecord : public kestova::KSUserLevelDataDelegate {
public:
    int64_t GetLevelXpOffset() override { return offset; }
    void SetLevelXpOffset(int64_t value) override { offset = value; }
    double GetLevelFactor() override { return factor; }
    void SetLevelFactor(double value) override { factor = value; }
    int64_t GetUserLevel() override { return level; }
    void SetUserLevel(int64_t value) override { level = value; }
    // From here on, writes are dropped and getters read zero. Only offset, factor and level keep
    // what the level manager writes.
    void UpdateCumulativeXp(int64_t) override {}
    int64_t GetCoinsInForLevel() override { return 0; }
    int64_t GetXpFraction() override { return 0; }
    void SetXpFraction(int64_t) override {}
    void SetPiggyBankBonus(int64_t) override {}
    int64_t offset = 0;
    double factor = 0;
    int64_t level = 1;
};

using Collect = zbrtest::LevelUpCollect;
using LevelUpDelegate = zbrtest::LevelUpRecordingDelegate;
using LevelUpCasino = zbrtest::LevelUpCasino;

std::string Effect(double duration) {
    return zbrtest::ParticleEffect(duration);
}

const std::vector<zbrtest::LayoutEntry>& kLayout = zbrtest::CasinoLevelUpLayout();

// Names come out in layout order, one per entry, so the list can serve as the set of image frames
// to package.
std::vector<std::string> FrameNames(const std::vector<zbrtest::LayoutEntry>& layout) {
    std::vector<std::string> names;
    for (const auto& entry : layout) names.push_back(entry.name);
    return names;
}

// Works on its own copy, so the shared kLayout is left untouched. Each entry whose name is in
// dropped goes, the rest keep their order, and a dropped name that matches nothing is ignored.
std::vector<zbrtest::LayoutEntry> Without(std::vector<zbrtest::LayoutEntry> layout,
                                          const std::vector<std::string>& dropped) {
    std::vector<zbrtest::LayoutEntry> kept;
    for (const auto& entry : layout) {
        bool drop = false;
        for (const std::string& name : dropped) drop = drop || entry.name == name;
        if (!drop) kept.push_back(entry);
    }
    return kept;
}

// Each label that a test reads through Text needs an entry here. Without one the popup has no such
// label at all, which the missing-parts test relies on when it passes an empty labels object.
const char kFontConfig[] = R"({"labels": {"LabelCurrency_0": "f", "LabelCurrency_1": "f",
  "LabelCurrency_2": "f", "LevelUpText": "f", "TotalReward": "f"},
  "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]})";
// One sound is configured so that the touch test's check for silence while fast-forwarding has
// something that could be heard.
const char kSoundConfig[] =
    R"({"sounds": [{"id": "TweenIn", "soundFileName": "tweenin.wav", "soundType": 1}]})";

class CasinoLevelUpPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        levelUp = new LevelUpDelegate();
        InstallDelegate(levelUp);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        // The confetti list is static in the popup class. One loaded by an earlier test would
        // otherwise still be there for the test that packages no list.
        KSCasinoLevelUpPopup::ResetConfettiListForTesting();
        levels = kestova::KSLevelManager::GetInstance();
        // The level manager is a singleton, so rewards and switches from an earlier test would
        // carry over. The returned pair is thrown away because the call is made only for its
        // effect on the queued rewards.
        levels->GetLevelUpRewardMultiple(true);
        levels->setAutoFireLevelUpEvent(true);
        levels->setCappedRewardOffset(0);
        levels->setProgressionBonusActivated(false);
    }
    void TearDown() override {
        // The queue is emptied before the screens go, then two steps run, and only after that is
        // the fixture's own reference given up, so popup stays valid throughout.
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
        levels->GetLevelUpRewardMultiple(true);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        // The casino stub is a member of this fixture and dies with it, so the singleton must not
        // keep its address.
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        KSCasinoLevelUpPopup::ResetConfettiListForTesting();
        HubTest::TearDown();
    }

    // One step is one frame of the game: fired notifications are delivered, tweens advance, then
    // the frame runs. The frame counts in the tests are counts of these steps, so a second tween
    // update here would halve the measured waits.
    static void Step() {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }
    // The extra step lets whatever the key set off take effect before the test looks.
    void Back() {
        manager->HandleBackButton();
        Step();
    }
    // Looks for this very object among the screens. A popup that is still waiting in the queue
    // counts as not open.
    bool IsOpen(zobrin::KSPopupScreen* shown) const {
        for (int i = 0; i < manager->GetScreenCount(); ++i)
            if (manager->GetScreenAt(i) == shown) return true;
        return false;
    }

    void Package(const std::vector<zbrtest::LayoutEntry>& layout = kLayout,
                 const std::string& fonts = kFontConfig,
                 const std::string& confetti = R"(["ConfettiA", "ConfettiB"])") {
        zbrtest::Assets assets = zbrtest::ScreenLayout(KSCasinoLevelUpPopup::kLayoutName, layout);
        assets.emplace_back("CasinoLevelupFontConfig.json", fonts);
        assets.emplace_back("CasinoLevelupSoundConfig.json", kSoundConfig);
        assets.emplace_back("tweenin.wav", "RIFF");
        // An empty text leaves out only the list file. The confetti effects below are packaged all
        // the same, so a popup without confetti is one without a list.
        if (!confetti.empty()) assets.emplace_back("LevelUp_confettiList.json", confetti);
        assets.emplace_back("Star_burst.plist", Effect(1.0));
        // The two confetti durations differ on purpose. At 120 frames per unit the last in the
        // list gives 240 frames and the first would give 360, so the main test can tell which one
        // sets the wait.
        assets.emplace_back("ConfettiA.plist", Effect(3.0));
        assets.emplace_back("ConfettiB.plist", Effect(2.0));
        // Frames are made for the full kLayout even when layout lacks entries, so an object
        // missing in a test is missing because of its layout entry and not for want of an image.
        zbrtest::PackageSysPopupFixtures(folders, FrameNames(kLayout), assets);
    }

    // Levels 1..4 needing 100, 200, 300, 400 XP; rewards are level × 1000 coins
    // and level power-ups. The player, at level 1 with 90 XP, earns `xp`.
    void LevelUpBy(int64_t xp) {
        // Builds one object per level with a comma before all but the first; level 2 becomes
        // {"id":2,"xp":200,"reward":2000,"reward2":2}.
        std::string rows;
        for (int level = 1; level <= 4; ++level)
            rows += std::string(level > 1 ? "," : "") + "{\"id\":" + std::to_string(level) +
                    ",\"xp\":" + std::to_string(level * 100) + ",\"reward\":" + std::to_string(level * 1000) +
                    ",\"reward2\":" + std::to_string(level) + "}";
        auto* sheets = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData("{\"LevelData\":[" + rows + "],\"LevelBetBucketData\":[]}"));
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
        // The record is filled before Initialize receives it. The factor is the share of the level
        // already earned, scaled by 1e12: 90 of 100 XP gives 9e11.
        record.level = 1;
        record.offset = 90;
        record.factor = 90 * 1e12 / 100;
        levels->Initialize(&record);
        // With xp 250 the player holds 90 + 250 = 340. Level 1 takes 100 and leaves 240, level 2
        // takes 200 and leaves 40, which is short of 300, so level 3 is reached. The rewards of
        // the levels reached add up: 2000 + 3000 coins and 2 + 3 power-ups.
        levels->UpdateXP(xp);
        popup = dynamic_cast<KSCasinoLevelUpPopup*>(zobrin::KSPopupManager::GetInstance()->GetQueuedPopup(0));
        ASSERT_NE(popup, nullptr);
        popup->retain();  // kept for the checks after it has gone
    }
    // A popup of our own with the given amounts, queued as the casino delegate queues it.
    void Queue(int64_t coins, int64_t powerUps) {
        popup = new KSCasinoLevelUpPopup();
        popup->SetLevelUpParams(levelUp, 7, "main_lobby");
        popup->SetReward("SecondaryReward", coins);
        // This spelling is the key that the real level-up path fills as well. Any other string
        // would be an unset name and read as 0.
        popup->SetReward("TeritaryReward", powerUps);
        // This extra reference is the one TearDown releases. It lets a test read the popup after
        // it has closed.
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
    }
    // The condition is tested before each step, so one that already holds costs no frame. The
    // limit turns a sequence that never gets there into a false result instead of an endless loop.
    bool RunUntil(const std::function<bool()>& condition, int limit = 2000) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Step();
            ++frames;
        }
        return condition();
    }
    // Returns the frames spent in this call alone, although the counter runs on through the whole
    // test. A condition that is never met is reported here, and the count is still returned.
    int FramesUntil(const std::function<bool()>& condition) {
        const int start = frames;
        EXPECT_TRUE(RunUntil(condition));
        return frames - start;
    }
    // A missing object reads as not visible. A check for false therefore means something only if
    // the same name is later seen visible, as with Currency_1 in the main test.
    bool Visible(const std::string& name) const {
        zobrin::ZBRBasicObject* object = popup->GetLayoutObjectByName(name);
        return object && object->IsVisible();
    }
    // The marker keeps a missing label apart from one whose text is empty.
    std::string Text(const std::string& name) const {
        auto* label = popup->GetLayoutObjectByName<zobrin::KSBMFontLabel>(name);
        return label ? label->GetText() : "<none>";
    }
    // Calls the popup's handler directly, without going through the screen manager, so the touch
    // arrives whatever else is on screen.
    void TouchPopup() { popup->HandleTouchEndAtX(10, 10); }
    bool Closed() const { return !IsOpen(popup) && popup->GetAnimationStep() > 1; }

    LevelUpDelegate* levelUp = nullptr;
    zobrin::ZBRScreenManager* manager = nullptr;
    LevelUpCasino casino;
    LevelRecord record;
    kestova::KSLevelManager* levels = nullptr;
    KSCasinoLevelUpPopup* popup = nullptr;
    // Counts only the steps made by RunUntil. Direct calls of Step, Steps or Back are not
    // included.
    int frames = 0;
};

TEST_F(CasinoLevelUpPopupTest, ALevelUpQueuesThePopupWhichRunsItsStepsAndHandsTheRewardsOver) {
    Package();
    LevelUpBy(250);  // levels 2 and 3: 5,000 coins and 5 power-ups
    EXPECT_EQ(popup->getLevel(), 3);
    EXPECT_EQ(popup->getDelegate(), static_cast<kestova::KSLevelUpPopUpDelegate*>(levelUp));
    EXPECT_EQ(popup->GetReward("SecondaryReward"), 5000);
    EXPECT_EQ(popup->GetReward("TeritaryReward"), 5);
    EXPECT_EQ(popup->GetReward("PrimaryReward"), 0);
    // The popup has taken the queued rewards with it, so nothing is left that a later level-up
    // could pay out again.
    EXPECT_EQ(levels->GetLevelUpRewardMultiple(false), (std::pair<int64_t, int64_t>{0, 0}));

    // A new popup already stands at step 1 before it is shown, so the step alone would be true too
    // early. IsOpen makes the test wait for the real start.
    ASSERT_TRUE(RunUntil([&] { return popup->GetAnimationStep() >= 1 && IsOpen(popup); }));
    EXPECT_EQ(casino.journal, (std::vector<std::string>{"hidden", "music paused"}));
    // Step 1: the star and the level grow in while the rays turn.
    EXPECT_TRUE(Visible("Star"));
    EXPECT_TRUE(Visible("LevelUpText"));
    EXPECT_TRUE(Visible("RayClockwise"));
    EXPECT_FALSE(Visible("Currency_1"));
    EXPECT_FALSE(Visible("LabelCurrency_1"));
    EXPECT_EQ(Text("LevelUpText"), "3");
    EXPECT_EQ(Text("LabelCurrency_0"), "0");
    EXPECT_EQ(Text("LabelCurrency_1"), "5,000");
    EXPECT_EQ(Text("LabelCurrency_2"), "5");
    EXPECT_EQ(Text("TotalReward"), "0");
    EXPECT_TRUE(Visible("NewLevelReached"));

    // The 30-frame grow-in, then the labels and rewards at once and the star burst.
    const int toBurst = FramesUntil([&] { return popup->GetAnimationStep() == 3; });
    // Step changes are noticed by polling, so a count can be off by a frame or so. A tolerance of
    // 3 allows for that and still tells a wait of 20 from one of 30.
    EXPECT_NEAR(toBurst, 30, 3);
    EXPECT_NEAR(popup->GetLayoutObjectByName("Star")->GetScaleFromCenter(), 1.0f, 1e-3);
    for (const char* name :
         {"Currency_0", "Currency_1", "Currency_2", "CoinBase", "Rewards", "LabelCurrency_1", "TotalReward"})
        EXPECT_TRUE(Visible(name)) << name;
    EXPECT_TRUE(popup->GetEmitter("Star_burst")->getActive());
    EXPECT_FALSE(popup->GetEmitter("ConfettiA")->getActive());

    // The burst's 1 s × 20 frames, then the confetti for 120 × 2 frames (the last one's duration).
    EXPECT_NEAR(FramesUntil([&] { return popup->GetAnimationStep() == 4; }), 20, 3);
    EXPECT_TRUE(popup->GetEmitter("ConfettiA")->getActive());
    EXPECT_TRUE(popup->GetSkipEnabled());
    EXPECT_NEAR(FramesUntil([&] { return popup->GetAnimationStep() == 5; }), 240, 3);
    EXPECT_TRUE(popup->GetCollectEnabled());
    EXPECT_TRUE(popup->GetLeftGlare()->IsVisible());
    EXPECT_TRUE(popup->GetRightGlare()->IsVisible());
    // The right glare is the left one's counterpart, mirrored. A layout without GlareLeft has
    // neither.
    EXPECT_TRUE(popup->GetRightGlare()->IsFlipHorizontal());

    // Untouched, the glares end after 60 frames and the popup collects by itself.
    EXPECT_NEAR(FramesUntil([&] { return !levelUp->collects.empty(); }), 60, 3);
    EXPECT_FALSE(popup->GetLeftGlare()->IsVisible());
    ASSERT_EQ(levelUp->collects.size(), 1u);
    // This refers into the delegate's vector, so it is read before any further step, which could
    // add a collect and move the elements.
    const Collect& handed = levelUp->collects[0];
    EXPECT_EQ(handed.primary, 0);
    EXPECT_EQ(handed.secondary, 5000);
    EXPECT_EQ(handed.tertiary, 5);
    EXPECT_EQ(handed.level, 3);
    // The points handed over are the centres of the currency symbols, in the order of the amounts.
    // They can be compared here because the popup is still alive.
    for (int i = 0; i < 3; ++i) {
        zobrin::ZBRBasicObject* currency = popup->GetLayoutObjectByName("Currency_" + std::to_string(i));
        EXPECT_FLOAT_EQ(handed.points[i].x, currency->GetCenterX());
        EXPECT_FLOAT_EQ(handed.points[i].y, currency->GetCenterY());
    }
    EXPECT_NEAR(FramesUntil([&] { return popup->getExitingPopUp(); }), 60, 3);
    EXPECT_EQ(std::count(levelUp->events.begin(), levelUp->events.end(), "LevelUpPopupClosed"), 1);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(casino.journal.back(), "music resumed");
    // The close runs through further steps after the collect, and none of them may pay a second
    // time.
    EXPECT_EQ(levelUp->collects.size(), 1u);
}

struct TouchCase {
    const char* name;
    int touchAtStep;
    // With skips and collectsAtOnce both false the touch is expected to be ignored. No row sets
    // both.
    bool skips;
    bool collectsAtOnce;
    // Frames from the collect to the start of the exit: 90 after a skip, 60 after a collect by
    // touch. Rows for ignored touches hold 0, which is never read because the test returns first.
    int closeWait;
};

class CasinoLevelUpTouches : public CasinoLevelUpPopupTest,
                             public ::testing::WithParamInterface<TouchCase> {};

TEST_P(CasinoLevelUpTouches, ATouchIsIgnoredSkipsOrCollects) {
    const TouchCase& c = GetParam();
    Package();
    // Seven digits make the label need two separators, so the grouping is checked along with the
    // amount.
    Queue(1234567, 3);
    ASSERT_TRUE(RunUntil([&] { return popup->GetAnimationStep() == c.touchAtStep; }));
    // Clears what was played up to now, so that the loop over the audio calls sees only sounds
    // made after the touch.
    engine::hosttest::resetAudio();
    TouchPopup();
    if (!c.skips && !c.collectsAtOnce) {
        EXPECT_FALSE(popup->GetSkipRequested());
        EXPECT_TRUE(levelUp->collects.empty());
        // The sequence goes on as if untouched.
        ASSERT_TRUE(RunUntil([&] { return !levelUp->collects.empty(); }));
        return;
    }
    // Left alone, the popup would need about 240 frames of confetti and 60 of glares from here to
    // the collect. A limit of 12 can be met only if those waits are cut short.
    if (c.skips) {
        EXPECT_TRUE(popup->GetSkipRequested());
        EXPECT_FALSE(popup->GetSkipEnabled());
        // The remaining waits race by: the collect comes within a few frames.
        EXPECT_LT(FramesUntil([&] { return !levelUp->collects.empty(); }), 12);
        EXPECT_FALSE(popup->GetSkipRequested());
        for (const auto& call : engine::hosttest::audioCalls())
            EXPECT_NE(call.action, "playEffect") << "no sound while fast-forwarding: " << call.path;
    } else {
        ASSERT_EQ(levelUp->collects.size(), 1u) << "a touch from step 5 on collects at once";
    }
    EXPECT_EQ(levelUp->collects[0].secondary, 1234567);
    EXPECT_EQ(Text("LabelCurrency_1"), "1,234,567");
    EXPECT_NEAR(FramesUntil([&] { return popup->getExitingPopUp(); }), c.closeWait, 3);
    TouchPopup();
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(levelUp->collects.size(), 1u) << "further touches and the step-8 collect pay nothing more";
}

const TouchCase kTouches[] = {
    {"DuringTheGrowIn", 1, false, false, 0},
    {"DuringTheStarBurst", 3, false, false, 0},
    {"DuringTheConfettiSkips", 4, true, false, 90},
    {"DuringTheGlaresCollects", 5, false, true, 60},
};

// The row names become part of the test names, so they must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, CasinoLevelUpTouches, ::testing::ValuesIn(kTouches),
                         [](const ::testing::TestParamInfo<TouchCase>& info) { return info.param.name; });

TEST_F(CasinoLevelUpPopupTest, TheSkipFadesTheEmittersOutAndTheBackKeyDoesNothing) {
    Package();
    Queue(10, 1);
    ASSERT_TRUE(RunUntil([&] { return popup->GetAnimationStep() == 4; }));
    // Step 4 is where a touch would already skip, so this shows that the back key neither closes
    // the popup nor acts as a touch.
    Back();
    EXPECT_TRUE(IsOpen(popup));
    EXPECT_FALSE(popup->getExitingPopUp());
    TouchPopup();
    Step();
    // The confetti move above the layout objects once their draw-order wait is skipped too.
    ASSERT_TRUE(RunUntil([&] { return !levelUp->collects.empty(); }));
    const std::vector<zobrin::ZBRDrawable*> children = popup->getChildren();
    ASSERT_FALSE(children.empty());
    // The last child is drawn last and so lies on top. ConfettiB is the last name in the packaged
    // list.
    EXPECT_EQ(children.back(), static_cast<zobrin::ZBRDrawable*>(popup->GetEmitter("ConfettiB")));
}

TEST_F(CasinoLevelUpPopupTest, MissingPartsAreSkippedAndTheSequenceStillEnds) {
    // No font entries for the labels, no left glare (so no right one), no star,
    // no confetti list: the waits of one unit, the currency points from nothing.
    Package(Without(kLayout, {"GlareLeft", "Star", "Currency_1"}), R"({"labels": {}, "fonts": []})", "");
    Queue(50, 2);
    ASSERT_TRUE(RunUntil([&] { return popup->GetAnimationStep() == 4; }));
    EXPECT_TRUE(KSCasinoLevelUpPopup::GetConfettiList().empty());
    EXPECT_EQ(popup->GetLayoutObjectByName("LabelCurrency_1"), nullptr);
    EXPECT_EQ(popup->GetLeftGlare(), nullptr);
    EXPECT_EQ(popup->GetRightGlare(), nullptr);
    // Without a list the confetti wait falls back to one unit, 120 × 1 frames, against 240 with
    // the packaged list.
    EXPECT_NEAR(FramesUntil([&] { return popup->GetAnimationStep() == 5; }), 120, 3);
    ASSERT_TRUE(RunUntil([&] { return !levelUp->collects.empty(); }));
    const Collect& handed = levelUp->collects[0];
    EXPECT_EQ(handed.secondary, 50);
    EXPECT_FLOAT_EQ(handed.points[0].x, popup->GetLayoutObjectByName("Currency_0")->GetCenterX());
    // A lost currency symbol alone would leave the star as the starting point. Both are dropped
    // from this layout to reach the zero.
    EXPECT_FLOAT_EQ(handed.points[1].x, 0) << "neither the currency nor the star to fly from";
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
}

TEST_F(CasinoLevelUpPopupTest, ThePopupGoneSendsTheOffsetsBeforeTheModifiedValues) {
    // The capture starts before the popup exists, since the two saves can be seen only through
    // their log lines.
    engine::hosttest::LogCapture logs;
    auto* gone = new KSCasinoLevelUpPopup();
    // The popup was never queued, so this gives up its only reference and destroys it at once.
    gone->release();
    std::vector<std::string> saves;
    for (const std::string& line : logs.lines())
        for (const char* save : {"SaveOffsetUserData", "SaveModifiedUserData"})
            if (line.find(std::string("[KSUserDataManager] ") + save) != std::string::npos)
                saves.push_back(save);
    EXPECT_EQ(saves, (std::vector<std::string>{"SaveOffsetUserData", "SaveModifiedUserData"}));
}

TEST(CasinoLevelUpRewards, TheFirstAmountUnderANameStaysAndAnUnsetNameReadsZero) {
    auto* popup = new KSCasinoLevelUpPopup();
    popup->SetReward("SecondaryReward", 300);
    // The second amount is dropped, neither added nor put in place of the first. A popup with
    // other amounts has to be a new one.
    popup->SetReward("SecondaryReward", 900);
    EXPECT_EQ(popup->GetReward("SecondaryReward"), 300);
    EXPECT_EQ(popup->GetReward("PrimaryReward"), 0);
    EXPECT_EQ(popup->getDelegate(), nullptr);
    EXPECT_EQ(popup->GetAnimationStep(), 1);
    popup->release();
}

}  // namespace
