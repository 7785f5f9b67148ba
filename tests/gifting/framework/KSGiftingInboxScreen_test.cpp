// The framework gifting inbox screen against the local game server: the
// listed rows and the footer, a row's collect, send, invite and delete with
// the removal animation that closes the gap (for the collect the server
// confirmed, not a tap made while another waits), Collect All, Help All and
// Invite All, the gift back to the senders, the refresh gate, the daily gift's
// failure, the screen without a Facebook login and the collect tab opening it.
#include "gifting/framework/KSGiftingInboxScreen.h"

#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/Tweener.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGLScroller.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "gifting/framework/KSGiftingInboxCell.h"
#include "gifting/framework/KSGiftingLoadingScreen.h"
#include "gifting/framework/KSGiftingManager.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/FrameworkGiftingKit.h"
#include "support/GameConfigTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/OutboxFaultKit.h"
#include "support/PopupTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSFacebookEvents;
using zbrtest::FrameworkGiftingWorld;
using zobrin::KSGiftingInboxCell;
using zobrin::KSGiftingInboxScreen;
using zobrin::KSGiftingManager;
using Strings = std::vector<std::string>;
// The player's blob ID, set on the user data in SetUp and used again as the key when a test reads
// this player's totals from the server's ledger.
constexpr const char* kBlob = "Lorvane_1000001";

// Builds the gifting defaults as JSON text. `more` goes in just before the closing brace, so it
// has to start with a comma. It may repeat a key given above: the later value is the one the tests
// then see, so `, "inboxHelpListCount": "4"` lists four help rows, not five.
std::string Defaults(const std::string& more = "") {
    return R"({"giftSendLimit": "10", "giftRequestLimit": "10", "giftInviteLimit": "10", "giftCollectLimit": "5",
               "sentGiftingCooldown": "86400", "requestGiftingCooldown": "86400",
               "inboxCollectListCount": "3", "inboxHelpListCount": "5", "inboxInviteListCount": "2",
               "sendTitle": "sendTitle", "sendMessage": "From a friend: %gift", "requestMessage": "Send one back",
               "inviteMessage": "Come and play", "botGiftName": "Daily gift", "botGiftMessage": "%s free coins",
               "giftCollectLeftMsg": "Collected %collected of %limit", "giftCollectEmptyMsg": "Nothing to collect",
               "giftCollectLimitExceededMsg": "No more today")" +
           more + "}";
}

// The collect call as the server received it.
Json::Value Structure(const Json::Value& param) {
    // The parameter may arrive as JSON text or as a value already parsed; both end up as the same
    // structure, so the tests can index it either way.
    return param.isString() ? zbrtest::ParseJsonText(param.asString()) : param;
}

// A test first calls Start, which fills the world and brings up the manager, and then Open, which
// shows the inbox over that data. World changes made in between need their own notification to
// reach the manager, as the footer test does for its cleared requests.
class KSGiftingInboxScreenThreads : public zbrtest::FrameworkGiftingScreenTest<zbrtest::GameConfigTest> {
protected:
    // The base set-up comes first, because the lines after it use its folders, user and server.
    void SetUp() override {
        GameConfigTest::SetUp();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        Users()->SetBlobID(kBlob);
        // Graph requests go to the local server's files. The address is set through a static call
        // and would outlive the fixture, so TearDown empties it.
        zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
    }
    // The fixture font under the message font's name too.
    static void UseFixtureFonts() {
        KSGiftingManager::GetInstance()->setGiftMessageLabelFont(FrameworkGiftingWorld::kLabelFont);
    }
    // Undoes SetUp from the top down: kept objects and the gifting world go while the base fixture
    // still stands, and the base comes down last.
    void TearDown() override {
        ReleaseKept();
        FrameworkGiftingWorld::Finish();
        zobrin::ZBRUtils::SetGraphAPIURL("");
        GameConfigTest::TearDown();
    }
    // Three gifts, two requests, six friends and three who do not play;
    // `giftData` scripts the gifting data the manager starts with.
    void Start(const std::string& defaults = Defaults(), const Json::Value& giftData = Json::Value()) {
        // The world is filled before the manager is initialised further down, so the manager
        // starts with this data.
        world.Install(defaults);
        for (const char* id : {"f1", "f2", "f3", "f4", "f5", "f6"})
            world.AddFriend(id, std::string("Name ") + id);
        // f1 to f3 have sent a gift and f4 and f5 ask for one, which leaves f6 as the one friend
        // without a request. A gift's sender can also be listed as a friend to gift, so f1 can
        // have two rows.
        world.AddAppRequest("g1", "f1", "send", "Ann");
        world.AddAppRequest("g2", "f2", "send", "Bo");
        world.AddAppRequest("g3", "f3", "send", "Cy");
        world.AddAppRequest("r4", "f4", "request", "Di");
        world.AddAppRequest("r5", "f5", "request", "Ed");
        for (const char* id : {"n1", "n2", "n3"}) world.AddNonPlayingFriend(id, std::string("New ") + id);
        // Scripted before the manager starts, since this is the answer it is to start with. A null
        // `giftData` leaves the server's usual answer in place.
        if (!giftData.isNull()) ScriptNext("Gifting.getGiftData", giftData);
        FrameworkGiftingWorld::InitWithFixtureLayouts();
        UseFixtureFonts();
        // Tells the manager that the app requests are there to be read; Deliver then lets the
        // calls and answers this causes run to their end before the test goes on.
        FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        Deliver();
        // Whatever starting up recorded is dropped, so that counts such as "one collect event"
        // cover the test's own actions only.
        jni::hosttest::clearRecordedCalls();
        zbrtest::ClearAnalyticsRecords();
    }
    // `fromTab` is what the collect tab would pass. The two frames let the pushed screen come up
    // and build its list, so that callers can read rows at once.
    KSGiftingInboxScreen* Open(bool fromTab = false) {
        KSGiftingInboxScreen* screen = Push(new KSGiftingInboxScreen(fromTab, false));
        Frames(2);
        return screen;
    }
    // User IDs in listed order. An ID appears once for each row, so a friend with both a gift and
    // a help row is there twice.
    static Strings Ids(KSGiftingInboxScreen* screen) {
        Strings ids;
        for (KSGiftingInboxCell* cell : screen->GetCells()) ids.push_back(cell->getUserID());
        return ids;
    }
    // The first listed row of the friend (of that kind, when one is named).
    static KSGiftingInboxCell* Row(KSGiftingInboxScreen* screen, const std::string& id, int type = -1) {
        // Rows are searched from the top, so "f1" without a type gives the collect row and not the
        // friend row further down. Pass the type where the row meant is the lower one. Null when
        // no row matches, which some tests rely on.
        for (KSGiftingInboxCell* cell : screen->GetCells())
            if (cell->getUserID() == id && (type < 0 || cell->GetCellType() == type)) return cell;
        return nullptr;
    }
    // "?" stands for a missing label, which keeps it apart from a label whose text is empty.
    static std::string Footer(KSGiftingInboxScreen* screen) {
        return screen->getGiftingFooterText() ? screen->getGiftingFooterText()->GetText() : std::string("?");
    }
    // A missing button counts as disabled, so an expectation of true also proves that the button
    // exists.
    static bool Enabled(zobrin::KSButton* button) {
        return button && button->getCurrentState() != zobrin::kButtonStateDisabled;
    }
    // The bars on both sides make the action match as a whole: "collect" does not pick up
    // "collect_all" events.
    static Strings GuiOf(const std::string& action) {
        Strings found;
        for (const std::string& event : zbrtest::GuiEvents())
            if (event.find("|collect|" + action + "|") != std::string::npos) found.push_back(event);
        return found;
    }
    // The amounts of the gifting economy records, in the order recorded and as text. Comparing the
    // whole list also catches a coin record made twice.
    static Strings CoinsCollected() {
        Strings amounts;
        for (const Json::Value& record : zbrtest::AnalyticsRecords())
            if (record["category"].asString() == "economy" && record["opt_label"].asString() == "gifting")
                amounts.push_back(record["opt_value1"].asString());
        return amounts;
    }
    FrameworkGiftingWorld world;
};

TEST_F(KSGiftingInboxScreenThreads, ListsTheSectionsInOrderWithTheirCountsAndFooter) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    // With five help rows allowed, the two requests come first and leave three for friends: f1, f2
    // and f3, so f6 is not listed. Two invite rows allowed leave out n3.
    EXPECT_EQ(Ids(screen), (Strings{"bot", "f1", "f2", "f3", "f4", "f5", "f1", "f2", "f3", "n1", "n2"}))
        << "daily gift, three gifts, the requests, friends to gift up to five help rows, two to invite";
    std::vector<zobrin::GF_InboxCellType> types;
    for (KSGiftingInboxCell* cell : screen->GetCells()) types.push_back(cell->GetCellType());
    using zobrin::GF_InboxCellBot, zobrin::GF_InboxCellCollect, zobrin::GF_InboxCellHelp,
        zobrin::GF_InboxCellGift, zobrin::GF_InboxCellInvite;
    EXPECT_EQ(types, (std::vector<zobrin::GF_InboxCellType>{
                         GF_InboxCellBot, GF_InboxCellCollect, GF_InboxCellCollect, GF_InboxCellCollect,
                         GF_InboxCellHelp, GF_InboxCellHelp, GF_InboxCellGift, GF_InboxCellGift,
                         GF_InboxCellGift, GF_InboxCellInvite, GF_InboxCellInvite}));
    EXPECT_EQ(screen->GetGiftCoins(), 250);
    EXPECT_EQ(screen->GetBotGiftCoins(), 500);
    // The daily gift counts as a collect row: one plus the three gifts.
    EXPECT_EQ(screen->GetCollectRowCount(), 4);
    EXPECT_EQ(screen->GetHelpAllCount(), 5);
    EXPECT_EQ(screen->GetInviteAllCount(), 2);
    EXPECT_EQ(Footer(screen), "Collected 0 of 5");
    EXPECT_TRUE(Enabled(screen->GetCollectAllButton()));
    EXPECT_TRUE(Enabled(screen->GetHelpAllButton()));
    EXPECT_TRUE(Enabled(screen->GetInviteAllButton()));
    EXPECT_EQ(screen->GetHintLabel()->GetText(), "Add friends to send and receive gifts daily!");
    // Rows one below another from the row box, the scroll range what they overhang.
    const zobrin::layoutData& box = screen->GetCellLayout();
    // Rows are half a box height apart and the first centre is a quarter below box.y: index 0 is
    // at y - h/4, index 1 at y - 3h/4. Y falls from row to row, so moving up means adding.
    for (KSGiftingInboxCell* cell : screen->GetCells())
        EXPECT_FLOAT_EQ(cell->GetCenterY(), box.y - box.h / 4 - box.h / 2 * cell->GetCellIndex());
    EXPECT_FLOAT_EQ(screen->getTotalCellHeight(), 11 * 50);
    EXPECT_FLOAT_EQ(screen->GetClipRect().size.height, 400);
    // In numbers 550 - 350 + 50 = 250.
    EXPECT_FLOAT_EQ(screen->GetScrollUpperLimit(), 11 * 50 - (400 - 50) + 50)
        << "past a quarter: one row more";
    EXPECT_EQ(screen->GetRefreshGate(), 1) << "the refresh that opening asked for rebuilt the list";
}

TEST_F(KSGiftingInboxScreenThreads, CollectingOneGiftRecedesItsRowAndMovesTheRowsBelowUp) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    KSGiftingInboxCell* gift = Row(screen, "f2");
    ASSERT_EQ(gift->GetCellType(), zobrin::GF_InboxCellCollect);
    // The list starts bot, f1, f2, so this is index 2 and eight rows lie below it.
    const int index = gift->GetCellIndex();
    std::vector<float> below;
    // Positions are noted before the tap, as the steps further down are measured from where each
    // row started.
    for (KSGiftingInboxCell* cell : screen->GetCells())
        if (cell->GetCellIndex() > index) below.push_back(cell->GetCenterY());
    gift->OnActionButtonClick(nullptr);
    EXPECT_EQ(GuiOf("collect").size(), 1u);
    // The tap alone removes nothing; the server's answer, delivered here, starts the removal.
    Deliver();
    std::vector<Json::Value> calls = ParamsOf("Gifting.collectGift");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(Structure(calls[0][3])["request_id"].asString(), "g2");
    EXPECT_EQ(CoinsCollected(), Strings{"250"}) << "the coins the server answers";
    ASSERT_TRUE(screen->IsAnimating());
    EXPECT_EQ(screen->getRemovedCell(), gift);
    EXPECT_DOUBLE_EQ(screen->GetRemovedCellHeight(), 50) << "the row's \"Base\" height";

    screen->CollectAllAction();  // waits for the removal to end
    // A copy, so the size from before the removal is still at hand once the screen's own list has
    // shrunk.
    const std::vector<KSGiftingInboxCell*> listed = screen->GetCells();
    // The row's 50 units are closed in ten steps of 5 while the removed row recedes by 10 a step:
    // after step 3 the rows below are 15 higher and its depth factor is 30.
    for (int step = 1; step <= 9; ++step) {
        Frames(1);
        size_t i = 0;
        // Rows above the removed one, and that row itself, are skipped; `i` counts only the rows
        // below, in the same order as they were noted.
        for (KSGiftingInboxCell* cell : screen->GetCells()) {
            if (cell->GetCellIndex() <= index) continue;
            EXPECT_FLOAT_EQ(cell->GetCenterY(), below[i++] + 5 * step) << step;
        }
        EXPECT_FLOAT_EQ(gift->GetDepthFactor(), 10.0f * step);
    }
    Frames(1);
    EXPECT_FLOAT_EQ(gift->GetDepthFactor(), 100.0f) << "the tenth step, then the tween ends";
    // One frame beyond the tenth step, in which the removal is completed: the row leaves the list
    // and the others are renumbered. Until then the screen still counts as animating.
    Frames(1);
    EXPECT_FALSE(screen->IsAnimating());
    EXPECT_EQ(screen->GetCells().size(), listed.size() - 1);
    ASSERT_EQ(screen->GetRemovedCells().size(), 1u);
    EXPECT_EQ(screen->GetRemovedCells()[0], gift);
    EXPECT_TRUE(gift->IsRemoved());
    EXPECT_EQ(gift->GetCellIndex(), -1);
    // No gap is left in the numbering. Row positions are worked out from the index, so a stale one
    // would put a row in the wrong place.
    for (size_t i = 0; i < screen->GetCells().size(); ++i)
        EXPECT_EQ(screen->GetCells()[i]->GetCellIndex(), static_cast<int>(i));
    EXPECT_EQ(Footer(screen), "Collected 1 of 5") << "the footer follows the new count";
    EXPECT_EQ(screen->getRemovedCell(), nullptr);
}

TEST_F(KSGiftingInboxScreenThreads, AGiftTappedWhileAnotherCollectWaitsIsNotShownAsCollected) {
    zbrtest::OutboxFaultKit clock;
    Start();
    KSGiftingInboxScreen* screen = Open();
    const zbrtest::OutboxFaultKit::Fault serverError{
        "JSON-RPC error", R"({"rpc_error":{"code":-32000,"message":"Server error."}})"};
    // The first collect is answered with a server error, which leaves it waiting to be sent again
    // while the next rows are tapped.
    ASSERT_TRUE(zbrtest::OutboxFaultKit::ScriptFault(server, "Gifting.collectGift", serverError));
    KSGiftingInboxCell* first = Row(screen, "f1", zobrin::GF_InboxCellCollect);
    first->OnActionButtonClick(nullptr);
    Deliver();
    ASSERT_EQ(world.Manager()->GetLoadingScreen(), nullptr) << "the rows take touches again";
    // The first collect waits for its resend: these taps send nothing.
    const struct {
        const char* id;
        int type;
        const char* holding;  // what collecting it credits, as the ledger names it
    } taps[] = {
        {"bot", zobrin::GF_InboxCellBot, "dailyGifts"},
        {"f2", zobrin::GF_InboxCellCollect, "gifts.g2"},
    };
    // The rows are tapped one after the other with no delivery in between, so both taps fall
    // within the wait of the first collect.
    for (const auto& tap : taps) {
        ASSERT_NE(Row(screen, tap.id, tap.type), nullptr) << tap.id;
        Row(screen, tap.id, tap.type)->OnActionButtonClick(nullptr);
    }
    clock.Drain([this] { Deliver(); });
    // Twelve frames are enough for a whole removal: ten steps, the frame that completes it and one
    // for its start.
    Frames(12);
    // The resend credits the gift once: one g1 and its 250 coins, with nothing added for the two
    // other taps.
    EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.g1"), 1);
    EXPECT_EQ(server.LedgerTotal(kBlob, "coins"), 250);
    for (const auto& tap : taps) {
        SCOPED_TRACE(tap.id);
        EXPECT_EQ(server.LedgerTotal(kBlob, tap.holding), 0);
        // The row is looked up again in the current list; a pointer kept from before the wait
        // would not show that it is still listed.
        KSGiftingInboxCell* row = Row(screen, tap.id, tap.type);
        ASSERT_NE(row, nullptr) << "what the server never credited stays listed";
        EXPECT_FALSE(row->IsRemoved());
    }
    EXPECT_TRUE(first->IsRemoved()) << "the one confirmed goes";
    EXPECT_EQ(GuiOf("collect").size(), 1u) << "one collect was made";

    // A gift left listed is collected when tapped again.
    KSGiftingInboxCell* second = Row(screen, "f2", zobrin::GF_InboxCellCollect);
    // The earlier tap must not leave the row marked as used. With nothing waiting any more, the
    // same kind of tap now goes through to the ledger.
    second->OnActionButtonClick(nullptr);
    Deliver();
    Frames(12);
    EXPECT_EQ(server.LedgerTotal(kBlob, "gifts.g2"), 1);
    EXPECT_TRUE(second->IsRemoved());
}

// One way of reloading. `what` becomes part of the test's name, so it can hold only letters,
// digits and underscores.
struct ReloadForm {
    const char* what;
    bool withoutLoadingScreen;
};

class KSGiftingInboxScreenReloads : public KSGiftingInboxScreenThreads,
                                    public ::testing::WithParamInterface<ReloadForm> {};

TEST_P(KSGiftingInboxScreenReloads, AReloadWhileTheInboxLoadsLeavesNoLoaderBehind) {
    Start();
    zbrtest::OutboxFaultKit clock;
    // Without gifting data the inbox has to ask the server and puts up its loader. The delayed
    // answer below keeps that call open long enough for the reload to come in between.
    world.Manager()->setGiftingDataDic(nullptr);
    ASSERT_TRUE(server.Script(
        R"({"match": {"kvcall": "Gifting.getGiftData"}, "action": {"delay_ms": 300}, "times": 1})"));
    Open();
    zobrin::KSGiftingLoadingScreen* shown = world.Manager()->GetLoadingScreen();
    ASSERT_NE(shown, nullptr);
    // Held by the test, so that the pointer can still be compared with the screen stack after the
    // manager has let go of the loader. The release below matches it.
    shown->retain();
    // The reload drops the call the loader waits for.
    hub->InitiateLoading(true, GetParam().withoutLoadingScreen);
    // Each round delivers what has arrived and runs a frame, so that screens also get the chance
    // to leave the stack.
    clock.Drain([this] {
        Deliver();
        Frames(1);
    });
    EXPECT_FALSE(zbrtest::OnScreenStack(shown)) << "nothing blocks the game loaded next";
    EXPECT_EQ(world.Manager()->GetLoadingScreen(), nullptr);
    shown->release();

    // A later wait puts up a loader of its own, and its end takes it down.
    world.Manager()->ShowLoadingPopup();
    ASSERT_NE(world.Manager()->GetLoadingScreen(), nullptr);
    EXPECT_TRUE(zbrtest::OnScreenStack(world.Manager()->GetLoadingScreen()));
    world.Manager()->RemoveLoadingPopup(false);
    EXPECT_EQ(world.Manager()->GetLoadingScreen(), nullptr);
}

// Both forms run the same body; the generator names each run after its `what` instead of a number.
INSTANTIATE_TEST_SUITE_P(BothForms, KSGiftingInboxScreenReloads,
                         ::testing::Values(ReloadForm{"WithTheLoadingScreen", false},
                                           ReloadForm{"FacebookWithoutAReload", true}),
                         [](const ::testing::TestParamInfo<ReloadForm>& info) { return info.param.what; });

TEST_F(KSGiftingInboxScreenThreads, RowsTakeNoTouchesWhileOneIsRemoved) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    KSGiftingInboxCell* request = Row(screen, "f4");
    // Deleting needs no answer from the server: the sender is noted at once and the next frame
    // already finds the removal running.
    request->OnDeleteBtnClick(nullptr);
    EXPECT_EQ(FrameworkGiftingWorld::Texts(world.Manager()->getDeletedRequestUserList()), Strings{"f4"});
    Frame();
    ASSERT_TRUE(screen->IsAnimating());
    // A press on a friend row's button, through the screen.
    KSGiftingInboxCell* friendRow = Row(screen, "f1", zobrin::GF_InboxCellGift);
    const engine::Point at = friendRow->GetActionButtonPos();
    const int x = static_cast<int>(at.x);
    // The button's position is relative to the scrolled content, so the scroll offset is added to
    // get the point on the screen.
    const int y = static_cast<int>(at.y + screen->GetScroller()->GetScrollY());
    screen->HandleTouchAtX(x, y);
    screen->HandleTouchEndAtX(x, y);
    // The buttons for all rows are held back in the same way as a single row, hence no invitation
    // and no dialog.
    screen->InviteAllAction();
    screen->HelpAllAction();
    EXPECT_TRUE(world.Invitations().empty());
    EXPECT_TRUE(world.facebook.Dialogs().empty());
    Frames(11);
    EXPECT_FALSE(screen->IsAnimating());
    EXPECT_EQ(screen->GetHelpAllCount(), 4);
    EXPECT_FLOAT_EQ(friendRow->GetCenterY(), at.y + 50) << "moved up into the gap";
    // The same press where the row is now.
    screen->HandleTouchAtX(x, y + 50);
    screen->HandleTouchEndAtX(x, y + 50);
    ASSERT_EQ(world.facebook.Dialogs().size(), 1u);
    EXPECT_EQ(world.facebook.Dialogs()[0].ids, Strings{"f1"});
}

TEST_F(KSGiftingInboxScreenThreads, DeletingAnInviteRowNotesItAndRemovesIt) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    KSGiftingInboxCell* invite = Row(screen, "n1");
    invite->OnDeleteBtnClick(nullptr);
    EXPECT_EQ(FrameworkGiftingWorld::Texts(world.Manager()->getDeletedInviteUserList()), Strings{"n1"});
    Frames(12);
    EXPECT_TRUE(invite->IsRemoved());
    // The invite count drops from 2 to 1: n3, left out when the list was built, does not move into
    // the freed place.
    EXPECT_EQ(screen->GetInviteAllCount(), 1);
    // A gift row has no delete: pressing it changes nothing.
    KSGiftingInboxCell* gift = Row(screen, "f1", zobrin::GF_InboxCellCollect);
    screen->OnScrollObjectTouch(gift, true);
    Frames(12);
    EXPECT_FALSE(gift->IsRemoved());
    EXPECT_TRUE(FrameworkGiftingWorld::Texts(world.Manager()->getDeletedRequestUserList()).empty());
}

TEST_F(KSGiftingInboxScreenThreads, CollectAllTakesTheDailyGiftAndWhatTheLimitLeaves) {
    Json::Value data;
    // Three of five collected leaves two. The daily gift uses one of them, so only g1 of the three
    // gifts goes into the call.
    data["gift_collected"] = 3;
    Start(Defaults(), data);
    ASSERT_EQ(world.Manager()->getCollectsLeftForUser(), 2);
    KSGiftingInboxScreen* screen = Open();
    EXPECT_EQ(Footer(screen), "Collected 3 of 5");
    screen->CollectAllAction();
    Deliver();
    std::vector<Json::Value> calls = ParamsOf("Gifting.collectAllGift");
    ASSERT_EQ(calls.size(), 1u);
    const Json::Value collects = Structure(calls[0][3]);
    ASSERT_EQ(collects.size(), 1u);
    EXPECT_EQ(collects[0]["request_id"].asString(), "g1");
    EXPECT_EQ(calls[0][5].asString(), "1") << "with the daily gift";
    const Strings events = GuiOf("collect_all");
    ASSERT_EQ(events.size(), 1u);
    // Takes the one character before the last bar, so this check works for counts of a single
    // digit. The 2 is the daily gift plus g1.
    EXPECT_EQ(events[0].substr(events[0].rfind('|') - 1), "2|") << events[0];
    // One record for the whole call: 500 for the daily gift and 250 for g1.
    EXPECT_EQ(CoinsCollected(), Strings{"750"});
    EXPECT_EQ(Ids(screen).front(), "f1") << "rebuilt without the daily gift";
}

TEST_F(KSGiftingInboxScreenThreads, HelpAllSendsOneGiftToTheFriendsAndTheLastRequest) {
    // Four help rows are the two requests and, in the places left, the friends f1 and f2.
    Start(Defaults(R"(, "inboxHelpListCount": "4")"));
    KSGiftingInboxScreen* screen = Open();
    screen->HelpAllAction();
    const auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].ids, (Strings{"f1", "f2", "f5"}))
        << "the two friends and the second request's sender";
    const Strings events = GuiOf("help_all");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_NE(events[0].find("|4|"), std::string::npos) << events[0];
    EXPECT_EQ(world.Manager()->GetRequestIdsToDelete(), Strings{"r5"});
}

TEST_F(KSGiftingInboxScreenThreads, ARowsSendOrInviteRemovesItOnlyOnSuccess) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    KSGiftingInboxCell* request = Row(screen, "f4");
    request->OnActionButtonClick(nullptr);
    ASSERT_EQ(world.facebook.Dialogs().size(), 1u);
    EXPECT_EQ(world.facebook.Dialogs()[0].ids, Strings{"f4"});
    EXPECT_EQ(GuiOf("help").size(), 1u);
    // The dialog being open does not remove the row; the success notification does.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBSendGiftSuccessNotification());
    Frames(12);
    EXPECT_TRUE(request->IsRemoved());

    KSGiftingInboxCell* invite = Row(screen, "n1");
    ASSERT_NE(invite, nullptr);
    invite->OnActionButtonClick(nullptr);
    ASSERT_EQ(world.Invitations().size(), 1u);
    EXPECT_EQ(world.Invitations()[0].ids, Strings{"n1"});
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBInviteCancelledNotification());
    Frames(12);
    EXPECT_FALSE(invite->IsRemoved()) << "a cancelled invitation leaves the row";
    // The cancellation does not make the screen forget which row was invited: a success that
    // follows removes n1 without another tap.
    FrameworkGiftingWorld::Post(KSFacebookEvents::FBInviteSuccessNotification());
    Frames(12);
    EXPECT_TRUE(invite->IsRemoved());
}

TEST_F(KSGiftingInboxScreenThreads, ACollectSendsAGiftBackToItsSender) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    Row(screen, "f1")->OnActionButtonClick(nullptr);
    Deliver();
    const auto dialogs = world.facebook.Dialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].ids, Strings{"f1"});
    EXPECT_EQ(screen->GetRefreshGate(), 0) << "the gift back opens the gate again";
}

// The gate counts data updates, and only the one that finds it at 0 rebuilds the list. Opening
// leaves it at 1, so the first update posted here changes nothing. Invite All sets it back to 0;
// of the two updates that follow, the first rebuilds and the second only raises it to 2.
TEST_F(KSGiftingInboxScreenThreads, OnlyTheFirstDataUpdateAfterAnActionRebuilds) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    const int generations = screen->GetGenerationCount();
    FrameworkGiftingWorld::Post(KSGiftingManager::GIFTING_DATA_UPDATED);
    EXPECT_EQ(screen->GetGenerationCount(), generations) << "a second update before any all-action";
    screen->InviteAllAction();
    EXPECT_EQ(screen->GetRefreshGate(), 0);
    FrameworkGiftingWorld::Post(KSGiftingManager::GIFTING_DATA_UPDATED);
    FrameworkGiftingWorld::Post(KSGiftingManager::GIFTING_DATA_UPDATED);
    EXPECT_EQ(screen->GetGenerationCount(), generations + 1);
    EXPECT_EQ(screen->GetRefreshGate(), 2);
}

TEST_F(KSGiftingInboxScreenThreads, TheFooterFollowsTheCollectedCount) {
    struct Case {
        int collected;
        bool botOpen;
        bool gifts;
        const char* footer;
        bool collectAll;
    };
    // At the limit and past it the text is the same, and Collect All is off although gifts are
    // listed. The last case has the daily gift taken but gifts and room left, so the button stays
    // on.
    const Case cases[] = {{5, true, true, "No more today", false},
                          {7, true, true, "No more today", false},
                          {0, false, false, "Nothing to collect", false},
                          {3, false, true, "Collected 3 of 10", true}};
    for (const Case& c : cases) {
        Json::Value data;
        data["gift_collected"] = c.collected;
        data["bot_collectable"] = c.botOpen;
        // Only the case with three collected gets a limit of 10; the others repeat the 5 from the
        // defaults.
        Start(Defaults(R"(, "giftCollectLimit": ")" + std::string(c.collected == 3 ? "10" : "5") + "\""),
              data);
        if (!c.gifts) {
            // Start has already loaded the requests, so clearing them is not enough: the
            // notification makes the manager read the now empty list.
            world.facebook.state().requests.clear();
            FrameworkGiftingWorld::Post(KSFacebookEvents::FBAppRequestsLoadedNotification());
        }
        KSGiftingInboxScreen* screen = Open();
        EXPECT_EQ(Footer(screen), c.footer) << c.collected;
        EXPECT_EQ(Enabled(screen->GetCollectAllButton()), c.collectAll) << c.collected;
        // Each case starts the world anew. The screen is closed and given frames to leave before
        // the world is finished, so that the next Start does not meet the old inbox.
        screen->OnCloseBtnClick(nullptr);
        Frames(10);
        FrameworkGiftingWorld::Finish();
    }
}

TEST_F(KSGiftingInboxScreenThreads, ADailyGiftFailureListsTheRowsWithoutIt) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    ASSERT_EQ(Ids(screen).front(), "bot");
    // The failure is posted directly, without a collect before it. The rows are rebuilt at once,
    // with no frame needed, and the count falls from 4 to 3.
    FrameworkGiftingWorld::Post(KSGiftingManager::COLLECT_BOT_FAILED);
    EXPECT_FALSE(screen->IsBotCollectible());
    EXPECT_EQ(Ids(screen).front(), "f1");
    EXPECT_EQ(screen->GetCollectRowCount(), 3);
}

TEST_F(KSGiftingInboxScreenThreads, TheDailyGiftRowCollectsTheDailyGift) {
    Start();
    KSGiftingInboxScreen* screen = Open();
    Row(screen, "bot")->OnActionButtonClick(nullptr);
    Deliver();
    std::vector<Json::Value> calls = ParamsOf("Gifting.collectGift");
    ASSERT_EQ(calls.size(), 1u);
    // The daily gift uses the same call as a friend's gift: its coins are the fifth parameter and
    // the sixth, "1", marks it as the daily one.
    EXPECT_EQ(calls[0][4].asString(), "500");
    EXPECT_EQ(calls[0][5].asString(), "1");
    EXPECT_EQ(CoinsCollected(), Strings{"500"});
    Frames(12);
    EXPECT_FALSE(screen->IsBotCollectible());
    EXPECT_EQ(Row(screen, "bot"), nullptr);
}

TEST_F(KSGiftingInboxScreenThreads, WithoutFacebookTheAllButtonsAndTheFrameAreHidden) {
    world.facebook.state().loggedIn = false;
    Start();
    // Set once more after Start, so that the inbox opens logged out whatever starting the world
    // did to the flag.
    world.facebook.state().loggedIn = false;
    KSGiftingInboxScreen* screen = Open();
    for (zobrin::KSButton* button :
         {screen->GetCollectAllButton(), screen->GetHelpAllButton(), screen->GetInviteAllButton()}) {
        ASSERT_NE(button, nullptr);
        EXPECT_FALSE(button->IsVisible());
    }
    EXPECT_EQ(Footer(screen), "") << "the footer is left as it was";
}

// A send tab's screen, to press the collect tab on.
class SendTabPopup : public zobrin::KSGiftingPopupBase {
public:
    // Takes the send tab's type, so that a click on the collect tab is a change of screen and not
    // a click on the tab already open.
    SendTabPopup() : KSGiftingPopupBase(false, false) { currentScreenType = zobrin::GiftingScreenSrcSend; }
    void OnScrollObjectTouch(engine::Object*, bool) override {}
};

TEST_F(KSGiftingInboxScreenThreads, TheCollectTabOpensTheInboxWithoutItsRefresh) {
    Start();
    auto* send = new SendTabPopup();
    zobrin::KSPopupManager::GetInstance()->AddPopup(send, false);
    Frames(3);
    ASSERT_EQ(Top(), send);
    // The tab click carries the wanted screen's type as a number in a string object.
    send->OnTabClick(zobrin::ZBRString::createWithInt(zobrin::GiftingScreenSrcCollect));
    Frames(3);
    // The cast gives null if the send screen is still on top, so the assertion below also proves
    // that the screens were changed.
    auto* inbox = dynamic_cast<KSGiftingInboxScreen*>(Top());
    ASSERT_NE(inbox, nullptr);
    EXPECT_TRUE(inbox->getOpenedFromTab());
    EXPECT_FALSE(inbox->getApplyTween());
    EXPECT_EQ(inbox->getCurrentScreenType(), zobrin::GiftingScreenSrcCollect);
    // An inbox opened the usual way stands at 1 here, because its own refresh has come back. From
    // the tab no update arrives, so the gate is still at 0 and the list was built just once.
    EXPECT_EQ(inbox->GetRefreshGate(), 0) << "no refresh of the gifts was asked for";
    EXPECT_EQ(inbox->GetGenerationCount(), 1) << "listed from the data the manager had";
    EXPECT_EQ(inbox->GetCells().size(), 11u);
    // Opened from a tab, the first listing does not animate its rows in.
    inbox->GetCells().back()->Draw();
    float depth = 0;
    EXPECT_TRUE(inbox->GetCells().back()->GetLastDrawDepth(&depth));
}

}  // namespace
