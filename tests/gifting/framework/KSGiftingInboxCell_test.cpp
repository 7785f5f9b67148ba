// The framework gifting inbox row: its kind and texts from the cell-info
// dictionary (placeholders filled, friends' texts shown as they are), its
// buttons per kind, the picture file a Facebook id may name, the staggered
// entry animation and depth drawing, and the presses it hands to its screen.
#include "gifting/framework/KSGiftingInboxCell.h"

#include "engine/String.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPopupBase.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/FrameworkGiftingKit.h"
#include "support/GameConfigTestKit.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using zbrtest::FrameworkGiftingWorld;
using zobrin::GF_InboxCellType;
using zobrin::KSGiftingInboxCell;
using zobrin::KSGiftingManager;

// A screen that only records the presses its rows hand it.
class PressRecorder : public zobrin::KSGiftingPopupBase {
public:
    PressRecorder() : KSGiftingPopupBase(true, false) {}
    // Replaces the base screen's handling, so a press leaves just a record and a test can send
    // several in a row. The flag tells the buttons apart: false for the action button, true for
    // the delete button.
    void OnScrollObjectTouch(engine::Object* cell, bool isDelete) override {
        presses.emplace_back(cell, isDelete);
    }
    // Kept in the order of arrival. The pointers are plain ones, so compare them while the rows
    // are still alive.
    std::vector<std::pair<engine::Object*, bool>> presses;
};

// Builds the JSON text that a row carries as a string under "data". The action is inserted without
// escaping, so it must not contain quotes or backslashes.
std::string Data(const std::string& action) {
    return R"({"gift_type": "GiftBox", "action_type": ")" + action + R"(", "request_time": 1800000000})";
}

// Stores each value as an engine::String, numbers and flags included, so the row has to parse
// "cellType" or "giftValue" from text.
engine::Dictionary* Info(std::vector<std::pair<std::string, std::string>> values) {
    engine::Dictionary* info = engine::Dictionary::create();
    for (const auto& [key, value] : values) info->setObject(engine::String::create(value), key);
    return info;
}

class KSGiftingInboxCellThreads : public zbrtest::GameConfigTest {
protected:
    // The base set-up runs first because the folders and the local server used below come from it.
    // The defaults are installed before the layouts are initialised, and rows are made later, in
    // the tests themselves.
    void SetUp() override {
        GameConfigTest::SetUp();
        FrameworkGiftingWorld::PackageScreenAssets(folders);
        Users()->SetBlobID("Lorvane_1000001");
        world.Install(Defaults());
        FrameworkGiftingWorld::InitWithFixtureLayouts();
        Deliver();
        // Friends' pictures come from the local server.
        zobrin::ZBRUtils::SetGraphAPIURL(server.BaseURL() + "/files");
    }
    // Takes things down in the reverse direction: rows first, then the gifting world, then the
    // base fixture, so no row outlives the world it was made in.
    void TearDown() override {
        zobrin::ZBRUtils::SetGraphAPIURL("");
        // Goes through the rows that Make noted, so they are released even when a failed ASSERT
        // ended the test early. Each one unloads its content before its reference is given up.
        for (KSGiftingInboxCell* cell : made) {
            cell->UnloadContent();
            cell->release();
        }
        FrameworkGiftingWorld::Finish();
        GameConfigTest::TearDown();
    }
    // The two messages use different placeholders on purpose: sendMessage has %gift to be filled
    // and a %s that has to stay, while botGiftMessage has two %s that both take the coins.
    static std::string Defaults() {
        return R"({"giftSendLimit": "10", "giftCollectLimit": "5", "sendMessage": "You got %gift, %s!",
                   "collectCoinsReplaceText": "", "botGiftCoins": "1500",
                   "botGiftMessage": "Take %s coins, then %s more"})";
    }
    // The fixture owns the row from here on, so a test must not release it. By default the row has
    // index 0 and no entry animation.
    KSGiftingInboxCell* Make(engine::Dictionary* info, int index = 0, bool animate = false) {
        auto* cell = new KSGiftingInboxCell(info, index, animate);
        made.push_back(cell);
        return cell;
    }
    // The manager's own record, which the rows read their texts from.
    static void UseDefaults(const std::string& row) {
        // Puts the new row in place, reads the records again and hands the first to the manager.
        // Call it before making a row that should use the new texts; at least one record has to be
        // there.
        FrameworkGiftingWorld::SetDefaults(row);
        engine::Array* rows =
            kestova::KSGameDataManager::GetVOArray<zobrin::KSGiftingDefaultsVO>("giftDefaults");
        KSGiftingManager::GetInstance()->setGiftingDefaultsVO(
            dynamic_cast<zobrin::KSGiftingDefaultsVO*>(rows->objectAtIndex(0)));
    }
    // Expected paths are formed by adding the file name directly to this text.
    static std::string Dir() { return KSGiftingManager::GetInstance()->GetGiftingProfilePicDir(); }
    // Frames drawn until the row first shows, and the depths it shows at then.
    static std::vector<float> Depths(KSGiftingInboxCell* cell, int frames) {
        // Calls Draw once per frame and notes the depth. A frame in which the row reports no depth
        // is entered as kHiddenOffset, so each frame has an entry and the position in the list is
        // the frame number less one.
        std::vector<float> depths;
        for (int i = 0; i < frames; ++i) {
            cell->Draw();
            float depth = 0;
            depths.push_back(cell->GetLastDrawDepth(&depth) ? depth : KSGiftingInboxCell::kHiddenOffset);
        }
        return depths;
    }
    FrameworkGiftingWorld world;
    std::vector<KSGiftingInboxCell*> made;
};

TEST_F(KSGiftingInboxCellThreads, TheKindComesFromCellTypeElseFromTheActionType) {
    // An explicit cellType wins over the action: a "request" with cellType 1 becomes an invite
    // row. Without it, "send" gives a collect row and "request" a help row. Keep "data" as the
    // first pair of each case, since the failure message prints it.
    const struct {
        std::vector<std::pair<std::string, std::string>> values;
        GF_InboxCellType type;
        const char* action;
    } cases[] = {
        {{{"data", Data("send")}}, zobrin::GF_InboxCellCollect, "CollectCellBtn"},
        {{{"data", Data("request")}}, zobrin::GF_InboxCellHelp, "HelpCellBtn"},
        {{{"data", Data("request")}, {"cellType", "1"}}, zobrin::GF_InboxCellInvite, "InviteCellBtn"},
        {{{"data", Data("")}, {"cellType", "3"}}, zobrin::GF_InboxCellGift, "HelpCellBtn"},
        {{{"data", Data("send")}, {"cellType", "4"}}, zobrin::GF_InboxCellBot, "CollectCellBtn"},
        // Neither kind of action: a row that only collects.
        {{{"data", Data("other")}}, zobrin::GF_InboxCellCollect, "CollectCellBtn"},
        {{{"data", "not json"}}, zobrin::GF_InboxCellCollect, "CollectCellBtn"},
    };
    for (const auto& c : cases) {
        KSGiftingInboxCell* cell = Make(Info(c.values));
        EXPECT_EQ(cell->GetCellType(), c.type) << c.values[0].second;
        ASSERT_NE(cell->GetActionButton(), nullptr);
        EXPECT_EQ(cell->GetActionButton()->getName(), c.action);
        ASSERT_NE(cell->GetDeleteButton(), nullptr);
        // Collect and daily rows still have a delete button object, but it has to be both hidden
        // and disabled; for the other kinds it has to be visible and not disabled.
        const bool collects = c.type == zobrin::GF_InboxCellCollect || c.type == zobrin::GF_InboxCellBot;
        EXPECT_EQ(cell->GetDeleteButton()->IsVisible(), !collects) << "collect and daily rows never delete";
        EXPECT_EQ(cell->GetDeleteButton()->getCurrentState() == zobrin::kButtonStateDisabled, collects);
    }
}

TEST_F(KSGiftingInboxCellThreads, ReadsItsValuesAndShowsFriendsTextsAsTheyAre) {
    // The name and message contain %s, %n, %d and %gift. Used as a format string, the name would
    // make the formatter look for arguments that were never passed, so friends' texts have to
    // reach the labels unchanged. The gift value is larger than 32 bits can hold.
    KSGiftingInboxCell* cell = Make(Info({{"data", Data("request")},
                                          {"id", "f1"},
                                          {"name", "Ann %s%n%d"},
                                          {"message", "Help me %gift %s"},
                                          {"giftValue", "9000000000"},
                                          {"request_id", "r1"}}),
                                    3);
    const zobrin::InboxCellDataParams& params = cell->GetParams();
    EXPECT_EQ(params.giftType, "GiftBox");
    EXPECT_EQ(params.actionType, "request");
    EXPECT_EQ(params.requestTime, 1800000000);
    EXPECT_EQ(params.giftValue, 9000000000LL);
    EXPECT_EQ(cell->getSetGiftValue(), 9000000000LL);
    EXPECT_EQ(cell->getUserID(), "f1");
    EXPECT_EQ(cell->GetCellIndex(), 3);
    EXPECT_EQ(cell->GetNameLabel()->GetText(), "Ann %s%n%d");
    EXPECT_EQ(cell->GetDescriptionLabel()->GetText(), "Help me %gift %s")
        << "a request's message stays as sent";
    // The row gives no imageUrl, so the address has to be built from the id.
    EXPECT_NE(params.imageUrl.find("f1"), std::string::npos) << "no address: the friend's Facebook picture";
    EXPECT_EQ(cell->getCellInfo()->objectForKey("request_id") != nullptr, true) << "other keys pass through";
}

TEST_F(KSGiftingInboxCellThreads, CollectAndDailyRowsFillTheirPlaceholders) {
    // The value is grouped and put in place of %gift: 12500 becomes "12,500 Coins". The %s stays
    // in the label because the message is not treated as a format string.
    KSGiftingInboxCell* collect = Make(Info({{"data", Data("send")}, {"id", "f1"}, {"giftValue", "12500"}}));
    EXPECT_EQ(collect->GetDescriptionLabel()->GetText(), "You got 12,500 Coins, %s!");

    // The token to replace is itself a setting. With "[gift]" configured, both places in the
    // message are filled, and 250 is too short for a separator.
    UseDefaults(R"({"sendMessage": "[gift] and [gift]", "collectCoinsReplaceText": "[gift]"})");
    KSGiftingInboxCell* own = Make(Info({{"data", Data("send")}, {"id", "f1"}, {"giftValue", "250"}}));
    EXPECT_EQ(own->GetDescriptionLabel()->GetText(), "250 Coins and 250 Coins");

    // Puts the fixture's texts back, since the daily row below needs botGiftMessage and
    // botGiftCoins.
    UseDefaults(Defaults());
    // The daily row takes its text from the defaults and not from its own "message". The row has
    // no giftValue, so the 1500 of botGiftCoins fills both %s as "1,500".
    KSGiftingInboxCell* bot = Make(Info({{"data", Data("send")},
                                         {"id", "bot"},
                                         {"cellType", "4"},
                                         {"imageUrl", server.BaseURL() + "/files/art/daily.gift.png"},
                                         {"message", "ignored"}}));
    EXPECT_EQ(bot->GetDescriptionLabel()->GetText(), "Take 1,500 coins, then 1,500 more");
    // The file is named after the last part of the address. Just the final extension goes:
    // "daily.gift.png" keeps "daily.gift" and gains "-hd.jpeg".
    EXPECT_EQ(bot->GetPictureFile(), Dir() + "daily.gift-hd.jpeg");
}

TEST_F(KSGiftingInboxCellThreads, OnlyAPlainIdNamesAPictureFile) {
    // The id becomes part of a file path, so one with a separator or ".." has to name no file;
    // otherwise the path could lead out of the picture folder. The plain "1234567" becomes
    // "1234567-hd.jpeg" in that folder.
    const struct {
        const char* id;
        bool named;
    } cases[] = {{"1234567", true}, {"../../Library/x", false}, {"a/b", false}, {"", false}, {"..", false}};
    for (const auto& c : cases) {
        KSGiftingInboxCell* cell = Make(
            Info({{"data", Data("request")}, {"id", c.id}, {"imageUrl", server.BaseURL() + "/files/x.jpg"}}));
        EXPECT_EQ(cell->GetPictureFile(), c.named ? Dir() + c.id + "-hd.jpeg" : std::string()) << c.id;
        ASSERT_NE(cell->GetProfilePicture(), nullptr);
        // All cases have a usable picture address, so it is the id that decides whether a download
        // starts. The picture control exists either way.
        EXPECT_EQ(cell->GetProfilePicture()->IsDownloading(), c.named) << c.id;
        EXPECT_EQ(cell->GetProfilePicture()->GetLocalPath(), cell->GetPictureFile());
    }
    // The daily gift's file comes from its address: one without a name names none.
    KSGiftingInboxCell* bot =
        Make(Info({{"cellType", "4"}, {"id", "bot"}, {"imageUrl", server.BaseURL() + "/files/.png"}}));
    // Nothing is left of ".png" once the extension is removed. The id "bot" would pass as a plain
    // one, which shows that a daily row does not fall back to it.
    EXPECT_EQ(bot->GetPictureFile(), "");
    EXPECT_FALSE(bot->GetProfilePicture()->IsDownloading());
}

TEST_F(KSGiftingInboxCellThreads, ALimitDisablesTheActionButtonButNotTheLimitFlag) {
    // Two separate things: isLimitExceeded in the dictionary disables the button, while
    // getLimitExceeded reports a flag of the row that this key does not set.
    KSGiftingInboxCell* limited = Make(Info({{"data", Data("send")}, {"isLimitExceeded", "1"}}));
    EXPECT_EQ(limited->GetActionButton()->getCurrentState(), zobrin::kButtonStateDisabled);
    EXPECT_FALSE(limited->getLimitExceeded());
    // The key is present here too, so the row has to go by its value and not by its presence.
    KSGiftingInboxCell* open = Make(Info({{"data", Data("send")}, {"isLimitExceeded", "0"}}));
    EXPECT_NE(open->GetActionButton()->getCurrentState(), zobrin::kButtonStateDisabled);
}

TEST_F(KSGiftingInboxCellThreads, RowsAppearOneAfterAnotherAndRecedeWithTheirDepthFactor) {
    // The row at index 2 stays hidden for 30 frames. It then approaches in nine steps, from -45 in
    // frame 31 to -5 in frame 39, and rests at -1 from frame 40.
    std::vector<float> expected(30, KSGiftingInboxCell::kHiddenOffset);
    // Dividing by 10.0f matters: with whole numbers, step / 10 would be 0 for all nine steps and
    // each depth would be -50.
    for (int step = 1; step <= 9; ++step) expected.push_back(-(1 - step / 10.0f) * 50);
    expected.push_back(-1);
    expected.push_back(-1);
    KSGiftingInboxCell* third = Make(Info({{"data", Data("send")}}), 2, true);
    std::vector<float> depths = Depths(third, static_cast<int>(expected.size()));
    ASSERT_EQ(depths.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(depths[i], expected[i], 1e-4) << "frame " << i + 1;

    // Index 5 would appear late if the wait applied, so resting in the first frame shows that the
    // wait belongs to the animation. At rest the depth is the negated depth factor: 100 gives
    // -100.
    KSGiftingInboxCell* still = Make(Info({{"data", Data("send")}}), 5, false);
    EXPECT_EQ(Depths(still, 2), (std::vector<float>{-1, -1})) << "without the animation it rests at once";
    still->SetDepthFactor(100);
    EXPECT_EQ(Depths(still, 1), (std::vector<float>{-100}));
    still->SetRemoved(true);
    EXPECT_EQ(Depths(still, 1), (std::vector<float>{KSGiftingInboxCell::kHiddenOffset}))
        << "removed: not drawn";
}

TEST_F(KSGiftingInboxCellThreads, PressesGoToTheBaseScreenInTheRowsOwnFrame) {
    auto* screen = new PressRecorder();
    KSGiftingInboxCell* cell = Make(Info({{"data", Data("request")}, {"id", "f1"}}));
    // The layout frame and the screen differ by the scroll offset. The action button lies at 200 +
    // 90 = 290 across and 300 up, but on the screen it shows at 300 + 40 = 340. GetActionButtonPos
    // leaves the 40 out.
    cell->SetCenter(200, 300);
    cell->SetTranslationY(40);
    // The layout places the action button 90 points right of the row's
    // centre, the delete button 135 right and 15 up.
    const engine::Point action = cell->GetActionButtonPos();
    EXPECT_FLOAT_EQ(action.x, 290);
    EXPECT_FLOAT_EQ(action.y, 300);
    // A press is a touch and its release at the same point. The row's handlers take whole numbers,
    // hence the casts.
    auto press = [cell](float x, float y) {
        cell->HandleTouchAtX(static_cast<int>(x), static_cast<int>(y));
        cell->HandleTouchEndAtX(static_cast<int>(x), static_cast<int>(y));
    };
    press(290, 340);
    EXPECT_TRUE(screen->presses.empty()) << "no base screen yet: nothing happens";
    cell->setBaseScreen(screen);
    press(290, 340);
    // The delete button: 200 + 135 = 335 across and 300 + 15 + 40 = 355 up. The next press, at
    // 300, becomes 260 once the offset is taken off and so misses the action button.
    press(335, 355);
    press(290, 300);  // the scroller moved the row: this point is off its buttons
    ASSERT_EQ(screen->presses.size(), 2u);
    // The recorder stores engine::Object pointers, so the row is cast to the same type for the
    // pairs to be comparable.
    EXPECT_EQ(screen->presses[0], std::make_pair(static_cast<engine::Object*>(cell), false));
    EXPECT_EQ(screen->presses[1], std::make_pair(static_cast<engine::Object*>(cell), true));
    // Repeats a press that worked before, so the unchanged count of 2 is due to the removal alone.
    cell->SetRemoved(true);
    press(290, 340);
    EXPECT_EQ(screen->presses.size(), 2u) << "a removed row passes no touch on";
    screen->release();
}

}  // namespace
