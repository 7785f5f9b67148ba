// The rewarding system against the local game server: the player record's
// "rewardList" listed by placement, triggers opening and claiming the first
// reward that can be shown (the others left unclaimed), expired rewards
// deleted, claims, updates and the configuration sheet.
#include "rewards/system/KSRewardingSystem.h"

#include "framework/core/ZBRJSONParser.h"
#include "game/user/WLUserData.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "sales/KSPurchaseCartLoader.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"

#include "framework/core/DictionaryMembers.h"
#include "framework/ui/KSPopupManager.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::KSGame;
using kestova::KSRewardingSystem;
using kestova::KSRewardingVO;

// The id serves both as the signed-in player and as the key of that player's record and ledger on
// the local server. A claim must carry it as its first parameter, so changing it in one place only
// would make the checks look at an empty record.
constexpr const char* kBlob = "Lorvane_1000001";
// This is the one popup name the fixture gives the delegate, and rewards of type "Popup" in these
// tests carry it as their content.
constexpr const char* kPopupName = "RewardPopup";

// A gift-center tile waiting for its reward.
class Tile : public KSRewardingSystem::KSRewardingClaimHandler {
public:
    // Keeping one text per call lets a test check what was handed over and how often: comparing
    // with a one-element vector fails on a second call as well as on wrong data.
    void HandleRewardCollection(engine::Dictionary* custom) override {
        collected.push_back(zobrin::ZBRJSONParser::GetJsonString(custom));
    }
    std::vector<std::string> collected;
};

// The product's cart loader: it opens every sale cart it is given.
class Carts : public kestova::KSPurchaseCartLoader {
public:
    // The answer is the same for every cart, so which carts open is decided by what a test
    // registers with the sales manager: "coin" has a sale there and "energy" has none.
    bool LoadSaleCart(kestova::KSSalesVO*, const std::string&, bool) override { return true; }
    void LoadCartDisabledPopup(const std::string&, const std::string&) override {}
    void OnSalePopupOpened(const std::string&) override {}
    void OnSalePopupClosed(const std::string&) override {}
};

// A caller of reward updates.
class UpdateCaller : public kestova::KSCustomDelegate {
public:
    // A success without reward data is noted as "none", which keeps it apart from a call that
    // never came.
    void Succeeded(engine::Dictionary* rewardData) {
        answers.push_back(rewardData ? zobrin::TextMember(rewardData, "trackId") : std::string("none"));
    }
    void Failed(engine::Dictionary*) { answers.push_back("failed"); }
    // One entry per callback, in the order of arrival, so both a doubled answer and an answer
    // meant for another caller show up in a comparison.
    std::vector<std::string> answers;
};

// A test here scripts a player's record, acts on the rewarding system, and calls Deliver to let
// the queued exchanges with the server finish. It then compares four views of the result: the
// lists held here, the parameters the server received, the record it keeps, and its coin ledger.
// Checks made before Deliver see the state while calls are still on their way.
class KSRewardingSystemThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        delegate->popups = {kPopupName};
        Users()->SetBlobID(kBlob);
        // The same record object goes to the user manager and to KSGame, so the data a server read
        // brings is the data the rewarding system looks at.
        auto* record = new whitelabel::WLUserData();
        Users()->setKSUserObject(record);
        KSGame::SetUserData(record);  // takes the reference over
    }
    void TearDown() override {
        GameConfigTest::TearDown();
        // The sales manager and the game data are reached through shared accessors and would carry
        // registered sales and configuration rows into the next test, so both are emptied here.
        kestova::KSSalesManager::Purge();
        Manager()->setGameData(nullptr);
    }

    static KSRewardingSystem* Rewards() { return KSGame::GetRewardingSystem(); }
    // The player as the server keeps it, with the reward list (JSON object
    // text), loaded and handed to the rewarding system.
    void LoadPlayer(const std::string& rewardList) {
        // An empty text and "{}" are different cases: the first leaves "rewardList" out of the
        // record, the second sends a list with nothing in it. Deliver has to come before
        // Initialize, because the answer must have filled the player's record by the time the
        // rewarding system reads it.
        Json::Value action;
        action["player_record"]["firstName"] = "Ann";
        if (!rewardList.empty()) action["player_record"]["rewardList"] = zbrtest::ParseJsonText(rewardList);
        ScriptNext("User.getData", action);
        Users()->GetUserDataFromServer();
        Deliver();
        Rewards()->Initialize();
    }
    // The reward ids the server still lists in the player's record.
    std::vector<std::string> ServerRewardIds() {
        // The server keeps the list as JSON text inside a typed attribute, so it is parsed a
        // second time. Member names come back in sorted order, which is why callers sort their
        // expected ids; anything that is not an object counts as no rewards.
        Json::Value record = server.Kept("player")["records"][kBlob];
        Json::Value list = zbrtest::ParseJsonText(record["rewardList_"]["S"].asString());
        return list.isObject() ? list.getMemberNames() : std::vector<std::string>();
    }
    // The reward ids of the claims (or deletes) the server received, in order.
    std::vector<std::string> Sent(const std::string& method) {
        // Both reward calls share one parameter order: player, platform, game version, reward id.
        // The first three are checked on the way, so every test that reads the ids also checks who
        // they were sent for.
        std::vector<std::string> ids;
        for (const Json::Value& params : ParamsOf(method)) {
            EXPECT_EQ(params[0].asString(), kBlob);
            EXPECT_EQ(params[1].asString(), kPlatform);
            EXPECT_EQ(params[2].asString(), kGameVersion);
            ids.push_back(params[3].asString());
        }
        return ids;
    }
    // Calls sent together may reach the server in any order: sorted.
    std::vector<std::string> Claims() { return Sorted(Sent("RewardsManager.claimReward")); }
    std::vector<std::string> Deletes() { return Sorted(Sent("RewardsManager.deleteReward")); }
    static std::vector<std::string> Sorted(std::vector<std::string> texts) {
        std::sort(texts.begin(), texts.end());
        return texts;
    }
    // The "rewardData" of an update answer.
    static engine::Dictionary* RewardData(const std::string& newReward) {
        // This unwraps the answer down to the dictionary that holds "newReward", the level
        // UpdateRewardWith takes, so a test can feed it an update without a call to the server.
        return zobrin::DictionaryMember(zobrin::DictionaryMember(UpdateAnswer(newReward), "data"),
                                        "rewardData");
    }
    // The ids stay in the order of the list, unsorted, because that order decides which reward a
    // trigger tries first.
    static std::vector<std::string> Listed(const char* placement) {
        std::vector<std::string> ids;
        for (const KSRewardingVO* reward : Rewards()->GetRewads(placement)) ids.push_back(reward->keyId);
        return ids;
    }
    // The pointer belongs to the system's list. A settled claim takes the reward off that list, so
    // a test that reads the reward afterwards must retain it before it claims.
    static KSRewardingVO* Listed(const char* placement, const std::string& keyId) {
        for (KSRewardingVO* reward : Rewards()->GetRewads(placement))
            if (reward->keyId == keyId) return reward;
        return nullptr;
    }
    // A reward record; its expiry relative to the server's clock now.
    static std::string Record(const char* placement, const char* type, const char* content,
                              long long expiryIn, const char* custom = "{}") {
        // An offset of 0 is written as an expiry of 0, a reward that never expires, and not as
        // "expires now". Other offsets count in seconds from the server's clock: -60 expired a
        // minute ago and 86400 runs for another day. The custom part is pasted in as raw JSON,
        // unlike the quoted texts around it.
        const long long now = kestova::KSUserDataManager::GetInstance()->GetCurrentServerTime();
        const long long expiry = expiryIn == 0 ? 0 : now + expiryIn;
        return std::string("{\"expiryTime\":") + std::to_string(expiry) + ",\"type\":\"" + type +
               "\",\"placement\":\"" + placement + "\",\"content\":\"" + content + "\",\"custom\":" + custom +
               ",\"analyticsId\":\"a1\"}";
    }
    // An update answer as the server sends it, with "newReward" (JSON object text).
    static engine::Dictionary* UpdateAnswer(const std::string& newReward) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            "{\"status\":\"200\",\"data\":{\"rewardData\":{\"newReward\":" + newReward + "}}}"));
    }
    // What each reward's popup was asked as: its name and its parameters.
    std::vector<std::string> Opened() const {
        // The delegate keeps names and parameters in two parallel lists. They are joined by index,
        // so a popup asked for without custom data reads "RewardPopup {}".
        std::vector<std::string> opened;
        for (size_t i = 0; i < delegate->popupsAsked.size(); ++i)
            opened.push_back(delegate->popupsAsked[i] + " " + delegate->popupParametersAsked[i]);
        return opened;
    }
    // The delegate notes a spinner shown with a leading "+" and one hidden with a leading "-".
    // Counting the two apart reveals a spinner that was never taken down.
    size_t SpinnersShown() const {
        size_t shown = 0;
        for (const std::string& tag : delegate->spinnerTags)
            shown += tag == "+RewardingSystemCollect" ? 1 : 0;
        return shown;
    }
    size_t SpinnersHidden() const {
        size_t hidden = 0;
        for (const std::string& tag : delegate->spinnerTags)
            hidden += tag == "-RewardingSystemCollect" ? 1 : 0;
        return hidden;
    }
};

// ---- Triggers over the player's reward list ------------------------------------------------------

TEST_F(KSRewardingSystemThreads, ATriggerOpensAndClaimsTheFirstValidRewardAndDeletesExpiredOnes) {
    // These are offsets for Record, in seconds from the server's clock.
    const long long kPast = -60, kNever = 0, kLater = 86400;
    const char* kCustom = "{\"coins\":\"500\",\"message\":\"Hi\"}";
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::string>> rewards;  // in the record's order
        const char* placement;
        bool result;
        std::vector<std::string> opened;   // popups asked of the factory
        std::vector<std::string> offers;   // sales and purchase carts asked of the sales manager
        std::vector<std::string> claims;   // sent to the server
        std::vector<std::string> deletes;  // sent to the server
        std::vector<std::string> left;     // still listed under the placement
    };
    // The last case shows the whole walk. The sale of "a1" does not run, "a2" is expired and gets
    // deleted, "a3" has an unknown type, and the cart of "a4" does not open. "a5" is shown and
    // claimed, which ends the walk, so "a6" is never tried. The offers asked list "a1", "a4" and
    // "a5" in that order, while the four rewards neither claimed nor deleted stay listed.
    const Case cases[] = {
        {"a placement without rewards",
         {{"a", Record("MainLobby", "Popup", kPopupName, kNever)}},
         "PendingReward",
         false,
         {},
         {},
         {},
         {},
         {}},
        {"a popup",
         {{"a", Record("MainLobby", "Popup", kPopupName, kLater, kCustom)},
          {"b", Record("MainLobby", "Popup", kPopupName, kNever)}},
         "MainLobby",
         true,
         {std::string(kPopupName) + " " + kCustom},
         {},
         {"a"},
         {},
         {"b"}},
        // Records keep their ids' order: "e1" and "e2" come first.
        {"two expired, then a valid one",
         {{"e1", Record("MainLobby", "Popup", kPopupName, kPast)},
          {"e2", Record("MainLobby", "Popup", kPopupName, kPast)},
          {"ok", Record("MainLobby", "Popup", kPopupName, kNever)}},
         "MainLobby",
         true,
         {std::string(kPopupName) + " {}"},
         {},
         {"ok"},
         {"e1", "e2"},
         {}},
        {"all expired",
         {{"x1", Record("MainLobby_Launch", "Popup", kPopupName, kPast)},
          {"x2", Record("MainLobby_Launch", "Sale", "summer", kPast)}},
         "MainLobby_Launch",
         false,
         {},
         {},
         {},
         {"x1", "x2"},
         {}},
        {"a type it does not know (lower case) is passed over for the next",
         {{"p", Record("PendingReward", "popup", kPopupName, kNever)},
          {"q", Record("PendingReward", "Popup", kPopupName, kNever)}},
         "PendingReward",
         true,
         {std::string(kPopupName) + " {}"},
         {},
         {"q"},
         {},
         {"p"}},
        {"only rewards it does not know",
         {{"g1", Record("MainLobby", "Gift", kPopupName, kNever)},
          {"g2", Record("MainLobby", "", kPopupName, kNever)}},
         "MainLobby",
         false,
         {},
         {},
         {},
         {},
         {"g1", "g2"}},
        {"a running sale",
         {{"s", Record("MainLobby", "Sale", "spring", kNever)}},
         "MainLobby",
         true,
         {},
         {"sale spring MainLobby 0"},
         {"s"},
         {},
         {}},
        {"a sale that is not running stays unclaimed",
         {{"s", Record("MainLobby", "Sale", "summer", kNever)}},
         "MainLobby",
         false,
         {},
         {"sale summer MainLobby 0"},
         {},
         {},
         {"s"}},
        {"a cart",
         {{"c", Record("MainLobby", "Cart", "coin", kNever)}},
         "MainLobby",
         true,
         {},
         {"cart coin MainLobby 0"},
         {"c"},
         {},
         {}},
        {"a cart that does not open stays unclaimed",
         {{"c", Record("MainLobby", "Cart", "energy", kNever)}},
         "MainLobby",
         false,
         {},
         {"cart energy MainLobby 0"},
         {},
         {},
         {"c"}},
        {"what is not shown is passed over for the next, expired ones deleted on the way",
         {{"a1", Record("MainLobby", "Sale", "summer", kNever)},
          {"a2", Record("MainLobby", "Popup", kPopupName, kPast)},
          {"a3", Record("MainLobby", "Offer", kPopupName, kNever)},
          {"a4", Record("MainLobby", "Cart", "energy", kNever)},
          {"a5", Record("MainLobby", "Sale", "spring", kNever)},
          {"a6", Record("MainLobby", "Popup", kPopupName, kNever)}},
         "MainLobby",
         true,
         {},
         {"sale summer MainLobby 0", "cart energy MainLobby 0", "sale spring MainLobby 0"},
         {"a5"},
         {"a2"},
         {"a1", "a3", "a4", "a6"}},
    };
    // The sale "spring" runs and the coin cart opens; nothing else does.
    Carts carts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's calls and record must start empty in each round, because the checks below
        // compare whole lists of claims and deletes.
        ASSERT_TRUE(server.Reset());
        delegate->popupsAsked.clear();
        delegate->popupParametersAsked.clear();
        // Purging drops the offers the last case asked for along with its sales. The instance
        // fetched next is a new one, so the cart loader and the sales have to be registered again.
        kestova::KSSalesManager::Purge();
        kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
        sales->SetCartLoader(&carts);
        auto* spring = new kestova::KSSalesVO();  // autoreleased; the manager keeps it
        spring->setTag("spring");
        // "spring" is marked both available and active to count as running. "summer" is never
        // registered, so a reward that names it is asked for and then passed over.
        spring->setIsAvailable(true);
        spring->setIsActive(true);
        sales->SetTaggedSale("spring", spring);
        // An empty sale is enough for the coin cart to open. The energy cart gets none and
        // therefore stays shut.
        sales->SetPurchaseCartSale("coin", new kestova::KSSalesVO());
        // A comma is added once the text is longer than its opening brace, so the first reward
        // gets none: "{", then "{"a":...", then "{"a":...,"b":...".
        std::string list = "{";
        for (const auto& reward : c.rewards)
            list += (list.size() > 1 ? "," : "") + std::string("\"") + reward.first + "\":" + reward.second;
        LoadPlayer(list + "}");

        EXPECT_EQ(Rewards()->TriggerRewardFor(c.placement), c.result);
        // The placement becomes the active one even when the trigger shows nothing and returns
        // false, as the cases without a result require.
        EXPECT_EQ(Rewards()->GetActivePlacement(), c.placement);
        // The claims and deletes leave only as the queue is worked through, and a listed reward
        // goes once its claim is confirmed, so the checks below need this first.
        Deliver();
        EXPECT_EQ(Opened(), c.opened);
        EXPECT_EQ(kestova::KSSalesManager::GetInstance()->GetOffersAsked(), c.offers);
        EXPECT_EQ(Claims(), c.claims);
        EXPECT_EQ(Deletes(), c.deletes) << "every delete reaches the server, even within one second";
        EXPECT_EQ(Listed(c.placement), c.left);
        // What the server was told is gone from its record too.
        std::vector<std::string> serverLeft;
        // The record should have lost exactly the ids claimed or deleted. In the last case six
        // rewards less "a5" and "a2" leave "a1", "a3", "a4" and "a6". Rewards under another
        // placement stay as well, as in the first case.
        for (const auto& reward : c.rewards) {
            const std::string id = reward.first;
            bool gone = false;
            for (const std::string& sent : c.claims) gone = gone || sent == id;
            for (const std::string& sent : c.deletes) gone = gone || sent == id;
            if (!gone) serverLeft.push_back(id);
        }
        std::sort(serverLeft.begin(), serverLeft.end());
        EXPECT_EQ(ServerRewardIds(), serverLeft);
        // A spinner is shown and hidden once for each claim, while deletes run without one: the
        // case with two expired rewards and a valid one expects a single pair.
        EXPECT_EQ(SpinnersShown(), c.claims.size());
        EXPECT_EQ(SpinnersHidden(), c.claims.size());
        // The spinner counts are totals since the last clearing, and a popup left in the queue
        // would reach into the next case, so both are emptied before it starts.
        delegate->spinnerTags.clear();
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Deliver();
    }
    // The sales manager outlives this function and the loader is a local object, so the pointer
    // has to be taken back before the object goes.
    kestova::KSSalesManager::GetInstance()->SetCartLoader(nullptr);
}

// The system adds the id to a reward as "keyId", and it has to do so on its own copy. Written into
// the player's dictionary, the extra member would become part of the record itself.
TEST_F(KSRewardingSystemThreads, RewardIdsGoIntoTheListedRewardsNotIntoThePlayersRecord) {
    LoadPlayer("{\"r1\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"5\"}") + "}");
    EXPECT_EQ(Listed("GiftingCenter"), std::vector<std::string>{"r1"});
    auto* list =
        dynamic_cast<engine::Dictionary*>(KSGame::GetUserData()->getParameters()->objectForKey("rewardList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(zobrin::DictionaryMember(list, "r1")->objectForKey("keyId"), nullptr);
    // Asking about a placement that holds nothing gives a count of 0 and an empty list, so callers
    // need no check of their own beforehand.
    EXPECT_EQ(Rewards()->GetRewadsListingCount("GiftingCenter"), 1);
    EXPECT_EQ(Rewards()->GetRewadsListingCount("Nowhere"), 0);
    EXPECT_TRUE(Rewards()->GetRewads("Nowhere").empty());
}

// A record that lacks the list says nothing about the rewards, so the ones already listed stay. A
// list that is present but empty says there are none and clears them.
TEST_F(KSRewardingSystemThreads, ARecordWithoutRewardsKeepsTheListsAndAnEmptyOneClearsThem) {
    LoadPlayer("{\"r1\":" + Record("MainLobby", "Popup", kPopupName, 0) + "}");
    LoadPlayer("");  // the record has no "rewardList"
    EXPECT_EQ(Listed("MainLobby"), std::vector<std::string>{"r1"});
    LoadPlayer("{}");
    EXPECT_TRUE(Listed("MainLobby").empty());
    EXPECT_FALSE(Rewards()->TriggerRewardFor("MainLobby"));
    Deliver();
    EXPECT_TRUE(Claims().empty());
}

TEST_F(KSRewardingSystemThreads, TheNextRewardOfAPlacementFollowsTheClosedPopup) {
    LoadPlayer("{\"a\":" + Record("MainLobby", "Popup", kPopupName, 0) +
               ",\"b\":" + Record("MainLobby", "Popup", kPopupName, 0) + "}");
    // The trigger shows "a" and claims it. Closing its popup triggers the remembered placement
    // again, which by then holds "b" alone, and showing that last reward leaves no placement to
    // follow.
    ASSERT_TRUE(Rewards()->TriggerRewardFor("MainLobby"));
    Deliver();
    EXPECT_EQ(Rewards()->GetRetriggerPlacement(), "MainLobby");
    Rewards()->ClosingTriggeredRewardPopup();
    Deliver();
    EXPECT_EQ(Claims(), (std::vector<std::string>{"a", "b"}));
    // The last one of the list closed: nothing follows it.
    EXPECT_EQ(Rewards()->GetRetriggerPlacement(), "");
    const size_t opened = Opened().size();
    // A further close with no placement remembered must open nothing, so the count of popups is
    // compared with the one taken just before.
    Rewards()->ClosingTriggeredRewardPopup();
    Deliver();
    EXPECT_EQ(Opened().size(), opened);
}

// ---- Claims ------------------------------------------------------------------------------------

TEST_F(KSRewardingSystemThreads, AnUnsettledClaimIsSentAgainAndCreditedOnce) {
    zbrtest::OutboxFaultKit clock;
    int n = 0;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        // A new reward each time, on the balance the last one left.
        const std::string id = "g" + std::to_string(++n);
        // The server is not reset between faults here. That is why the id is new each round ("g1",
        // "g2" and so on), the ledger is compared by its difference, and the claims are filtered
        // by id further down.
        LoadPlayer("{\"" + id +
                   "\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"100\"}") + "}");
        delegate->spinnerTags.clear();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        Tile tile;
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "RewardsManager.claimReward", fault));
        zbrtest::OutboxFaultKit::Send(
            fault, [&] { EXPECT_TRUE(Rewards()->ClaimReward(Listed("GiftingCenter", id), &tile)); });
        Deliver();
        // The player waits for the first try only.
        EXPECT_EQ(SpinnersShown(), 1u);
        EXPECT_EQ(SpinnersHidden(), 1u);
        if (std::string(fault.what) != "no fault") {
            // The tile must not be told while the outcome is unknown: the reward stays listed and
            // unclaimed, and its claim waits in the outbox to be sent again.
            EXPECT_TRUE(tile.collected.empty()) << "nothing handed over before the server confirms it";
            ASSERT_NE(Listed("GiftingCenter", id), nullptr);
            EXPECT_FALSE(Listed("GiftingCenter", id)->claimed);
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
            }
            // Tapped and triggered again while the claim waits: nothing more
            // is shown or sent.
            EXPECT_TRUE(Rewards()->ClaimReward(Listed("GiftingCenter", id), &tile));
            // The two calls answer differently about the same waiting claim. ClaimReward returns
            // true because the claim is under way, while the trigger returns false because it has
            // nothing it may show. The outbox still holding one entry proves that neither added a
            // second claim.
            EXPECT_FALSE(Rewards()->TriggerRewardFor("GiftingCenter"));
            EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);
        }
        clock.Drain([this] { Deliver(); });
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, 100) << "credited once";
        EXPECT_TRUE(ServerRewardIds().empty());
        std::vector<Json::Value> claims;
        for (const Json::Value& params : ParamsOf("RewardsManager.claimReward"))
            if (params[3].asString() == id) claims.push_back(params);
        // This stops the test before the comparison below reads the first element of an empty
        // vector.
        ASSERT_FALSE(claims.empty());
        // A resend must repeat the parameters of the first try exactly; a difference would mean
        // that a second claim had been made for the same reward.
        for (const Json::Value& claim : claims) EXPECT_EQ(claim, claims[0]) << "only resends of one claim";
        EXPECT_EQ(tile.collected, std::vector<std::string>{"{\"coins\":\"100\"}"}) << "told once";
        EXPECT_TRUE(Listed("GiftingCenter").empty());
        // A reward claimed through its tile opens no popup, although its type is "Popup"; only a
        // trigger shows one.
        EXPECT_TRUE(Opened().empty());
    }
}

TEST_F(KSRewardingSystemThreads, AClaimTheServerRefusesHandsNothingOverAndLeavesTheList) {
    LoadPlayer("{\"a\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"50\"}") + "}");
    KSRewardingVO* reward = Listed("GiftingCenter", "a");
    ASSERT_NE(reward, nullptr);
    // The refusal takes the reward off the list, and its claimed flag is still read after that, so
    // the test holds a reference of its own until the end.
    reward->retain();
    // Claimed already from another device: the server no longer lists it.
    Json::Value gone;
    // This is a proper answer with a status other than success, not a failed exchange. The outbox
    // therefore drops the entry and does not send it again, which the single recorded claim
    // confirms.
    gone["result"]["status"] = "failed";
    ScriptNext("RewardsManager.claimReward", gone);
    const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
    Tile tile;
    ASSERT_TRUE(Rewards()->ClaimReward(reward, &tile));
    Deliver();
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty()) << "a refusal is final";
    EXPECT_EQ(ParamsOf("RewardsManager.claimReward").size(), 1u);
    EXPECT_TRUE(tile.collected.empty());
    EXPECT_FALSE(reward->claimed);
    EXPECT_TRUE(Listed("GiftingCenter").empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), ledgerBefore);
    EXPECT_EQ(SpinnersHidden(), 1u);
    reward->release();
}

TEST_F(KSRewardingSystemThreads, AClaimLeftByAnEarlierRunIsSettledAndItsRewardNotShownMeanwhile) {
    LoadPlayer("{\"a\":" + Record("MainLobby", "Popup", kPopupName, 0, "{\"coins\":\"40\"}") + "}");
    // The earlier run claimed "a" and ended before the server answered: its
    // entry is read back from the outbox's file, and waits for the player.
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // With no player set, the entry is stored but not sent, which leaves the outbox as a run that
    // ended too early would. The claim goes straight to the outbox, so no tile or listed reward is
    // tied to it, and the parameter list has to end with the marker kParamsEnd.
    outbox->SetPlayer("");
    outbox->Send(KSRewardingSystem::kClaimKind, "RewardsManager.claimReward", kBlob, kPlatform, kGameVersion,
                 "a", zobrin::JSONRPCClient::kParamsEnd);
    zbrtest::OutboxFaultKit::KillAndRestart();
    // The reward is still listed at this point. The trigger has to recognise the waiting claim
    // from the outbox entry alone, since this run never claimed anything itself.
    EXPECT_FALSE(Rewards()->TriggerRewardFor("MainLobby")) << "its claim is on its way";
    EXPECT_TRUE(Opened().empty());
    const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
    // The number of reads is taken before the player is set, so the one extra read expected below
    // can only come from settling the claim.
    const size_t reads = ParamsOf("User.getData").size();
    // Naming the player lets the waiting entry go out. No tile is there to be told about the 40
    // coins, so the settled claim leads to a fresh read of the record, and no spinner is shown
    // because nobody tapped.
    outbox->SetPlayer(kBlob);
    Deliver();
    EXPECT_TRUE(outbox->GetEntries().empty());
    EXPECT_EQ(Claims(), std::vector<std::string>{"a"});
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, 40);
    EXPECT_TRUE(Listed("MainLobby").empty());
    EXPECT_EQ(ParamsOf("User.getData").size(), reads + 1) << "the balances are read from the server";
    EXPECT_EQ(SpinnersShown(), 0u);
}

TEST_F(KSRewardingSystemThreads, AClaimWaitingAcrossANewLoadIsNotShownOrSentAgainNorShownOnceSettled) {
    zbrtest::OutboxFaultKit clock;
    struct Case {
        const char* name;
        const char* resendAnswer;  // the scripted result of the resend; none: the server's own
        double credited;
    };
    const Case cases[] = {
        {"the resend is confirmed", nullptr, 40},
        {"the resend is refused (claimed on another device)", "failed", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(server.Reset());
        delegate->popupsAsked.clear();
        delegate->popupParametersAsked.clear();
        const std::string list =
            "{\"a\":" + Record("MainLobby", "Popup", kPopupName, 0, "{\"coins\":\"40\"}") + "}";
        LoadPlayer(list);
        // The claim's first try is answered with an error once. An error leaves the outcome open,
        // so the entry stays in the outbox; "times" set to 1 lets the resend reach whatever is
        // scripted next, or the server's own handling.
        Json::Value down;
        down["match"]["kvcall"] = "RewardsManager.claimReward";
        down["action"]["rpc_error"]["code"] = -32000;
        down["action"]["rpc_error"]["message"] = "down";
        down["times"] = 1;
        ASSERT_TRUE(server.Script(down));
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        ASSERT_TRUE(Rewards()->TriggerRewardFor("MainLobby"));
        Deliver();
        ASSERT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u);

        // The game loads again (back from the background): the record still
        // lists "a", now its claim's first try failed.
        LoadPlayer(list);
        // The new load builds a new reward object for "a", with nothing on it that tells of the
        // earlier claim. The system must link the two by the reward's id, or the popup would open
        // a second time and another claim would go out.
        ASSERT_NE(Listed("MainLobby", "a"), nullptr);
        EXPECT_FALSE(Rewards()->TriggerRewardFor("MainLobby")) << "its claim is on its way";
        Tile tile;
        EXPECT_TRUE(Rewards()->ClaimReward(Listed("MainLobby", "a"), &tile));
        EXPECT_EQ(zobrin::ServerOutbox::GetInstance()->GetEntries().size(), 1u) << "no second claim";

        // The refusal is scripted only now, after the error has been used up, so that it answers
        // the resend and not the first try.
        if (c.resendAnswer) {
            Json::Value refused;
            refused["result"]["status"] = c.resendAnswer;
            ScriptNext("RewardsManager.claimReward", refused);
        }
        clock.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        // The confirmed resend credits 40 and the refused one 0. In both cases the popup was
        // already shown once, at the trigger, and the reward is gone from the list afterwards.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, c.credited);
        EXPECT_EQ(Claims(), (std::vector<std::string>{"a", "a"})) << "the first try and its resend only";
        EXPECT_EQ(Opened().size(), 1u);
        // Settled: the copy the new load listed goes too.
        EXPECT_TRUE(Listed("MainLobby").empty());
        EXPECT_FALSE(Rewards()->TriggerRewardFor("MainLobby"));
        Deliver();
        EXPECT_EQ(Opened().size(), 1u);
        EXPECT_EQ(Claims().size(), 2u);
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Deliver();
    }
}

// Two claims wait at the same time, so the system has to keep a handler for each of them. With a
// single shared one, the later tile would receive both answers, or the first would get none.
TEST_F(KSRewardingSystemThreads, ClaimsStartedTogetherAreEachSentAndAnsweredToTheirOwnTile) {
    LoadPlayer("{\"g1\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"100\"}") +
               ",\"g2\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"200\"}") + "}");
    KSRewardingVO* first = Listed("GiftingCenter", "g1");
    KSRewardingVO* second = Listed("GiftingCenter", "g2");
    ASSERT_TRUE(first && second);
    Tile tileOne, tileTwo;
    EXPECT_TRUE(Rewards()->ClaimReward(first, &tileOne));
    EXPECT_TRUE(Rewards()->ClaimReward(second, &tileTwo));
    // A second tap on the first tile while its claim waits sends nothing more.
    EXPECT_TRUE(Rewards()->ClaimReward(first, &tileOne));
    // The different amounts, 100 and 200, make a swapped answer visible, and the two claims sent
    // show that the second tap added no third.
    Deliver();
    EXPECT_EQ(Claims(), (std::vector<std::string>{"g1", "g2"}));
    EXPECT_EQ(tileOne.collected, std::vector<std::string>{"{\"coins\":\"100\"}"});
    EXPECT_EQ(tileTwo.collected, std::vector<std::string>{"{\"coins\":\"200\"}"});
    EXPECT_TRUE(Listed("GiftingCenter").empty());
    EXPECT_TRUE(ServerRewardIds().empty());
}

TEST_F(KSRewardingSystemThreads, AClaimedRewardIsNotClaimedAgain) {
    LoadPlayer("{\"g1\":" + Record("GiftingCenter", "Popup", kPopupName, 0) + "}");
    KSRewardingVO* reward = Listed("GiftingCenter", "g1");
    ASSERT_NE(reward, nullptr);
    // The confirmation takes the reward off the list, and the reward is used again after it, so
    // the test needs its own reference.
    reward->retain();
    Tile tile;
    ASSERT_TRUE(Rewards()->ClaimReward(reward, &tile));
    Deliver();
    EXPECT_TRUE(reward->claimed);
    // A confirmed reward is turned down with false, unlike one whose claim still waits, for which
    // the same call returns true.
    EXPECT_FALSE(Rewards()->ClaimReward(reward, &tile));
    EXPECT_FALSE(Rewards()->ClaimCurrentReward(&tile)) << "nothing is current after the confirmation";
    Deliver();
    EXPECT_EQ(Claims(), std::vector<std::string>{"g1"});
    EXPECT_EQ(tile.collected.size(), 1u);
    reward->release();
}

TEST_F(KSRewardingSystemThreads, AClaimAnswerThatLandsAfterTheListsWereRebuiltStillTellsItsTile) {
    LoadPlayer("{\"g1\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"7\"}") + "}");
    Tile tile;
    ASSERT_TRUE(Rewards()->ClaimReward(Listed("GiftingCenter", "g1"), &tile));
    // A refresh of the record replaces the lists before the answer.
    auto* fresh = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData("{\"n1\":" + Record("MainLobby", "Popup", kPopupName, 0) + "}"));
    // "g1" is no longer listed when its answer arrives. The claim therefore has to hold on to what
    // it needs, the custom data and the tile, and must not look them up in the lists. The late
    // answer also has to leave the new lists as they are.
    Rewards()->UpdateRewardingSystem(fresh);
    Deliver();
    EXPECT_EQ(tile.collected, std::vector<std::string>{"{\"coins\":\"7\"}"});
    EXPECT_EQ(Listed("MainLobby"), std::vector<std::string>{"n1"});
}

// ---- Updates -----------------------------------------------------------------------------------

TEST_F(KSRewardingSystemThreads, UpdatesStartedTogetherAreEachAnsweredToTheirOwnCaller) {
    zbrtest::OutboxFaultKit clock;
    LoadPlayer("{}");
    UpdateCaller first, second;
    auto request = [](const char* track) {
        return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
            std::string("{\"type\":\"URLReward\",\"trackId\":\"") + track + "\"}"));
    };
    const auto succeeded = kestova::delegate_selector(&UpdateCaller::Succeeded);
    const auto failed = kestova::delegate_selector(&UpdateCaller::Failed);
    // The tracks of the listed pending rewards, whatever order the server took them in.
    auto listedTracks = [] {
        std::vector<std::string> tracks;
        // The server names a granted reward after its track with a running number behind it, such
        // as "t1_1". Cutting at the underscore gives the track back, and the number, which depends
        // on the order of arrival, drops out of the comparison.
        for (const std::string& id : Listed("PendingReward")) tracks.push_back(id.substr(0, id.find('_')));
        return Sorted(tracks);
    };
    // Three updates are under way before any answer comes, so each must carry its own caller and
    // callbacks. Shared ones would be overwritten by the later calls, and the third, which has no
    // caller, would clear them.
    Rewards()->UpdateReward(request("t1"), &first, succeeded, failed, false);
    Rewards()->UpdateReward(request("t2"), &second, succeeded, failed, false);
    // A caller-less update answers nobody, the earlier callers least of all.
    Rewards()->UpdateReward(request("t3"), nullptr, nullptr, nullptr, false);
    Deliver();
    EXPECT_EQ(first.answers, std::vector<std::string>{"t1"});
    EXPECT_EQ(second.answers, std::vector<std::string>{"t2"});
    EXPECT_EQ(ParamsOf("RewardsManager.updateReward").size(), 3u);
    // One new reward each, listed on the server's record for its claim.
    EXPECT_EQ(listedTracks(), (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_EQ(ServerRewardIds(), Sorted(Listed("PendingReward")));

    // A first try that fails goes to its own caller at once; the outbox
    // sends it again, and the reward it grants is listed when it comes.
    Json::Value down;
    // The error answers the first try of "t4" only. Its caller hears "failed" at once, and the
    // later success of the resend is not reported to it, though the reward is listed all the same.
    down["rpc_error"]["code"] = -32000;
    down["rpc_error"]["message"] = "down";
    ScriptNext("RewardsManager.updateReward", down);
    Rewards()->UpdateReward(request("t4"), &first, succeeded, failed, false);
    Deliver();
    EXPECT_EQ(first.answers, (std::vector<std::string>{"t1", "failed"}));
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(first.answers, (std::vector<std::string>{"t1", "failed"})) << "told once";
    EXPECT_EQ(listedTracks(), (std::vector<std::string>{"t1", "t2", "t3", "t4"}));
    // Three updates from the start plus two tries of "t4" make five calls.
    EXPECT_EQ(ParamsOf("RewardsManager.updateReward").size(), 5u) << "the first try and its resend";

    // A success without reward data hands none and lists nothing.
    Json::Value bare;
    bare["no_reward_data"] = true;
    ScriptNext("RewardsManager.updateReward", bare);
    Rewards()->UpdateReward(request("t5"), &second, succeeded, failed, false);
    Deliver();
    // The callback for success still runs, with null in place of the data, and the four rewards
    // listed so far are unchanged.
    EXPECT_EQ(second.answers, (std::vector<std::string>{"t2", "none"}));
    EXPECT_EQ(Listed("PendingReward").size(), 4u);
}

// Each fault of an update's exchange ends with its reward granted once on the
// server's record and listed once here, the lists equal to the server's, and
// the caller told once.
TEST_F(KSRewardingSystemThreads, AnUnsettledUpdateIsSentAgainAndItsRewardGrantedAndListedOnce) {
    zbrtest::OutboxFaultKit clock;
    const auto succeeded = kestova::delegate_selector(&UpdateCaller::Succeeded);
    const auto failed = kestova::delegate_selector(&UpdateCaller::Failed);
    int n = 0;
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        // The reset starts the server's numbering afresh, so the reward granted in each round ends
        // in "_1". A second grant for the same update would show up as an additional id.
        ASSERT_TRUE(server.Reset());
        LoadPlayer("{}");
        const std::string track = "t" + std::to_string(++n);
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "RewardsManager.updateReward", fault));
        UpdateCaller caller;
        zbrtest::OutboxFaultKit::Send(fault, [&] {
            Rewards()->UpdateReward(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                                        "{\"type\":\"URLReward\",\"trackId\":\"" + track + "\"}")),
                                    &caller, succeeded, failed, false);
        });
        Deliver();
        const bool clean = std::string(fault.what) == "no fault";
        // The caller hears about the first try alone, even if the server did grant the reward and
        // only the answer was lost. So "failed" does not mean that no reward will appear.
        EXPECT_EQ(caller.answers, std::vector<std::string>{clean ? track : "failed"})
            << "told at the first try";
        if (fault.restart) zbrtest::OutboxFaultKit::KillAndRestartAs(kBlob);
        clock.Drain([this] { Deliver(); });
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(caller.answers.size(), 1u) << "told once";
        EXPECT_EQ(ServerRewardIds(), std::vector<std::string>{track + "_1"}) << "granted once";
        // The reward may be granted in one try and learnt of in another. Comparing the ids on both
        // sides catches a reward listed here twice as well as one the server has and this list
        // lacks.
        EXPECT_EQ(Listed("PendingReward"), ServerRewardIds()) << "listed as the server lists it";
        const std::vector<Json::Value> sent = ParamsOf("RewardsManager.updateReward");
        ASSERT_FALSE(sent.empty());
        for (const Json::Value& params : sent) EXPECT_EQ(params, sent[0]) << "only resends of one update";
    }
}

TEST_F(KSRewardingSystemThreads, ADirectLoadShowsTheNewRewardAtOnceAndAnActivePlacementIsTriedAgain) {
    LoadPlayer("{\"m1\":" + Record("MainLobby", "Offer", "x", 0) + "}");
    // The lobby's placement is active; its reward of an unknown type is not
    // shown and holds nothing back.
    EXPECT_FALSE(Rewards()->TriggerRewardFor("MainLobby"));
    auto* request = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData("{\"type\":\"URLReward\",\"trackId\":\"d1\"}"));
    // With the last argument true, the reward goes under "FORCE_SHOW" and is opened as soon as the
    // answer arrives, instead of waiting under "PendingReward".
    Rewards()->UpdateReward(request, nullptr, nullptr, nullptr, true);
    // The count is taken after the update was sent but before its answer is delivered, so the one
    // entry more expected below comes from handling the answer.
    const size_t triggered = Rewards()->GetTriggeredPlacements().size();
    Deliver();
    EXPECT_EQ(Opened(), std::vector<std::string>{std::string(kPopupName) + " {}"});
    EXPECT_EQ(Claims(), std::vector<std::string>{"d1_1"});
    // The server lists what it grants: the claim finds it and takes it off.
    const Json::Value claims = server.Kept("rewards")["reward_claims"];
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0]["keyId"].asString(), "d1_1");
    EXPECT_TRUE(claims[0]["taken"].asBool());
    EXPECT_EQ(ServerRewardIds(), std::vector<std::string>{"m1"});
    EXPECT_TRUE(Listed("FORCE_SHOW").empty());
    // Showing the reward under "FORCE_SHOW" does not replace the active placement, and the new
    // entry in the triggered placements is the lobby's retry.
    EXPECT_EQ(Rewards()->GetActivePlacement(), "MainLobby");
    ASSERT_EQ(Rewards()->GetTriggeredPlacements().size(), triggered + 1);
    EXPECT_EQ(Rewards()->GetTriggeredPlacements().back(), "MainLobby");

    // Once the lobby has gone, an update triggers nothing.
    Rewards()->ClearActivePlacement();
    Rewards()->UpdateReward(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
                                "{\"type\":\"URLReward\",\"trackId\":\"d2\"}")),
                            nullptr, nullptr, nullptr, false);
    Deliver();
    EXPECT_EQ(Rewards()->GetTriggeredPlacements().size(), triggered + 1);
    // The reward is listed even though nothing was triggered. Its number is 2 because the server
    // has not been reset since it granted "d1_1".
    EXPECT_EQ(Listed("PendingReward"), std::vector<std::string>{"d2_2"});
}

TEST_F(KSRewardingSystemThreads, OnlyTheLastNewRewardTakesTheNewPlacement) {
    LoadPlayer("{}");
    const std::string two = "{\"w1\":" + Record("GiftingCenter", "Popup", kPopupName, 0) +
                            ",\"w2\":" + Record("GiftingCenter", "Popup", kPopupName, 0) + "}";
    // The reward data is handed over directly, without an exchange with the server. "w1" keeps the
    // placement from its record, while "w2", the last entry, is moved to "PendingReward".
    Rewards()->UpdateRewardWith(RewardData(two), false);
    EXPECT_EQ(Listed("GiftingCenter"), std::vector<std::string>{"w1"});
    EXPECT_EQ(Listed("PendingReward"), std::vector<std::string>{"w2"});
    EXPECT_TRUE(Opened().empty());

    // Shown at once: under "FORCE_SHOW", without taking the lobby's placement.
    Rewards()->ClearActivePlacement();
    // The active placement was cleared beforehand, so the empty value checked below shows that the
    // forced reward did not set one.
    Rewards()->UpdateRewardWith(RewardData("{\"w3\":" + Record("MainLobby", "Popup", kPopupName, 0) + "}"),
                                true);
    Deliver();
    EXPECT_EQ(Rewards()->GetActivePlacement(), "");
    EXPECT_EQ(Claims(), std::vector<std::string>{"w3"});
    EXPECT_EQ(Opened().size(), 1u);

    // A last entry that is no record, or no "newReward" at all: nothing is listed.
    engine::Dictionary* odd = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        "{\"newReward\":{\"w4\":" + Record("MainLobby", "Popup", kPopupName, 0) + ",\"w5\":\"text\"}}"));
    // The last entry decides: "w5" is a text and not a record, so the valid "w4" in front of it is
    // not listed either. The second call has no "newReward" and must open nothing, even when asked
    // to show at once.
    Rewards()->UpdateRewardWith(odd, false);
    Rewards()->UpdateRewardWith(engine::Dictionary::create(), true);
    EXPECT_TRUE(Listed("MainLobby").empty());
    EXPECT_EQ(Listed("PendingReward"), std::vector<std::string>{"w2"});
}

// ---- Configuration -------------------------------------------------------------------------------

TEST_F(KSRewardingSystemThreads, TheConfigurationIsKeyedByIdAndALaterRowWins) {
    // "WatchAd" has two rows, with 10 and then 20 coins. The rows are stored under their id in the
    // order of the sheet, so the second replaces the first and a lookup gives 20.
    Manager()->setGameData(dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        "{\"KSRewardingConfig\":[{\"id\":\"WatchAd\",\"coins\":\"10\"},{\"id\":\"FacebookConnect\",\"coins\":"
        "\"50\"},{\"id\":\"WatchAd\",\"coins\":\"20\"}]}")));
    LoadPlayer("{}");
    kestova::KSRewardingConfigVO* watch = Rewards()->GetKSRewardingConfigVO("WatchAd");
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(zobrin::TextMember(watch->getParameters(), "coins"), "20");
    ASSERT_NE(Rewards()->GetKSRewardingConfigVO("FacebookConnect"), nullptr);
    // An id without a row gives null, so a caller has to check before it reads any parameters.
    EXPECT_EQ(Rewards()->GetKSRewardingConfigVO("SurveyReward"), nullptr);

    Manager()->setGameData(engine::Dictionary::create());
    // Initialize builds the configuration anew each time. A missing sheet leaves it empty, unlike
    // a missing "rewardList", which keeps the rewards already listed.
    Rewards()->Initialize();
    EXPECT_EQ(Rewards()->GetKSRewardingConfigVO("WatchAd"), nullptr) << "a missing sheet empties it";
}

TEST_F(KSRewardingSystemThreads, AClaimWhoseTileWentAwayIsCreditedAndTellsNobody) {
    LoadPlayer("{\"g1\":" + Record("GiftingCenter", "Popup", kPopupName, 0, "{\"coins\":\"7\"}") + "}");
    KSRewardingVO* reward = Listed("GiftingCenter", "g1");
    // The reward is read after its confirmed claim has taken it off the list, so the test keeps a
    // reference.
    reward->retain();
    Tile gone;
    Tile other;
    ASSERT_TRUE(Rewards()->ClaimReward(reward, &gone));
    Rewards()->ForgetClaimHandler(&other);  // another handler leaves this claim alone
    // Forgetting a handler cuts the tie to the tile and leaves the claim itself alone: it is still
    // sent and confirmed, and the reward is marked as claimed. A tile that is destroyed while its
    // claim waits has to make this call first, or the answer would reach an object that no longer
    // exists.
    Rewards()->ForgetClaimHandler(&gone);
    Deliver();
    EXPECT_EQ(Claims(), std::vector<std::string>{"g1"});
    EXPECT_TRUE(reward->claimed);
    EXPECT_TRUE(gone.collected.empty());
    reward->release();
}

}  // namespace
