// The gift center's tile widget: the objects its layout builds per gift type,
// its refresh rules (watch ad, send, received gift, survey), the answers of a
// reward claim, a collect, a send and a share, the friend's picture file, and
// that a tile gone is told nothing more.
#include "gifting/KSGiftTileWidget.h"

#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "game/hub/KSGame.h"
#include "game/user/WLUserData.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSFriendsConnectTileModel.h"
#include "gifting/KSGameDataGiftTileModel.h"
#include "gifting/KSRewardTileModel.h"
#include "java/AdNetworkControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/assets/RemoteImageWidget.h"
#include "support/AdNetworkKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/GiftCenterTestKit.h"
#include "support/sharing/ActionSheetConfigManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace kestova;
using zbrtest::GiftCenterWorld;

// A missing object counts as not shown, so an expectation of "not shown" also holds for a layout
// that lacks the object.
bool Shown(zobrin::ZBRBasicObject* object) {
    return object && object->IsVisible();
}

// Looks at the button's state alone, not at its visibility: a hidden button can still count as
// enabled, as the last survey case below expects. A missing button counts as not enabled.
bool Enabled(zobrin::KSButton* button) {
    return button && button->getCurrentState() != zobrin::kButtonStateDisabled;
}

// Builds single tiles over a gifting world with two friends, f1 and f2. Tests hand answers
// straight to a tile or let the gifting system reach it, then look at the tile's buttons, tags,
// icons and labels.
class KSGiftTileWidgetTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        GiftCenterWorld::PackageAssets(folders);
        product = new zbrtest::FlightDelegate();
        InstallDelegate(product);
        world.Install();
        world.AddFriends(2);
        world.Start();
        // The default gift is drawn at random among the types unless one is set.
        world.Gifting()->SetCurrentSentType("coins");
        zbrtest::RestartAnalytics();
        // No video is ready and no event status is set unless a test says so. The event manager is
        // a single shared instance, so a status set in one test would otherwise carry over into
        // the next.
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, false);
        KSPlatformEventManager::GetInstance()->ClearEventStatus();
    }
    void TearDown() override {
        // Tiles go first, while their records and the hub still exist. A test that destroys a tile
        // itself must empty the list beforehand, or the tile would be destroyed a second time
        // here.
        for (KSGiftTileWidget* tile : tiles) tile->Destroy();
        for (engine::Object* record : kept) record->release();
        KSPlatformEventManager::GetInstance()->ResetForTesting();
        HubTest::TearDown();
    }
    // A tile of the type over the model, built at once from the layout.
    KSGiftTileWidget* Build(KSGiftType_ type, const std::string& id, KSGiftTileModel* tileModel,
                            const std::string& layout = KSGiftTileModel::kLayout) {
        // The layout must be in the model and the fonts loaded before initWithModel, which builds
        // the children from them. The tile is then listed for TearDown, so callers need not
        // destroy it.
        auto* tile = new KSGiftTileWidget(type, id);
        tileModel->AddLayout(layout, 1);
        tile->LoadFontConfig("KSGiftingSystemFontConfig.json", "");
        tile->initWithModel(tileModel);
        tiles.push_back(tile);
        return tile;
    }
    KSGiftTileWidget* BuildPlain(KSGiftType_ type, const std::string& id = "claim0") {
        return Build(type, id, new KSGiftTileModel());
    }
    // The friend must be one the world knows, here f1 or f2. The second argument swaps in the bare
    // layout, which has no tags to show a finished state with.
    KSGiftTileWidget* BuildSend(const std::string& friendId,
                                const std::string& layout = KSGiftTileModel::kLayout) {
        auto* tileModel =
            new KSFBGiftTileModel(world.Gifting()->GetGiftObject(""), world.FriendNamed(friendId));
        return Build(GIFT_TYPE_FB_SEND, "send0", tileModel, layout);
    }
    KSGiftTileWidget* BuildReceived(const std::string& requestId,
                                    const std::string& layout = KSGiftTileModel::kLayout) {
        auto requests = world.Gifting()->GetAppRequests();
        // The id must already be among the loaded requests, so callers add the gift and then call
        // LoadRequests or Start. The expectation only reports a missing id and does not leave the
        // helper, while the entry is read right after it.
        auto found = requests.find(requestId);
        EXPECT_NE(found, requests.end()) << requestId;
        return Build(GIFT_TYPE_FB_CLAIM, "claim0", new KSFBGiftTileModel(found->second), layout);
    }
    // Serves both as the data behind a tile's model and as the source of a server answer, whose
    // custom block is handed to the tile. One reference per record is held in kept until TearDown.
    KSRewardingVO* Reward(const std::string& custom, const std::string& analyticsId) {
        auto* reward = new KSRewardingVO();
        reward->retain();
        reward->InitWithDictionaryString(
            GiftCenterWorld::Reward("GiftingCenter", "G2PReward", custom, analyticsId));
        kept.push_back(reward);
        return reward;
    }
    // Reduces the analytics records to those of the economy category, in the order recorded, each
    // as action and label joined by a bar, such as "free_source_coins|promo_7".
    static std::vector<std::string> EconomyEvents() {
        std::vector<std::string> events;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "economy")
                events.push_back(record["action"].asString() + "|" + record["opt_label"].asString());
        return events;
    }

    zbrtest::FlightDelegate* product = nullptr;
    GiftCenterWorld world;
    std::vector<KSGiftTileWidget*> tiles;
    std::vector<engine::Object*> kept;
};

TEST_F(KSGiftTileWidgetTest, EachGiftTypeBuildsItsButtonAndIcons) {
    struct Case {
        KSGiftType_ type;
        const char* button;  // the one button besides "TileBg"; "" for none
        std::vector<std::string> icons;
    };
    // The plain base model is used for every row, so the type alone decides what gets built. The
    // last row's number yields no button, no background and no icon, yet its tags and reward icon
    // are still expected.
    const std::vector<Case> cases = {
        {GIFT_TYPE_HOST_REWARD, "ClaimBtn", {"HostIcon"}},
        {GIFT_TYPE_FB_CONNECT, "ConnectBtn", {"FBConnect"}},
        {GIFT_TYPE_FB_REWARD, "ClaimBtn", {"FBConnect"}},
        {GIFT_TYPE_WATCH_AD, "ClaimBtn", {"WatchAd"}},
        {GIFT_TYPE_INVITE_SHARE, "SendBtn", {"HostIcon"}},
        {GIFT_TYPE_PLAIN, "ClaimBtn", {"HostIcon"}},
        {GIFT_TYPE_SOCIAL_CONNECT, "SocialLoginConnectBtn", {"SocialLoginConnect"}},
        {GIFT_TYPE_EMAIL_REWARD, "ClaimBtn", {"SocialLoginConnect"}},
        {GIFT_TYPE_QCLUB_CONNECT, "SocialLoginConnectBtn", {"QClub"}},
        {GIFT_TYPE_ZQ_CONNECT, "SocialLoginConnectBtn", {"QClub"}},
        {GIFT_TYPE_SURVEY, "ClaimBtn", {"TakeSurvey"}},
        {static_cast<KSGiftType_>(13), "", {}},
    };
    // Every name is checked both ways: the row's own button must exist and the other three must be
    // null, so a type that builds one button too many fails as well.
    const std::vector<std::string> allButtons = {"ClaimBtn", "SendBtn", "ConnectBtn",
                                                 "SocialLoginConnectBtn"};
    // No row lists "ProfileBoader", so its absence is checked for each of these types.
    const std::vector<std::string> allIcons = {
        "HostIcon", "FBConnect", "WatchAd", "ProfileBoader", "SocialLoginConnect", "QClub", "TakeSurvey"};
    for (const Case& c : cases) {
        KSGiftTileWidget* tile = BuildPlain(c.type);
        for (const std::string& name : allButtons)
            EXPECT_EQ(tile->GetButton(name) != nullptr, name == c.button) << c.type << " " << name;
        // The pressable background comes together with the button: a type without the one has no
        // use for the other and gets neither.
        EXPECT_EQ(tile->GetButton("TileBg") != nullptr, std::string(c.button) != "") << c.type;
        for (const std::string& name : allIcons) {
            const bool expected = std::find(c.icons.begin(), c.icons.end(), name) != c.icons.end();
            EXPECT_EQ(tile->GetIcon(name) != nullptr, expected) << c.type << " " << name;
            if (expected) {
                EXPECT_TRUE(Shown(tile->GetIcon(name))) << c.type << " " << name;
            }
        }
        EXPECT_NE(tile->GetTag("SentTag"), nullptr);
        // Hidden until a claim or send; a survey tile at the survey limit (0 here) shows it.
        EXPECT_EQ(Shown(tile->GetTag("ClaimedTag")), c.type == GIFT_TYPE_SURVEY) << c.type;
        EXPECT_NE(tile->GetRewardIcon(), nullptr) << c.type;
    }
}

TEST_F(KSGiftTileWidgetTest, APressOfTheButtonOrTheBackgroundRunsTheModelsAction) {
    world.AddSentGift("r1", "f1", "coins", "100");
    world.LoadRequests();
    KSGiftTileWidget* tile = BuildReceived("r1");
    // The background leads to the same claim as the button: the model starts it with this tile as
    // handler, and the system reports that it is collecting.
    tile->GetButton("TileBg")->ProcessButton();
    EXPECT_TRUE(world.Gifting()->IsCollecting()) << "a tap anywhere on the tile claims";
    EXPECT_EQ(world.Gifting()->GetDataRefreshHandler(), tile);
}

TEST_F(KSGiftTileWidgetTest, SendTilesShowTheGiftBoxAndNoRewardLabelClaimTilesTheirAmount) {
    // A send tile shows the gift box in place of the gift's own icon and no amount. The value
    // appears only where the message, taken from the gift's configuration with the friend's name
    // filled in, mentions it.
    KSGiftTileWidget* send = BuildSend("f1");
    EXPECT_EQ(send->GetRewardText(), "") << "a send tile has no reward label";
    EXPECT_EQ(send->GetRewardIcon()->GetWidgetId(), "giftIcon100");
    EXPECT_EQ(send->GetRewardIcon()->GetImageName(), "Assets/GiftIcons/GiftBox");
    EXPECT_EQ(send->GetMessageText(), world.Gifting()->GetGiftConfig("")->GetMessage(0, "Friend 1"));

    // The sender's 999 differs from the 5 configured for energy, so the label reveals which of the
    // two the tile took.
    world.AddSentGift("r1", "f2", "energy", "999");
    world.LoadRequests();
    KSGiftTileWidget* received = BuildReceived("r1");
    EXPECT_EQ(received->GetRewardText(), "5") << "the configured value, not the sender's";
    EXPECT_EQ(received->GetRewardIcon()->GetImageName(), "GiftEnergy");
}

TEST_F(KSGiftTileWidgetTest, AWatchAdTileNeedsAVideoAndItsEventStatus) {
    struct Case {
        bool videoReady;
        bool status;
        bool enabled;
    };
    // Both conditions have to hold: a ready video with its status off disables the button just as
    // a missing video with its status on does.
    for (const Case& c : std::vector<Case>{{true, true, true}, {true, false, false}, {false, true, false}}) {
        zbrtest::SetAdReady(jni::hosttest::AdKind::RewardedVideo, c.videoReady);
        // Video and status are set before the tile is built and no refresh follows, so the tile
        // must read them while it is being built.
        KSPlatformEventManager::GetInstance()->SetEventStatus("ClickToWatchAd", "GiftWatchAd", c.status);
        KSGiftTileWidget* tile = BuildPlain(GIFT_TYPE_WATCH_AD);
        EXPECT_EQ(Enabled(tile->GetButton("ClaimBtn")), c.enabled) << c.videoReady << c.status;
    }
}

TEST_F(KSGiftTileWidgetTest, ASendTileForAFriendAlreadyGivenShowsItsSentState) {
    // Enters f1 among the friends already given coins, without going through a send dialog. The
    // assertion below confirms that the system sees it that way before any tile is judged by it.
    world.Gifting()->GetGiftBlobData("send", "coins")->UpdateData("f1");
    ASSERT_TRUE(world.Gifting()->GetSendStatus(world.Gifting()->GetGiftObject(""), world.FriendNamed("f1")));

    // With a tag in the layout, the tag takes the button's place and the background is disabled
    // too, so no part of the tile can start a second send.
    KSGiftTileWidget* tagged = BuildSend("f1");
    EXPECT_TRUE(Shown(tagged->GetTag("SentTag")));
    EXPECT_FALSE(Shown(tagged->GetButton("SendBtn")));
    EXPECT_FALSE(Enabled(tagged->GetButton("TileBg"))) << "the background no longer reacts";

    KSGiftTileWidget* bare = BuildSend("f1", "KSGiftTileWidgetBare_layout_widget");
    EXPECT_TRUE(Shown(bare->GetButton("SendBtn")));
    EXPECT_FALSE(Enabled(bare->GetButton("SendBtn"))) << "without a tag the button is disabled";

    // The sent state belongs to one friend: f2's tile for the same gift stays open.
    KSGiftTileWidget* other = BuildSend("f2");
    EXPECT_TRUE(Enabled(other->GetButton("SendBtn")));
    EXPECT_FALSE(Shown(other->GetTag("SentTag")));
}

TEST_F(KSGiftTileWidgetTest, AReceivedGiftTileFollowsTheClaimsLeftAndTheRequestsState) {
    world.AddSentGift("r1", "f1", "coins", "100");
    world.LoadRequests();
    // While the request is pending and claims are left, both the button and the background can
    // start the claim.
    KSGiftTileWidget* open = BuildReceived("r1");
    EXPECT_TRUE(Enabled(open->GetButton("ClaimBtn")));
    EXPECT_TRUE(Enabled(open->GetButton("TileBg")));

    // The request leaves the pending list: it was claimed.
    world.facebook.state().requests.clear();
    // Emptying the Facebook list is not enough: the gifting system has to load it again, and the
    // tile built earlier only changes when RefreshChildUI compares its request with the new list.
    world.LoadRequests();
    open->RefreshChildUI();
    EXPECT_TRUE(Shown(open->GetTag("ClaimedTag")));
    EXPECT_FALSE(Shown(open->GetButton("ClaimBtn")));
    EXPECT_TRUE(Enabled(open->GetButton("TileBg"))) << "the background stays enabled";
}

TEST_F(KSGiftTileWidgetTest, AReceivedGiftTileWithoutClaimsLeftIsDisabled) {
    // This replaces the fixture's gift configuration, with a claim limit of 0. Friends and request
    // are set up again and a new Start follows before the tile is built.
    world.Install(R"([{"type": "coins", "value": "100", "isDefault": "true", "cLimit": "0",
                       "cExpiryTime": "604800"}])");
    world.AddFriends(1);
    world.AddSentGift("r1", "f1", "coins", "100");
    world.Start();
    // The request is still pending, so it is the used-up limit alone that disables the tile. Here
    // the background is disabled along with the button, unlike on a tile whose gift was already
    // claimed.
    KSGiftTileWidget* tile = BuildReceived("r1");
    EXPECT_FALSE(Enabled(tile->GetButton("ClaimBtn")));
    EXPECT_FALSE(Enabled(tile->GetButton("TileBg")));
}

TEST_F(KSGiftTileWidgetTest, ASurveyTileFollowsTheSurveyLimit) {
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    ASSERT_NE(record, nullptr);
    // Offers surveys with a limit of 3, which the counts in the table below are measured against.
    GiftCenterWorld::SetSurveyOffer(true, 3);
    struct Case {
        int surveys;
        const char* layout;
        bool buttonShown;
        bool buttonEnabled;
        bool tagShown;
        bool backgroundEnabled;
    };
    // Counts 0 and 2 are below the limit and leave the tile open. At 3 the usual layout swaps the
    // button for the tag and disables the background; the bare layout merely hides the button,
    // whose state stays enabled, as does the background.
    const std::vector<Case> cases = {
        {0, KSGiftTileModel::kLayout, true, true, false, true},
        {2, "KSGiftTileWidgetBare_layout_widget", true, true, false, true},
        {3, KSGiftTileModel::kLayout, false, false, true, false},
        {3, "KSGiftTileWidgetBare_layout_widget", false, true, false, true},
    };
    for (const Case& c : cases) {
        // The count lives in the user record and is set before each build, since the tile reads it
        // while being built.
        record->setSurveyCount(c.surveys);
        KSGiftTileWidget* tile = Build(GIFT_TYPE_SURVEY, "claim0", new KSGiftTileModel(), c.layout);
        EXPECT_EQ(Shown(tile->GetButton("ClaimBtn")), c.buttonShown) << c.surveys << c.layout;
        EXPECT_EQ(Enabled(tile->GetButton("ClaimBtn")), c.buttonEnabled) << c.surveys << c.layout;
        EXPECT_EQ(Shown(tile->GetTag("ClaimedTag")), c.tagShown) << c.surveys << c.layout;
        EXPECT_EQ(Enabled(tile->GetButton("TileBg")), c.backgroundEnabled) << c.surveys << c.layout;
    }
}

TEST_F(KSGiftTileWidgetTest, ARewardAnswerAddsBothCurrenciesReportsEachAndShowsTheClaimedState) {
    auto* record = KSGame::GetCustomeUserData<whitelabel::WLUserData>();
    // Adding the difference brings the balances to exactly 1000 and 10, whatever the record held
    // before. The answer's 500 coins and 7 energy then give 1500 and 17.
    record->AddCoins(1000 - record->GetPrimaryCurrency());
    record->AddEnergy(10 - record->GetSecondaryCurrency());
    auto* tileModel = new KSRewardTileModel(Reward(R"({"coins": "500", "energy": "7"})", "promo_7"));
    // The tile now has two analytics ids, the reward's "promo_7" and its own "host_gift_reward".
    // The events expected below report the coins under the first and the energy under the second.
    tileModel->SetOwnAnalyticsId("host_gift_reward");
    KSGiftTileWidget* tile = Build(GIFT_TYPE_HOST_REWARD, "claim0", tileModel);
    ASSERT_TRUE(tileModel->PerformClaimAction(tile));  // the tapped state: the tile flies its own currency
    // The answer is handed over directly, without a server. It comes from a record of its own, so
    // the amounts credited are those of the answer and not of the model's record, though both read
    // the same here.
    tile->HandleRewardCollection(Reward(R"({"coins": "500", "energy": "7"})", "")->custom);

    EXPECT_EQ(record->GetPrimaryCurrency(), 1500);
    EXPECT_EQ(record->GetSecondaryCurrency(), 17);
    EXPECT_EQ(EconomyEvents(),
              (std::vector<std::string>{"free_source_coins|promo_7", "free_source_energy|host_gift_reward"}));
    // Two currencies are credited but only one flies: the tile's own, which is coins as the
    // reward's first amount. Only the start of the entry is compared, because the coordinates
    // behind it depend on the layout.
    ASSERT_EQ(product->flights.size(), 1u);
    EXPECT_EQ(product->flights[0].rfind("coins@", 0), 0u) << product->flights[0];
    EXPECT_TRUE(tileModel->IsCollected());
    EXPECT_TRUE(Shown(tile->GetTag("ClaimedTag")));
    EXPECT_FALSE(Shown(tile->GetButton("ClaimBtn")));
    EXPECT_FALSE(Enabled(tile->GetButton("TileBg")));
}

TEST_F(KSGiftTileWidgetTest, ASendOrRequestAnswerShowsTheSentStateAndACollectTheClaimedOne) {
    KSGiftTileWidget* send = BuildSend("f1");
    // The answer is given to the tile directly, so no dialog is needed. A request's answer leads
    // to the same sent state, seen on the bare layout as a disabled button.
    send->HandleGiftingSendData();
    EXPECT_TRUE(Shown(send->GetTag("SentTag")));
    KSGiftTileWidget* asked = BuildSend("f2", "KSGiftTileWidgetBare_layout_widget");
    asked->HandleGiftingRequestData();
    EXPECT_FALSE(Enabled(asked->GetButton("SendBtn")));

    world.AddSentGift("r1", "f1", "energy", "5");
    world.LoadRequests();
    KSGiftTileWidget* received = BuildReceived("r1");
    // The effect follows the gift in the request: energy flies here, although coins are the type
    // currently set for sending.
    received->HandleGiftingCollection();
    EXPECT_TRUE(Shown(received->GetTag("ClaimedTag")));
    ASSERT_EQ(product->flights.size(), 1u);
    EXPECT_EQ(product->flights[0].rfind("energy@", 0), 0u) << product->flights[0];
}

TEST_F(KSGiftTileWidgetTest, ASuccessfulShareCountsOneShareAndShowsTheSentState) {
    KSGiftTileWidget* tile = Build(GIFT_TYPE_INVITE_SHARE, "send0", new KSFriendsConnectTileModel(nullptr));
    // Taken as a copy before the share, so the later comparison asks for exactly one more,
    // whatever the count was at the start.
    const long long before = world.Gifting()->GetGiftBlobData("send", "share")->count;
    // Both outcomes are given to the same tile, the cancel first: it must leave the tile usable,
    // so that the success after it still counts.
    tile->SharedCanceled();
    EXPECT_TRUE(Enabled(tile->GetButton("SendBtn"))) << "a cancelled share changes nothing";
    tile->SharedSuccessfully();
    EXPECT_EQ(world.Gifting()->GetGiftBlobData("send", "share")->count, before + 1);
    EXPECT_TRUE(Shown(tile->GetTag("SentTag")));
    EXPECT_FALSE(Enabled(tile->GetButton("TileBg")));
}

TEST_F(KSGiftTileWidgetTest, TheInvitationSharesTheGiftCenterConfigurationUntilItsTileGoes) {
    auto* tileModel = new KSFriendsConnectTileModel(nullptr);
    ASSERT_NE(tileModel->getConfigVO(), nullptr);
    EXPECT_EQ(tileModel->getConfigVO()->id, "gift_center");
    KSGiftTileWidget* tile = Build(GIFT_TYPE_INVITE_SHARE, "send0", tileModel);
    // For an invitation the send goes through the action sheet: the tile becomes the share
    // listener, and the model's configuration becomes the current one with the two context texts
    // that say where the share was started.
    tile->SendGift(nullptr);
    ActionSheetConfigManager* shares = ActionSheetConfigManager::GetInstance();
    EXPECT_EQ(shares->GetShareListener(), tile);
    ASSERT_NE(shares->GetCurrentConfig(), nullptr);
    EXPECT_EQ(shares->GetCurrentConfig()->id, "gift_center");
    EXPECT_EQ(shares->GetCurrentConfig()->firstContextText, "main_lobby");
    EXPECT_EQ(shares->GetCurrentConfig()->secondContextText, "giftcenter");
    // The tile is destroyed within the test, so it must leave the fixture's list first; otherwise
    // TearDown would destroy it again.
    tiles.clear();
    tile->Destroy();
    EXPECT_EQ(shares->GetShareListener(), nullptr) << "a late outcome reaches no tile";
}

TEST_F(KSGiftTileWidgetTest, OnlyAPlainFacebookIdNamesAPictureFile) {
    struct Case {
        const char* id;
        bool pictureAsked;
    };
    // The id becomes part of a file name, as in "KSGifting/10001". Ids with slashes or dots would
    // name another path and an empty one no file, so for these no picture is asked for.
    const std::vector<Case> cases = {
        {"10001", true}, {"../../settings", false}, {"a/b", false}, {"..", false}, {"", false}};
    for (const Case& c : cases) {
        // The same id is given to the friend and to the sender of the request, so the tile finds a
        // friend for it and the id's form alone decides about the picture.
        world.facebook.state().friends = {{c.id, "Someone"}};
        world.AddSentGift(std::string("req") + c.id, c.id, "coins", "100");
        world.LoadRequests();
        auto requests = world.Gifting()->GetAppRequests();
        FBAppRequestDetailsVO* request = nullptr;
        // The request is looked up by its sender's id, the very value the tile builds the
        // picture's name from.
        for (const auto& entry : requests)
            if (entry.second->id == c.id) request = entry.second;
        ASSERT_NE(request, nullptr) << c.id;
        KSGiftTileWidget* tile = Build(GIFT_TYPE_FB_CLAIM, "claim0", new KSFBGiftTileModel(request));
        // The picture object exists in every case; a refused id shows only in that its download
        // has not begun.
        zobrin::RemoteImageWidget* picture = tile->GetFriendPicture();
        ASSERT_NE(picture, nullptr) << c.id;
        EXPECT_EQ(picture->GetImageStatus() == zobrin::RemoteImageWidget::kImageDownloading, c.pictureAsked)
            << c.id;
        if (c.pictureAsked) {
            EXPECT_EQ(picture->GetImageName(), std::string("KSGifting/") + c.id);
        }
        EXPECT_NE(tile->GetPicturePlaceholder(), nullptr) << "the placeholder shows until the picture does";
        // Leaves the next round with only its own request in Facebook's list.
        world.facebook.state().requests.clear();
    }
    // Nothing was written outside the gifting pictures' folder.
    EXPECT_FALSE(
        std::filesystem::exists(zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("settings.jpeg")));
}

TEST_F(KSGiftTileWidgetTest, ATileGoneIsNoLongerTheHandlerOfItsSendOrClaim) {
    KSGiftTileWidget* tile = BuildSend("f1");
    // Sending makes the tile the handler of the pending send. Its answer may come long after the
    // tile is gone, so the tile has to withdraw itself when destroyed.
    tile->SendGift(nullptr);
    ASSERT_EQ(world.Gifting()->GetDataRefreshHandler(), tile);

    auto* tileModel = new KSRewardTileModel(Reward(R"({"coins": "5"})", ""));
    KSGiftTileWidget* rewardTile = Build(GIFT_TYPE_HOST_REWARD, "claim1", tileModel);
    // Starts a claim that is still unanswered when the tile is destroyed, so the frames run at the
    // end give a late answer the chance to arrive.
    ASSERT_TRUE(tileModel->PerformClaimAction(rewardTile));

    // Both tiles are destroyed by hand below, so the list is emptied first to keep TearDown from
    // destroying them again.
    tiles.clear();
    tile->Destroy();
    rewardTile->Destroy();
    EXPECT_EQ(world.Gifting()->GetDataRefreshHandler(), nullptr);
    // The claim's answer (here its failure, the server being absent) reaches no tile.
    for (int i = 0; i < 20; ++i) HubTest::Frame();
}

TEST_F(KSGiftTileWidgetTest, ASendersMessageShowsVerbatim) {
    // The text holds format specifiers and a {name} placeholder. It must reach the label
    // unchanged, so it may neither serve as a format string nor be filled in like the configured
    // messages.
    const std::string message = "100% for you %s%n /../ {name}";
    auto request = zbrtest::FacebookGiftingKit::FromFriend(
        "r9", "f1",
        zbrtest::FacebookGiftingKit::DataBlock("send", zbrtest::FacebookGiftingKit::GiftJson("coins", "100"),
                                               GiftCenterWorld::kNow));
    request.message = message;
    // The request goes straight into Facebook's state because its message had to be set by hand;
    // LoadRequests then brings it into the gifting system, where BuildReceived looks it up.
    world.facebook.state().requests.push_back(request);
    world.LoadRequests();
    KSGiftTileWidget* tile = BuildReceived("r9");
    EXPECT_EQ(tile->GetMessageText(), message);
}

}  // namespace
