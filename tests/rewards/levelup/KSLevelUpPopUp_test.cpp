// The second level-up popup built by a test: the badge's zoom, star burst and
// flight driving the popup's fade-in, then the title, the amounts and the
// buttons; the one hand-over of the rewards by the collect button (after a
// share when one is ticked), by the free-coins offer's action or by itself
// without a collect button, with the points each way flies from; the
// free-coins offer hidden for a Facebook player when asked; and layouts or
// font configurations that lack objects.
#include "rewards/levelup/KSLevelUpPopUp.h"

#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"
#include "rewards/levelup/KSLevelAnimation.h"
#include "support/JsonRpcTestKit.h"
#include "support/LevelUpTestKit.h"
#include "support/LocalGameServer.h"
#include "support/SysPopupFixtures.h"
#include "support/sharing/ActionSheetConfigManager.h"
#include "support/sharing/ActionSheetShareWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using kestova::KSLevelAnimation;
using kestova::KSLevelUpPopUp;
using zbrtest::LayoutEntry;

// The Java class name under which LoggedInToFacebook registers its canned answer.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Each row gives a name, a kind, the centre and, for the holders, a size that shows on screen at
// half: the 120 by 80 free-coins holder centred on (400, 200) has its corner at (370, 180), and
// the 80 by 80 badge holder at (240, 120) has its corner at (220, 100). The points expected in the
// tests are worked out from these numbers, so moving a row means changing them too.
const std::vector<LayoutEntry> kPopupLayout = {
    {"Background", "Bg", 240, 160},
    {"LevelUpTitle", "Title", 240, 40},
    {"CollectButton", "Button", 200, 280},
    {"ShareButton", "Button", 300, 280},
    {"PrimaryReward", "Label", 150, 220},
    {"SecondaryReward", "Label", 330, 220},
    {"CurrencySymbol", "Symbol", 110, 220},
    {"PrimaryRewardBg", "Symbol", 150, 220},
    {"SecondaryCurrencySymbol", "Symbol", 290, 220},
    {"SecondaryRewardBg", "Symbol", 330, 220},
    {"LevelUpAnim", "Holder", 240, 120, 80, 80},
    {"FreeCoinsWidget", "Holder", 400, 200, 120, 80},
};

// Positions inside the badge, which sits at the holder's corner (220, 100).
const std::vector<LayoutEntry> kBadgeLayout = {
    {"Shield", "Bg", 20, 20},
    {"LevelNumber", "ShieldHighlight", 20, 20},
    {"Glow", "ShieldHighlight", 20, 20},
    {"Ribbon", "ShieldHighlight", 20, 40},
    {"Sparkle", "ShieldHighlight", 10, 10},
    {"Wing", "ShieldBO", 0, 20},
};

// The three labels share one font, whose fontSize of 0.5 is the scale a label rests at. The tests
// therefore expect 0.5 for a label at its normal size and 1.0 when the badge doubles it.
const char kFonts[] = R"({"labels": {"PrimaryReward": "f", "SecondaryReward": "f", "LevelNumber": "f"},
  "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 0.5}]})";

// Returns a copy, so the shared layout constants stay whole for the next test. The order of the
// kept entries is unchanged, and a name that is not in the layout drops nothing.
std::vector<LayoutEntry> Without(const std::vector<LayoutEntry>& layout,
                                 const std::vector<std::string>& names) {
    std::vector<LayoutEntry> kept;
    for (const LayoutEntry& entry : layout) {
        bool drop = false;
        for (const std::string& name : names) drop = drop || entry.name == name;
        if (!drop) kept.push_back(entry);
    }
    return kept;
}

// Fixture for the popup tests. A test calls Package first, then Queue with a popup from TwoAmounts
// or OneAmount, then drives frames with RunUntil or Revealed and reads the hand-overs recorded in
// levelUp->collects. Game data or a login answer that differs from SetUp's has to be set before
// Queue, because the offer is decided while the popup is built.
class LevelUpPopUpTest : public zbrtest::SysPopupTest {
protected:
    void SetUp() override {
        // The popup kit's frames and taps, with a delegate that records the hand-overs.
        HubTest::SetUp();
        // SysPopupTest::SetUp is bypassed by the direct call to HubTest::SetUp, so the inherited
        // delegate and manager are filled in here. levelUp keeps the recorder's own type, which
        // gives the tests access to its collects list.
        levelUp = new zbrtest::LevelUpRecordingDelegate();
        delegate = InstallDelegate(levelUp);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&casino);
        // The popup builds its free-coins offer from a row like this one. Without a matching row
        // GetFreeCoinsController returns null and FreeCoinsView cannot be used.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                R"({"freeCoinsConfig": [{"rewardType": "COINS", "rewardValue": 300}]})")));
        // Logged out is the starting point; a test that wants a Facebook player registers a new
        // answer before it queues the popup.
        LoggedInToFacebook(false);
    }
    // The queue is emptied before the screens go, so that no waiting popup can open in the two
    // frames that follow. The test's own reference is dropped after those frames, and the casino
    // interface is unset before the fixture's casino member is destroyed.
    void TearDown() override {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        manager->RemoveAllScreens();
        Steps(2);
        engine::safeRelease(popup);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(nullptr);
        // A static pointer that outlives the test; it is cleared here too because a test may end
        // with its popup still open.
        zobrin::GetFreeCoinsWidgetController::ks_popupcontainer = nullptr;
        SysPopupTest::TearDown();
    }

    static void LoggedInToFacebook(bool loggedIn) {
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(loggedIn));
    }
    // Has to run before Queue, since it supplies the layouts, the font configuration and the star
    // burst effect the popup is built from. The defaults give a complete popup; a test passes
    // reduced lists to take objects away.
    void Package(const std::vector<LayoutEntry>& layout = kPopupLayout,
                 const std::vector<LayoutEntry>& badge = kBadgeLayout, const std::string& fonts = kFonts) {
        zbrtest::Assets assets = zbrtest::ScreenLayout(KSLevelUpPopUp::kLayoutName, layout);
        for (const auto& asset : zbrtest::ScreenLayout(KSLevelUpPopUp::kBadgeLayoutName, badge))
            assets.push_back(asset);
        for (const auto& asset :
             zbrtest::ScreenLayout("GetFreeCoinsWidget", {{"Claimed", "Claimed", 40, 40}}))
            assets.push_back(asset);
        assets.emplace_back("LevelUpFontConfig.json", fonts);
        assets.emplace_back("KSStarBurst.plist", zbrtest::ParticleEffect(1.0));
        std::vector<std::string> frames = {"Claimed"};
        // The frame names come from the full layouts and not from the arguments. With a reduced
        // layout the picture is still packaged, so the missing layout entry is the one thing the
        // test varies.
        for (const auto* list : {&kPopupLayout, &kBadgeLayout})
            for (const LayoutEntry& entry : *list) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
    }
    // Queues the popup as a creator would; the test keeps a reference.
    void Queue(KSLevelUpPopUp* made) {
        popup = made;
        // This reference keeps the pointer usable after the popup has closed, when tests still ask
        // IsOpen(popup) or read its flags. TearDown gives it back.
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        // Queueing does not build the popup at once, so frames run until the badge animation
        // exists or the popup has left state 0. After that the getters for layout objects can be
        // used.
        ASSERT_TRUE(RunUntil([&] { return popup->GetLevelAnimation() || popup->GetPopupState() > 0; }));
    }
    // Level 12 with a primary amount of 2500 and a secondary amount of 1234567, both long enough
    // to show the thousands separators in the labels.
    KSLevelUpPopUp* TwoAmounts() { return new KSLevelUpPopUp(levelUp, 12, 2500, 1234567, "I levelled up!"); }
    // The constructor without a second amount: level 4 and 900, with GetHasSecondaryReward false.
    // The last argument asks for the offer to be left out for a Facebook player.
    KSLevelUpPopUp* OneAmount(bool hideFreeCoins = false) {
        return new KSLevelUpPopUp(levelUp, 4, 900, "Level 4!", hideFreeCoins);
    }

    // Tests the condition before every frame, so one that already holds costs no frame. It is
    // evaluated once more for the return value and must therefore stand being called twice in a
    // row. The limit of 1500 frames turns a sequence that hangs into a failed test.
    bool RunUntil(const std::function<bool()>& condition, int limit = 1500) {
        for (int i = 0; i < limit && !condition(); ++i) {
            Step();
            ++frames;
        }
        return condition();
    }
    // Measures by the difference of the frames counter, so several measurements can follow one
    // another in a test. When the condition is not met the expectation fails and the number
    // returned is the whole limit.
    int FramesUntil(const std::function<bool()>& condition) {
        const int start = frames;
        EXPECT_TRUE(RunUntil(condition));
        return frames - start;
    }
    // Read from the popup at each call, not stored, because the badge does not exist until Queue
    // has run its frames.
    KSLevelAnimation* Badge() const { return popup->GetLevelAnimation(); }
    zobrin::ZBRBasicObject* BadgeObject(const std::string& name) const {
        return Badge()->GetLayoutObjectByName(name);
    }
    // State 6 is where the reveal ends: the amounts are at full size and the collect button
    // accepts taps.
    bool Revealed() {
        return RunUntil([&] { return popup->GetPopupState() == 6; });
    }
    static engine::Point Centre(zobrin::ZBRDrawable* drawable) {
        return engine::Point{drawable->GetCenterX(), drawable->GetCenterY()};
    }
    static void ExpectPoint(engine::Point actual, engine::Point expected, const char* what) {
        EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
        EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
    }
    // Usable just where the popup has built its offer, because the controller is dereferenced
    // without a check.
    zobrin::GetFreeCoinsWidgetView* FreeCoinsView() const {
        return popup->GetFreeCoinsController()->GetView<zobrin::GetFreeCoinsWidgetView>();
    }

    zbrtest::LevelUpRecordingDelegate* levelUp = nullptr;
    zbrtest::LevelUpCasino casino;
    KSLevelUpPopUp* popup = nullptr;
    // Advanced by RunUntil alone. Frames run directly through Step or Steps are not counted, which
    // matters when a duration is measured after them.
    int frames = 0;
};

TEST_F(LevelUpPopUpTest, TheBadgeZoomsBurstsAndFliesBackWhileThePopupFadesInThenTheRewardsAppear) {
    Package();
    // Clears the recorded audio calls, so the sound order checked at the end belongs to this
    // popup.
    engine::hosttest::resetAudio();
    // Declared before Queue so that log lines from the building of the popup onwards are captured.
    engine::hosttest::LogCapture logs;
    Queue(TwoAmounts());
    ASSERT_NE(Badge(), nullptr);
    EXPECT_EQ(casino.journal, (std::vector<std::string>{"hidden"}));

    // Everything starts hidden or small; the badge gathers at the screen centre.
    EXPECT_EQ(popup->GetPopupState(), 1);
    // The badge runs through 2 (zoom-in), 3 (burst), 4 (flight back), 5 (landed, shield hit) and 6
    // (done). The popup waits in 1 meanwhile, fades in during 2, bounces the title in 3, zooms the
    // amounts from 4 and ends in 6.
    EXPECT_EQ(Badge()->GetBadgeState(), 2);
    EXPECT_EQ(popup->GetFadeInObjects().size(), 3u) << "background, title, collect button";
    for (zobrin::ZBRDrawable* object : popup->GetFadeInObjects())
        EXPECT_EQ(dynamic_cast<zobrin::ZBRBasicObject*>(object)->GetAlpha(), 0);
    // The title and the amounts are hidden by a scale of zero, since they zoom in later. The title
    // is also in the fade-in list, so it needs both its alpha and its scale restored before it
    // shows.
    EXPECT_FLOAT_EQ(popup->GetTitle()->GetScaleFromCenter(), 0);
    EXPECT_FLOAT_EQ(popup->GetPrimarySet()->currencySymbol->GetScaleFromCenter(), 0);
    EXPECT_FLOAT_EQ(popup->GetSecondarySet()->rewardBg->GetScaleFromCenter(), 0);
    EXPECT_EQ(popup->GetCollectButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_FALSE(popup->GetShareWidget()->IsWidgetEnabled());
    EXPECT_EQ(popup->GetShareWidget()->GetColor().a, 0);
    EXPECT_FALSE(FreeCoinsView()->GetVisibility());
    EXPECT_EQ(popup->GetPrimarySet()->rewardLabel->GetText(), "2,500");
    EXPECT_EQ(popup->GetSecondarySet()->rewardLabel->GetText(), "1,234,567");
    EXPECT_EQ(Badge()->GetLevelLabel()->GetText(), "12");
    EXPECT_FLOAT_EQ(Badge()->GetLabelBaseScale(), 0.5f);
    // The counts follow the second column of kBadgeLayout: LevelNumber, Glow, Ribbon and Sparkle
    // are ShieldHighlight entries, and Wing is the single ShieldBO entry.
    EXPECT_EQ(Badge()->GetHighlightObjects().size(), 4u);
    EXPECT_EQ(Badge()->GetShieldObjects().size(), 1u);
    EXPECT_EQ(Badge()->GetLayoutObjectByName("Shield"), nullptr) << "the badge is the shield";
    EXPECT_FLOAT_EQ(Badge()->GetCenterX(), 240);
    EXPECT_FLOAT_EQ(Badge()->GetAlpha(), 0);

    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const engine::Point screenCentre{utils->screenWidth / 2.0f, utils->screenHeight / 2.0f};
    // The offset is the way from the badge's resting centre (240, 120) to the screen centre. Added
    // to a highlight's resting place it gives the place where that highlight gathers for the zoom.
    ExpectPoint(Badge()->GetCentreOffset(), {screenCentre.x - 240, screenCentre.y - 120}, "centre offset");
    ExpectPoint(Centre(Badge()->GetGlow()), screenCentre, "the glow gathers at the screen centre");
    ExpectPoint(Centre(Badge()->GetStarBurst()), screenCentre, "the star burst sits there");
    EXPECT_FALSE(Badge()->GetStarBurst()->getActive());

    // The zoom-in: 30 frames up to twice the size, the level at twice its styled size.
    EXPECT_NEAR(FramesUntil([&] { return Badge()->GetBadgeState() == 3; }), 30, 2);
    // Both end at twice their own resting scale: the glow goes from 1 to 2, the level label from
    // its styled 0.5 to 1.0.
    EXPECT_NEAR(Badge()->GetGlow()->GetScaleFromCenter(), 2.0f, 1e-4);
    EXPECT_NEAR(Badge()->GetLevelLabel()->GetScaleFromCenter(), 1.0f, 1e-4);
    EXPECT_TRUE(Badge()->GetStarBurst()->getActive());
    EXPECT_EQ(Badge()->GetStarBurst()->GetAlpha(), 1) << "shown with the burst";

    // The burst holds for 90 frames, then the flight back of 30 frames fades the popup in.
    EXPECT_NEAR(FramesUntil([&] { return Badge()->GetBadgeState() == 4; }), 90, 2);
    EXPECT_FALSE(Badge()->GetStarBurst()->getActive());
    // The popup leaves its waiting state when the badge starts to fly, which ties the fade-in to
    // the flight instead of to a timer of its own.
    EXPECT_EQ(popup->GetPopupState(), 2);
    // Half of the 30-frame flight. The bounds on the alpha are wide so that the check does not
    // depend on the exact curve; the other objects are then compared with the measured value
    // instead of with 0.5.
    Steps(15);
    const float halfway = popup->GetCollectButton()->GetAlpha();
    EXPECT_GT(halfway, 0.1f);
    EXPECT_LT(halfway, 0.9f);
    EXPECT_FLOAT_EQ(popup->GetShareWidget()->GetColor().a, halfway);
    EXPECT_FLOAT_EQ(BadgeObject("Wing")->GetAlpha(), halfway) << "the shield fades in with the popup";
    // The glow runs opposite to the popup: with the button at an alpha of 0.4 the glow would be at
    // 0.6, so it has gone when the popup is fully shown.
    EXPECT_NEAR(Badge()->GetGlow()->GetAlpha(), 1 - halfway, 1e-5);

    ASSERT_TRUE(RunUntil([&] { return Badge()->GetBadgeState() == 5; }));
    EXPECT_EQ(popup->GetPopupState(), 3);
    // The holder's corner (220, 100) plus the object's place in the badge: the glow at (20, 20)
    // lands on (240, 120), the sparkle at (10, 10) on (230, 110).
    ExpectPoint(Centre(Badge()->GetGlow()), {240, 120}, "the glow is back on the badge");
    ExpectPoint(Centre(BadgeObject("Sparkle")), {230, 110}, "every highlight is back");
    EXPECT_NEAR(BadgeObject("Sparkle")->GetScaleFromCenter(), 1.0f, 1e-4);
    EXPECT_NEAR(Badge()->GetLevelLabel()->GetScaleFromCenter(), 0.5f, 1e-4);
    for (zobrin::ZBRDrawable* object : popup->GetFadeInObjects())
        EXPECT_FLOAT_EQ(dynamic_cast<zobrin::ZBRBasicObject*>(object)->GetAlpha(), 1);
    EXPECT_FLOAT_EQ(Badge()->GetAlpha(), 1);
    // The offer takes no part in the fade; it stays invisible until the badge has landed and is
    // then switched on.
    EXPECT_TRUE(FreeCoinsView()->GetVisibility());

    // The shield hit pulses the ribbon up to 1.125 and back while the title bounces in.
    float widest = 0;
    // The condition doubles as a probe: it runs before each frame and keeps the largest ribbon
    // scale seen. The true peak can fall between two frames, hence the tolerance of 0.01 further
    // down.
    ASSERT_TRUE(RunUntil([&] {
        widest = std::max(widest, BadgeObject("Ribbon")->GetScaleFromCenter());
        return popup->GetPopupState() == 4;
    }));
    EXPECT_FLOAT_EQ(popup->GetTitle()->GetScaleFromCenter(), 1);
    EXPECT_NEAR(widest, 1.125f, 0.01f);
    // State 4 has just begun here, so the amounts are still close to zero; this shows that they
    // wait for the title.
    EXPECT_LT(popup->GetPrimarySet()->currencySymbol->GetScaleFromCenter(), 0.1f);

    // Then the amounts zoom in over 15 frames; a label never grows past its styled size.
    EXPECT_NEAR(FramesUntil([&] { return popup->GetPopupState() == 6; }), 16, 3);
    EXPECT_FLOAT_EQ(popup->GetPrimarySet()->currencySymbol->GetScaleFromCenter(), 1);
    EXPECT_FLOAT_EQ(popup->GetSecondarySet()->rewardBg->GetScaleFromCenter(), 1);
    // Symbols and backgrounds end at a scale of 1, a label at its styled 0.5. Ending at 1 would
    // draw the amount at twice its intended size.
    EXPECT_FLOAT_EQ(popup->GetSecondarySet()->rewardLabel->GetScaleFromCenter(), 0.5f);
    EXPECT_EQ(popup->GetCollectButton()->getCurrentState(), zobrin::kButtonStateNormal);
    EXPECT_TRUE(popup->GetShareWidget()->IsWidgetEnabled());
    EXPECT_TRUE(logs.contains("KSLevelUpPopUp sequence completed!!!"));
    // The badge finishes separately from the popup's reveal, so its last state is waited for on
    // its own before the ribbon's resting scale is checked.
    ASSERT_TRUE(RunUntil([&] { return Badge()->GetBadgeState() == 6; }));
    EXPECT_TRUE(logs.contains("Anim completed!!"));
    EXPECT_NEAR(BadgeObject("Ribbon")->GetScaleFromCenter(), 1.0f, 1e-4);

    std::vector<std::string> effects;
    for (const auto& call : engine::hosttest::audioCalls())
        if (call.action == "playEffect") effects.push_back(call.path);
    const std::vector<std::string> expected = {"KSLevelUpZoomIn.mp3", "KSLevelUpZoomOut.mp3",
                                               "KSLevelUpZoomOutShieldHit.mp3", "KSLevelUpStarBounce.mp3",
                                               "KSLevelUpRewardZoomIn.mp3"};
    // Sounds outside the expected list are ignored, as other parts of the game may play their own.
    // Order and repeats still count: an expected sound played twice would make this list longer
    // and fail the comparison.
    std::vector<std::string> ours;
    for (const std::string& effect : effects)
        if (std::find(expected.begin(), expected.end(), effect) != expected.end()) ours.push_back(effect);
    EXPECT_EQ(ours, expected);
    EXPECT_TRUE(levelUp->collects.empty()) << "nothing is handed over before a collect";
}

TEST_F(LevelUpPopUpTest, CollectHandsTheAmountsOverOnceFromTheButtonAndClosesThirtyFramesLater) {
    Package();
    Queue(TwoAmounts());
    ASSERT_TRUE(Revealed());
    // Taken before the tap and used twice, as the place to tap and as the expected start of the
    // flying rewards. The layout puts it at (200, 280), so the casts to int lose nothing.
    const engine::Point button = Centre(popup->GetCollectButton());
    Tap(static_cast<int>(button.x), static_cast<int>(button.y));
    ASSERT_EQ(levelUp->collects.size(), 1u);
    const zbrtest::LevelUpCollect& handed = levelUp->collects[0];
    EXPECT_EQ(handed.primary, 2500);
    EXPECT_EQ(handed.secondary, 1234567);
    EXPECT_EQ(handed.tertiary, 0) << "\"TertiaryReward\" is never stored by the constructors";
    EXPECT_EQ(handed.level, 12);
    // With a pressed button all the points handed over are the button's centre, whichever amount
    // they belong to.
    for (const engine::Point& point : handed.points) ExpectPoint(point, button, "the collect button");
    EXPECT_TRUE(popup->GetRewardCollected());
    EXPECT_EQ(popup->GetCollectButton()->getCurrentState(), zobrin::kButtonStateDisabled);

    // A second collect only closes.
    popup->CollectBtnPressed();
    EXPECT_NEAR(FramesUntil([&] { return popup->getExitingPopUp(); }), 30, 2);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    // Checked again after the popup has closed, so a second hand-over made during the closing
    // frames would be noticed as well.
    EXPECT_EQ(levelUp->collects.size(), 1u);
    // The counterpart of the \"hidden\" entry written when the popup opened: the journal has to
    // end with \"shown\" once it is gone.
    EXPECT_EQ(casino.journal.back(), "shown");
}

// One way of leaving through the share toggle. The outcome matters just for a ticked share; an
// unticked one starts no share and gets no notification.
struct ShareCase {
    const char* name;
    bool ticked;
    // 0: none, 1: completed, 2: cancelled.
    int outcome;
};

class LevelUpPopUpShares : public LevelUpPopUpTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(LevelUpPopUpShares, ATickedShareCollectsOnItsOutcomeAnUntickedOneAtOnce) {
    const ShareCase& c = GetParam();
    Package();
    Queue(TwoAmounts());
    ASSERT_TRUE(Revealed());
    zobrin::ActionSheetShareWidget* share = popup->GetShareWidget();
    EXPECT_EQ(share->GetConfigId(), "level_up");
    EXPECT_EQ(share->GetFirstText(), "I levelled up!");
    EXPECT_EQ(share->GetSecondText(), "LevelUpPopup");
    EXPECT_FALSE(share->IsAutoShare());
    // The holder is centred on (300, 280) and shows 40 units wide and high, so its corner lies 20
    // before the centre on both axes.
    ExpectPoint(share->GetOrigin(), {280, 260}, "the share holder's corner");
    // The toggle is ticked and the link set before the collect, so the collect can start the share
    // at once. The case of a link still on its way is covered by LevelUpPopUpShareLinkThreads.
    if (c.ticked) {
        share->OnShareButtonClick();
        share->SetShareLink("I levelled up! https://zbr.example/g/1");  // its link already delivered
    }
    popup->CollectBtnPressed();
    if (!c.ticked) {
        EXPECT_EQ(levelUp->collects.size(), 1u);
        EXPECT_EQ(share->GetSharesStarted(), 0);
    } else {
        EXPECT_EQ(share->GetSharesStarted(), 1);
        EXPECT_FALSE(share->IsWidgetEnabled());
        // Longer than the 30 frames in which a collect closes the popup. A collect that did not
        // wait for the share would have handed over and begun to close by now.
        Steps(40);
        EXPECT_TRUE(levelUp->collects.empty()) << "waits for the share";
        EXPECT_TRUE(IsOpen(popup));
        // Stands in for the end of the share. Success and cancel are both expected to release the
        // rewards, so a player who backs out of sharing loses nothing.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
            c.outcome == 1 ? zobrin::ActionSheetShareWidget::kShareSuccessNotification
                           : zobrin::ActionSheetShareWidget::kShareCancelNotification,
            false);
        Step();
        ASSERT_EQ(levelUp->collects.size(), 1u);
    }
    // The same delay as for a plain collect, counted from the hand-over and not from the press
    // that started the share.
    EXPECT_NEAR(FramesUntil([&] { return popup->getExitingPopUp(); }), 30, 2);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(levelUp->collects.size(), 1u);
}

const ShareCase kShares[] = {
    {"Unticked", false, 0},
    {"TickedAndCompleted", true, 1},
    {"TickedAndCancelled", true, 2},
};

// The case name becomes part of the test's name, so it has to be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, LevelUpPopUpShares, ::testing::ValuesIn(kShares),
                         [](const ::testing::TestParamInfo<ShareCase>& info) { return info.param.name; });

// The share's link asked of the local game server, which fails to make it
// while the player waits with the collect pressed.
class LevelUpPopUpShareLinkThreads
    : public LevelUpPopUpTest,
      public ::testing::WithParamInterface<std::pair<const char*, const char*>> {
protected:
    // Builds on the base fixture and then points the JSON-RPC client at the local server, with a
    // player id and the app details in place. All of this comes before Queue, because the link is
    // asked for without any action by the player.
    void SetUp() override {
        LevelUpPopUpTest::SetUp();
        namespace control = jni::hosttest;
        control::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;", jni::Value("7.1.0"));
        control::registerAnswer(kUtilsClass, "GetPlatform", "()Ljava/lang/String;", jni::Value("android"));
        zbrtest::InstallCertificateBundle(folders);
        zbrtest::UseDeploymentSettings();
        zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
        kestova::KSGame::GetUserDataManager()->SetBlobID("Lorvane_4801");
        // Replaces the data set by the base SetUp, so the freeCoinsConfig row is repeated here;
        // leaving it out would remove the offer from the popup. The \"level_up\" row matches the
        // configuration id the popup's share widget uses.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(R"({
                "freeCoinsConfig": [{"rewardType": "COINS", "rewardValue": 300}],
                "actionSheetConfig": [{"id": "level_up", "eventID": 11, "shareText": "I levelled up!",
                                       "shareLink": "https://zbr.example/levelup", "shareSubject": "Level up"}]})")));
        // Keyed by \"id\" so the share widget finds its row as \"level_up\". It follows
        // setGameData because the rows come from the data just set.
        kestova::ActionSheetConfigManager::GetInstance()->setConfigDict(
            kestova::KSGameDataManager::GetVODictionary<kestova::ActionSheetConfigVO>("actionSheetConfig",
                                                                                      "id"));
    }
    // The calls are settled first, while the popup and the server still exist. Then the link
    // registration and the player id are taken back, and last the base fixture closes the popup
    // and releases it.
    void TearDown() override {
        // Nothing of the server's may land in the next test.
        EXPECT_TRUE(zbrtest::FrameUntilCallsSettle([this] { Step(); }));
        kestova::ActionSheetConfigManager::GetInstance()->UnregisterForLinkGeneration();
        kestova::KSGame::GetUserDataManager()->SetBlobID("");
        LevelUpPopUpTest::TearDown();
    }
    // Frames in real time, for the server's answer.
    bool WaitUntil(const std::function<bool()>& condition) {
        // Up to 600 rounds with a sleep of 10 ms each give at least 6 seconds, ten times the 600
        // ms the server holds its answer. RunUntil does not sleep and could use up its frames
        // before the answer arrives.
        for (int i = 0; i < 600 && !condition(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    static constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";
    // A member, so it exists before SetUp asks for its URL and is destroyed after TearDown has let
    // the open calls settle.
    zbrtest::LocalGameServer server;
};

TEST_P(LevelUpPopUpShareLinkThreads, ALinkThatNeverComesStillHandsTheRewardOverOnceAndCloses) {
    // Slow enough that the collect comes while the link is on its way.
    ASSERT_TRUE(server.Script(std::string(R"([{"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                              "action": {"delay_ms": 600, )") +
                              GetParam().second + "}}]"));
    // The server is scripted before the popup is queued, so the link request meets the delayed
    // fault and not a normal answer.
    Package();
    Queue(TwoAmounts());
    ASSERT_TRUE(Revealed());
    zobrin::ActionSheetShareWidget* share = popup->GetShareWidget();
    // Guards the case itself: the reveal's frames run without sleeping and should be over before
    // the delayed answer. If the link had already failed here, the collect below would have
    // nothing to wait for.
    ASSERT_TRUE(kestova::ActionSheetConfigManager::GetInstance()->IsLinkRequestPending(share));
    share->OnShareButtonClick();
    popup->CollectBtnPressed();
    EXPECT_TRUE(share->IsWaitingForLink());
    EXPECT_TRUE(levelUp->collects.empty()) << "waits for the share";

    // Two separate waits: first the widget has to give up on the link, then the popup has to react
    // to that by handing over the rewards. A failure shows which of the two did not happen.
    ASSERT_TRUE(WaitUntil([&] { return !share->IsWaitingForLink(); }));
    ASSERT_TRUE(WaitUntil([&] { return !levelUp->collects.empty(); })) << "the popup would hold the player";
    EXPECT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(levelUp->collects.size(), 1u);
    EXPECT_EQ(levelUp->collects[0].primary, 2500);
}

// The second text is pasted into the server's action object right after the delay, so it holds
// fields without braces. For the last case the action reads {\"delay_ms\": 600, \"no_link\":
// true}.
const std::pair<const char*, const char*> kLinkFaults[] = {
    {"Status503", R"("status": 503, "body": "busy")"},
    {"Malformed", R"("malformed": true)"},
    {"FailedStatus", R"("no_link": true)"},
};

INSTANTIATE_TEST_SUITE_P(Faults, LevelUpPopUpShareLinkThreads, ::testing::ValuesIn(kLinkFaults),
                         [](const ::testing::TestParamInfo<std::pair<const char*, const char*>>& info) {
                             return std::string(info.param.first);
                         });

TEST_F(LevelUpPopUpTest, TheFreeCoinsActionHandsTheRewardsOverAndALaterCollectOnlyCloses) {
    Package();
    Queue(TwoAmounts());
    zobrin::GetFreeCoinsWidgetController* controller = popup->GetFreeCoinsController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetWidgetType(), zobrin::kFreeCoinsLevelUp);
    EXPECT_EQ(controller->GetSourceName(), "level_up");
    EXPECT_EQ(controller->getInteractionDelegate(),
              static_cast<zobrin::GetFreeCoinsWidgetInteractionDelegate*>(popup));
    ExpectPoint(FreeCoinsView()->GetOrigin(), {370, 180}, "the free-coins holder's corner");
    ASSERT_TRUE(Revealed());

    FreeCoinsView()->OnWatchAdBtnTap();
    ASSERT_EQ(levelUp->collects.size(), 1u);
    // The rewards fly from the collect button although the offer's action triggered the hand-over.
    for (const engine::Point& point : levelUp->collects[0].points)
        ExpectPoint(point, Centre(popup->GetCollectButton()), "the collect button");
    // Twice the 30 frames after which a collect closes the popup, so a close started by the
    // offer's action would show here.
    Steps(60);
    EXPECT_TRUE(IsOpen(popup)) << "the offer's action does not close the popup";
    EXPECT_FALSE(popup->getExitingPopUp());

    // The rewards have already gone, so neither the repeated action nor the collect may add to the
    // list; the collect is still needed to close the popup.
    FreeCoinsView()->OnWatchAdBtnTap();
    popup->CollectBtnPressed();
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(levelUp->collects.size(), 1u);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(""), nullptr) << "the offer leaves with the popup";
    EXPECT_EQ(zobrin::GetFreeCoinsWidgetController::ks_popupcontainer, nullptr);
}

// The offer is expected unless hideWhenLoggedIn and loggedIn are both true; the two flags are set
// apart so that neither is enough alone.
struct OfferCase {
    const char* name;
    bool hideWhenLoggedIn;
    bool loggedIn;
    bool offered;
};

class LevelUpPopUpOffers : public LevelUpPopUpTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(LevelUpPopUpOffers, TheOfferIsLeftOutOnlyForAFacebookPlayerWhenAsked) {
    const OfferCase& c = GetParam();
    Package();
    // Comes before Queue because the popup asks for the login state while it is being built; a
    // later answer would not take back an offer already made.
    LoggedInToFacebook(c.loggedIn);
    Queue(OneAmount(c.hideWhenLoggedIn));
    EXPECT_EQ(popup->GetFreeCoinsController() != nullptr, c.offered);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("") != nullptr, c.offered);
    ASSERT_TRUE(Revealed());
}

// The fourth combination, not asked and not logged in, is the one
// TheFreeCoinsActionHandsTheRewardsOverAndALaterCollectOnlyCloses runs with.
const OfferCase kOffers[] = {
    {"HiddenForAFacebookPlayer", true, true, false},
    {"ShownToAPlayerWithoutFacebook", true, false, true},
    {"ShownWhenNotAsked", false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Players, LevelUpPopUpOffers, ::testing::ValuesIn(kOffers),
                         [](const ::testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(LevelUpPopUpTest, WithoutASheetRowForTheOfferThePopupShowsNone) {
    Package();
    // The table is still there, but its one row has no \"rewardType\", unlike the row from SetUp.
    // The popup then builds no controller, and the reveal has to reach its end without one.
    kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"freeCoinsConfig": [{"type": "AD_RWRD", "rewardValue": 0}]})")));
    Queue(TwoAmounts());
    EXPECT_EQ(popup->GetFreeCoinsController(), nullptr);
    ASSERT_TRUE(Revealed());
}

struct AutoCase {
    const char* name;
    bool twoAmounts;
    // The layout object whose centre the second point must match: the secondary symbol with two
    // amounts, the primary one when there is no second amount to fly.
    const char* secondFrom;
};

class LevelUpPopUpAutoCollect : public LevelUpPopUpTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(LevelUpPopUpAutoCollect, WithoutACollectButtonTheRewardsGoByThemselvesFromTheSymbols) {
    const AutoCase& c = GetParam();
    // Dropping the button from the layout is all that switches the popup to collecting by itself;
    // nothing in this test presses or calls a collect.
    Package(Without(kPopupLayout, {"CollectButton"}));
    Queue(c.twoAmounts ? TwoAmounts() : OneAmount());
    if (!c.twoAmounts) {
        EXPECT_FALSE(popup->GetHasSecondaryReward());
        EXPECT_EQ(popup->GetSecondarySet(), nullptr) << "one amount: the secondary entries are not built";
        EXPECT_EQ(popup->GetLayoutObjectByName("SecondaryCurrencySymbol"), nullptr);
        EXPECT_EQ(popup->GetLayoutObjectByName<zobrin::KSBMFontLabel>("SecondaryReward"), nullptr);
    }
    // The background and the title remain; the third fade-in object of the full layout was the
    // collect button.
    EXPECT_EQ(popup->GetFadeInObjects().size(), 2u);
    ASSERT_TRUE(RunUntil([&] { return !levelUp->collects.empty(); }));
    EXPECT_EQ(popup->GetPopupState(), 6);
    const zbrtest::LevelUpCollect& handed = levelUp->collects[0];
    // The primary symbol at (110, 220) serves the first and the third point. With two amounts the
    // second point is the secondary symbol at (290, 220).
    const engine::Point primary = Centre(popup->GetLayoutObjectByName("CurrencySymbol"));
    ExpectPoint(handed.points[0], primary, "first: the primary symbol");
    ExpectPoint(handed.points[1], Centre(popup->GetLayoutObjectByName(c.secondFrom)), "second");
    ExpectPoint(handed.points[2], primary, "third: the primary symbol");
    EXPECT_EQ(handed.primary, c.twoAmounts ? 2500 : 900);
    EXPECT_EQ(handed.secondary, c.twoAmounts ? 1234567 : 0);
    // Without a button the popup stays 200 frames after the hand-over instead of 30, so the two
    // ways of closing must not share one delay.
    EXPECT_NEAR(FramesUntil([&] { return popup->getExitingPopUp(); }), 200, 3);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    EXPECT_EQ(levelUp->collects.size(), 1u);
}

const AutoCase kAutoCases[] = {
    {"TwoAmountsFlyFromBothSymbols", true, "SecondaryCurrencySymbol"},
    {"OneAmountFliesFromThePrimarySymbol", false, "CurrencySymbol"},
};

INSTANTIATE_TEST_SUITE_P(Amounts, LevelUpPopUpAutoCollect, ::testing::ValuesIn(kAutoCases),
                         [](const ::testing::TestParamInfo<AutoCase>& info) { return info.param.name; });

TEST_F(LevelUpPopUpTest, AutoCollectWithoutAnySymbolFliesFromTheCollectButton) {
    Package(Without(kPopupLayout, {"CurrencySymbol", "SecondaryCurrencySymbol"}));
    Queue(OneAmount());
    ASSERT_TRUE(Revealed());
    // Called directly, since a popup that has its collect button does not collect by itself. With
    // no symbol to start from, the points fall back to the button's centre.
    popup->AutoCollectReward();
    ASSERT_EQ(levelUp->collects.size(), 1u);
    for (const engine::Point& point : levelUp->collects[0].points)
        ExpectPoint(point, Centre(popup->GetCollectButton()), "the collect button");
}

TEST_F(LevelUpPopUpTest, MissingObjectsAndFontEntriesAreSkippedAndTheSequenceStillEnds) {
    // No glow (so no star burst), ribbon, title, share toggle or badge holder
    // objects beyond the shield; no font entries at all.
    Package(Without(kPopupLayout, {"LevelUpTitle", "ShareButton"}), Without(kBadgeLayout, {"Glow", "Ribbon"}),
            R"({"labels": {}, "fonts": []})");
    // The glow carries more than itself: the star burst and the offset to the screen centre both
    // depend on it, so without it the burst is null and the offset stays (0, 0).
    Queue(TwoAmounts());
    EXPECT_EQ(Badge()->GetStarBurst(), nullptr);
    EXPECT_EQ(Badge()->GetGlow(), nullptr);
    ExpectPoint(Badge()->GetCentreOffset(), {0, 0}, "no glow, no offset");
    EXPECT_EQ(popup->GetShareWidget(), nullptr);
    EXPECT_EQ(popup->GetTitle(), nullptr);
    // The label object comes from the layout and is built without a font entry, but its text stays
    // empty. Code that uses the label therefore cannot take a non-null label for one that shows
    // the amount.
    ASSERT_NE(popup->GetPrimarySet()->rewardLabel, nullptr) << "the label keeps the layout's look";
    EXPECT_EQ(popup->GetPrimarySet()->rewardLabel->GetText(), "");
    EXPECT_EQ(Badge()->GetLevelLabel()->GetText(), "");
    ASSERT_TRUE(Revealed());
    // There is no share toggle in this layout, so the collect has no share to wait for and hands
    // the rewards over at once.
    popup->CollectBtnPressed();
    ASSERT_EQ(levelUp->collects.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
}

TEST_F(LevelUpPopUpTest, WithoutADelegateNothingIsHandedOverAndThePopupStillCloses) {
    Package();
    Queue(new KSLevelUpPopUp(nullptr, 3, 10, 20, ""));
    ASSERT_TRUE(Revealed());
    popup->CollectBtnPressed();
    // The flag records a hand-over and not a press: with no delegate to receive the amounts it
    // stays false, while the closing goes on as usual.
    EXPECT_FALSE(popup->GetRewardCollected());
    ASSERT_TRUE(RunUntil([&] { return !IsOpen(popup); }));
    // The recording delegate is still installed for the game, so an empty list shows that the
    // popup does not turn to it when its own delegate is null.
    EXPECT_TRUE(levelUp->collects.empty());
}

// Uses no fixture, because the popups are never queued: the getters tested here read what the
// constructors stored and need no layout, screen or game data.
TEST(LevelUpPopUpBuilt, TheConstructorsStoreTheirAmountsAndFlags) {
    auto* one = new KSLevelUpPopUp(nullptr, 5, 700, "share me", true);
    EXPECT_EQ(one->GetCurrentLevel(), 5);
    EXPECT_EQ(one->GetReward("PrimaryReward"), 700);
    // An amount that was not given reads as 0, so a caller has to ask GetHasSecondaryReward to
    // tell a missing second amount from one of zero.
    EXPECT_EQ(one->GetReward("SecondaryReward"), 0);
    EXPECT_FALSE(one->GetHasSecondaryReward());
    EXPECT_TRUE(one->GetHideFreeCoinsWhenFacebookLoggedIn());
    EXPECT_EQ(one->GetShareText(), "share me");
    auto* two = new KSLevelUpPopUp(nullptr, 6, 1, 2, "");
    EXPECT_EQ(two->GetReward("SecondaryReward"), 2);
    EXPECT_TRUE(two->GetHasSecondaryReward());
    EXPECT_FALSE(two->GetHideFreeCoinsWhenFacebookLoggedIn());
    auto* bare = new KSLevelUpPopUp();
    EXPECT_EQ(bare->GetCurrentLevel(), 0);
    EXPECT_EQ(bare->getDelegate(), nullptr);
    EXPECT_EQ(bare->GetPopupState(), 0);
    // These popups were not given to the popup manager, so the reference from new is the test's
    // own and is released here.
    for (KSLevelUpPopUp* popup : {one, two, bare}) popup->release();
}

}  // namespace
