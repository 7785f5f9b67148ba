// The user-data manager's login half against the local game server: the
// link request with its proof, the verdicts 1, 2 and 3 before and after
// loading, failure replies and failed calls, the switch to the account
// owning a login, and the Facebook profile save.
#include "account/KSSocialLoginAdapter.h"
#include "engine/Dictionary.h"
#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/SocialLoginTestKit.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using kestova::KSUserDataManager;
using zobrin::ZBRUserDefaults;

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

ZBRUserDefaults* Settings() {
    return ZBRUserDefaults::standardUserDefaults();
}

class Listener : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    explicit Listener(std::string name) : m_name(std::move(name)) {}
    void UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object* data) override {
        Journal().push_back(m_name + " " + key + (success ? " yes" : " no") + (data ? "" : " null"));
    }

private:
    std::string m_name;
};

class SocialLoginThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        zbrtest::RestartAnalytics();
        Journal().clear();
        Users()->SetBlobID("Lorvane_1000001");
        Users()->KSIDAdvancedFetchCompleted("1000001");
        Deliver();
        zbrtest::SignInWithFacebook("fb-1", "f@example.com", "fb-token-1");
        zbrtest::SignInWithApple("apple-1", "a@example.com", "apple-token-1");
        zbrtest::SignInWithGoogle("google-1", "g@example.com", "google-token-1");
        Settings()->setString("facebook", "INCOMPLETE_SWITCHACCOUNT");
    }
    void TearDown() override {
        Users()->RemoveUpdateSocialLoginCustomDelegate(&custom);
        Users()->RemoveUIRefreshDelegate(KSUserDataManager::kUpdateSocialLoginKey, &update);
        kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(false);
        GameConfigTest::TearDown();
    }
    void Link(const std::string& type, const std::string& email, const std::string& id) {
        Users()->AddUpdateSocialLoginCustomDelegate(&custom);
        Users()->UpdateSocialLogin(type, email, id, &update);
        Deliver();
    }
    // Links the login to another account first, so that the next link is told outcome 2.
    void OwnedByAnotherAccount(const std::string& type, const std::string& email, const std::string& id) {
        Users()->SetBlobID("Lorvane_2000002");
        Users()->UpdateSocialLogin(type, email, id, nullptr);
        Deliver();
        Users()->SetBlobID("Lorvane_1000001");
        // That link's own actions are not the test's.
        Journal().clear();
        Settings()->setString("facebook", "INCOMPLETE_SWITCHACCOUNT");
        kestova::KSSocialLoginAdapter::GetInstance()->setIsFBLoginExist(false);
    }
    int Loadings() const { return zbrtest::HubTest::Loader()->GetLoadingsStarted(); }
    int FacebookLoadings() const { return zbrtest::HubTest::Loader()->GetFacebookLoadingsStarted(); }

    Listener custom{"custom"};
    Listener update{"update"};
};

TEST_F(SocialLoginThreads, EveryProviderLinkCarriesItsProofAndAnEmailLinkItsAddressOnly) {
    const struct {
        const char* type;
        const char* email;
        const char* id;
        const char* token;  // null: no "loginToken" member
    } cases[] = {
        {"facebook", "f@example.com", "fb-1", "fb-token-1"},
        {"apple", "a@example.com", "apple-1", "apple-token-1"},
        {"google", "g@example.com", "google-1", "google-token-1"},
        {"email", "ignored@example.com", "p@example.com", nullptr},
    };
    engine::hosttest::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        server.Reset();
        Users()->UpdateSocialLogin(c.type, c.email, c.id, nullptr);
        Deliver();
        const std::vector<Json::Value> sent = ParamsOf("Game.updateSocialLogin");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
        const Json::Value login = sent[0][1];
        EXPECT_EQ(login["loginType"].asString(), c.type);
        EXPECT_EQ(login["loginId"].asString(), c.id);
        EXPECT_EQ(login["ksId"].asString(), "1000001");
        EXPECT_EQ(login.isMember("email"), c.token != nullptr);
        EXPECT_EQ(login.isMember("loginToken"), c.token != nullptr);
        if (c.token) {
            EXPECT_EQ(login["loginToken"].asString(), c.token);
        }
        EXPECT_EQ(sent[0][2].asString(), kPlatform);
        EXPECT_EQ(sent[0][3].asString(), kGameVersion);
        if (c.token) {
            EXPECT_FALSE(log.contains(c.token)) << "no token reaches the log";
        }
    }
}

struct Verdict {
    const char* name;
    int outcome;
    bool loaded;
    std::vector<std::string> journal;
    const char* incompleteAfter;  // "INCOMPLETE_SWITCHACCOUNT" afterwards
    bool offerStored;
    bool popupShown;
    int loadings;          // plain loadings started
    int facebookLoadings;  // reloads without the loading screen
};

class SocialLoginVerdicts : public SocialLoginThreads, public ::testing::WithParamInterface<Verdict> {};

TEST_P(SocialLoginVerdicts, TheGameFollowsTheServersVerdict) {
    const Verdict& v = GetParam();
    if (v.outcome == 2) {
        Json::Value owner;
        owner["blob_data"] = zbrtest::ParseJsonText(
            R"({"coins": "900", "energy": "12", "level": "7", "xp": "3400", "levelFactor": "1.5"})");
        OwnedByAnotherAccount("facebook", "f@example.com", "fb-1");
        ScriptNext("Game.updateSocialLogin", owner);
    } else if (v.outcome == 3) {
        Json::Value synced;
        synced["link_outcome"] = 3;
        ScriptNext("Game.updateSocialLogin", synced);
    }
    hub->setGameLoadingCompleted(v.loaded);
    const int loadingsBefore = Loadings();
    const int facebookLoadingsBefore = FacebookLoadings();
    const size_t savesBefore = ParamsOf("User.saveFacebookDetails").size();
    Link("facebook", "f@example.com", "fb-1");

    EXPECT_EQ(Journal(), v.journal);
    EXPECT_EQ(Settings()->getString("LOGIN_TYPE", ""), "facebook");
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", "?"), v.incompleteAfter);
    EXPECT_EQ(Settings()->getEngineObject("SHOW_SWITCH_ACCOUNT") != nullptr, v.offerStored);
    const bool popupAsked = std::find(delegate->popupsAsked.begin(), delegate->popupsAsked.end(),
                                      "SwitchAccountsPopup") != delegate->popupsAsked.end();
    EXPECT_EQ(popupAsked, v.popupShown);
    if (v.popupShown) {
        const Json::Value offer = zbrtest::ParseJsonText(delegate->popupParametersAsked.back());
        EXPECT_EQ(offer["newBlobId"].asString(), "Lorvane_2000002");
        EXPECT_EQ(offer["loginType"].asString(), "facebook");
        EXPECT_EQ(offer["Coin"].asString(), "900");
        EXPECT_EQ(offer["Energy"].asString(), "12");
        EXPECT_EQ(offer["Level"].asString(), "7");
        EXPECT_EQ(offer["XP"].asString(), "3400");
        EXPECT_EQ(offer["LevelFactor"].asString(), "1.5");
    }
    EXPECT_EQ(Loadings() - loadingsBefore, v.loadings);
    EXPECT_EQ(FacebookLoadings() - facebookLoadingsBefore, v.facebookLoadings);
    // A linked login (not one owned elsewhere) runs its link actions.
    EXPECT_EQ(kestova::KSSocialLoginAdapter::GetInstance()->getIsFBLoginExist(), v.outcome != 2);
    EXPECT_EQ(ParamsOf("User.saveFacebookDetails").size() - savesBefore, v.outcome != 2 ? 1u : 0u);
}

const Verdict kVerdicts[] = {
    {"LinkedAfterLoading",
     1,
     true,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "",
     false,
     false,
     0,
     0},
    {"LinkedDuringLoading",
     1,
     false,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "",
     false,
     false,
     1,
     0},
    {"OwnedElsewhereAfterLoading",
     2,
     true,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "facebook",
     false,
     true,
     0,
     0},
    {"OwnedElsewhereDuringLoading",
     2,
     false,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "facebook",
     true,
     false,
     1,
     0},
    {"ReloadAfterLoading",
     3,
     true,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "",
     false,
     false,
     0,
     1},
    {"ReloadDuringLoading",
     3,
     false,
     {"custom CustomUpdateSocialLogin yes", "update UpdateSocialLogin yes"},
     "",
     false,
     false,
     1,
     0},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, SocialLoginVerdicts, ::testing::ValuesIn(kVerdicts),
                         [](const ::testing::TestParamInfo<Verdict>& info) { return info.param.name; });

TEST_F(SocialLoginThreads, AStoredSwitchOfferOpensOnceLoadingHasEnded) {
    OwnedByAnotherAccount("apple", "a@example.com", "apple-1");
    hub->setGameLoadingCompleted(false);
    Link("apple", "a@example.com", "apple-1");
    ASSERT_NE(Settings()->getEngineObject("SHOW_SWITCH_ACCOUNT"), nullptr);
    EXPECT_TRUE(Users()->ShowStoredSwitchAccountOffer());
    EXPECT_EQ(Settings()->getEngineObject("SHOW_SWITCH_ACCOUNT"), nullptr);
    ASSERT_FALSE(delegate->popupsAsked.empty());
    EXPECT_EQ(delegate->popupsAsked.back(), "SwitchAccountsPopup");
    EXPECT_EQ(zbrtest::ParseJsonText(delegate->popupParametersAsked.back())["newBlobId"].asString(),
              "Lorvane_2000002");
    EXPECT_FALSE(Users()->ShowStoredSwitchAccountOffer());
}

TEST_F(SocialLoginThreads, AFailureReplyIsCountedAndChangesNoSettings) {
    Json::Value failure;
    failure["link_status"] = 500;
    failure["link_message"] = "busy";
    ScriptNext("Game.updateSocialLogin", failure);
    hub->setGameLoadingCompleted(true);
    Link("google", "g@example.com", "google-1");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"custom CustomUpdateSocialLogin no",
                                                   "update UpdateSocialLogin yes"}));
    EXPECT_EQ(Settings()->getString("LOGIN_TYPE", "none"), "none");
    EXPECT_EQ(Settings()->getString("INCOMPLETE_SWITCHACCOUNT", ""), "facebook");
    const std::vector<Json::Value> fails = zbrtest::AnalyticsRecordsNamed("link_google");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0]["opt_value1"].asString(), "fail");
    EXPECT_EQ(fails[0]["opt_value3"].asString(), "busy");
}

// A status that is no whole number, however it begins, is no success.
TEST_F(SocialLoginThreads, AStatusThatIsNoWholeNumberIsAFailureReply) {
    hub->setGameLoadingCompleted(true);
    for (const char* status : {"200abc", " 200", "200.5", "2e2", ""}) {
        SCOPED_TRACE(std::string("status \"") + status + "\"");
        Journal().clear();
        Json::Value reply;
        reply["link_status"] = status;
        ScriptNext("Game.updateSocialLogin", reply);
        Link("google", "g@example.com", "google-1");
        EXPECT_EQ(Journal(), (std::vector<std::string>{"custom CustomUpdateSocialLogin no",
                                                       "update UpdateSocialLogin yes"}));
        EXPECT_EQ(Settings()->getString("LOGIN_TYPE", "none"), "none");
    }
}

// A listener that notes how many failure events of the link were recorded when it was told.
class FailureCountWitness : public KSUserDataManager::KSUserDataUIRefreshDelegate {
public:
    void UpdateUIAfterFetchingData(const std::string&, bool success, engine::Object* data) override {
        told = true;
        toldSuccess = success;
        toldWithReply = data != nullptr;
        failuresRecorded = zbrtest::AnalyticsRecordsNamed("link_google").size();
    }
    bool told = false;
    bool toldSuccess = true;
    bool toldWithReply = false;
    size_t failuresRecorded = 0;
};

TEST_F(SocialLoginThreads, AFailureReplyReachesTheCustomListenerBeforeItIsCounted) {
    Json::Value failure;
    failure["link_status"] = 500;
    failure["link_message"] = "busy";
    ScriptNext("Game.updateSocialLogin", failure);
    FailureCountWitness witness;
    Users()->AddUpdateSocialLoginCustomDelegate(&witness);
    Users()->UpdateSocialLogin("google", "g@example.com", "google-1", nullptr);
    Deliver();
    ASSERT_TRUE(witness.told);
    EXPECT_FALSE(witness.toldSuccess);
    EXPECT_TRUE(witness.toldWithReply);
    EXPECT_EQ(witness.failuresRecorded, 0u) << "the failure event goes out after the listener is told";
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("link_google").size(), 1u);
}

TEST_F(SocialLoginThreads, AProviderLinkWithoutProofIsRefused) {
    zbrtest::SignInWithApple("apple-1", "a@example.com", "");
    Link("apple", "a@example.com", "apple-1");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"custom CustomUpdateSocialLogin no",
                                                   "update UpdateSocialLogin yes"}));
    EXPECT_FALSE(Settings()->getBool("APPLE_LINKED", false));
}

TEST_F(SocialLoginThreads, AFailedCallTellsBothListenersWithoutAReply) {
    Json::Value failure;
    failure["rpc_error"]["code"] = -32000;
    failure["rpc_error"]["message"] = "no";
    ScriptNext("Game.updateSocialLogin", failure);
    Link("apple", "a@example.com", "apple-1");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"update UpdateSocialLogin no null",
                                                   "custom CustomUpdateSocialLogin no null"}));
    EXPECT_EQ(delegate->spinnerTags, (std::vector<std::string>{"+UpdateSocialLogin", "-UpdateSocialLogin"}));
}

TEST_F(SocialLoginThreads, AForgottenListenerHearsNothingOfALinkInFlight) {
    Listener kept("kept");
    for (bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "answered");
        Journal().clear();
        if (fails) {
            Json::Value failure;
            failure["rpc_error"]["code"] = -32000;
            failure["rpc_error"]["message"] = "no";
            ScriptNext("Game.updateSocialLogin", failure);
        }
        Users()->UpdateSocialLogin("email", "", "e@example.com", &kept);
        Users()->ForgetSocialLoginDelegate(&kept);
        Deliver();
        for (const std::string& line : Journal()) EXPECT_EQ(line.rfind("kept", 0), std::string::npos) << line;
    }
}

TEST_F(SocialLoginThreads, AnAppleLinkReportsTheAppleIdWhenTheEmailIsHidden) {
    zbrtest::SignInWithApple("apple-1", "", "apple-token-1");
    Link("apple", "", "apple-1");
    EXPECT_TRUE(Settings()->getBool("APPLE_LINKED", false));
    std::vector<Json::Value> links;
    for (const Json::Value& record : zbrtest::AnalyticsRecordsNamed("link_apple"))
        if (record["category"].asString() == "player_action") links.push_back(record);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["opt_value1"].asString(), "success");
    EXPECT_EQ(links[0]["opt_value2"].asString(), "Lorvane_1000001");
    EXPECT_EQ(links[0]["opt_value3"].asString(), "apple-1");
}

TEST_F(SocialLoginThreads, ASwitchMovesThePlayerToTheAccountOwningTheLogin) {
    OwnedByAnotherAccount("google", "g@example.com", "google-1");
    Link("google", "g@example.com", "google-1");
    Listener moved("moved");
    Users()->SyncBlobID("Lorvane_2000002", "Lorvane_1000001", "google-1", "g@example.com", "google", &moved);
    Deliver();
    EXPECT_EQ(Journal().back(), "moved SyncBlobID yes");
    const std::vector<Json::Value> sent = ParamsOf("Game.syncBlobId");
    ASSERT_EQ(sent.size(), 1u);
    const Json::Value move = sent[0][1];
    EXPECT_EQ(move["newBlobId"].asString(), "Lorvane_2000002");
    EXPECT_EQ(move["oldBlobId"].asString(), "Lorvane_1000001");
    EXPECT_EQ(move["loginToken"].asString(), "google-token-1");
    EXPECT_EQ(move["ksId"].asString(), "1000001");
    const Json::Value switches = server.Kept("social_login")["switches"];
    ASSERT_EQ(switches.size(), 1u);
    EXPECT_EQ(switches[0]["to"].asString(), "Lorvane_2000002");

    // A move to an account that does not own the login is refused.
    Users()->SyncBlobID("Lorvane_3000003", "Lorvane_1000001", "google-1", "", "google", &moved);
    Deliver();
    EXPECT_EQ(server.Kept("social_login")["switches"].size(), 1u);
}

TEST_F(SocialLoginThreads, TheFacebookProfileIsSavedAndItsAnswerMergedIntoTheRecord) {
    Users()->SaveFacebookDetails("Lorvane_1000001");
    Deliver();
    const std::vector<Json::Value> sent = ParamsOf("User.saveFacebookDetails");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0].asString(), "Lorvane_1000001");
    const Json::Value profile = sent[0][1];
    EXPECT_EQ(profile["fbId"].asString(), "fb-1");
    EXPECT_EQ(profile["email"].asString(), "f@example.com");
    EXPECT_EQ(server.Kept("social_login")["profiles"]["Lorvane_1000001"]["email"].asString(),
              "f@example.com");
}

}  // namespace
