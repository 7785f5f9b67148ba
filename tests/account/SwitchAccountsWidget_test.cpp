// The switch-accounts widget against the local game server and the Java
// stand-in: the two accounts side by side (levels, balances and their scale,
// meters, pictures), both answers for social and e-mail logins, the server's
// answers to the switch (same account, another account, refused, none, after
// which the player can still leave), the player record kept until the
// switch is done, and the last player's calls, made before the switch or
// before the next player is named, waiting for that player.
#include "account/SwitchAccountsWidget.h"

#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSLevelManager.h"
#include "game/user/KSUserData.h"
#include "java/JavaSideControl.h"
#include "net/assets/RemoteImageWidget.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/KSTouchBlock.h"
#include "support/AccountWidgetKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using kestova::SwitchAccountsWidgetView;

constexpr const char* kSocialLogin = "com/zobrin/zbrjavalib/KSSocialLoginManager";
constexpr const char* kFacebook = "com/zobrin/zbrjavalib/KSFacebookManager";
constexpr const char* kOtherBlob = "Lorvane_2000002";
// Where the kit's layout puts "Continue playing".
constexpr int kContinueX = 100, kContinueY = 60;

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

class SwitchAccountsThreads : public zbrtest::AccountWidgetTest {
protected:
    void SetUp() override {
        AccountWidgetTest::SetUp();
        for (const char* method : {"DoFBLoginWithPermissions", "PopulateUserDetails", "DoFBLogOut"})
            jni::hosttest::registerAnswer(kFacebook, method, "()V", jni::Value());
        jni::hosttest::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(false));
    }
    // The widget the product factory builds for the other account's offer.
    SwitchAccountsWidgetView* Offer(const std::string& type, const std::string& energy = "25",
                                    const std::string& levelFactor = "0") {
        engine::Dictionary* offer = engine::Dictionary::create();
        const std::pair<const char*, std::string> members[] = {
            {"newBlobId", kOtherBlob},   {"loginType", type}, {"Coin", "900"},
            {"Energy", energy},          {"Level", "12"},     {"XP", "3400"},
            {"LevelFactor", levelFactor}};
        for (const auto& member : members)
            offer->setObject(engine::String::create(member.second), member.first);
        StorePopupParameters("SwitchAccountsPopup", offer);
        auto* view = Build<SwitchAccountsWidgetView>("SwitchAccountsWidget");
        EXPECT_NE(view, nullptr);
        return view;
    }
    // The login, signed in on the Java side, owned by the other account on the server.
    void OwnedByTheOtherAccount(const std::string& type, const std::string& email, const std::string& id) {
        Users()->SetBlobID(kOtherBlob);
        Users()->UpdateSocialLogin(type, email, id, nullptr);
        Deliver();
        Users()->SetBlobID(kBlob);
        delegate->popupsAsked.clear();
    }
    static zobrin::KSButton* Button(SwitchAccountsWidgetView* view, const char* name) {
        return view->GetLayoutObjectByName<zobrin::KSButton>(name);
    }
    static bool Disabled(zobrin::KSButton* button) {
        return button && button->getCurrentState() == zobrin::kButtonStateDisabled;
    }
    static size_t Calls(const char* cls, const char* method) {
        return jni::hosttest::recordedCallsTo(cls, method).size();
    }
    bool Asked(const std::string& popup) const {
        return std::count(delegate->popupsAsked.begin(), delegate->popupsAsked.end(), popup) > 0;
    }
    static kestova::KSUserData* Record() { return kestova::KSGame::GetUserDataManager()->getKSUserObject(); }
    static zobrin::RemoteImageWidget* Picture(SwitchAccountsWidgetView* view, const char* name) {
        return dynamic_cast<zobrin::RemoteImageWidget*>(view->GetWidget(name));
    }
    // The loading's configuration names the player (the record the reload
    // made is theirs from now on), and the record is set up for its saves.
    void ConfigurationNames(const std::string& blob) {
        zobrin::JSONRPCClient::SetUserBlobID(blob);
        Users()->SetBlobID(blob);
        Record()->InitUserData();
    }
    // Time for every resend the outbox would make, each answer delivered.
    void LetResendsGo(zbrtest::OutboxFaultKit& kit) {
        for (int i = 0; i < 3; ++i) {
            kit.Advance(30);
            Deliver();
        }
    }
    // The request keys of what the player's calls of the method changed on
    // the server's record, oldest first.
    std::vector<std::string> CreditKeys(const std::string& player, const std::string& method) {
        std::vector<std::string> keys;
        for (const Json::Value& entry : server.Ledger(player))
            if (entry["method"].asString() == method) keys.push_back(entry["key"].asString());
        return keys;
    }
    // What the player's calls of the method changed of the named holding on
    // the server's record (a full save of the set-up's record writes whole
    // values, so totals would mix its writes in).
    double ChangedBy(const std::string& player, const std::string& method, const std::string& name) {
        double total = 0;
        for (const Json::Value& entry : server.Ledger(player))
            if (entry["method"].asString() == method) total += entry["changes"][name].asDouble();
        return total;
    }
    // Whose each call waiting in the outbox is, oldest first.
    static std::vector<std::string> WaitingCallsOf() {
        std::vector<std::string> players;
        for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries())
            players.push_back(entry.player);
        return players;
    }
};

TEST_F(SwitchAccountsThreads, BothAccountsAreShownSideBySide) {
    const struct {
        const char* energy;
        float scale;  // of both balances
    } cases[] = {{"1234567890", 0.5f}, {"123456789", 2.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.energy);
        // Half a full bar.
        SwitchAccountsWidgetView* view = Offer("apple", c.energy, "499999997952");
        EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("Title")->GetText(), "Switch accounts");
        EXPECT_EQ(view->GetLayoutObjectByName<zobrin::KSBMFontLabel>("SwitchConfirmationText")->GetText(),
                  "Which account?");
        ASSERT_NE(view->GetNewLevelLabel(), nullptr);
        EXPECT_EQ(view->GetNewLevelLabel()->GetText(), "12");
        EXPECT_EQ(view->GetOldLevelLabel()->GetText(),
                  std::to_string(kestova::KSLevelManager::GetInstance()->GetCurrentLevel()));
        int digitClass = -1;
        EXPECT_EQ(view->GetNewBalanceLabel()->GetText(),
                  zobrin::ZBRUtils::FormatCurrency(std::stoll(c.energy), &digitClass));
        EXPECT_FLOAT_EQ(view->GetNewBalanceLabel()->GetScaleFromCenter(), c.scale);
        const int64_t current = kestova::KSCasinoManager::GetInstance()->GetSecondaryCurrency();
        EXPECT_EQ(view->GetOldBalanceLabel()->GetText(),
                  zobrin::ZBRUtils::FormatCurrency(current, &digitClass));
        EXPECT_FLOAT_EQ(view->GetOldBalanceLabel()->GetScaleFromCenter(), digitClass == 0 ? 0.5f : 2.0f);
        ASSERT_NE(view->GetNewLevelMeter(), nullptr);
        EXPECT_FLOAT_EQ(view->GetNewLevelMeter()->getMeterLength(), 0.5f);
        EXPECT_FLOAT_EQ(view->GetOldLevelMeter()->getMeterLength(),
                        kestova::KSLevelManager::GetInstance()->GetLevelBarProgress());
        for (const char* icon : {"NewCoinIcon", "OldCoinIcon"}) {
            zobrin::RemoteImageWidget* coin = Picture(view, icon);
            ASSERT_NE(coin, nullptr) << icon;
            EXPECT_TRUE(coin->GetVisibility());
            EXPECT_EQ(coin->GetImageName(), "CoinIconInRewarding");
        }
        EXPECT_NE(Button(view, "SwitchAccountBtn"), nullptr);
        EXPECT_NE(Button(view, "ContinuePlayingBtn"), nullptr);
        EXPECT_EQ(WebViewChanges(), std::vector<std::string>{"hidden"});
        EXPECT_FALSE(Settings()->getBool("SSO_ENABLE_FB_SYNC_REWARD", true));
        log.clear();
        Drop(view);
    }
}

TEST_F(SwitchAccountsThreads, EachAccountShowsThePictureOfItsLogin) {
    zbrtest::SignInWithFacebook("fb-1", "f@example.com");
    zbrtest::SignInWithGoogle("google-1", "g@example.com");
    Settings()->setString(server.BaseURL() + "/files/g.jpg", "GOOGLE_PROFILEPIC_URL");
    const struct {
        const char* type;
        const char* oldName;
        const char* newName;
    } cases[] = {
        {"google", "SingleSignOn/SSO_OLDfb-1", "SingleSignOn/SSO_NEWGP_Lorvane_1000001"},
        {"facebook", "SingleSignOn/SSO_OLDGP_Lorvane_1000001", "SingleSignOn/SSO_NEWfb-1"},
        {"apple", "SingleSignOn/SSO_OLDfb-1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        SwitchAccountsWidgetView* view = Offer(c.type);
        zobrin::RemoteImageWidget* old = Picture(view, "OldProfilePic");
        zobrin::RemoteImageWidget* other = Picture(view, "NewProfilePic");
        ASSERT_NE(old, nullptr);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(old->GetImageName(), c.oldName);
        EXPECT_EQ(other->GetImageName(), c.newName);
        EXPECT_EQ(old->getResourceExtention(), "jpeg");
        Drop(view);
    }
    // The popup's pictures go with it.
    EXPECT_FALSE(
        std::filesystem::exists(zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("Assets/SingleSignOn")));
    // An id that is no plain file name gives no picture.
    zbrtest::SignInWithFacebook("../../x", "f@example.com");
    SwitchAccountsWidgetView* view = Offer("facebook");
    EXPECT_EQ(Picture(view, "NewProfilePic")->GetImageName(), "");
    EXPECT_EQ(Picture(view, "NewProfilePic")->GetImageStatus(), zobrin::RemoteImageWidget::kImageNone);
}

TEST_F(SwitchAccountsThreads, SwitchingDropsTheOtherLoginsAndReloadsOnceTheServerMovedTheDevice) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "after loading" : "while loading");
        server.Reset();
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
        zbrtest::SignInWithFacebook("fb-1", "f@example.com");
        zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
        OwnedByTheOtherAccount("google", "g@example.com", "google-1");
        Settings()->setString("p@example.com", "EMAIL_LOGGED_IN");
        Settings()->setString("google", "INCOMPLETE_SWITCHACCOUNT");
        Users()->SetFacebookID("fb-1");
        hub->setGameLoadingCompleted(loaded);
        const int reloads = Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted();
        kestova::KSUserData* before = Record();

        SwitchAccountsWidgetView* view = Offer("google");
        view->OnSwitchAccountBtnClicked();
        EXPECT_TRUE(Disabled(Button(view, "ContinuePlayingBtn")));
        EXPECT_FALSE(Disabled(Button(view, "SwitchAccountBtn")));
        EXPECT_EQ(view->GetLoginId(), "google-1");
        EXPECT_EQ(view->GetLoginEmail(), "g@example.com");
        // Every login but the added one is dropped.
        EXPECT_EQ(Calls(kFacebook, "DoFBLogOut"), 1u);
        EXPECT_EQ(Calls(kSocialLogin, "ShowGoogleLogout"), 0u);
        EXPECT_EQ(Users()->GetFacebookID(), "");
        // The record stays until the server has answered.
        EXPECT_EQ(Record(), before);
        const std::vector<Json::Value> switches = AccountEvents("switch_account");
        ASSERT_EQ(switches.size(), 1u);
        EXPECT_EQ(switches[0]["opt_value1"].asString(), "switch");
        EXPECT_EQ(switches[0]["opt_value2"].asString(), kOtherBlob);
        EXPECT_EQ(switches[0]["opt_value3"].asString(), kBlob);
        Deliver();
        EXPECT_EQ(ParamsOf("Web.logout").size(), 1u);
        const std::vector<Json::Value> moves = ParamsOf("Game.syncBlobId");
        ASSERT_EQ(moves.size(), 1u);
        const Json::Value move =
            moves[0][1].isString() ? zbrtest::ParseJsonText(moves[0][1].asString()) : moves[0][1];
        EXPECT_EQ(move["newBlobId"].asString(), kOtherBlob);
        EXPECT_EQ(move["oldBlobId"].asString(), kBlob);
        EXPECT_EQ(move["loginId"].asString(), "google-1");
        EXPECT_EQ(move["email"].asString(), "g@example.com");
        EXPECT_EQ(move["loginType"].asString(), "google");
        EXPECT_EQ(server.Kept("social_login")["switches"].size(), 1u);
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "");
        // The reload makes the new record.
        EXPECT_EQ(Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted(), reloads + 1);
        EXPECT_NE(Record(), before);
        EXPECT_EQ(host.closes, 0);
        EXPECT_FALSE(Asked("SingleSignOnPopup"));
        EXPECT_FALSE(log.contains("google-token-1"));
        Drop(view);
    }
}

TEST_F(SwitchAccountsThreads, ASwitchThatLeavesTheDeviceOnItsAccountReturnsToTheManageAccountPopup) {
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    Json::Value stays;
    stays["result"]["status"] = "200";
    stays["result"]["data"]["blobId"] = kBlob;
    ScriptNext("Game.syncBlobId", stays);
    kestova::KSUserData* before = Record();
    const int reloads = Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted();
    SwitchAccountsWidgetView* view = Offer("apple");
    view->OnSwitchAccountBtnClicked();
    Deliver();
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(Asked("SingleSignOnPopup"));
    EXPECT_EQ(WebViewChanges(), (std::vector<std::string>{"hidden", "shown"}));
    // The player's progress is the one the device had.
    EXPECT_EQ(Record(), before);
    EXPECT_EQ(Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted(), reloads);
}

TEST_F(SwitchAccountsThreads, ARefusedOrFailedSwitchKeepsThePopupAndThePlayersRecord) {
    const struct {
        const char* label;
        bool answered;
        const char* incompleteAfter;
    } cases[] = {{"refused", true, ""}, {"no answer", false, "apple"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        server.Reset();
        zbrtest::SignInWithApple("apple-1", "a@example.com");
        Settings()->setString("apple", "INCOMPLETE_SWITCHACCOUNT");
        if (!c.answered) {
            Json::Value failure;
            failure["rpc_error"]["code"] = -32000;
            failure["rpc_error"]["message"] = "busy";
            ScriptNext("Game.syncBlobId", failure);
        }
        kestova::KSUserData* before = Record();
        const int reloads = Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted();
        // Nobody owns the login on the server: the move is refused.
        SwitchAccountsWidgetView* view = Offer("apple");
        view->OnSwitchAccountBtnClicked();
        Deliver();
        EXPECT_EQ(ParamsOf("Game.syncBlobId").size(), 1u);
        EXPECT_EQ(host.closes, 0);
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), c.incompleteAfter);
        EXPECT_EQ(Record(), before);
        EXPECT_EQ(Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted(), reloads);
        // The popup has no close button: "Continue playing" is the way out again.
        EXPECT_FALSE(Disabled(Button(view, "ContinuePlayingBtn")));
        view->HandleTouchAtX(kContinueX, kContinueY);
        view->HandleTouchEndAtX(kContinueX, kContinueY);
        Deliver();
        EXPECT_EQ(host.closes, 1);
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "");
        EXPECT_EQ(Record(), before);
        host.closes = 0;
        Drop(view);
    }
}

// The device is the other account's only once the server said so: after any
// fault of the move's answer the popup, the record and both ways on stay, and
// a second try switches.
TEST_F(SwitchAccountsThreads, AnyFaultOfTheMovesAnswerKeepsTheAccountAndASecondTrySwitches) {
    using zbrtest::OutboxFaultKit;
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : OutboxFaultKit::UnansweredFaults()) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        host.closes = 0;
        hub->setGameLoadingCompleted(true);
        zbrtest::SignInWithApple("apple-1", "a@example.com");
        OwnedByTheOtherAccount("apple", "a@example.com", "apple-1");
        kestova::KSUserData* before = Record();
        const int reloads = Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted();
        SwitchAccountsWidgetView* view = Offer("apple");
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Game.syncBlobId", fault));
        OutboxFaultKit::Send(fault, [view] { view->OnSwitchAccountBtnClicked(); });
        Deliver();
        EXPECT_EQ(host.closes, 0);
        EXPECT_EQ(Record(), before);
        EXPECT_EQ(Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted(), reloads);
        EXPECT_FALSE(Disabled(Button(view, "ContinuePlayingBtn")));
        EXPECT_FALSE(Disabled(Button(view, "SwitchAccountBtn")));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        OutboxFaultKit::LetDelayedCallsEnd(fault);

        view->OnSwitchAccountBtnClicked();
        Deliver();
        EXPECT_EQ(Loader()->GetLoadingsStarted() + Loader()->GetFacebookLoadingsStarted(), reloads + 1);
        const Json::Value switches = server.Kept("social_login")["switches"];
        ASSERT_FALSE(switches.empty());
        EXPECT_EQ(switches[switches.size() - 1]["to"].asString(), kOtherBlob);
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        Drop(view);
        ConfigurationNames(kBlob);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(SwitchAccountsThreads, ContinuingDropsTheAddedSocialLoginAndSettlesAtOnce) {
    for (const bool loaded : {true, false}) {
        SCOPED_TRACE(loaded ? "after loading" : "while loading");
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
        delegate->popupsAsked.clear();
        host.closes = 0;
        zbrtest::SignInWithGoogle("google-1", "g@example.com");
        Settings()->setString("google", "INCOMPLETE_SWITCHACCOUNT");
        hub->setGameLoadingCompleted(loaded);
        const int loadings = Loader()->GetLoadingsStarted();
        SwitchAccountsWidgetView* view = Offer("google");
        view->OnContinuePlayingBtnClicked();
        Frame();
        EXPECT_TRUE(Disabled(Button(view, "SwitchAccountBtn")));
        EXPECT_EQ(Calls(kSocialLogin, "ShowGoogleLogout"), 1u);
        const std::vector<Json::Value> continues = AccountEvents("switch_account");
        ASSERT_EQ(continues.size(), 1u);
        EXPECT_EQ(continues[0]["opt_value1"].asString(), "continue");
        EXPECT_EQ(continues[0]["opt_value2"].asString(), "");
        EXPECT_EQ(continues[0]["opt_value3"].asString(), kBlob);
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "");
        EXPECT_EQ(host.closes, 1);
        EXPECT_EQ(Asked("SingleSignOnPopup"), loaded);
        EXPECT_EQ(Loader()->GetLoadingsStarted(), loadings + (loaded ? 0 : 1));
        EXPECT_TRUE(ParamsOf("Game.syncBlobId").empty());
        Drop(view);
    }
}

TEST_F(SwitchAccountsThreads, ContinuingWithAnEmailLoginWaitsForItsLogOut) {
    SignedUpWithEmail("p@example.com", true);
    Settings()->setString("email", "INCOMPLETE_SWITCHACCOUNT");
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "busy";
    ScriptNext("Web.logout", failure);
    SwitchAccountsWidgetView* view = Offer("email");
    view->OnContinuePlayingBtnClicked();
    EXPECT_EQ(host.closes, 0);
    Deliver();
    // The log-out failed: the choice is still open.
    EXPECT_EQ(host.closes, 0);
    EXPECT_TRUE(Disabled(Button(view, "SwitchAccountBtn")));
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", ""), "email");
    // The next press goes on at once and sends the log-out again; the choice
    // is settled by the next start, which logs out what is still logged in.
    view->OnContinuePlayingBtnClicked();
    Deliver();
    EXPECT_EQ(ParamsOf("Web.logout").size(), 2u);
    EXPECT_EQ(host.closes, 1);
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "email");
    EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"), "");
    EXPECT_TRUE(Asked("SingleSignOnPopup"));
}

// "Continue playing" is the popup's only way out: after an e-mail log-out
// without answer, pressing it with the network still down goes on with the
// current account instead of waiting again, and neither the device nor the
// server's record shows the log-out the server did not confirm.
TEST_F(SwitchAccountsThreads, AfterALogOutWithoutAnswerContinuingLetsAnOfflinePlayerGo) {
    using zbrtest::OutboxFaultKit;
    const std::vector<OutboxFaultKit::Fault> faults = OutboxFaultKit::UnansweredFaults();
    const auto offline = std::find_if(faults.begin(), faults.end(),
                                      [](const OutboxFaultKit::Fault& fault) { return !fault.action; });
    ASSERT_NE(offline, faults.end());
    OutboxFaultKit::ShortenTimeOuts();
    for (const OutboxFaultKit::Fault& fault : faults) {
        SCOPED_TRACE(fault.what);
        ASSERT_TRUE(server.Reset());
        host.closes = 0;
        delegate->popupsAsked.clear();
        SignedUpWithEmail("p@example.com", true);
        Settings()->setString("email", "INCOMPLETE_SWITCHACCOUNT");
        SwitchAccountsWidgetView* view = Offer("email");
        ASSERT_TRUE(OutboxFaultKit::ScriptFault(server, "Web.logout", fault));
        OutboxFaultKit::Send(fault, [this, view] {
            view->OnContinuePlayingBtnClicked();
            Deliver();
        });
        Deliver();
        OutboxFaultKit::LetDelayedCallsEnd(fault);
        EXPECT_EQ(host.closes, 0);
        const bool applied = server.Kept("web_accounts")["proven"].empty();

        OutboxFaultKit::Send(*offline, [this, view] {
            view->OnContinuePlayingBtnClicked();
            Deliver();
        });
        EXPECT_EQ(host.closes, 1);
        EXPECT_TRUE(Asked("SingleSignOnPopup"));
        EXPECT_FALSE(kestova::KSTouchBlock::IsShown(kestova::KSTouchBlock::Loader::kLoadSpinner));
        EXPECT_EQ(Settings()->getString("EMAIL_LOGGED_IN", "?"), "p@example.com");
        EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), "email");
        EXPECT_EQ(server.Kept("web_accounts")["proven"].empty(), applied);
        Drop(view);
    }
    OutboxFaultKit::RestoreTimeOuts();
}

TEST_F(SwitchAccountsThreads, SwitchingToAnEmailAccountSendsTheAddressAsTheLoginId) {
    SignedUpWithEmail("p@example.com", true);
    zbrtest::SignInWithApple("apple-1", "a@example.com");
    SwitchAccountsWidgetView* view = Offer("email");
    view->OnSwitchAccountBtnClicked();
    EXPECT_EQ(view->GetLoginId(), "p@example.com");
    EXPECT_EQ(view->GetLoginEmail(), "");
    EXPECT_EQ(Calls(kSocialLogin, "ShowAppleLogout"), 1u);
    Deliver();
    // The e-mail login itself stays signed in.
    EXPECT_TRUE(ParamsOf("Web.logout").empty());
    const std::vector<Json::Value> moves = ParamsOf("Game.syncBlobId");
    ASSERT_EQ(moves.size(), 1u);
    const Json::Value move =
        moves[0][1].isString() ? zbrtest::ParseJsonText(moves[0][1].asString()) : moves[0][1];
    EXPECT_EQ(move["loginId"].asString(), "p@example.com");
    EXPECT_FALSE(move.isMember("email"));
}

// A's reimbursement is in flight, or waits for its resend, when the server
// moves the device to B's account. Through the reload, until B's
// configuration names B, it is not sent: B is shown nothing of it and B's
// saves carry none of it. When A signs in again it settles on A's record:
// the server credited A once, under the claim's key, and B never.
TEST_F(SwitchAccountsThreads, TheLastPlayersCallWaitsThroughTheSwitchForThatPlayer) {
    zbrtest::OutboxFaultKit kit;
    const std::vector<std::string> none;
    for (const zbrtest::OutboxFaultKit::KillMoment& moment : zbrtest::OutboxFaultKit::KillMoments()) {
        SCOPED_TRACE(moment.what);
        ASSERT_TRUE(server.Reset());
        delegate->popupsAsked.clear();
        zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
        OwnedByTheOtherAccount("google", "g@example.com", "google-1");
        ASSERT_TRUE(kit.ScriptFault(server, "User.addReimbursement", moment));
        Users()->AddReimbursement();
        if (moment.answered) Deliver();
        ASSERT_EQ(WaitingCallsOf(), std::vector<std::string>{kBlob});
        const std::string claim = zobrin::ServerOutbox::GetInstance()->GetEntries().front().key;

        SwitchAccountsWidgetView* view = Offer("google");
        view->OnSwitchAccountBtnClicked();
        Deliver();
        ASSERT_EQ(server.Kept("social_login")["switches"][0]["to"].asString(), kOtherBlob);
        // The reload runs; B's configuration has not come yet.
        LetResendsGo(kit);
        EXPECT_FALSE(Asked("Reimbursement:500"));
        EXPECT_EQ(Record()->GetSecondaryCurrency(), 0);

        // B is named and saves what B's record holds.
        ConfigurationNames(kOtherBlob);
        Users()->SaveOffsetUserData();
        LetResendsGo(kit);
        EXPECT_FALSE(Asked("Reimbursement:500"));
        EXPECT_EQ(Record()->GetSecondaryCurrency(), 0);
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "energy"), 0);
        EXPECT_EQ(CreditKeys(kOtherBlob, "User.addReimbursement"), none);
        EXPECT_EQ(WaitingCallsOf(), std::vector<std::string>{kBlob}) << "A's claim waits for A";

        // A signs in again on the device: the claim settles there.
        hub->InitiateLoading(true, true);
        ConfigurationNames(kBlob);
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(Asked("Reimbursement:500"));
        EXPECT_EQ(Record()->GetSecondaryCurrency(), 500);
        EXPECT_EQ(CreditKeys(kBlob, "User.addReimbursement"), std::vector<std::string>{claim});
        EXPECT_EQ(CreditKeys(kOtherBlob, "User.addReimbursement"), none);
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "energy"), 0);
        Drop(view);
    }
}

// A call of A's made after the server moved the device to B's account and
// before B's configuration names B (a late timer or callback of A's screen:
// the game's ids are still A's, so the call names A) is A's. It waits for A
// through B's session instead of going with B, the first player named:
// sent under B's session, the claim was paid to A's record but settled on
// B's screen and record (B shown and holding A's reimbursement), and the
// reset of the session's reward points cleared B's. Each is applied once, to
// A, when A signs in again; B's ledger has none of them.
TEST_F(SwitchAccountsThreads, ACallMadeBeforeTheNewPlayerIsNamedIsThePlayerLefts) {
    struct Case {
        const char* what;
        const char* method;
        const char* holding;  // what the call changes on the server's record
        double change;        // the change to A's, once A's call is applied
        const char* popup;    // shown to A once settled ("": none)
        void (*call)(kestova::KSUserDataManager* users);
    };
    const Case cases[] = {
        {"a reimbursement claim", "User.addReimbursement", "energy", 500, "Reimbursement:500",
         [](kestova::KSUserDataManager* users) { users->AddReimbursement(); }},
        {"a reset of the reward points", "User.unsetRewardPoints", "rewardPoints", -5, "",
         [](kestova::KSUserDataManager* users) { users->ResetKestoRewardPoints(); }},
    };
    zbrtest::OutboxFaultKit kit;
    const std::vector<std::string> none;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(server.Reset());
        delegate->popupsAsked.clear();
        zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
        OwnedByTheOtherAccount("google", "g@example.com", "google-1");
        // Both players hold reward points on the server.
        Users()->AddKestoRewardPoints(5);
        Deliver();
        Users()->SetBlobID(kOtherBlob);
        Users()->AddKestoRewardPoints(7);
        Deliver();
        Users()->SetBlobID(kBlob);
        ASSERT_EQ(server.LedgerTotal(kBlob, "rewardPoints"), 5);
        ASSERT_EQ(server.LedgerTotal(kOtherBlob, "rewardPoints"), 7);
        ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());

        SwitchAccountsWidgetView* view = Offer("google");
        view->OnSwitchAccountBtnClicked();
        Deliver();
        ASSERT_EQ(server.Kept("social_login")["switches"][0]["to"].asString(), kOtherBlob);
        // The reload runs; before B's configuration, A's call is made.
        c.call(Users());
        EXPECT_EQ(WaitingCallsOf(), std::vector<std::string>{kBlob});
        ASSERT_FALSE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        const std::string key = zobrin::ServerOutbox::GetInstance()->GetEntries().back().key;
        LetResendsGo(kit);

        ConfigurationNames(kOtherBlob);
        LetResendsGo(kit);
        EXPECT_EQ(WaitingCallsOf(), std::vector<std::string>{kBlob}) << "A's call waits for A";
        EXPECT_EQ(delegate->popupsAsked, none) << "B is shown nothing of A's";
        EXPECT_EQ(Record()->GetSecondaryCurrency(), 0);
        EXPECT_EQ(CreditKeys(kOtherBlob, c.method), none);
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "rewardPoints"), 7);

        // A signs in again on the device: the call is applied there, once.
        hub->InitiateLoading(true, true);
        ConfigurationNames(kBlob);
        kit.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(CreditKeys(kBlob, c.method), std::vector<std::string>{key});
        EXPECT_EQ(ChangedBy(kBlob, c.method, c.holding), c.change);
        if (*c.popup) {
            EXPECT_TRUE(Asked(c.popup));
        }
        EXPECT_EQ(CreditKeys(kOtherBlob, c.method), none);
        EXPECT_EQ(server.LedgerTotal(kOtherBlob, "rewardPoints"), 7);
        Drop(view);
    }
}

}  // namespace
