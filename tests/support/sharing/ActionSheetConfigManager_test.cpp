// The share-sheet manager: its configurations from the sheet, gifting links
// made at the local game server for a waiting client and for a configuration
// share, the share sheet it opens, the server told of a successful share, and
// how a share that succeeds, is cancelled or loses its link ends.
#include "support/sharing/ActionSheetConfigManager.h"

#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "game/data/KSGameDataManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/ShareTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::ActionSheetConfigManager;
using kestova::ActionSheetConfigVO;

// Keeps the outcomes in the order they arrive. Tests compare the whole vector, so a second call
// for the same share fails them just as a wrong or missing one does.
class RecordingListener : public kestova::ActionSheetShareLinkDelegate {
public:
    virtual ~RecordingListener() = default;
    void SharedSuccessfully() override { calls.push_back("success"); }
    void SharedCanceled() override { calls.push_back("cancel"); }
    std::vector<std::string> calls;
};

// Stands in for a client that wants a link for its own use, without a configuration share. Its
// answers are fixed, so the request it causes can be recognised at the server by event 11 and type
// level_up. completed is a counter and not a flag, so a link delivered twice would show as 2.
class RecordingRequester : public kestova::ActionSheetLinkDelegate {
public:
    std::string GetShareLinkPreText() override { return "Come play"; }
    void SetShareLink(std::string text) override { link = text; }
    void SetLinkID(int64_t value) override { id = value; }
    void SetLinkGenerationComplete() override { ++completed; }
    std::string GetActionName() override { return "level_up"; }
    zobrin::ZBRString* GetEventID() override { return zobrin::ZBRString::createWithInt(11); }
    zobrin::ZBRString* GetEventType() override { return zobrin::ZBRString::createWithString("level_up"); }
    zobrin::ZBRString* GetShareLink() override {
        return zobrin::ZBRString::createWithString("https://zbr.example/levelup");
    }
    std::string link;
    int64_t id = 0;
    int completed = 0;
};

class ActionSheetConfigManagerThreads : public zbrtest::ShareTest {
protected:
    static ActionSheetConfigManager* Manager() { return ActionSheetConfigManager::GetInstance(); }
    ActionSheetConfigVO* Config(const char* id) { return Manager()->GetActionSheetConfig(id); }
    // The point 100, 30 is what the anchor checks are worked out from. An id that is not in the
    // sheet passes a null configuration on, which ShareLink takes as nothing to do.
    void Share(const char* id, RecordingListener* listener) {
        Manager()->ShareLink(Config(id), 100, 30, "main_lobby", "giftcenter", listener);
    }
};

// Between tests the manager goes, so the next one made reads the sheet as
// the game data holds it then, not as an earlier test left it.
TEST_F(ActionSheetConfigManagerThreads, TheProcessStateResetLetsTheManagerGo) {
    Sheets(R"({"actionSheetConfig": [{"id": "level_up", "eventID": 5}]})");
    ASSERT_NE(Config("level_up"), nullptr);
    // The lookup above made a manager that has already read event 5. Only a reset that really
    // drops it lets the lookups below see the new sheet.
    zobrin::ZBRProcessState::Reset();
    auto* data = dynamic_cast<engine::Dictionary*>(
        zobrin::ZBRJSONParser::ParseData(R"({"actionSheetConfig": [{"id": "level_up", "eventID": 6}]})"));
    ASSERT_NE(data, nullptr);
    // The new data has to be in place before the next Config call, because that call makes the new
    // manager and the manager reads the sheet then.
    kestova::KSGameDataManager::GetInstance()->setGameData(data);
    ASSERT_NE(Config("level_up"), nullptr);
    EXPECT_EQ(Config("level_up")->eventID, 6);
}

// Both level_up rows fill every field the first one has, so a value left over from the first row,
// such as event 1 or the text "first", would show that the rows were merged and not replaced. The
// third row has no id at all.
TEST_F(ActionSheetConfigManagerThreads, ConfigurationsComeFromTheSheetByIdTheLaterRowWinning) {
    Sheets(R"({"actionSheetConfig": [
        {"id": "level_up", "eventID": 1, "shareText": "first"},
        {"id": "level_up", "eventID": 2, "shareText": "second", "shareLink": "L", "shareImage": "I",
         "shareSubject": "S"},
        {"eventID": 3}]})");
    ActionSheetConfigVO* config = Config("level_up");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->eventID, 2);
    EXPECT_EQ(config->shareText, "second");
    EXPECT_EQ(config->shareLink, "L");
    EXPECT_EQ(config->shareImage, "I");
    EXPECT_EQ(config->shareSubject, "S");
    // The link fields do not come from the sheet. They start empty and 0, and a share fills them
    // in once its link is made.
    EXPECT_TRUE(config->shortURL.empty());
    EXPECT_EQ(config->giftingLinkId, 0);
    EXPECT_EQ(Config("gift_center"), nullptr);
    EXPECT_NE(Config(""), nullptr) << "a row without an id is kept under the empty id";

    // No configuration: nothing at all happens.
    RecordingListener listener;
    // With a null configuration the call must return before it does anything visible: no spinner,
    // no link request, and the listener not kept, so that nothing points at this local object
    // after the test.
    Manager()->ShareLink(nullptr, 1, 2, "a", "b", &listener);
    Deliver();
    EXPECT_TRUE(product->spinnerTags.empty());
    EXPECT_TRUE(ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).empty());
    EXPECT_EQ(Manager()->GetShareListener(), nullptr);
}

// Follows one configuration through a successful share, a cancelled one and an answer that belongs
// to neither. The order matters: the second share can only reuse a link that the first has made.
TEST_F(ActionSheetConfigManagerThreads, AShareMakesItsLinkOnceSharesItAndEnablesItOnSuccess) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const int savedHeight = utils->screenHeight;
    const bool savedHD = utils->getIsHDDisplay();
    // The anchor depends on the screen, so height and HD mode are fixed for the time of the call.
    // Only EXPECT checks stand between here and the restore, since a failing ASSERT would return
    // early and leave the changed values to later tests.
    utils->screenHeight = 320;
    utils->setIsHDDisplay(true);
    RecordingListener listener;
    Share("gift_center", &listener);
    EXPECT_EQ(product->spinnerTags, std::vector<std::string>{"+ActionSheetShare"});
    EXPECT_EQ(Config("gift_center")->anchorX, 200);
    // The shared point is 100, 30. The height turns y over, 320 - 30 = 290, and HD doubles both
    // values, which gives 200 and 580.
    EXPECT_EQ(Config("gift_center")->anchorY, 580) << "from the top, in device pixels";
    utils->screenHeight = savedHeight;
    utils->setIsHDDisplay(savedHD);
    Deliver();

    const std::vector<Json::Value> creates = ParamsOf(ActionSheetConfigManager::kCreateLinkMethod);
    ASSERT_EQ(creates.size(), 1u);
    EXPECT_EQ(creates[0][0].asString(), kBlob);
    EXPECT_EQ(creates[0][2].asString(), kPlatform);
    EXPECT_EQ(creates[0][3].asString(), kGameVersion);
    const Json::Value data = DataOf(ActionSheetConfigManager::kCreateLinkMethod)[0];
    // The type is checked apart from the value because JsonCpp reads a missing field as 0: without
    // isInt, a request with no level would pass the level check below.
    EXPECT_TRUE(data["eventID"].isInt() && data["level"].isInt()) << data.toStyledString();
    EXPECT_EQ(data["eventID"].asInt(), 12);
    EXPECT_EQ(data["type"].asString(), "gift_center");
    EXPECT_EQ(data["shareLink"].asString(), "https://zbr.example/gifts");
    EXPECT_EQ(data["level"].asInt(), 0) << "no casino yet: level 0";

    const std::vector<std::vector<std::string>> opened = SharesOpened();
    // An ASSERT, because the next check indexes the first entry and would read past the end of an
    // empty vector.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0],
              (std::vector<std::string>{"Join me \"here\" https://zbr.example/g/1001", "Free coins"}));
    EXPECT_EQ(Config("gift_center")->giftingLinkId, 1001);
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("click").size(), 1u);
    EXPECT_TRUE(listener.calls.empty()) << "nothing until the share sheet answers";

    // The answer names the channel the player picked. It must travel on to the server as the
    // medium of link 1001, and it is also what takes the spinner down.
    AnswerShare("com.whatsapp");
    Deliver();
    EXPECT_EQ(listener.calls, std::vector<std::string>{"success"});
    EXPECT_EQ(product->spinnerTags, (std::vector<std::string>{"+ActionSheetShare", "-ActionSheetShare"}));
    Json::Value kept = server.Kept("gifting_links")[kBlob]["enabled"];
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["giftLinkId"].asInt(), 1001);
    EXPECT_EQ(kept[0]["medium"].asString(), "com.whatsapp");
    EXPECT_EQ(zbrtest::AnalyticsRecordsNamed("success").size(), 1u);

    // The second share of the configuration reuses its link; a later share
    // sheet answer is not this share's any more.
    RecordingListener second;
    // The link made by the first share stays with the configuration, so this share opens its sheet
    // with g/1001 again and the count of link requests stays at 1.
    Share("gift_center", &second);
    Deliver();
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).size(), 1u);
    ASSERT_EQ(SharesOpened().size(), 2u);
    EXPECT_EQ(SharesOpened()[1][0], "Join me \"here\" https://zbr.example/g/1001");
    CancelShare();
    Deliver();
    EXPECT_EQ(second.calls, std::vector<std::string>{"cancel"});
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kEnableLinkMethod).size(), 1u) << "a cancel enables nothing";
    AnswerShare("com.other");
    Deliver();
    // One success for the first listener and one cancel for the second make 2. A third call would
    // mean the late answer still found a listener.
    EXPECT_EQ(listener.calls.size() + second.calls.size(), 2u);
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kEnableLinkMethod).size(), 1u);
}

// The two shares run one after the other, each delivered before the next starts, so the link
// numbers follow the order of the calls: 1001, then 1002.
TEST_F(ActionSheetConfigManagerThreads, MessagesAreTheTextASpaceAndTheLinkWithTheImageWhenThereIsOne) {
    RecordingListener listener;
    Share("bingo_round_over", &listener);
    Deliver();
    Share("level_up", &listener);
    Deliver();
    const std::vector<std::vector<std::string>> opened = SharesOpened();
    ASSERT_EQ(opened.size(), 2u);
    // The space is added even when the text is empty, so this message starts with it. Without an
    // image the entry has two parts; the next one has the image path as a third.
    EXPECT_EQ(opened[0], (std::vector<std::string>{" https://zbr.example/g/1001", "Bingo!"}));
    EXPECT_EQ(opened[1], (std::vector<std::string>{"I reached a new level! https://zbr.example/g/1002",
                                                   "Level up", "/share/levelup.png"}));
}

// One way for the link request to fail: name becomes part of the test's name, rule is the script
// given to the local server.
struct LinkFailure {
    const char* name;
    const char* rule;
};

class ActionSheetConfigManagerLinkFailures : public ActionSheetConfigManagerThreads,
                                             public ::testing::WithParamInterface<LinkFailure> {};

// Asks for a link twice, first for a configuration share and then for a client, so the scripted
// rule has to hold for both requests and not just the first.
TEST_P(ActionSheetConfigManagerLinkFailures, AShareWithoutALinkEndsQuietlyAndAWaitingClientIsDropped) {
    ASSERT_TRUE(server.Script(GetParam().rule));
    RecordingListener listener;
    Share("gift_center", &listener);
    Deliver();
    EXPECT_TRUE(SharesOpened().empty());
    EXPECT_TRUE(listener.calls.empty()) << "a lost link tells the listener nothing";
    EXPECT_EQ(product->spinnerTags, (std::vector<std::string>{"+ActionSheetShare", "-ActionSheetShare"}));
    EXPECT_EQ(Manager()->GetCurrentConfig(), nullptr);
    // Nothing may be kept from the failed try, or a later share would take it for a link that is
    // ready to reuse.
    EXPECT_TRUE(Config("gift_center")->shortURL.empty());

    // Unlike a configuration share, a client has no spinner to watch. It is not told of the
    // failure either, so IsLinkRequestPending turning false is the sign that it should stop
    // waiting.
    RecordingRequester requester;
    Manager()->RegisterForLinkGeneration(&requester);
    EXPECT_TRUE(Manager()->IsLinkRequestPending(&requester));
    Deliver();
    EXPECT_EQ(requester.completed, 0);
    EXPECT_TRUE(requester.link.empty());
    EXPECT_FALSE(Manager()->IsLinkRequestPending(&requester)) << "no reply is coming any more";
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ActionSheetConfigManagerLinkFailures,
    ::testing::Values(
        LinkFailure{"error", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                 "action": {"rpc_error": {"code": -32000, "message": "down"}}})"},
        LinkFailure{"dropped", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                   "action": {"drop": true}})"},
        LinkFailure{"no link", R"({"match": {"kvcall": "Gifting.createGiftingLink"}, "times": -1,
                                   "action": {"no_link": true}})"}),
    [](const ::testing::TestParamInfo<LinkFailure>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "no
        // link" is registered as "no_link".
        std::string name = info.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST_F(ActionSheetConfigManagerThreads, AWaitingClientGetsItsLinkOnceAndIsForgotten) {
    RecordingRequester requester;
    // A null client is turned away before any request is sent, so the count of requests below
    // starts from zero.
    Manager()->RegisterForLinkGeneration(nullptr);
    EXPECT_TRUE(ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).empty());
    Manager()->RegisterForLinkGeneration(&requester);
    Deliver();
    EXPECT_EQ(requester.link, "Come play https://zbr.example/g/1001");
    EXPECT_EQ(requester.id, 1001);
    EXPECT_EQ(requester.completed, 1);
    EXPECT_EQ(Manager()->GetLinkRequester(), nullptr);
    // The client's type is level_up, the same as a configuration's id. Its link must still not
    // land in that configuration, where the next level_up share would pick it up.
    EXPECT_TRUE(Config("level_up")->shortURL.empty()) << "a client's link is its own";
    const std::vector<Json::Value> data = DataOf(ActionSheetConfigManager::kCreateLinkMethod);
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data[0]["eventID"].asInt(), 11);
    EXPECT_EQ(data[0]["type"].asString(), "level_up");

    // A client that leaves before the reply gets nothing.
    RecordingRequester gone;
    // Leaving does not take the request back: it still reaches the server, which makes 2 with the
    // first client's. Only the reply finds nobody to give the link to.
    Manager()->RegisterForLinkGeneration(&gone);
    Manager()->UnregisterForLinkGeneration();
    Deliver();
    EXPECT_EQ(gone.completed, 0);
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).size(), 2u);
}

// Both kinds of request are open at the same time here. Each needs its own call and its own reply,
// so 2 requests are expected, one completed client and one opened share sheet.
TEST_F(ActionSheetConfigManagerThreads, AConfigurationShareIsNotLostBehindAWaitingClientsLinkCall) {
    RecordingRequester requester;
    RecordingListener listener;
    Manager()->RegisterForLinkGeneration(&requester);
    Share("gift_center", &listener);  // while the client's link call is in flight
    Deliver();
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kCreateLinkMethod).size(), 2u);
    EXPECT_EQ(requester.completed, 1);
    ASSERT_EQ(SharesOpened().size(), 1u);
    EXPECT_EQ(product->spinnerTags, std::vector<std::string>{"+ActionSheetShare"})
        << "the share sheet is open";
}

TEST_F(ActionSheetConfigManagerThreads, AListenerThatLeftIsNotCalledByALaterOutcome) {
    // Held by pointer so that it can be destroyed in the middle of the share.
    auto listener = std::make_unique<RecordingListener>();
    RecordingListener other;
    Share("gift_center", listener.get());
    Deliver();
    ASSERT_EQ(SharesOpened().size(), 1u);
    // Unregistering must compare the listener with the one that is kept. Clearing it without
    // looking would cut off a share that belongs to someone else.
    Manager()->UnregisterShareListener(&other);
    EXPECT_EQ(Manager()->GetShareListener(), listener.get()) << "another listener leaving changes nothing";
    Manager()->UnregisterShareListener(listener.get());
    // From here a call to the listener would touch freed memory, so unregistering has to come
    // first. The rest of the outcome, enabling the link and taking the spinner down, must not
    // depend on a listener being there.
    listener.reset();  // the tile unloaded with its share sheet still open
    AnswerShare("com.whatsapp");
    Deliver();
    EXPECT_EQ(ParamsOf(ActionSheetConfigManager::kEnableLinkMethod).size(), 1u)
        << "the link is still enabled";
    EXPECT_EQ(product->spinnerTags.back(), "-ActionSheetShare");
}

}  // namespace
