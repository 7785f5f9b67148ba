// Which rows the framework gifting inbox lists: the collect section with the
// daily gift and its list length, the help section's requests and friends to
// gift within the list length and the gifts left (a send limit of -1 lists as
// with no limit), the invite section, the counts the all-buttons act on, the
// values written into the manager's records and the rows the inbox makes.
#include "gifting/framework/KSGiftingInboxScreen.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "gifting/framework/KSGiftingInboxCell.h"
#include "gifting/framework/KSGiftingManager.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/FrameworkGiftingKit.h"
#include "support/GameConfigTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kestova::KSFacebookEvents;
using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingInboxCell;
using zobrin::KSGiftingInboxScreen;
using zobrin::KSGiftingManager;
using Strings = std::vector<std::string>;
// The gifting world's own present time. Entries of the sent list are stamped with it, so they
// stand for gifts sent just now.
constexpr int64_t kNow = FrameworkGiftingWorld::kNow;

// Builds the defaults row for one scenario. A list length limits the rows shown, with -1 for no
// limit, while the send and invite limits also cap how many the all-buttons act on. The tests set
// these apart to show which number governs what.
std::string Defaults(int collectList, int helpList, int inviteList, int sendLimit, int inviteLimit = 10,
                     int collectLimit = 5) {
    // Wraps a number in quotes, because the row carries its numbers as text.
    auto n = [](int value) { return "\"" + std::to_string(value) + "\""; };
    return R"({"giftSendLimit": )" + n(sendLimit) + R"(, "giftRequestLimit": "10", "giftInviteLimit": )" +
           n(inviteLimit) + R"(, "giftCollectLimit": )" + n(collectLimit) +
           R"(, "sentGiftingCooldown": "86400", "requestGiftingCooldown": "86400", "inboxCollectListCount": )" +
           n(collectList) + R"(, "inboxHelpListCount": )" + n(helpList) + R"(, "inboxInviteListCount": )" +
           n(inviteList) + R"(, "requestMessage": "Send one back", "inviteMessage": "Come and play",
               "botGiftName": "Daily gift", "botGiftMessage": "%s free", "botImageURL": "daily.png"})";
}

// Gives an empty text for a null dictionary, a missing key or a value that is not an
// engine::String, so a wrong type shows up as a failed comparison and not as a crash.
std::string TextIn(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

class KSGiftingInboxScreenRowsThreads : public zbrtest::GameConfigTest {
protected:
    // No gifting world is installed yet: each test chooses its own defaults and friends and passes
    // them to Start.
    void SetUp() override {
        GameConfigTest::SetUp();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        Users()->SetBlobID("Lorvane_1000001");
        zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
    }
    // The screen goes before the gifting world is finished. It can be null here, because the test
    // that runs several cases releases its screens itself.
    void TearDown() override {
        if (screen) screen->release();
        FrameworkGiftingWorld::Finish();
        zobrin::ZBRUtils::SetGraphAPIURL("");
        GameConfigTest::TearDown();
    }
    // Friends f1 to f<friends>; gifts from g-senders, requests from r-senders;
    // the sent list as given; then the gifting data (scripted when given).
    void Start(const std::string& defaults, int friends, const Strings& giftSenders,
               const Strings& requestSenders, std::initializer_list<std::string> sent = {},
               const Json::Value& giftData = Json::Value()) {
        // Each call begins with a new world, so a test can run several scenarios one after
        // another.
        world = std::make_unique<FrameworkGiftingWorld>();
        world->Install(defaults);
        for (int i = 1; i <= friends; ++i)
            world->AddFriend("f" + std::to_string(i), "Name " + std::to_string(i));
        // The prefixes keep request ids apart when the same friend has sent a gift and also asks
        // for one.
        for (const std::string& id : giftSenders) world->AddAppRequest("g-" + id, id, "send");
        for (const std::string& id : requestSenders) world->AddAppRequest("r-" + id, id, "request");
        // These three are present in each scenario, so a test that wants no invite rows has to
        // pass an invite length of 0.
        for (const char* id : {"n1", "n2", "n3"}) world->AddNonPlayingFriend(id, std::string("New ") + id);
        // The order from here to Finish matters. The manager is made, the sent list is stored, and
        // then the manager is dropped, so the next one counts the gifts left from the stored list.
        KSGiftingManager::GetInstance();
        FrameworkGiftingWorld::SetUserList("sent", sent);
        FrameworkGiftingWorld::Finish();  // made again: the counts come from the list
        // A null value means that the test leaves the gifting data as it is. Otherwise the answer
        // has to be scripted before the start-up and delivery below, or it would come too late for
        // them.
        if (!giftData.isNull()) ScriptNext("Gifting.getGiftData", giftData);
        FrameworkGiftingWorld::InitWithFixtureLayouts();
        FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        Deliver();
        screen = new KSGiftingInboxScreen(true, false);
        // What the inbox does with the gifting data once it is shown.
        screen->GiftingDataFromServerSuccess(world->Manager()->getGiftingDataDic());
    }
    // Returns the ids in list order, so comparing the result checks the order as well as which
    // rows are there.
    Strings Rows(zobrin::GF_InboxCellType type) const {
        Strings ids;
        for (KSGiftingInboxCell* cell : screen->GetCells())
            if (cell->GetCellType() == type) ids.push_back(cell->getUserID());
        return ids;
    }
    std::unique_ptr<FrameworkGiftingWorld> world;
    KSGiftingInboxScreen* screen = nullptr;
};

TEST_F(KSGiftingInboxScreenRowsThreads, TheHelpSectionKeepsToItsLengthAndTheGiftsLeft) {
    // helpRows are the requests listed and giftRows the friends offered a gift. helpAllCount is
    // kept apart because it can be smaller than both lists together.
    struct Case {
        const char* what;
        std::string defaults;
        int friends;
        Strings requests;
        std::initializer_list<std::string> sent;
        Strings helpRows;
        Strings giftRows;
        int helpAllCount;
    };
    // An entry of the sent list is an id, an underscore and a time, so "f3" with this suffix is a
    // gift just sent to f3.
    const std::string day = "_" + std::to_string(kNow);
    // Requests take their places first and friends get the rest: a length of 5 with three requests
    // leaves 5 - 3 = 2 friends. With no length, f3 and f4 appear both as requests and as friends,
    // giving 2 + 4 = 6. With a send limit of 2, all 4 + 3 rows fit the length of 7, but the count
    // takes at most 2 of each kind, so it is 4. Two gifts sent against a limit of 2 leave none,
    // and the section is empty.
    const Case cases[] = {
        {"length 5, three requests: two friends",
         Defaults(0, 5, 0, 10),
         6,
         {"f4", "f5", "f6"},
         {},
         {"f4", "f5", "f6"},
         {"f1", "f2"},
         5},
        {"no length", Defaults(0, -1, 0, 10), 4, {"f3", "f4"}, {}, {"f3", "f4"}, {"f1", "f2", "f3", "f4"}, 6},
        {"each kind capped at the send limit",
         Defaults(0, 7, 0, 2),
         3,
         {"r1", "r2", "r3", "r4"},
         {},
         {"r1", "r2", "r3", "r4"},
         {"f1", "f2", "f3"},
         4},
        {"no gifts left", Defaults(0, 5, 0, 2), 3, {"r1"}, {"x1" + day, "x2" + day}, {}, {}, 0},
        {"one friend already sent to: no request is listed",
         Defaults(0, 5, 0, 10),
         3,
         {"r1", "r2"},
         {"f3" + day},
         {},
         {"f1", "f2"},
         2},
        {"no send limit: listed without one",
         Defaults(0, 5, 0, -1),
         3,
         {"r1"},
         {"x1" + day},
         {"r1"},
         {"f1", "f2", "f3"},
         4},
    };
    for (const Case& c : cases) {
        Start(c.defaults, c.friends, {}, c.requests, c.sent);
        EXPECT_EQ(Rows(zobrin::GF_InboxCellHelp), c.helpRows) << c.what;
        EXPECT_EQ(Rows(zobrin::GF_InboxCellGift), c.giftRows) << c.what;
        EXPECT_EQ(screen->GetHelpAllCount(), c.helpAllCount) << c.what;
        // The next Start makes its own screen, so this one is released now. Clearing the pointer
        // keeps TearDown from releasing it a second time if that Start does not get as far as
        // making one.
        screen->release();
        screen = nullptr;
        FrameworkGiftingWorld::Finish();
    }
}

TEST_F(KSGiftingInboxScreenRowsThreads, WithoutASendLimitTheGiftsLeftStayAsTheManagerCountsThem) {
    // One gift is already sent and the limit is -1, so the manager's plain subtraction gives -1 -
    // 1 = -2.
    Start(Defaults(0, -1, 0, -1), 2, {}, {"r1"}, {"x1_" + std::to_string(kNow)});
    EXPECT_EQ(world->Manager()->getGiftsLeftForUser(), -2) << "the manager's count is left as it is";
    // Read as a number of gifts left, -2 would empty the section. The inbox has to recognise the
    // limit of -1 itself and still list the request and both friends.
    EXPECT_EQ(Rows(zobrin::GF_InboxCellHelp), Strings{"r1"});
    EXPECT_EQ(Rows(zobrin::GF_InboxCellGift), (Strings{"f1", "f2"}));
}

TEST_F(KSGiftingInboxScreenRowsThreads, TheCollectSectionListsTheDailyGiftBeyondItsLength) {
    // Four gifts wait and the length is 3, so "d" is left out. The daily gift does not use up a
    // place, which makes the row count 1 + 3 = 4.
    Start(Defaults(3, 0, 0, 10), 0, {"a", "b", "c", "d"}, {});
    EXPECT_EQ(Rows(zobrin::GF_InboxCellBot), Strings{"bot"});
    EXPECT_EQ(Rows(zobrin::GF_InboxCellCollect), (Strings{"a", "b", "c"}));
    EXPECT_EQ(screen->GetCells().front()->getUserID(), "bot") << "the daily gift comes first";
    EXPECT_EQ(screen->GetCollectRowCount(), 4);
    KSGiftingInboxCell* bot = screen->GetCells().front();
    EXPECT_EQ(bot->GetParams().giftValue, 500);
    EXPECT_EQ(bot->GetParams().imageUrl, "daily.png") << "the assets address, empty here, before the name";
    EXPECT_EQ(bot->GetParams().actionType, "send");
    EXPECT_EQ(bot->GetNameText(), "Daily gift");
    EXPECT_FALSE(bot->GetParams().isLimitExceeded);
    // The gift rows are the manager's own records, given the server's value.
    engine::Dictionary* first =
        dynamic_cast<engine::Dictionary*>(world->Manager()->getGiftArray()->objectAtIndex(0));
    // Compares addresses, not contents: the row works on the manager's own dictionary, so the
    // values written below are seen by the manager as well. Index 1 is the first gift after the
    // daily one.
    EXPECT_EQ(screen->GetCells()[1]->getCellInfo(), first);
    EXPECT_EQ(TextIn(first, "giftValue"), "250");
    EXPECT_FALSE(zobrin::ZBRString(TextIn(first, "isLimitExceeded")).boolValue());
}

TEST_F(KSGiftingInboxScreenRowsThreads, AtTheCollectLimitEveryCollectRowIsMarked) {
    Json::Value data;
    // Equals the collect limit of 5 that Defaults uses when none is passed, so reaching the limit
    // already counts as exceeding it.
    data["gift_collected"] = 5;
    Start(Defaults(-1, 0, 0, 10), 0, {"a", "b"}, {}, {}, data);
    // The daily gift and the two senders, with no length to cut them. Without this check, an empty
    // list would pass the loop unnoticed.
    ASSERT_EQ(screen->GetCells().size(), 3u);
    for (KSGiftingInboxCell* cell : screen->GetCells()) {
        EXPECT_TRUE(cell->GetParams().isLimitExceeded) << cell->getUserID();
        // A missing button gives -1, so the test reports the row that lacks it and does not follow
        // a null pointer.
        EXPECT_EQ(cell->GetActionButton() ? cell->GetActionButton()->getCurrentState() : -1,
                  zobrin::kButtonStateDisabled)
            << cell->getUserID();
    }
}

TEST_F(KSGiftingInboxScreenRowsThreads, TheInviteSectionNamesTheNonPlayingFriends) {
    // Two different numbers are at work: the length of 2 leaves out n3, while the invite limit of
    // 1 caps just the count for the all-button.
    Start(Defaults(0, 0, 2, 10, 1), 0, {}, {});
    ASSERT_EQ(Rows(zobrin::GF_InboxCellInvite), (Strings{"n1", "n2"}));
    KSGiftingInboxCell* first = screen->GetCells()[1];  // after the daily gift
    ASSERT_EQ(first->GetCellType(), zobrin::GF_InboxCellInvite);
    EXPECT_EQ(first->GetNameText(), "New n1");
    EXPECT_EQ(first->GetParams().imageUrl, "https://pictures.invalid/n1");
    EXPECT_EQ(first->GetDescriptionText(), "Come and play");
    EXPECT_EQ(first->GetParams().giftValue, 250);
    EXPECT_EQ(screen->GetInviteAllCount(), 1) << "capped at the invite limit";
}

TEST_F(KSGiftingInboxScreenRowsThreads, AMadeRowHoldsItsValuesAndItsDataAsJson) {
    // The scenario hardly matters here; it is there to provide a screen to call GenerateCellData
    // on.
    Start(Defaults(0, 0, 0, 10), 0, {}, {});
    zobrin::InboxCellDataParams params;
    // The time and the gift value both need 64 bits. The quote in the id and the percent sign in
    // the message below would show a value being pasted into JSON or used as a format string.
    params.requestTime = 1800000000123;
    params.giftValue = 9000000000;
    params.giftType = "GiftBox";
    params.actionType = "";
    params.id = "f\"1";
    params.imageUrl = "https://x.invalid/p.jpg";
    params.message = "100% fun";
    params.name = "Ann";
    params.isLimitExceeded = true;
    params.cellType = zobrin::GF_InboxCellGift;
    // The caller owns this dictionary, hence the release at the end of the test.
    engine::Dictionary* row = screen->GenerateCellData(params);
    EXPECT_EQ(TextIn(row, "id"), "f\"1");
    EXPECT_EQ(TextIn(row, "imageUrl"), "https://x.invalid/p.jpg");
    EXPECT_EQ(TextIn(row, "message"), "100% fun");
    EXPECT_EQ(TextIn(row, "name"), "Ann");
    // The kind is written as its number and the flag as "1", the same text forms an inbox row
    // reads from its dictionary.
    EXPECT_EQ(TextIn(row, "cellType"), "3");
    EXPECT_EQ(TextIn(row, "isLimitExceeded"), "1");
    EXPECT_EQ(TextIn(row, "giftValue"), "9000000000");
    // The gift type, action and request time are not looked up in the row itself but in the JSON
    // text under "data", which has to parse as an object of its own.
    auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(TextIn(row, "data")));
    ASSERT_NE(data, nullptr) << TextIn(row, "data");
    EXPECT_EQ(TextIn(data, "gift_type"), "GiftBox");
    EXPECT_EQ(TextIn(data, "action_type"), "");
    // All 13 digits have to come back, so the time must not pass through a 32-bit number or a
    // rounded text form on its way into the JSON.
    EXPECT_EQ(zobrin::ZBRString(TextIn(data, "request_time")).longLongValue(), 1800000000123)
        << TextIn(row, "data");
    // A row made from it reads the same values back.
    auto* cell = new KSGiftingInboxCell(row, 0, false);
    // Closes the circle: what GenerateCellData writes, the row's own reading has to understand, so
    // a change to a key or a text form has to be made on both sides.
    EXPECT_EQ(cell->GetParams().requestTime, params.requestTime);
    EXPECT_EQ(cell->GetCellType(), zobrin::GF_InboxCellGift);
    EXPECT_TRUE(cell->GetParams().isLimitExceeded);
    // The row unloads and is released before the dictionary it was made from.
    cell->UnloadContent();
    cell->release();
    row->release();
}

TEST_F(KSGiftingInboxScreenRowsThreads, ARebuildCountsTheCurrentListOnly) {
    // There are entries for all three sections, so a counter that is not reset in any of them
    // would show up as a larger number.
    Start(Defaults(3, 5, 2, 10), 3, {"f1"}, {"f2"});
    const int help = screen->GetHelpAllCount();
    const int invite = screen->GetInviteAllCount();
    const int collect = screen->GetCollectRowCount();
    const size_t rows = screen->GetCells().size();
    // Taken as a starting value, because Start has already had the list built.
    const int generation = screen->GetGenerationCount();
    // Builds the list again with nothing changed in between. Rows added to the old ones, or counts
    // carried on from them, would break the comparisons below.
    screen->LoadElements();
    EXPECT_EQ(screen->GetHelpAllCount(), help);
    EXPECT_EQ(screen->GetInviteAllCount(), invite);
    EXPECT_EQ(screen->GetCollectRowCount(), collect);
    EXPECT_EQ(screen->GetCells().size(), rows);
    // Proves that the rebuild took place; without it, a call that did nothing would pass the equal
    // counts above.
    EXPECT_EQ(screen->GetGenerationCount(), generation + 1);
    // Indexes run on through the sections from 0, matching each row's place in the list. After a
    // rebuild they start again and do not continue from the old rows.
    for (size_t i = 0; i < rows; ++i) EXPECT_EQ(screen->GetCells()[i]->GetCellIndex(), static_cast<int>(i));
}

}  // namespace
