// The product main lobby: its visits (first-visit downloads, a return with the
// daily bonus or a rank-up waiting), the gift badge, the Facebook and invite
// buttons for guests and connected players and the switch after a login, the
// observed notifications, the music rules, the layout rows it builds itself
// (the featured-room bubble with its text and its own hiding among them) and
// what its unload gives back.
#include "lobby/LVBMainLobbyView.h"

#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "gifting/KSGiftingSystem.h"
#include "java/JavaSideControl.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "leaderboards/LBAnimations.h"
#include "lobby/FeaturedRoomBubbleWidgetView.h"
#include "lobby/KSIconsContainer.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/ZBRAdsManager.h"
#include "rewards/hourly/HBCollectRewardView.h"
#include "rewards/hourly/HBTimerModel.h"
#include "rewards/hourly/HBTimerView.h"
#include "rewards/hourly/HourlyBonusController.h"
#include "rewards/hourly/HourlyBonusModel.h"
#include "rewards/hourly/HourlyBonusView.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AdNetworkKit.h"
#include "support/FacebookGiftingKit.h"
#include "support/HourlyBonusTestKit.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

namespace java = jni::hosttest;
using lvb::LVBMainLobbyModel;
using lvb::LVBMainLobbyView;

// Tests steer the login state through this Java class: the answer registered for its IsLoggedIn
// method is what SetPlayer changes and what the view's connected state depends on.
constexpr const char kFacebook[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// The label ids are the layout row names of the same spelling, and they share one local font.
// SetUp packages this text under the file name that Enter gives the model, so the two names must
// stay equal.
constexpr const char* kFontConfig = R"({
  "labels": {"FBLoginRewards": "lobby", "GiftNotificationTxt": "lobby", "label": "lobby"},
  "fonts": [{"id": "lobby", "fontName": "fonts/TestFont", "isLocal": true, "fontSize": 1}]
})";

// Values here are tied to expectations below. The FBSync energy 1500 is read back as "1,500", a
// level 4 player gets the level 3 bonus of 9, and LVB_HA leads through its map name Lumbra to the
// row FeaturedBubble_Lumbra. The text key begins with the bubble's prefix "mainLobby", and {name}
// gives way to the machine name Harbour.
constexpr const char* kSheets = R"({
  "rewards": [{"id": "FBSync", "name": "FBSync", "energy": "1500", "coin": "0"}],
  "hourlyBonusConfig": [{"level": "1", "energy": "5"}, {"level": "3", "energy": "9"}],
  "machineInfo": [{"machineID": "LVB_HA", "mapName": "Lumbra", "machineName": "Harbour"}],
  "popupTexts": [{"textKey": "mainLobbyPrevFeaturedBubbleText", "textValue": "Play {name} now"}]
})";

// The product delegate with the lobby's asks recorded.
class LobbyDelegate : public zbrtest::RecordingDelegate {
public:
    // Counting instead of downloading lets a test tell one request from none or from a repeated
    // one.
    void DownloadCasinoAssets() override { ++casinoDownloads; }
    int casinoDownloads = 0;
};

// Each test starts with an awarded, migrated guest and no lobby on the stack. State the view reads
// while it is built or loaded has to be set before Enter, and changes made afterwards need a
// handler call, a notification or a frame to show.
class LVBMainLobbyTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // The typed pointer is kept so that tests can set flags and read counters on the same
        // delegate the lobby talks to.
        lobbyDelegate = new LobbyDelegate();
        InstallDelegate(lobbyDelegate);
        manager = zobrin::EngineUtils::GetInstance()->screenManager;
        // Two featured bubble rows share one position on purpose: the view has to pick by the
        // featured room's map, so a Wistera row next to the Lumbra one shows that the choice is
        // really made.
        zbrtest::Assets extra =
            zbrtest::ScreenLayout("MainLobby", {
                                                   {"FBButton", "FBButton", 40, 40},
                                                   {"InviteButton", "InviteButton", 90, 40},
                                                   {"FBBtnAnim", "FBBtnAnim", 40, 80},
                                                   {"InviteBtnAnim", "InviteBtnAnim", 90, 80},
                                                   {"FBLoginRewards", "Label", 40, 120},
                                                   {"GiftNotificationTxt", "Label", 140, 20},
                                                   {"GiftNotification", "bo", 140, 20},
                                                   {"ShineAnim", "BtnAnim", 200, 20},
                                                   {"MainLobbyMachineScroller", "Widget", 300, 200},
                                                   {"HourlyBonusWidget", "CustomWidget", 60, 260},
                                                   {"FeaturedBubble_Lumbra", "Bubble", 400, 60},
                                                   {"FeaturedBubble_Wistera", "Bubble", 400, 60},
                                               });
        // The gift and leaderboard hands come from layouts of their own, not from MainLobby, which
        // is why a lobby can be built without either pair.
        for (auto& asset : zbrtest::ScreenLayout(
                 "GiftTutorial", {{"HandAnim", "Sprite", 150, 60}, {"SpeechBubble", "Sprite", 180, 60}}))
            extra.push_back(asset);
        for (auto& asset : zbrtest::ScreenLayout(
                 "LBTutorial", {{"LBHandAnim", "Sprite", 250, 60}, {"LBSpeechBubble", "Sprite", 280, 60}}))
            extra.push_back(asset);
        for (auto& asset : zbrtest::HourlyBonusAssets()) extra.push_back(asset);
        // Sprite names used by the layout rows above need a frame of the same name here. A new
        // sprite row therefore means a new entry in this list as well.
        std::vector<std::string> frames{"FBButton",         "InviteButton",  "FBBtnAnim", "InviteBtnAnim",
                                        "GiftNotification", "ShineAnim",     "HandAnim",  "SpeechBubble",
                                        "LBHandAnim",       "LBSpeechBubble"};
        for (const std::string& frame : zbrtest::HourlyBonusFrames()) frames.push_back(frame);
        extra.emplace_back("MainLobbyIconWidgetFontConfig.json", kFontConfig);
        // Everything is packaged in one call, so the layouts, the hourly bonus assets and the font
        // file have to be in the lists by now.
        zbrtest::PackageSysPopupFixtures(folders, frames, extra);
        // The sheets go in before any lobby is entered, because the reward label, the hourly
        // amount and the featured room are all looked up in them.
        kestova::KSGameDataManager::GetInstance()->setGameData(
            dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(kSheets)));
        kestova::KSGame::GetInstance()->setStatusMusic(true);
        // Forgets what an earlier test played, so the background music seen later comes from this
        // test's lobby.
        engine::hosttest::resetAudio();
        // The default player is a guest without a Facebook login; tests that need another one call
        // SetPlayer again before Enter.
        SetPlayer("KS_guest", false);
        SetRecord(R"({"welcomeBonusAwarded": true, "ismigrated": "1"})");
    }
    // These managers are singletons that outlive the fixture, so whatever a test put into them is
    // taken back here, before the base class clears up. Otherwise an event, a ready video or a
    // rank-up mark would decide the outcome of the next test.
    void TearDown() override {
        // One test hands the level manager the current user record; dropping it here keeps the
        // manager from holding on to that record.
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSPlatformEventManager::GetInstance()->ClearEventStatus();
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, false);
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(false);
        HubTest::TearDown();
    }
    // Notifications, value tweens, the stack's update and drawing.
    void Step() {
        // Tween values move first, so the frame that follows already works with them.
        zobrin::Tweener::UpdateTweens();
        Frame();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    // Both inputs matter: the id tells a guest from an own account, while the login answer comes
    // from the Java side. Changing them does not touch a view that already exists until it syncs
    // or is entered anew.
    static void SetPlayer(const std::string& id, bool facebookLogin) {
        kestova::KSGame::GetUserDataManager()->setFacebookID(id);
        java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(facebookLogin));
    }
    // A known player's record past every migration step, so its values stand as given.
    static void SetRecord(const std::string& json) {
        // The text must hold a JSON object, since the cast result is used unchecked.
        auto* blob = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        // Written after parsing, so these values win over the same keys in the given text.
        blob->setObject(engine::String::create("68"), "blobVersion");
        blob->setObject(engine::String::create("Ana"), "firstName");
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        record->InitWithDictionary(blob);
        // The record may already be set up from an earlier call in the same test, and then the new
        // values are loaded without initialising it a second time.
        if (!record->IsInitialised()) record->InitUserData();
    }
    static lvb::LVBUserData* Record() { return kestova::KSGame::GetCustomeUserData<lvb::LVBUserData>(); }
    // Leaderboard state, not part of the user record, so a later SetRecord does not replace this
    // setting and loops have to set it for each case.
    static void SetRankUpPending(bool pending) {
        kestova::KSGame::GetLeaderboardManager()->setShowRankUpAnimation(pending);
    }

    // The lobby as the product's screen factory builds it, pushed on the stack.
    LVBMainLobbyView* Enter() {
        // The returned pointer is good until Leave, when the lobby goes away; tests fetch a new
        // one for each entry.
        auto* view = new LVBMainLobbyView();
        auto* model = new LVBMainLobbyModel();
        // The model is filled before initWithModel, so the view finds its layout, font file and
        // music name in place when it is built.
        model->AddLayout("MainLobby", 1);
        model->fontConfigFile = "MainLobbyIconWidgetFontConfig.json";
        model->setMainLobbyBgMusic("gamebg.mp3");
        view->initWithModel(model);
        // The delegate learns of the view before the screen is pushed; unloading the lobby clears
        // this pointer again.
        lobbyDelegate->setMainLobbyView(view);
        manager->AddScreen(new kestova::MainLobby(view, model, "MainLobbyController"));
        return view;
    }
    // The lobby leaves the stack: it unloads and goes.
    void Leave() {
        // The extra step after the removal runs the notifications, tweens and frame that follow,
        // so checks after Leave see the settled state.
        manager->RemoveAllScreens();
        Step();
    }
    // Looks through every request recorded so far. A loop or a second check in the same test has
    // to clear screensAsked first, or an earlier request answers for a later one.
    bool AskedFor(const std::string& screen) const {
        const auto& asked = lobbyDelegate->screensAsked;
        return std::find(asked.begin(), asked.end(), screen) != asked.end();
    }
    // The list grows over a whole test, so callers compare its size or its last entry with an
    // earlier reading instead of expecting an exact list.
    static std::vector<std::string> Placements() {
        return kestova::KSGame::GetRewardingSystem()->GetTriggeredPlacements();
    }
    // A null pointer or an object of another type counts as not visible. Where hiding has to be
    // told apart from not being built, tests check the pointer as well.
    static bool Visible(zobrin::ZBRDrawable* object) {
        auto* basic = dynamic_cast<zobrin::ZBRBasicObject*>(object);
        return basic && basic->IsVisible();
    }
    static void Post(const char* name) {
        // Posting queues the notification, and processing the queue at once means the observers
        // have run by the time this returns, with no frame needed.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name);
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    }
    // Hands out this many additional rewards through the same entry point as a server answer. A
    // count of 0 sends an empty newReward block and so adds nothing.
    static void GiveGiftingCenterRewards(int count) {
        engine::Dictionary* fresh = engine::Dictionary::create();
        for (int i = 0; i < count; ++i) {
            engine::Dictionary* reward = engine::Dictionary::create();
            reward->setObject(engine::String::create("GiftingCenter"), "placement");
            fresh->setObject(reward, "gift" + std::to_string(i));
        }
        // The answer is nested as data, then rewardData, then newReward, with one entry per
        // reward; the placement "GiftingCenter" is what makes a reward count for the badge.
        engine::Dictionary* rewardData = engine::Dictionary::create();
        rewardData->setObject(fresh, "newReward");
        engine::Dictionary* data = engine::Dictionary::create();
        data->setObject(rewardData, "rewardData");
        engine::Dictionary* answer = engine::Dictionary::create();
        answer->setObject(data, "data");
        kestova::KSGame::GetRewardingSystem()->RewardUpdateRPCSucess(answer);
    }

    // Set anew in SetUp for each test and not deleted by the fixture.
    LobbyDelegate* lobbyDelegate = nullptr;
    // Borrowed from the engine's singleton, so it is not released here.
    zobrin::ZBRScreenManager* manager = nullptr;
};

// ---- Buttons -------------------------------------------------------------------------

TEST_F(LVBMainLobbyTest, GuestsSeeTheFacebookButtonAndConnectedPlayersTheInviteButton) {
    // Connected means a Facebook login or an id other than the guest one. In the third row
    // Lorvane_77 has no login but still counts as connected: the Facebook button is left out, the
    // invite button shows, and the reward label exists but stays hidden. With a login the label is
    // not built at all.
    struct Case {
        const char* name;
        const char* playerId;
        bool facebookLogin;
        bool connected;
        bool fbButton;     // built (and shown)
        bool rewardLabel;  // built
        bool rewardShown;
        bool inviteShown;
    } cases[] = {
        {"guest", "KS_guest", false, false, true, true, true, false},
        {"guest logged in to Facebook", "KS_guest", true, true, false, false, false, true},
        {"own account without Facebook", "Lorvane_77", false, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        // The player is set before the lobby is built because the set of buttons is decided at
        // that point, hence a fresh entry for each case.
        SetPlayer(c.playerId, c.facebookLogin);
        LVBMainLobbyView* view = Enter();
        EXPECT_EQ(view->GetFbConnected(), c.connected) << c.name;
        EXPECT_EQ(view->GetFbButton() != nullptr, c.fbButton) << c.name;
        EXPECT_EQ(view->GetFbButtonAnim() != nullptr, c.fbButton) << c.name;
        if (c.fbButton) {
            EXPECT_TRUE(Visible(view->GetFbButton())) << c.name;
            EXPECT_TRUE(Visible(view->GetFbButtonAnim())) << c.name;
        }
        // Asserted, not merely expected, since the label is dereferenced right after for the rows
        // that have one.
        ASSERT_EQ(view->GetFbRewardLabel() != nullptr, c.rewardLabel) << c.name;
        if (c.rewardLabel) {
            // The FBSync energy of 1500 from the sheets, shown with a thousands separator.
            EXPECT_EQ(view->GetFbRewardLabel()->GetText(), "1,500") << c.name;
            EXPECT_EQ(view->GetFbRewardLabel()->IsVisible(), c.rewardShown) << c.name;
        }
        ASSERT_NE(view->GetInviteButton(), nullptr) << c.name;
        EXPECT_EQ(Visible(view->GetInviteButton()), c.inviteShown) << c.name;
        EXPECT_EQ(Visible(view->GetInviteButtonAnim()), c.inviteShown) << c.name;
        Leave();
    }
}

// The login arrives while the guest's lobby is on screen, so the view has to switch what it
// already built instead of building a new set.
TEST_F(LVBMainLobbyTest, AFacebookLoginWithoutReloadSwitchesTheButtonsAndRefreshesTheHourlyBonus) {
    LVBMainLobbyView* view = Enter();
    auto* bonus = dynamic_cast<zobrin::HourlyBonusView*>(view->GetHourlyBonusWidget());
    ASSERT_NE(bonus, nullptr);
    // The configured levels are 1 and 3. Level 4 falls to the highest row not above it, level 3,
    // and so earns 9 instead of the 5 of a new player.
    Record()->SetUserLevel(4);
    kestova::KSLevelManager::GetInstance()->Initialize(Record());
    // The event and the video are made ready after the lobby was entered, so the model can know of
    // them only through the refresh that the sync sets off.
    kestova::KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "HourlyBonus", true);
    zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, true);

    // Changed after Enter on purpose: the view was built for a guest and asks again during the
    // sync.
    java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(true));
    view->HandleFBSyncInMainLobbyView();

    EXPECT_TRUE(view->GetFbConnected());
    EXPECT_FALSE(Visible(view->GetFbButton()));
    EXPECT_FALSE(Visible(view->GetFbButtonAnim()));
    // The label is still there and merely hidden, unlike after an entry with the login already in
    // place, where it is never built.
    EXPECT_FALSE(view->GetFbRewardLabel()->IsVisible());
    EXPECT_TRUE(Visible(view->GetInviteButton()));
    EXPECT_TRUE(Visible(view->GetInviteButtonAnim()));
    // Read from the widget's model after the sync, which shows that the refresh reached the bonus
    // itself and not just the lobby's buttons.
    auto* model = dynamic_cast<zobrin::HourlyBonusModel*>(bonus->GetModel<zobrin::KSWidgetModel>());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getAmount(), 9);
    EXPECT_TRUE(model->getIsAdAvailable());
}

TEST_F(LVBMainLobbyTest, TheWatchAdOfferNeedsBothTheEventAndAReadyVideo) {
    // The rows run against one open lobby, so every change has to come through a refresh. The last
    // row leaves the offer available for the button check after the loop.
    struct Case {
        bool eventOn;
        bool videoReady;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    LVBMainLobbyView* view = Enter();
    auto* bonus = dynamic_cast<zobrin::HourlyBonusView*>(view->GetHourlyBonusWidget());
    ASSERT_NE(bonus, nullptr);
    for (const Case& c : cases) {
        kestova::KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "HourlyBonus",
                                                                       c.eventOn);
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, c.videoReady);
        // Closing the reward popup refreshes the timer's model, while UpdateHBView below refreshes
        // the widget's own. Both are checked because each holds its own availability flag.
        view->HandleRewardPopupClose();
        EXPECT_EQ(bonus->GetTimerModel()->getIsAdAvailable(), c.eventOn && c.videoReady)
            << c.eventOn << c.videoReady;
        view->UpdateHBView();
        auto* model = dynamic_cast<zobrin::HourlyBonusModel*>(bonus->GetModel<zobrin::KSWidgetModel>());
        EXPECT_EQ(model->getIsAdAvailable(), c.eventOn && c.videoReady) << c.eventOn << c.videoReady;
    }
    zobrin::KSButton* video = bonus->GetTimerView()->GetVideoButton();
    ASSERT_NE(video, nullptr);
    // Put into the disabled state first, so that the handler has something to undo.
    video->DisableTouch();
    view->HandleWatchAdButton();
    EXPECT_NE(video->getCurrentState(), zobrin::kButtonStateDisabled);
}

TEST_F(LVBMainLobbyTest, TheLobbysFramesKeepTheHourlyCountDownGoing) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    users->SetServerTime(1'700'000'000);
    // Two seconds ahead of the server time, so the bonus opens with its timer instead of the
    // collect view.
    users->setHBEndTime(1'700'000'000 + 2);
    LVBMainLobbyView* view = Enter();
    auto* bonus = dynamic_cast<zobrin::HourlyBonusView*>(view->GetHourlyBonusWidget());
    ASSERT_NE(bonus, nullptr);
    ASSERT_TRUE(bonus->GetShowTimer());
    // No clock of its own: only the lobby's updates can end the count-down.
    users->SetServerTime(1'700'000'000 + 10);
    // The server time now stands 8 seconds past the end, but the widget notices that only when the
    // lobby's frames update it.
    Steps(2);
    EXPECT_FALSE(bonus->GetShowTimer());
    EXPECT_TRUE(bonus->GetCollectView()->GetVisibility());
}

// ---- Badge and observers ---------------------------------------------------------------

TEST_F(LVBMainLobbyTest, TheGiftBadgeCountsSendRequestsAndGiftingCenterRewards) {
    // The badge shows the sum of both sources: 3 send requests and 2 rewards give "5". Five
    // requests of the other kind are present in every case and must not change that.
    struct Case {
        int sendRequests;
        int rewards;
        const char* text;
        bool shown;
    } cases[] = {{0, 0, "0", false}, {1, 0, "1", true}, {0, 2, "2", true}, {3, 2, "5", true}};
    LVBMainLobbyView* view = Enter();
    ASSERT_NE(view->GetGiftCountLabel(), nullptr);
    ASSERT_NE(view->GetLayoutObjectByName("GiftNotification"), nullptr);
    // Only the difference is handed out. The third case gives 2 - 0 = 2 rewards and the fourth 2 -
    // 2 = 0, with the earlier two still held. The rewards column must therefore not fall from one
    // case to the next.
    int rewardsGiven = 0;  // the rewarding system keeps what it was given
    zbrtest::FacebookGiftingKit facebook;
    facebook.Install();
    // Claimable for a while yet: a request of an unconfigured type expires at its own time.
    const int64_t sent = kestova::KSUserDataManager::GetInstance()->GetCurrentServerTime() + 100000;
    for (const Case& c : cases) {
        // Requests are replaced for each case, while rewards add up, which is why the two are set
        // in different ways.
        facebook.state().requests.clear();
        for (int i = 0; i < c.sendRequests; ++i)
            facebook.state().requests.push_back(zbrtest::FacebookGiftingKit::FromFriend(
                "send-" + std::to_string(i), "f1",
                zbrtest::FacebookGiftingKit::DataBlock(
                    "send", zbrtest::FacebookGiftingKit::GiftJson("coins", "10"), sent)));
        for (int i = 0; i < 5; ++i)  // another kind never counts
            facebook.state().requests.push_back(zbrtest::FacebookGiftingKit::FromFriend(
                "ask-" + std::to_string(i), "f1",
                zbrtest::FacebookGiftingKit::DataBlock(
                    "request", zbrtest::FacebookGiftingKit::GiftJson("coins", "10"), sent)));
        // The gifting system reads the prepared requests here; the badge must not be asked to
        // update before that, or it would count the previous case.
        kestova::KSGame::GetGiftingSystem()->RefreshGiftData();
        GiveGiftingCenterRewards(c.rewards - rewardsGiven);
        rewardsGiven = c.rewards;
        // The gift center's tab view posts this when it unloads.
        Post(LVBMainLobbyView::kUpdateGiftCenterNotification);
        EXPECT_EQ(view->GetGiftCountLabel()->GetText(), c.text) << c.text;
        // At zero the label still holds the text "0", but it is hidden along with its badge.
        EXPECT_EQ(view->GetGiftCountLabel()->IsVisible(), c.shown) << c.text;
        EXPECT_EQ(view->GetLayoutObjectByName("GiftNotification")->IsVisible(), c.shown) << c.text;
    }
}

TEST_F(LVBMainLobbyTest, TheTutorialHandsFollowTheirNotifications) {
    LVBMainLobbyView* view = Enter();
    // The gift hand is found by its layout name, the leaderboard pair through getters. Both pairs
    // are built with the lobby and start hidden, so the notifications only change their
    // visibility.
    zobrin::ZBRBasicObject* hand = view->GetLayoutObjectByName("HandAnim");
    zobrin::ZBRBasicObject* bubble = view->GetLayoutObjectByName("SpeechBubble");
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(bubble, nullptr);
    ASSERT_NE(view->GetLbHand(), nullptr);
    ASSERT_NE(view->GetLbSpeechBubble(), nullptr);
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_FALSE(view->GetLbHand()->IsVisible());

    Post(LVBMainLobbyView::kHandAnimationStart);
    EXPECT_TRUE(hand->IsVisible());
    EXPECT_TRUE(bubble->IsVisible());
    // Tapping the gift button ends the hint, so the hand and its bubble go together; the
    // leaderboard pair below follows the same pattern with its own two notifications.
    Post(LVBMainLobbyView::kGiftBtnTapped);
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_FALSE(bubble->IsVisible());

    Post(LVBMainLobbyView::kLBAnimationStart);
    EXPECT_TRUE(view->GetLbHand()->IsVisible());
    EXPECT_TRUE(view->GetLbSpeechBubble()->IsVisible());
    Post(LVBMainLobbyView::kLBBtnTapped);
    EXPECT_FALSE(view->GetLbHand()->IsVisible());
    EXPECT_FALSE(view->GetLbSpeechBubble()->IsVisible());

    // Compared with a reading taken just before, since entering the lobby may already have asked
    // for the subscription.
    const int asks = lobbyDelegate->GetSubscriptionShowCount();
    Post(LVBMainLobbyView::kGiftCenterClosed);
    EXPECT_EQ(lobbyDelegate->GetSubscriptionShowCount(), asks + 1);
}

TEST_F(LVBMainLobbyTest, SwitchedOffHandsAndShownLeaderboardSurfacingBuildNoHands) {
    // Two independent switches: this setting leaves out the gift hand, and
    // leaderBoardSurfacingShown in the record leaves out the leaderboard hand. Both are read while
    // the lobby is built, so they come before Enter.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "GiftingSurfacing");
    SetRecord(R"({"welcomeBonusAwarded": true, "leaderBoardSurfacingShown": true})");
    LVBMainLobbyView* view = Enter();
    EXPECT_EQ(view->GetLayoutObjectByName("HandAnim"), nullptr);
    EXPECT_EQ(view->GetLayoutObjectByName("SpeechBubble"), nullptr);
    EXPECT_EQ(view->GetLbHand(), nullptr);
    EXPECT_EQ(view->GetLbSpeechBubble(), nullptr);
    // Their show requests find nothing to show.
    Post(LVBMainLobbyView::kHandAnimationStart);
    // With no hands built, the handlers meet null objects and have to return without touching
    // them.
    Post(LVBMainLobbyView::kLBAnimationStart);
    EXPECT_EQ(view->GetLayoutObjectByName("HandAnim"), nullptr);
}

// ---- Layout rows -----------------------------------------------------------------------

TEST_F(LVBMainLobbyTest, TheLayoutBuildsTheRoomScrollerTheHourlyBonusAndTheFeaturedBubble) {
    // Set before Enter, because the bubble row is chosen while the layout is built: LVB_HA has the
    // map Lumbra, so FeaturedBubble_Lumbra is used and the Wistera row is skipped.
    lobbyDelegate->SetFeaturedRoomMachineId("LVB_HA");
    LVBMainLobbyView* view = Enter();

    kestova::KSIconsContainerView* rooms = view->GetMachineIconsView();
    ASSERT_NE(rooms, nullptr);
    // The scroller is registered under this id and not under its row name
    // MainLobbyMachineScroller, so lookups have to use the id.
    EXPECT_EQ(rooms->GetWidgetId(), "IconContainer");
    EXPECT_EQ(rooms->GetIconFontConfig(), "MainLobbyIconWidgetFontConfig.json");
    EXPECT_EQ(rooms->GetAutoScrollDelay(), 0);
    EXPECT_FALSE(rooms->GetCenterAlign());
    EXPECT_EQ(view->GetWidget("IconContainer"), rooms);
    // The widgets manager keeps controllers by name, outside the view. The view's own pointer and
    // the registered one must be the same, and unloading has to take the entry out again.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("MachineIconController"),
              view->GetMachineIconController());
    EXPECT_EQ(rooms->GetModel<kestova::KSIconsContainerModel>()->GetLayouts().at(0).layoutName,
              "MainLobbyMachineIconTile");

    zobrin::KSWidgetView* bonus = view->GetHourlyBonusWidget();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getName(), "HourlyBonusWidget");
    EXPECT_EQ(view->GetWidget("HourlyBonusWidget"), bonus);
    EXPECT_NE(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);

    // Only the bubble of the featured room's map, hidden until asked for.
    lvb::FeaturedRoomBubbleWidgetView* featured = view->GetFeaturedRoomBubble();
    ASSERT_NE(featured, nullptr);
    EXPECT_EQ(featured->GetWidgetId(), "FeaturedRoomBubbleWidget");
    // The room id comes from the delegate, the machine name below from the matching machineInfo
    // row.
    EXPECT_EQ(featured->GetRoomId(), "LVB_HA");
    EXPECT_EQ(featured->GetTextPrefix(), "mainLobby");
    EXPECT_EQ(featured->GetMachineName(), "Harbour");
    EXPECT_FALSE(featured->GetVisibility());
    // Show and hide requests go through the lobby, which passes them on to the bubble it built.
    view->AddRoomAvailablBubbleWidget();
    EXPECT_TRUE(featured->GetVisibility());
    view->RemoveRoomAvailablBubbleWidget();
    EXPECT_FALSE(featured->GetVisibility());

    // The extra sprite animation row, and the layouts loaded into the view.
    EXPECT_NE(view->GetLayoutObjectByName("ShineAnim"), nullptr);
}

TEST_F(LVBMainLobbyTest, TheFeaturedBubbleNamesItsRoomAndHidesItselfOnItsFiveHundredthUpdate) {
    lobbyDelegate->SetFeaturedRoomMachineId("LVB_HA");
    LVBMainLobbyView* view = Enter();
    lvb::FeaturedRoomBubbleWidgetView* featured = view->GetFeaturedRoomBubble();
    ASSERT_NE(featured, nullptr);
    // The popup text "Play {name} now" with the machine name Harbour put in.
    EXPECT_EQ(featured->GenerateBubbleText(), "Play Harbour now");
    featured->ShowBubble();
    // Frames run during entry may already have counted, so the loop starts from the current count.
    // If 3 updates were seen and the limit is 500, it runs 496 more and stops at 499, one short of
    // hiding.
    const int seen = featured->GetUpdateCount();
    for (int i = seen; i < lvb::FeaturedRoomBubbleWidgetView::kHideAfterUpdates - 1; ++i)
        featured->OnViewUpdate();
    EXPECT_TRUE(featured->GetVisibility());
    featured->OnViewUpdate();
    EXPECT_FALSE(featured->GetVisibility());
}

TEST_F(LVBMainLobbyTest, WithoutAFeaturedRoomOrItsRowTheBubbleIsNotBuiltAndItsRequestsDoNothing) {
    // Neither id leads to a map name, so no bubble row matches. The two cases fail at different
    // points: one before the machine-info lookup, one in it.
    struct Case {
        const char* name;
        const char* room;
    } cases[] = {{"no featured room", ""}, {"no machine-info row", "LVB_Unknown"}};
    for (const Case& c : cases) {
        lobbyDelegate->SetFeaturedRoomMachineId(c.room);
        LVBMainLobbyView* view = Enter();
        EXPECT_EQ(view->GetFeaturedRoomBubble(), nullptr) << c.name;
        // Nothing is expected of these calls except that they return with no bubble to act on.
        view->AddRoomAvailablBubbleWidget();
        view->RemoveRoomAvailablBubbleWidget();
        Leave();
    }
}

// ---- Visits ----------------------------------------------------------------------------

TEST_F(LVBMainLobbyTest, AFirstVisitQueuesTheCasinoDownloadsForAwardedOrMigratedPlayers) {
    // Downloads need a first visit and either an awarded welcome bonus or a migrated player. The
    // first row passes on the award, the second on the migration value "2", the third has neither,
    // and the fourth has both but is a return.
    struct Case {
        const char* record;
        bool revisiting;
        bool downloads;
    } cases[] = {
        {R"({"welcomeBonusAwarded": true, "ismigrated": "0"})", false, true},
        {R"({"welcomeBonusAwarded": false, "ismigrated": "2"})", false, true},
        {R"({"welcomeBonusAwarded": false, "ismigrated": "0"})", false, false},
        {R"({"welcomeBonusAwarded": true, "ismigrated": "1"})", true, false},
    };
    for (const Case& c : cases) {
        SetRecord(c.record);
        // Set for each case, since unloading the previous lobby resets the flag.
        lobbyDelegate->setIsRevisitingMainLobby(c.revisiting);
        // Cleared before Enter, so that the count is that of this one visit: exactly one request,
        // or none.
        lobbyDelegate->casinoDownloads = 0;
        Enter();
        EXPECT_EQ(lobbyDelegate->casinoDownloads, c.downloads ? 1 : 0) << c.record << c.revisiting;
        Leave();
    }
}

TEST_F(LVBMainLobbyTest, AReturnOnTheJoiningDayOpensTheDailyBonusOnTopAndTriggersTheLobbyPlacement) {
    // The bonus opens when it is due and the player either joined today or is migrated. Five days
    // after joining, "1" opens it and "0" does not. The last row meets both of the other
    // conditions, yet nothing opens because no bonus is due.
    struct Case {
        const char* name;
        bool bonusDue;
        int64_t daysFromJoining;
        const char* migrated;
        bool opens;
    } cases[] = {
        {"joining day", true, 0, "0", true},
        {"migrated player, later day", true, 5, "1", true},
        {"later day", true, 5, "0", false},
        {"no bonus due", false, 0, "1", false},
    };
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    for (const Case& c : cases) {
        // The raw string ends inside an open quote, and the migration value and the closing quote
        // and brace complete it: for "1" the end reads "ismigrated": "1"}.
        SetRecord(std::string(R"({"welcomeBonusAwarded": true, "ismigrated": ")") + c.migrated + "\"}");
        users->setDailyBonusDue(c.bonusDue);
        users->setDaysFromJoining(c.daysFromJoining);
        lobbyDelegate->setIsRevisitingMainLobby(true);
        lobbyDelegate->screensAsked.clear();
        // Placements pile up over the cases, so the last entry alone could stem from an earlier
        // one. The list must have grown and also end in "MainLobby".
        const size_t placements = Placements().size();
        Enter();
        EXPECT_EQ(AskedFor("DailyBonus"), c.opens) << c.name;
        const bool triggered = Placements().size() > placements && Placements().back() == "MainLobby";
        EXPECT_EQ(triggered, c.opens) << c.name;
        Leave();
    }
}

TEST_F(LVBMainLobbyTest, APendingRankUpHoldsTheDailyBonusUntilTheLeaderboardCloses) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // Due and on the joining day, so without the rank-up this return would open the bonus at once.
    users->setDailyBonusDue(true);
    users->setDaysFromJoining(0);
    SetRankUpPending(true);
    lobbyDelegate->setIsRevisitingMainLobby(true);
    // Marks the return as one that checks the leaderboard first. The flag is used up during the
    // entry, as the check below shows.
    lobbyDelegate->setCheckLBOnLobbyReEnter(true);
    lobbyDelegate->setShowSurfacing(false);

    LVBMainLobbyView* view = Enter();
    EXPECT_FALSE(AskedFor("DailyBonus"));
    // The surfacing is raised in place of the bonus, so the player gets to see the rank-up first.
    EXPECT_TRUE(lobbyDelegate->getShowSurfacing());
    EXPECT_FALSE(lobbyDelegate->getCheckLBOnLobbyReEnter());
    const std::vector<std::string> before = Placements();
    // The placement waits together with the bonus, since the two are triggered as a pair.
    EXPECT_TRUE(before.empty() || before.back() != "MainLobby");

    // Stands for the closing of the leaderboard and releases the bonus that was held back.
    Post(LVBMainLobbyView::kRankUpCompleted);
    EXPECT_TRUE(AskedFor("DailyBonus"));
    ASSERT_FALSE(Placements().empty());
    EXPECT_EQ(Placements().back(), "MainLobby");
    // Observed once: a second close opens nothing more.
    lobbyDelegate->screensAsked.clear();
    Post(LVBMainLobbyView::kRankUpCompleted);
    EXPECT_FALSE(AskedFor("DailyBonus"));
    (void)view;
}

TEST_F(LVBMainLobbyTest, AReturnWithoutTheDailyBonusRaisesTheSurfacingForAPendingRankUp) {
    // The surfacing is raised when a rank-up is pending and has not yet been shown in this
    // session; the second row shows that the session mark alone is enough to stop it.
    struct Case {
        bool rankUp;
        bool shownInSession;
        bool surfacing;
    } cases[] = {{true, false, true}, {true, true, false}, {false, false, false}};
    // With no bonus due, a return takes the branch that decides about the surfacing by itself.
    kestova::KSGame::GetUserDataManager()->setDailyBonusDue(false);
    for (const Case& c : cases) {
        SetRankUpPending(c.rankUp);
        kestova::LBAnimations::GetInstance()->setRankUpShownInSession(c.shownInSession);
        lobbyDelegate->setIsRevisitingMainLobby(true);
        // Starts lowered in each case, so a raised flag can only come from this entry.
        lobbyDelegate->setShowSurfacing(false);
        Enter();
        EXPECT_EQ(lobbyDelegate->getShowSurfacing(), c.surfacing) << c.rankUp << c.shownInSession;
        EXPECT_FALSE(AskedFor("DailyBonus"));
        Leave();
    }
}

TEST_F(LVBMainLobbyTest, AReturnMarksTheLeaderboardSurfacingOrAsksForTheIntro) {
    // A return with a pending rank-up marks the surfacing as shown in the user record; without one
    // the mark stays off and the intro is requested instead.
    struct Case {
        const char* name;
        bool rankUp;
        bool markedShown;
        bool introPending;
    } cases[] = {{"rank-up pending", true, true, false}, {"no rank-up", false, false, true}};
    kestova::KSGame::GetUserDataManager()->setDailyBonusDue(false);
    for (const Case& c : cases) {
        // Loaded afresh for each case, because the first one leaves the mark set and the second
        // expects it off.
        SetRecord(R"({"welcomeBonusAwarded": true})");
        SetRankUpPending(c.rankUp);
        lobbyDelegate->setIsRevisitingMainLobby(true);
        // Starts as the opposite of what is expected, so the entry has to change the flag in both
        // cases: from true to false with a rank-up, from false to true without.
        lobbyDelegate->setLeaderboardIntroPending(!c.introPending);
        Enter();
        EXPECT_EQ(Record()->GetLeaderBoardSurfacingShown(), c.markedShown) << c.name;
        EXPECT_EQ(lobbyDelegate->getLeaderboardIntroPending(), c.introPending) << c.name;
        Leave();
    }
    // Once marked, later returns leave the intro alone.
    SetRecord(R"({"welcomeBonusAwarded": true, "leaderBoardSurfacingShown": true})");
    // The same situation as the second row above except for the mark in the record, so the mark
    // alone keeps the intro from being requested.
    SetRankUpPending(false);
    lobbyDelegate->setIsRevisitingMainLobby(true);
    lobbyDelegate->setLeaderboardIntroPending(false);
    Enter();
    EXPECT_FALSE(lobbyDelegate->getLeaderboardIntroPending());
}

TEST_F(LVBMainLobbyTest, LoadingReadsTheQuestsAndRefreshesTheHourlyBonusState) {
    // Taken before Enter, so that the difference is what a single load asks for.
    const int refreshes = lobbyDelegate->GetQuestRefreshCount();
    LVBMainLobbyView* view = Enter();
    EXPECT_EQ(lobbyDelegate->GetQuestRefreshCount(), refreshes + 1);
    auto* bonus = dynamic_cast<zobrin::HourlyBonusView*>(view->GetHourlyBonusWidget());
    ASSERT_NE(bonus, nullptr);
    // The view of the widget's state is the one shown.
    EXPECT_EQ(bonus->GetTimerView()->GetVisibility(), bonus->GetShowTimer());
    // The timer and the collect view exclude each other: whatever the state, one is visible and
    // the other hidden.
    EXPECT_EQ(bonus->GetCollectView()->GetVisibility(), !bonus->GetShowTimer());
    EXPECT_TRUE(view->getLobbySetupDone());
    // Answered with true once the lobby setup is done, which the line before makes sure of.
    EXPECT_TRUE(view->CheckAndTriggerFeatureReveal());
}

// ---- Music -----------------------------------------------------------------------------

TEST_F(LVBMainLobbyTest, TheLobbyMusicPlaysForAwardedPlayersAndStopsForOthers) {
    // The path is the one that Enter gave the model, so the music comes from the model and not
    // from a fixed name in the view.
    Enter();
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "gamebg.mp3");
    EXPECT_TRUE(engine::hosttest::backgroundMusic().loop);
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, engine::hosttest::AudioPlayState::Playing);
    Leave();

    // Changed between two visits, since the lobby decides about its music on entry.
    SetRecord(R"({"welcomeBonusAwarded": false})");
    Enter();
    EXPECT_EQ(engine::hosttest::backgroundMusic().state, engine::hosttest::AudioPlayState::Stopped);
}

TEST_F(LVBMainLobbyTest, TheFadeTouchesTheVolumeOnlyWhileTheMusicSettingIsOn) {
    // With the setting on, the fade ends at 1 whatever the hub's flag says. With it off there is
    // no fade, and the volume follows the hub's flag: 0 when that is off, 1 when it is on.
    struct Case {
        bool hubMusic;
        bool musicSetting;
        float volume;
    } cases[] = {{true, true, 1.0f}, {false, true, 1.0f}, {false, false, 0.0f}, {true, false, 1.0f}};
    for (const Case& c : cases) {
        kestova::KSGame::GetInstance()->setStatusMusic(c.hubMusic);
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(c.musicSetting, "AudioMusic");
        // Halfway on purpose: no case expects 0.5, so a volume that was left alone would show up.
        engine::AudioEngine::getInstance().setBackgroundMusicVolume(0.5f);
        Enter();
        // Enough steps for the fade to run to its end; a reading right after Enter could still
        // catch it on the way.
        Steps(40);
        EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), c.volume)
            << c.hubMusic << c.musicSetting;
        Leave();
    }
}

// ---- Unload ----------------------------------------------------------------------------

TEST_F(LVBMainLobbyTest, UnloadingGivesBackTheWidgetsTheFlagsAndTheObservations) {
    // After Leave this pointer must not be used, so the checks below go through the delegate and
    // the widgets manager.
    LVBMainLobbyView* view = Enter();
    ASSERT_EQ(lobbyDelegate->getMainLobbyView(), view);
    ASSERT_NE(zobrin::KSWidgetsManager::GetController("MachineIconController"), nullptr);
    ASSERT_NE(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
    // The flags are raised before leaving, so finding them lowered afterwards shows that the
    // unload did it.
    lobbyDelegate->setIsRevisitingMainLobby(true);
    lobbyDelegate->setCheckLBOnLobbyReEnter(true);
    lobbyDelegate->setBingoWinInSession(true);

    Leave();

    EXPECT_EQ(lobbyDelegate->getMainLobbyView(), nullptr);
    EXPECT_FALSE(lobbyDelegate->getIsRevisitingMainLobby());
    EXPECT_FALSE(lobbyDelegate->getCheckLBOnLobbyReEnter());
    EXPECT_FALSE(lobbyDelegate->getBingoWinInSession());
    // Controllers are registered by name in a shared manager, so an entry left behind would turn
    // up in the next lobby's lookups.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("MachineIconController"), nullptr);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController("HourlyBonusWidgetContainer"), nullptr);
    // Nothing observes any more: these reach no lobby.
    const int asks = lobbyDelegate->GetSubscriptionShowCount();
    // Of these, kGiftCenterClosed has an effect that can be counted without a view: it raises the
    // subscription count by one while a lobby observes it. The others would have to reach into the
    // view that is gone.
    for (const char* name : {LVBMainLobbyView::kGiftBtnTapped, LVBMainLobbyView::kHandAnimationStart,
                             LVBMainLobbyView::kUpdateGiftCenterNotification,
                             LVBMainLobbyView::kGiftCenterClosed, LVBMainLobbyView::kLBBtnTapped,
                             LVBMainLobbyView::kLBAnimationStart, LVBMainLobbyView::kRankUpCompleted})
        Post(name);
    EXPECT_EQ(lobbyDelegate->GetSubscriptionShowCount(), asks);
}

}  // namespace
