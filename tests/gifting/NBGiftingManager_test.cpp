// The product gifting manager: its configuration, messages, send and
// request dialogs with their counts and cool-downs, answers to friends'
// requests, the Facebook outcomes it acts on, and collects through the local
// game server: the totals at configured values, the reply kept for the
// collect popup, and each gift credited once, to its addressee only.
#include "gifting/NBGiftingManager.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/LVBUserData.h"
#include "gifting/CollectedGiftRequests.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/FacebookGiftingKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/NotificationCatcher.h"
#include "support/OutboxFaultKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using kestova::KSFacebookEvents;
using lvb::NBGiftingManager;
using zbrtest::FacebookGiftingKit;

// The part before the underscore also appears in front of a sender's id in a collect, where friend
// f1 is written Lorvane_f1.
constexpr const char* kBlob = "Lorvane_2000001";
constexpr int64_t kNow = 1'800'000'000;

// The product delegate with a gift object to hand out, and a record of what
// a collect told it.
class GiftDelegate : public zbrtest::RecordingDelegate {
public:
    // The name follows from the value, as c7 gives Lantern and c8 gives Kite, and is empty for
    // other values. Message tests with collectibles rely on this pairing. A null result stands for
    // a product that has no gift to give.
    engine::Object* GetGiftObject(const std::string& type, const std::string& value,
                                  const std::string& extra) override {
        if (!handsOutGifts) return nullptr;
        auto* gift = new lvb::FBGiftDataVO();  // autoreleased
        gift->type = type;
        gift->value = value;
        gift->extra = extra;
        gift->name = value == "c7" ? "Lantern" : value == "c8" ? "Kite" : "";
        return gift;
    }
    // The call is recorded first and passed on just when the product's behaviour is wanted. Most
    // tests check what the manager reported and leave the player record alone. An absent
    // dictionary is noted as the text null, which keeps both lists equally long.
    void UpdateUserBlobGiftData(int64_t coins, engine::Dictionary* collectibles, int64_t energy,
                                engine::Dictionary* energyData) override {
        collectedCoins.push_back(coins);
        collectedItems.push_back(collectibles ? zobrin::ZBRJSONParser::GetJsonString(collectibles) : "null");
        if (actsAsProduct) LVBGameDelegate::UpdateUserBlobGiftData(coins, collectibles, energy, energyData);
    }
    bool handsOutGifts = true;
    // Goes on as the product does after a collect (the record read again).
    bool actsAsProduct = false;
    std::vector<int64_t> collectedCoins;
    std::vector<std::string> collectedItems;
};

// The rows are uneven on purpose of the tests below: coins has a value and a cool-down, giftBox
// lacks a name and a cool-down, the collectibles message holds two placeholders, and energy has no
// value of its own.
const char* kConfigs = R"([
    {"type": "coins", "name": "Coins", "isDefault": "true", "value": "100", "coolDownTime": "3600",
     "sTitle": "Coins for you", "sMessage": "Here are {value} coins", "rTitle": "Coins, please",
     "rMessage": "Send me {value} coins"},
    {"type": "giftBox", "value": "1", "sTitle": "A box", "sMessage": "A box for you"},
    {"type": "collectibles", "sTitle": "A souvenir", "sMessage": "Here is {collectible_name} for {value}",
     "rTitle": "A souvenir, please", "rMessage": "Send me {collectible_name}"},
    {"type": "energy", "name": "Energy", "sMessage": "Take {powerup}", "coolDownTime": "60"}
])";

// Facebook, the game server and the clock are all local here. A test changes Facebook's state,
// lets the manager load it, acts, and then calls Deliver so that the server's replies are handled
// before anything is checked.
class NBGiftingManagerThreads : public zbrtest::GameConfigTest {
protected:
    void SetUp() override {
        GameConfigTest::SetUp();
        Users()->SetBlobID(kBlob);
        // The player is known, as after the game's configuration: the outbox sends.
        zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
        facebook.Install();
        engine::Dictionary* sheets = engine::Dictionary::create();
        sheets->setObject(zobrin::ZBRJSONParser::ParseData(kConfigs), "giftingConfig");
        sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([{"id": "c7", "name": "Lantern"},
                                                               {"id": "c8", "name": "Kite"}])"),
                          "collectibles");
        kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
        // One record is given to both the user manager and the game, so a change made through
        // either is seen by the other.
        auto* record = new lvb::LVBUserData();
        Users()->setKSUserObject(record);
        kestova::KSGame::SetUserData(record);
        SetNow(kNow);
        for (int i = 1; i <= 3; ++i) facebook.state().friends.push_back({"f" + std::to_string(i), "Friend"});
        sends = engine::Dictionary::create();
        requests = engine::Dictionary::create();
        // A dictionary from create() is autoreleased and would not outlast the set-up. The
        // references taken here are given back in TearDown.
        sends->retain();
        requests->retain();
        Nb()->InitManager();
        // The start of the manager asks for a load, and this answers it. Left open, that load
        // would make the next loaded notification count as the manager's own, and the test of a
        // load asked for by another service would see its request taken in.
        Post(KSFacebookEvents::FBAppRequestsLoadedNotification());  // the load it started
        // The manager saves its send and request counts into these two dictionaries, which lets a
        // test read what would be stored for the player.
        Nb()->RefreshGiftDataBlob(sends, requests);
        // Calls made during set-up are forgotten, so the dialogs and deletions a test counts are
        // its own.
        jni::hosttest::clearRecordedCalls();
    }
    void TearDown() override {
        // Outstanding replies are delivered while the manager still exists. The outbox is emptied
        // next, then the manager goes, and its two dictionaries are released after it.
        Deliver();
        zobrin::ServerOutbox::GetInstance()->ResetForTesting();
        NBGiftingManager::Purge();
        engine::safeRelease(sends);
        engine::safeRelease(requests);
        GameConfigTest::TearDown();
    }
    // The same object is kept under its own type, so tests can reach the recorded lists that the
    // base type does not offer.
    zbrtest::RecordingDelegate* CreateDelegate() override { return gifts = new GiftDelegate(); }
    static NBGiftingManager* Nb() { return NBGiftingManager::GetInstance(); }
    void SetNow(int64_t now) {
        // The device clock stands still, so no second passes between a time
        // set here and the records and checks that follow it.
        clock.SetNow(1000);
        Users()->SetServerTime(now);
    }
    // Delivery follows at once, so the manager has handled the notification when this returns and
    // the next line of a test can check the outcome.
    static void Post(const char* name, engine::Object* payload = nullptr) {
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
        zbrtest::NotificationCatcher::DeliverQueued();
    }
    // This changes Facebook's side alone; the manager learns of the gift at the next Load. The
    // value is the sender's claim. With the default time the gift has age 0 and has not expired.
    void AddGift(const std::string& requestId, const std::string& sender, const std::string& action,
                 const std::string& type, const std::string& value, int64_t sentAt = kNow) {
        facebook.state().requests.push_back(FacebookGiftingKit::FromFriend(
            requestId, sender,
            FacebookGiftingKit::DataBlock(action, FacebookGiftingKit::GiftJson(type, value), sentAt)));
    }
    // A load this manager asked for, answered by the Java side; the Java
    // calls it made are forgotten unless kept.
    void Load(bool keepCalls = false) {
        // The manager acts on a loaded notification when it has asked for one, so the request must
        // come before the post. The calls are kept for a test that checks which deletions the load
        // itself caused.
        Nb()->UpdateAppRequests();
        Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        if (!keepCalls) jni::hosttest::clearRecordedCalls();
    }
    // The ids keep the order of the manager's container, and the expected lists in the tests are
    // written in ascending order to match.
    std::vector<std::string> PendingIds() {
        std::vector<std::string> ids;
        for (const auto& entry : Nb()->GetAppRequests()) ids.push_back(entry.first);
        return ids;
    }
    void SelectFriends(std::initializer_list<const char*> ids) {
        // Looking a friend up with at() throws for an id that is not loaded, so a wrong id ends
        // the test instead of selecting nobody.
        for (const char* id : ids) Nb()->AddToSelectedFriendList(Nb()->GetFriends().at(id));
    }
    // Resends are included, so the size counts calls and not distinct collects. The gifts may
    // arrive as JSON text or as an object, and both are turned into the same form for comparison.
    // Each call must belong to the first player, so a test that collects for another account
    // cannot use this.
    std::vector<Json::Value> Collects() {
        std::vector<Json::Value> collects;
        for (const Json::Value& params : ParamsOf("Gifting.collectGifts")) {
            // Reading an index past the end of a constant JSON array gives null, which makes this
            // a check that there is no third parameter.
            EXPECT_TRUE(params[2].isNull()) << "the product's collect has two parameters";
            EXPECT_EQ(params[0].asString(), kBlob);
            collects.push_back(params[1].isString() ? zbrtest::ParseJsonText(params[1].asString())
                                                    : params[1]);
        }
        return collects;
    }
    int64_t ServerCoins() {
        // The server keeps a number as text under "N". A player without a coins entry has not been
        // credited yet and counts as 0.
        Json::Value record = server.Kept("player")["records"][kBlob];
        return record.isMember("coins") ? std::stoll(record["coins"]["N"].asString()) : 0;
    }
    // A fresh server, no gift collected before, and a new manager.
    void StartAgain() {
        ASSERT_TRUE(server.Reset());
        // The saved ids outlive a manager. Without this, r1 would count as collected from the
        // second round of a loop onwards and its gift would be deleted instead of collected.
        kestova::CollectedGiftRequests::Save({});
        facebook.state().requests.clear();
        NBGiftingManager::Purge();
        Nb()->InitManager();
        // The delegate is not replaced along with the manager, so its records from the previous
        // round have to be emptied here.
        gifts->collectedCoins.clear();
        gifts->spinnerTags.clear();
    }
    // A tag with a plus marks the opening of a spinner and one with a minus its closing, so equal
    // counts mean that none was left open.
    size_t Spinners(const std::string& tag) const {
        return std::count(gifts->spinnerTags.begin(), gifts->spinnerTags.end(), tag);
    }

    FacebookGiftingKit facebook;
    // Besides holding the time still, this kit moves it on while draining the outbox, so waiting
    // resends happen without real waiting.
    zbrtest::OutboxFaultKit clock;
    GiftDelegate* gifts = nullptr;
    engine::Dictionary* sends = nullptr;
    engine::Dictionary* requests = nullptr;
};

// The fallback name is coins whatever the row's type, so giftBox is named coins too. A type
// without a row has a cool-down of 0, unlike a row that leaves the cool-down out and gets a day.
TEST_F(NBGiftingManagerThreads, ConfigurationRowsKeepTheirDefaults) {
    lvb::FBDetailVO* energy = Nb()->GetGiftConfig("energy");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->coolDownTime, 60);
    lvb::FBDetailVO* box = Nb()->GetGiftConfig("giftBox");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->coolDownTime, 86400) << "a row without a cool-down waits a day";
    EXPECT_EQ(box->name, "coins") << "a row without a name is named coins";
    EXPECT_EQ(Nb()->GetDefaultGiftType(), "coins");
    EXPECT_EQ(Nb()->CoolDownTime("giftBox"), 86400);
    EXPECT_EQ(Nb()->CoolDownTime("unknown"), 0);
}

// Filling stops after one placeholder: "Here is {collectible_name} for {value}" becomes "Here is
// Lantern for {value}". A value in the row wins over the gift's, so coins show 100 and not 250,
// while energy has none and shows 250.
TEST_F(NBGiftingManagerThreads, MessagesFillOnlyTheirFirstPlaceholder) {
    auto* gift = new lvb::FBGiftDataVO();
    gift->value = "250";
    gift->name = "Lantern";
    const struct {
        const char* type;
        bool send;
        const char* expected;
    } cases[] = {
        {"coins", true, "Here are 100 coins"},  // the row's value before the gift's
        {"coins", false, "Send me 100 coins"}, {"collectibles", true, "Here is Lantern for {value}"},
        {"energy", true, "Take 250"},  // a row without a value takes the gift's
        {"giftBox", true, "A box for you"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Nb()->UpdateText(gift, Nb()->GetGiftConfig(c.type), c.send), c.expected) << c.type;
}

// The count changes when Facebook reports success and not when the dialog opens. It goes up by 1
// although two friends were selected, because coins count per send. The count survives the full
// 3600 seconds and is gone at 3601.
TEST_F(NBGiftingManagerThreads, ASendGoesToTheSelectedFriendsAndCountsWithinItsCoolDown) {
    SelectFriends({"f1", "f2"});
    Nb()->SendGift("", "", "");  // the default type
    std::vector<FacebookGiftingKit::Dialog> dialogs = facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].title, "Coins for you");
    EXPECT_EQ(dialogs[0].message, "Here are 100 coins");
    EXPECT_EQ(dialogs[0].ids, (std::vector<std::string>{"f1", "f2"}));
    Json::Value block = zbrtest::ParseJsonText(dialogs[0].data);
    // The gift type is JSON text inside the JSON block, so it takes a second parse to reach its
    // fields.
    EXPECT_EQ(zbrtest::ParseJsonText(block["gift_type"].asString())["type"].asString(), "coins");
    EXPECT_EQ(block["request_time"].asInt64(), kNow);

    EXPECT_EQ(Nb()->GetSendCountForGift("coins", ""), 0);
    EXPECT_TRUE(Nb()->GetSendList().empty()) << "asking for a count makes no record";
    Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    // Success also empties the selection, so the next send cannot go to the same friends
    // unnoticed.
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 0u);
    EXPECT_EQ(Nb()->GetSendCountForGift("coins", ""), 1);
    Json::Value stored = zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetJsonString(sends));
    EXPECT_EQ(stored["coins"]["count"].asInt64(), 1) << "saved into the player's send list";
    SetNow(kNow + 3600);
    EXPECT_EQ(Nb()->GetSendCountForGift("coins", ""), 1) << "the cool-down has not passed yet";
    SetNow(kNow + 3601);
    EXPECT_EQ(Nb()->GetSendCountForGift("coins", ""), 0);
}

// Collectibles count once per friend and under their own id, so three friends make c7 count 3
// while c8 stays at 0. A coins send to several friends adds just 1.
TEST_F(NBGiftingManagerThreads, ACollectibleCountsPerFriendUnderItsId) {
    SelectFriends({"f1", "f2", "f3"});
    Nb()->SendGift("collectibles", "c7", "");
    Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_EQ(Nb()->GetSendCountForGift("collectibles", "c7"), 3);
    EXPECT_EQ(Nb()->GetSendCountForGift("collectibles", "c8"), 0);

    // The successful send emptied the selection, so a friend has to be chosen again before the
    // request.
    SelectFriends({"f1"});
    Nb()->RequestGift("collectibles", "c8", "");
    EXPECT_EQ(facebook.Dialogs().back().message, "Send me Kite");
    Post(KSFacebookEvents::FBRequestGiftSuccessNotification());
    EXPECT_EQ(Nb()->GetRequestCountForGift("collectibles", "c8"), 1)
        << "a requested collectible counts where its count is read";
}

// Two things stop a send or request before any dialog: the product hands out no gift object, or
// the type has no row. A success reported afterwards belongs to nothing started here, so it makes
// no record and leaves f1 selected.
TEST_F(NBGiftingManagerThreads, NothingIsSentWithoutAGiftOrARow) {
    SelectFriends({"f1"});
    gifts->handsOutGifts = false;
    Nb()->SendGift("coins", "", "");
    Nb()->RequestGift("coins", "", "");
    gifts->handsOutGifts = true;
    Nb()->SendGift("tickets", "5", "");  // no row
    EXPECT_TRUE(facebook.Dialogs().empty());
    Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_TRUE(Nb()->GetSendList().empty()) << "an outcome of no send started here changes nothing";
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 1u);
}

// The answer goes to the friend who asked, without a selection. The sender of ask2 is not among f1
// to f3, and nope is not a loaded id, so neither opens a dialog. The request is deleted after the
// success and not before, so it stays while the outcome is open.
TEST_F(NBGiftingManagerThreads, AnsweringARequestSendsTheAskedGiftBackAndDeletesTheRequest) {
    AddGift("ask1", "f2", "request", "coins", "100");
    AddGift("ask2", "stranger", "request", "coins", "100");
    Load();
    Nb()->SendRequestedGift("ask2");
    Nb()->SendRequestedGift("nope");
    EXPECT_TRUE(facebook.Dialogs().empty()) << "only a loaded friend's request is answered";
    Nb()->SendRequestedGift("ask1");
    ASSERT_EQ(facebook.Dialogs().size(), 1u);
    EXPECT_EQ(facebook.Dialogs()[0].ids, std::vector<std::string>{"f2"});
    Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    EXPECT_EQ(Nb()->GetCurrentAppRequest(), nullptr);
    EXPECT_EQ(facebook.Deletions(), std::vector<std::string>{"ask1"});
    EXPECT_EQ(PendingIds(), std::vector<std::string>{"ask2"});
}

// With a cool-down of 3600 for coins, a gift of 3601 seconds is deleted and one of exactly 3600
// stays. Unreadable data is deleted as well. The powerup gift is marked expired after 10 seconds
// because its type has no row here, yet it must stay, since deleting it would take it from the
// other gifting.
TEST_F(NBGiftingManagerThreads, ALoadDeletesOnlyExpiredRequestsOfItsOwnTypes) {
    AddGift("old", "f1", "send", "coins", "100", kNow - 3601);
    AddGift("edge", "f1", "send", "coins", "100", kNow - 3600);
    // Readable, of a type this manager does not configure: the other gifting's.
    AddGift("live", "f1", "send", "powerup", "1", kNow - 10);
    facebook.state().requests.push_back(FacebookGiftingKit::FromFriend("broken", "f1", "not json"));
    // The deletions are made during the load, so its calls must not be cleared. They are sorted
    // below because their order is not part of the check.
    Load(true);
    std::vector<std::string> deleted = facebook.Deletions();
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"broken", "old"}));
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"edge", "live"}));
    EXPECT_TRUE(Nb()->GetAppRequests().at("live")->expired);
    EXPECT_FALSE(Nb()->GetAppRequests().at("edge")->expired);
}

TEST_F(NBGiftingManagerThreads, ALoadAnotherServiceAskedForIsNotActedOn) {
    AddGift("g1", "f1", "send", "coins", "100");
    // The gift is already on Facebook, so the list stays empty for one reason: this manager asked
    // for no load.
    Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
    EXPECT_TRUE(PendingIds().empty());
    Load();
    EXPECT_EQ(PendingIds(), std::vector<std::string>{"g1"});
    // A logout takes the earlier user's requests, friends and selection.
    SelectFriends({"f1"});
    Post(KSFacebookEvents::FBSessionLogoutSuccess());
    EXPECT_TRUE(PendingIds().empty());
    EXPECT_TRUE(Nb()->GetFriends().empty());
    EXPECT_EQ(Nb()->GetSelectedFriends()->count(), 0u);
}

// Two coin gifts at the configured 100 make 200, whatever the senders wrote, and one box counts 1
// and not 40. Left behind are d, which asks for a gift, g, whose collectible is not in the sheet,
// and h, as energy is not collected here. The other five are sent, deleted and kept for the popup.
TEST_F(NBGiftingManagerThreads, ACollectSendsTotalsAtConfiguredValuesAndKeepsTheReply) {
    AddGift("a", "f1", "send", "coins", "999999");  // the sender's value says nothing
    AddGift("b", "f2", "send", "coins", "5");
    AddGift("c", "f1", "send", "giftBox", "40");
    AddGift("d", "f3", "request", "coins", "100");
    AddGift("e", "f1", "send", "collectibles", "c7");
    AddGift("f", "f2", "send", "randomCollectibles", "c8");
    AddGift("g", "f2", "send", "collectibles", "unknown");
    AddGift("h", "f2", "send", "energy", "5");
    Load();
    // The scripted action adds a field to the server's reply. Finding it later shows that the
    // whole reply is kept and not just the totals.
    server.Script(
        R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"rewardsAwarded": [{"id": "r1"}]}})");
    Nb()->CollectAllGifts();
    EXPECT_TRUE(Nb()->getSaveGiftData()) << "the collect path keeps its data for the popup";
    EXPECT_EQ(Spinners("+GiftCollect"), 1u);
    Deliver();
    std::vector<Json::Value> collects = Collects();
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["coins"].asInt64(), 200);
    EXPECT_EQ(collects[0]["giftBox"].asInt64(), 1);
    // A collectible from a friend carries its sender, while a random one is a bare id. Both kinds
    // share one list, and the call repeats that list under its second key.
    EXPECT_EQ(collects[0]["collectibles"],
              zbrtest::ParseJsonText(R"([{"user": "Lorvane_f1", "value": "c7"}, "c8"])"));
    EXPECT_EQ(collects[0]["randomCollectible"], collects[0]["collectibles"]);
    EXPECT_EQ(ServerCoins(), 200);
    EXPECT_EQ(Spinners("-GiftCollect"), 1u);
    EXPECT_EQ(gifts->collectedCoins, std::vector<int64_t>{200});
    std::vector<std::string> deleted = facebook.Deletions();
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(deleted, (std::vector<std::string>{"a", "b", "c", "e", "f"}))
        << "exactly the requests that went into the call";
    EXPECT_EQ(PendingIds(), (std::vector<std::string>{"d", "g", "h"}));

    ASSERT_NE(Nb()->GetCollectResponse(), nullptr);
    EXPECT_NE(Nb()->GetCollectResponse()->objectForKey("rewardsAwarded"), nullptr);
    EXPECT_NE(Nb()->GetCollectResponse()->objectForKey("giftSendList_"), nullptr);
    EXPECT_EQ(Nb()->GetGiftCollectData().size(), 5u);
    // The reply and the collected gifts are held until this call, so the popup can read them.
    // Afterwards the reply is null and the list is empty.
    Nb()->CompleteGiftCollect();
    EXPECT_EQ(Nb()->GetCollectResponse(), nullptr);
    EXPECT_TRUE(Nb()->GetGiftCollectData().empty());
}

// Three rounds build on each other without a reset. The server's coins go from 0 to 100, then by
// 100 + 30 to 230, then by 100 - 40 to 290. After each round the shown coins must equal the
// server's, so the waiting change may be neither lost nor added twice.
TEST_F(NBGiftingManagerThreads, AnOffsetSaveMadeWhileTheCollectIsInFlightStaysInTheShownCoins) {
    const struct {
        const char* what;
        int64_t coinsWon;  // offset-saved while the collect is at the server
    } cases[] = {
        {"no offset save waiting", 0},
        {"an offset save waiting behind the collect", 30},
        {"a debit waiting behind the collect", -40},
    };
    // The shown coins are compared with the server's here, so the delegate has to pass the collect
    // on to the product's own handling.
    gifts->actsAsProduct = true;
    delegate->popups.insert("GiftCollect");
    auto* player = dynamic_cast<lvb::LVBUserData*>(kestova::KSGame::GetUserData());
    ASSERT_NE(player, nullptr);
    // A loaded record makes offset saves.
    player->InitUserData();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each round needs a new id, because an id collected once is not collected again and the
        // server is not reset between rounds.
        const std::string id = "g" + std::to_string(n++);
        facebook.state().requests.clear();
        AddGift(id, "f1", "send", "coins", "100");
        Load();
        const int64_t coinsBefore = ServerCoins();
        const double ledgerBefore = server.LedgerTotal(kBlob, "coins");
        // Both sides must agree before the round starts, otherwise a difference at its end would
        // say nothing about the collect.
        ASSERT_EQ(player->GetPrimaryCurrency(), coinsBefore);

        // The server holds the collect a moment: the offset save is made
        // while it is in flight and waits behind it in the outbox.
        ASSERT_TRUE(server.Script(
            R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"delay_ms": 150}, "times": 1})"));
        Nb()->CollectAllGifts();
        if (c.coinsWon != 0) {
            player->AddCoins(c.coinsWon);
            Users()->SaveOffsetUserData();
            // This makes sure that the save really is still waiting. Had it gone out already, the
            // round would pass without testing the overlap.
            ASSERT_TRUE(Users()->OffsetSaveWaiting());
        }
        clock.Drain([this] { Deliver(); });
        ASSERT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        Deliver();

        // The ledger adds up what was credited and the record holds the balance. Checking both
        // tells a double credit apart from a balance that was overwritten.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins") - ledgerBefore, 100 + c.coinsWon);
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts." + id), 1);
        EXPECT_EQ(ServerCoins(), coinsBefore + 100 + c.coinsWon);
        EXPECT_EQ(player->GetPrimaryCurrency(), ServerCoins()) << "what is shown is the server's record";
        Nb()->CompleteGiftCollect();
    }
}

// Repeats come in three forms: a second tap in flight, a collect of everything in flight, and a
// relaunch with the request still on Facebook. One call and 100 coins must remain after all of
// them.
TEST_F(NBGiftingManagerThreads, AGiftIsCreditedOnceWhateverRepeats) {
    AddGift("r1", "f1", "send", "coins", "100");
    Load();
    Nb()->CollectAppRequest("r1");
    Nb()->CollectAppRequest("r1");  // re-tapped while in flight
    Nb()->CollectAllGifts();
    Deliver();
    EXPECT_EQ(Collects().size(), 1u);
    EXPECT_EQ(ServerCoins(), 100);

    // The deletion failed on Facebook and the game was relaunched: the next
    // load still lists the request; it is deleted again, not collected.
    facebook.state().requests.clear();
    facebook.state().deletionsSucceed = false;
    AddGift("r1", "f1", "send", "coins", "100");
    // A new manager stands for the relaunch. The saved ids are left in place, and they are what
    // tells the next load that r1 was already collected.
    NBGiftingManager::Purge();
    Nb()->InitManager();
    Load();
    EXPECT_TRUE(PendingIds().empty());
    Nb()->CollectAllGifts();
    Deliver();
    EXPECT_EQ(Collects().size(), 1u);
    EXPECT_EQ(ServerCoins(), 100);

    // Once a load no longer lists it, its id is dropped.
    facebook.state().requests.clear();
    // An id is needed as long as Facebook may list its request. Dropping it afterwards keeps the
    // saved set from growing with each gift.
    Load();
    EXPECT_TRUE(kestova::CollectedGiftRequests::Load().empty());
}

// Each fault runs the same path: one tap, a first try that may fail, perhaps a restart, more taps,
// then resends until the outbox is empty. Whatever the fault, the ledger must show 100 coins and
// one credit for r1, and the player must see the gift once.
TEST_F(NBGiftingManagerThreads, EveryFaultOfACollectEndsWithTheGiftCreditedOnceAndShownOnce) {
    for (const zbrtest::OutboxFaultKit::Fault& fault : zbrtest::OutboxFaultKit::Faults()) {
        SCOPED_TRACE(fault.what);
        StartAgain();
        AddGift("r1", "f1", "send", "coins", "100");
        Load();
        ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "Gifting.collectGifts", fault));
        zbrtest::OutboxFaultKit::Send(fault, [] { Nb()->CollectAppRequest("r1"); });
        Deliver();
        // The spinner closes after the first try, settled or not: the screen
        // never waits for the resends.
        EXPECT_EQ(Spinners("+GiftCollect"), 1u);
        EXPECT_EQ(Spinners("-GiftCollect"), 1u);
        EXPECT_FALSE(Nb()->IsCollecting());
        // In the round without a fault the reply settles the collect at once. In the others it
        // waits in the outbox, and the checks below branch on that.
        const bool settledAtOnce = std::string(fault.what) == "no fault";
        if (!settledAtOnce) {
            EXPECT_TRUE(gifts->collectedCoins.empty()) << "nothing shown before the server confirmed it";
            if (fault.restart) {
                zbrtest::OutboxFaultKit::KillAndRestart();
                NBGiftingManager::Purge();
                Nb()->InitManager();
                Load();
                // The player is set last. The new manager is then ready and has loaded its
                // requests before the outbox knows for whom to send the waiting collect.
                zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
            }
            // The player taps again while the collect waits in the outbox.
            Nb()->CollectAppRequest("r1");
            Nb()->CollectAllGifts();
        }
        // Taken before the resends, so the difference below counts just the record reads that they
        // cause.
        const size_t loadsBefore = ParamsOf("User.getData").size();
        clock.Drain([this] { Deliver(); });
        EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 100) << "credited once";
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.r1"), 1);
        EXPECT_EQ(ServerCoins(), 100);
        const std::vector<Json::Value> collects = Collects();
        // The loop below compares with the first collect, so an empty list has to end the test
        // here.
        ASSERT_FALSE(collects.empty());
        for (const Json::Value& collect : collects)
            EXPECT_EQ(collect, collects[0]) << "only resends of one collect";
        EXPECT_TRUE(PendingIds().empty());
        // The id stays saved although the collect is settled, because no later load has shown that
        // Facebook stopped listing the request.
        EXPECT_EQ(kestova::CollectedGiftRequests::Load(), std::set<std::string>{"r1"});
        // Shown once: added on the screen when the awaited reply confirmed
        // it, otherwise read from the server's refreshed record.
        EXPECT_EQ(gifts->collectedCoins, settledAtOnce ? std::vector<int64_t>{100} : std::vector<int64_t>{});
        EXPECT_EQ(ParamsOf("User.getData").size() - loadsBefore, settledAtOnce ? 0u : 1u)
            << "the player's record read again from the server";
        Nb()->CollectAllGifts();
        Deliver();
        EXPECT_EQ(Collects().size(), collects.size()) << "nothing left to collect";
        // Calls still held back by the fault are allowed to end before the next round resets the
        // server.
        zbrtest::OutboxFaultKit::LetDelayedCallsEnd(fault);
    }
}

// A refusal is a final answer, so it is not resent. What follows depends on collectedRequestIds:
// without it r1 stays pending and a second collect credits 100, making two calls. With r1 named
// there the gift is dropped, so there is one call and no credit.
TEST_F(NBGiftingManagerThreads, ARefusedCollectCreditsNothing) {
    const struct {
        const char* what;
        const char* result;
        bool claimable;  // the gift can be collected after the refusal
    } refusals[] = {
        {"refused", R"({"status":"failed","message":"Not now."})", true},
        {"collected before",
         R"({"status":"failed","message":"Gift already collected.","collectedRequestIds":["r1"]})", false},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        StartAgain();
        AddGift("r1", "f1", "send", "coins", "100");
        Load();
        // The refusal applies to one call. The collect made after it reaches the server's normal
        // handling, which is what can credit the gift.
        ASSERT_TRUE(server.Script(
            std::string(R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"result": )") +
            refusal.result + R"(}, "times": 1})"));
        Nb()->CollectAppRequest("r1");
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(Collects().size(), 1u) << "a refusal is not sent again";
        EXPECT_EQ(Spinners("-GiftCollect"), 1u);
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 0);
        EXPECT_TRUE(gifts->collectedCoins.empty());
        EXPECT_EQ(PendingIds(),
                  refusal.claimable ? std::vector<std::string>{"r1"} : std::vector<std::string>{});
        Nb()->CollectAllGifts();
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), refusal.claimable ? 100 : 0);
        EXPECT_EQ(Collects().size(), refusal.claimable ? 2u : 1u);
    }
}

// The count of calls tells the story. The first tap makes 1, the tap while waiting adds none, the
// resend makes 2 and is not credited again, and the collect of r2 makes 3. The ledger stands at
// 100 until r2 brings it to 200.
TEST_F(NBGiftingManagerThreads, ASecondTapAfterALostCollectReplyCreditsNothingMore) {
    // Each fault lets the server credit the collect and keeps its reply from the client.
    const struct {
        const char* what;
        const char* action;
    } faults[] = {
        {"reply lost", R"({"drop": true})"},
        {"HTTP 500", R"({"status": 500})"},
        {"garbage", R"({"malformed": true})"},
        {"bad hash", R"({"bad_hash": true})"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        StartAgain();
        AddGift("r1", "f1", "send", "coins", "100");
        Load();
        ASSERT_TRUE(server.Script(std::string(R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": )") +
                                  fault.action + R"(, "times": 1})"));
        Nb()->CollectAppRequest("r1");
        Deliver();
        ASSERT_EQ(Collects().size(), 1u);
        EXPECT_EQ(Collects()[0]["requestIds"], zbrtest::ParseJsonText(R"(["r1"])")) << "the collect names it";
        // The server has credited the gift, but the client got no usable reply, so r1 must stay
        // pending until the resend settles it.
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 100);
        EXPECT_EQ(PendingIds(), std::vector<std::string>{"r1"}) << "the client cannot tell it was credited";

        // A second gift arrives; the player taps again on the first, then collects all.
        AddGift("r2", "f2", "send", "coins", "100");
        // The load happens while the collect of r1 is waiting. It must bring in r2 without making
        // r1 collectable a second time.
        Load();
        Nb()->CollectAppRequest("r1");
        Deliver();
        EXPECT_EQ(Collects().size(), 1u) << "the tap adds nothing while the collect waits in the outbox";
        clock.Drain([this] { Deliver(); });
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 100) << "the first gift is not credited again";
        // The resend has settled r1, so r2 is left alone in the list and the collect below carries
        // just that gift.
        EXPECT_EQ(PendingIds(), std::vector<std::string>{"r2"});
        EXPECT_TRUE(gifts->collectedCoins.empty()) << "the resent collect's credit is the server's record";
        Nb()->CollectAllGifts();
        Deliver();
        EXPECT_EQ(Collects().size(), 3u);
        EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 200) << "the second gift once";
        EXPECT_EQ(ServerCoins(), 200);
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.r1"), 1);
        EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.r2"), 1);
        EXPECT_TRUE(PendingIds().empty());
        Nb()->CollectAllGifts();
        Deliver();
        EXPECT_EQ(Collects().size(), 3u) << "nothing left to collect";
    }
}

TEST_F(NBGiftingManagerThreads, AReplyAfterAnAccountChangeAppliesNothing) {
    AddGift("r1", "f1", "send", "coins", "100");
    Load();
    Nb()->CollectAllGifts();
    // The logout comes after the collect was sent and before its reply is handled. The reply then
    // finds another session, so it must neither add coins nor be kept for a popup, while the id is
    // still saved.
    Post(KSFacebookEvents::FBSessionLogoutSuccess());
    Deliver();
    EXPECT_TRUE(gifts->collectedCoins.empty());
    EXPECT_EQ(Nb()->GetCollectResponse(), nullptr);
    EXPECT_EQ(kestova::CollectedGiftRequests::Load(), std::set<std::string>{"r1"})
        << "the server credited the earlier player: the gift is never collected again";
}

// The collecting state belongs to the manager and not to an account. If it stayed set after the
// switch dropped the reply, the second player's tap on r2 would be taken for a repeat and send
// nothing.
TEST_F(NBGiftingManagerThreads, ACollectDroppedByASwitchOfAccountLetsTheNextPlayerCollect) {
    constexpr const char* kOther = "Lorvane_2000002";
    AddGift("r1", "f1", "send", "coins", "100");
    Load();
    // The delay keeps the collect in flight long enough for the switch to happen before any reply
    // arrives.
    ASSERT_TRUE(server.Script(
        R"({"match": {"kvcall": "Gifting.collectGifts"}, "action": {"delay_ms": 150}, "times": 1})"));
    Nb()->CollectAllGifts();
    ASSERT_TRUE(Nb()->IsCollecting());
    // The switch drops the collect's reply and signs the other player in; the
    // first player's collect waits in the outbox for that player's return.
    zobrin::JSONRPCClient::BlockCurrentNetworkCalls();
    Users()->SetBlobID(kOther);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kOther);
    // The outbox is drained for the second player here, and the first player's entry has to stay
    // in it, under its own account.
    clock.Drain([this] { Deliver(); });

    facebook.state().requests.clear();
    AddGift("r2", "f2", "send", "coins", "100");
    Load();
    Nb()->CollectAppRequest("r2");
    clock.Drain([this] { Deliver(); });
    EXPECT_EQ(server.LedgerTotal(kOther, "gifts.r2"), 1) << "the player now signed in collects";
    EXPECT_FALSE(Nb()->IsCollecting());

    // With the first player back, the waiting collect may go out. The outbox ends empty and the
    // ledger shows one credit for r1, under the account that tapped.
    Users()->SetBlobID(kBlob);
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    clock.Drain([this] { Deliver(); });
    EXPECT_TRUE(zobrin::ServerOutbox::GetInstance()->GetEntries().empty());
    EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.r1"), 1) << "the first player's collect was applied once";
}

}  // namespace
