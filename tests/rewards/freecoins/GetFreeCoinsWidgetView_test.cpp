// The free-coins widget view: the claimed and open states of the Facebook and
// sign-on offers from the player record and the Facebook session, the video
// offer with and without a sale placement that offers a video, "FREE" and the
// worth texts, and the pressed button's re-enable after 200 updates.
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "marketing/KSPlatformEventManager.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "sales/KSSalesManager.h"
#include "store/KSInAppManager.h"
#include "support/SysPopupFixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::GetFreeCoinsWidgetController;
using zobrin::GetFreeCoinsWidgetView;

// SetFacebookSession registers its answer under this class name, so the name has to match the one
// the widget code asks, or the tests would not control the session.
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";

// Every name here is also used as a frame name in SetUp, so a new entry gets its frame without a
// second list. The Bg, button, shine and glow entries come in threes, one per kind of offer, while
// the labels and the Claimed marker are shared by all kinds.
const std::vector<zbrtest::LayoutEntry> kWidget = {
    {"FBConnectBg", "HolderBg", 40, 40},
    {"SocialLoginConnectBg", "HolderBg", 40, 40},
    {"WatchAdBg", "HolderBg", 40, 40},
    {"FBConnect", "Button", 40, 40},
    {"SocialLoginConnect", "Button", 40, 40},
    {"WatchAd", "Button", 40, 40},
    {"FBConnectButtonShine", "ShineAnimation", 40, 40},
    {"SocialLoginConnectButtonShine", "ShineAnimation", 40, 40},
    {"WatchAdButtonShine", "ShineAnimation", 40, 40},
    {"FBConnectGlowAnim", "GlowAnimation", 40, 40},
    {"SocialLoginConnectGlowAnim", "GlowAnimation", 40, 40},
    {"WatchAdGlowAnim", "GlowAnimation", 40, 40},
    {"InfoText", "Label", 80, 10},
    {"CoinAmount", "Label", 80, 20},
    {"CoinText", "Label", 80, 30},
    {"WorthText", "Label", 80, 40},
    {"DollarValue", "Label", 80, 50},
    {"Claimed", "Claimed", 40, 40},
};

// The keys under labels repeat the five Label entries of kWidget, and all of them point to the
// single font id f. A label added to the layout needs a key here as well.
const char kFonts[] = R"({"labels": {"InfoText": "f", "CoinAmount": "f", "CoinText": "f", "WorthText": "f",
  "DollarValue": "f"}, "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true}]})";

// Shared fixture: it installs a fresh player record and a closed Facebook session for each test,
// builds widgets through View and removes them again in TearDown.
class FreeCoinsViewTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        InstallDelegate();
        zbrtest::Assets assets = zbrtest::ScreenLayout("GetFreeCoinsWidget", kWidget);
        assets.emplace_back("GetFreeCoinsWidgetFontConfig.json", kFonts);
        std::vector<std::string> frames;
        // Frames are taken from the layout itself, so the two cannot drift apart.
        for (const auto& entry : kWidget) frames.push_back(entry.name);
        zbrtest::PackageSysPopupFixtures(folders, frames, assets);
        record = new lvb::LVBUserData();
        record->setParameters(engine::Dictionary::create());
        record->InitUserData();
        // The game gets the same object that record points to, so a test can change the player's
        // rewards later and the view sees it, even after the view was built.
        kestova::KSGame::SetUserData(record);
        // Starting logged out keeps an open session from one test out of the next; tests that need
        // a session open it before calling View.
        SetFacebookSession(false);
        host = new zbrtest::TestPopup("sale");
    }
    void TearDown() override {
        // Controllers go first, while the host popup they were created on still exists; the host
        // is released only after that.
        for (GetFreeCoinsWidgetController* controller : made)
            zobrin::KSWidgetsManager::RemoveController(controller);
        made.clear();
        engine::safeRelease(host);
        // From here on the resets concern static or singleton state, which outlives the fixture.
        // Left as is, a sale placement, an event status or the local-currency switch from one case
        // would change the result of the next.
        GetFreeCoinsWidgetController::ks_popupcontainer = nullptr;
        kestova::KSSalesManager::GetInstance()->setLocPlacement(false);
        kestova::KSSalesManager::GetInstance()->setOocPlacement(false);
        kestova::KSPlatformEventManager::GetInstance()->ClearEventStatus();
        kestova::KSInAppManager::GetInstance()->setShowInLocalCurrency(false);
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        HubTest::TearDown();
    }
    // The signature ()Z means a method without arguments that returns a boolean, hence the bool
    // wrapped in the answer.
    static void SetFacebookSession(bool open) {
        jni::hosttest::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", jni::Value(open));
    }
    // A widget of the kind from one row of that kind's key.
    GetFreeCoinsWidgetView* View(zobrin::FreeCoinsWidgetType kind, const std::string& row) {
        // The row is a list of JSON members without braces, placed after the type. With key K and
        // the row "rewardValue": 10 the parsed text is [{"type": "K", "rewardValue": 10}].
        const std::string key = zobrin::FreeCoinsRewardKey(kind);
        auto* rows = dynamic_cast<engine::Array*>(
            zobrin::ZBRJSONParser::ParseData("[{\"type\": \"" + key + "\", " + row + "}]"));
        GetFreeCoinsWidgetController* controller = GetFreeCoinsWidgetController::CreateAndAddFreeCoinsWidget(
            host, 0, 0, GetFreeCoinsWidgetController::FREE_COINS_WIDGET_FONT_CONFIG_FILE, rows, "sales_popup",
            kind);
        // A gtest ASSERT needs a function returning void, so this helper records the failure and
        // returns null; each caller then stops with its own ASSERT_NE on the view.
        EXPECT_NE(controller, nullptr);
        if (!controller) return nullptr;
        made.push_back(controller);
        return controller->GetView<GetFreeCoinsWidgetView>();
    }
    // A missing button counts as not disabled, so a check that expects false proves little unless
    // the button is known to exist.
    static bool Disabled(zobrin::KSButton* button) {
        return button && button->getCurrentState() == zobrin::kButtonStateDisabled;
    }
    // A missing object and a hidden one both read as not shown.
    static bool Shown(zobrin::ZBRBasicObject* object) { return object && object->IsVisible(); }
    // The marker text keeps a missing label apart from one whose text is empty.
    static std::string Text(zobrin::KSBMFontLabel* label) { return label ? label->GetText() : "<none>"; }

    lvb::LVBUserData* record = nullptr;
    zbrtest::TestPopup* host = nullptr;
    // Controllers built by View, kept so that TearDown can remove them.
    std::vector<GetFreeCoinsWidgetController*> made;
};

// The session and reward flags are the input, claimed is the expected result. The name becomes
// part of the test name, so it must be unique and free of spaces.
struct ClaimCase {
    const char* name;
    zobrin::FreeCoinsWidgetType kind;
    bool facebookSession;
    bool fbRewarded;
    bool ssoRewarded;
    bool claimed;
};

class FreeCoinsViewClaims : public FreeCoinsViewTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(FreeCoinsViewClaims, TheOfferShowsClaimedOrOpen) {
    const ClaimCase& c = GetParam();
    // Session and rewards are set before View, so the view is built from them and no update is
    // needed to reach the expected state.
    SetFacebookSession(c.facebookSession);
    if (c.fbRewarded) record->UpdateFBRewardedStatus();
    if (c.ssoRewarded) record->UpdateSSORewardedStatus();
    GetFreeCoinsWidgetView* view = View(c.kind, R"("rewardValue": 1500, "rewardType": "ENERGY")");
    ASSERT_NE(view, nullptr);
    zobrin::KSButton* button = c.kind == zobrin::kFreeCoinsFacebookConnect ? view->GetFBConnectButton()
                                                                           : view->GetSocialLoginButton();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(view->GetBackground(), nullptr);
    EXPECT_EQ(view->GetBackground()->getName(),
              c.kind == zobrin::kFreeCoinsFacebookConnect ? "FBConnectBg" : "SocialLoginConnectBg");
    // The marker and the disabled button go with a claimed offer, the shine and glow with an open
    // one, so the last two expect the opposite value.
    EXPECT_EQ(Shown(view->GetClaimedMarker()), c.claimed);
    EXPECT_EQ(Disabled(button), c.claimed);
    EXPECT_EQ(Shown(view->GetShine(c.kind)), !c.claimed);
    EXPECT_EQ(Shown(view->GetGlow(c.kind)), !c.claimed);
    EXPECT_EQ(Text(view->GetCoinAmountLabel()), "1,500");
}

// The two offers are not symmetrical. An open session alone claims the Facebook offer but leaves
// the sign-on offer open, and a Facebook reward also claims the sign-on offer, while a sign-on
// reward does not claim Facebook's.
const ClaimCase kClaims[] = {
    {"FacebookOpen", zobrin::kFreeCoinsFacebookConnect, false, false, false, false},
    {"FacebookSessionButNoReward", zobrin::kFreeCoinsFacebookConnect, true, false, false, true},
    {"FacebookRewarded", zobrin::kFreeCoinsFacebookConnect, false, true, false, true},
    {"FacebookAfterOnlyTheSignOnReward", zobrin::kFreeCoinsFacebookConnect, false, false, true, false},
    {"SignOnOpen", zobrin::kFreeCoinsSignOnConnect, true, false, false, false},
    {"SignOnAfterTheFacebookReward", zobrin::kFreeCoinsSignOnConnect, false, true, false, true},
    {"SignOnRewarded", zobrin::kFreeCoinsSignOnConnect, false, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(States, FreeCoinsViewClaims, ::testing::ValuesIn(kClaims),
                         [](const ::testing::TestParamInfo<ClaimCase>& info) { return info.param.name; });

// loc and ooc switch the sale placements; locOffered and oocOffered say whether the event for that
// placement's carousel has a video.
struct VideoCase {
    const char* name;
    bool loc;
    bool ooc;
    bool locOffered;
    bool oocOffered;
    bool available;
};

class FreeCoinsViewVideos : public FreeCoinsViewTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(FreeCoinsViewVideos, TheVideoIsOfferedOnlyWhereTheSalePlacementOffersOne) {
    const VideoCase& c = GetParam();
    kestova::KSSalesManager::GetInstance()->setLocPlacement(c.loc);
    kestova::KSSalesManager::GetInstance()->setOocPlacement(c.ooc);
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    // Both statuses are written in every case, so reading the wrong carousel's status shows up as
    // a wrong result.
    events->SetEventStatus("ClickToWatchAd", "loc_carousel", c.locOffered);
    events->SetEventStatus("ClickToWatchAd", "ooc_carousel", c.oocOffered);
    // The reward of 0 and the worth of 3 are there to show that neither reaches the labels: the
    // amount reads FREE and the worth texts stay hidden.
    GetFreeCoinsWidgetView* view = View(zobrin::kFreeCoinsWatchAd, R"("rewardValue": 0, "dollarWorth": 3)");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetAdAvailable(), c.available);
    ASSERT_NE(view->GetWatchAdButton(), nullptr);
    EXPECT_EQ(Disabled(view->GetWatchAdButton()), !c.available);
    // Unlike the claim test, this checks that the shine and glow exist at all, not just whether
    // they are visible.
    EXPECT_EQ(view->GetShine(zobrin::kFreeCoinsWatchAd) != nullptr, c.available);
    EXPECT_EQ(view->GetGlow(zobrin::kFreeCoinsWatchAd) != nullptr, c.available);
    EXPECT_EQ(Text(view->GetCoinAmountLabel()), "FREE");
    EXPECT_FALSE(Shown(view->GetWorthLabel()));
    EXPECT_FALSE(Shown(view->GetDollarValueLabel()));
    // A tap asks for the video and leaves the button as it was.
    view->OnWatchAdBtnTap();
    EXPECT_EQ(Disabled(view->GetWatchAdButton()), !c.available);
    // The Facebook button's tap does start the wait, as the last test shows.
    EXPECT_FALSE(view->GetWaitingForAction());
}

// With both placements on, the ooc status decides: a video offered for loc alone gives no offer.
// With neither on, two offered videos still count for nothing.
const VideoCase kVideos[] = {
    {"NoPlacement", false, false, true, true, false},
    {"LowOnCoinsOffered", true, false, true, false, true},
    {"LowOnCoinsNotOffered", true, false, false, true, false},
    {"OutOfCoinsWinsOverLowOnCoins", true, true, true, false, false},
    {"OutOfCoinsOffered", false, true, false, true, true},
};

INSTANTIATE_TEST_SUITE_P(Placements, FreeCoinsViewVideos, ::testing::ValuesIn(kVideos),
                         [](const ::testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

// row holds the JSON members handed to View, shown the exact text expected in the dollar label.
struct WorthCase {
    const char* name;
    const char* row;
    bool localPrices;
    const char* shown;
};

class FreeCoinsViewWorth : public FreeCoinsViewTest, public ::testing::WithParamInterface<WorthCase> {};

TEST_P(FreeCoinsViewWorth, TheWorthIsTheDollarsOrTheStorePrice) {
    const WorthCase& c = GetParam();
    // The price list has one package, coins_7 at 7.49, and is installed before the view is built.
    kestova::KSGameDataManager::GetInstance()->setGameData(dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"inAppPurchase": [{"id": "coins_7", "price": 7.49}]})")));
    kestova::KSInAppManager::GetInstance()->setShowInLocalCurrency(c.localPrices);
    GetFreeCoinsWidgetView* view = View(zobrin::kFreeCoinsSignOnConnect, c.row);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Text(view->GetDollarValueLabel()), c.shown);
    EXPECT_EQ(Text(view->GetWorthLabel()), "WORTH");
    EXPECT_TRUE(Shown(view->GetDollarValueLabel()));
}

// Whole dollars are padded to two digits, so 5 gives $05 and 12 gives $12, while 4.99 stays as it
// is. The store price replaces the dollars only when local prices are on and the package is in the
// list: coins_7 then turns 5 into $7.49, but nope keeps $12.
const WorthCase kWorths[] = {
    {"Fraction", R"("dollarWorth": 4.99, "rewardValue": 5)", false, "$4.99"},
    {"WholeIsPadded", R"("dollarWorth": 5, "rewardValue": 5)", false, "$05"},
    {"StorePrice", R"("dollarWorth": 5, "inAppPack": "coins_7", "rewardValue": 5)", true, "$7.49"},
    {"StorePricesOffKeepTheDollars", R"("dollarWorth": 5, "inAppPack": "coins_7", "rewardValue": 5)", false,
     "$05"},
    {"UnknownPackageKeepsTheDollars", R"("dollarWorth": 12, "inAppPack": "nope", "rewardValue": 5)", true,
     "$12"},
};

INSTANTIATE_TEST_SUITE_P(Worths, FreeCoinsViewWorth, ::testing::ValuesIn(kWorths),
                         [](const ::testing::TestParamInfo<WorthCase>& info) { return info.param.name; });

TEST_F(FreeCoinsViewTest, APressedButtonComesBackAfter200UpdatesUnlessTheRewardWasGivenMeanwhile) {
    GetFreeCoinsWidgetView* view = View(zobrin::kFreeCoinsFacebookConnect, R"("rewardValue": 10)");
    ASSERT_NE(view, nullptr);
    view->OnFacebookConnectBtnTap();  // the login is then cancelled: nothing comes back
    EXPECT_TRUE(view->GetWaitingForAction());
    EXPECT_TRUE(Disabled(view->GetFBConnectButton()));
    // The boundary is tested from both sides: after 199 updates the button is still disabled, and
    // the next one enables it.
    for (int i = 0; i < 199; ++i) view->OnViewUpdate();
    EXPECT_TRUE(Disabled(view->GetFBConnectButton()));
    view->OnViewUpdate();
    EXPECT_FALSE(Disabled(view->GetFBConnectButton()));
    EXPECT_FALSE(view->GetWaitingForAction());
    // The countdown is back at its full value, so a second tap waits just as long as the first.
    EXPECT_EQ(view->GetWaitCountdown(), 200);

    view->OnFacebookConnectBtnTap();
    // The reward arrives during the wait, after the tap, so when the 200 updates are over the view
    // has to read the record again instead of simply enabling the button.
    record->UpdateFBRewardedStatus();
    for (int i = 0; i < 200; ++i) view->OnViewUpdate();
    EXPECT_TRUE(Disabled(view->GetFBConnectButton()));
    EXPECT_TRUE(Shown(view->GetClaimedMarker()));
    EXPECT_FALSE(Shown(view->GetShine(zobrin::kFreeCoinsFacebookConnect)));
}

}  // namespace
