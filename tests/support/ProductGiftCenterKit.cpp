/*
 * Builds a small gift center world and opens the popup in it. PackageAssets writes the layouts and
 * fonts, Install fills the Facebook state, the game data and the user record and starts the
 * gifting manager, and the fixture adds opening and closing. AddRequest changes the scripted
 * Facebook side alone; a Load must follow for the manager to fetch the request. Replies are
 * imitated by posting the requests-loaded notification and delivering the queue. The fixture holds
 * one popup at a time, so Open closes the one before.
 */
#include "support/ProductGiftCenterKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTilePage.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "game/user/LVBUserData.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "platform/sdk/KSFacebookEvents.h"
#include "support/AnalyticsTestKit.h"
#include "support/NotificationCatcher.h"

namespace zbrtest {

namespace {

// The labels listed are the names of the Label objects in the layouts below, and each points to
// the one font entry "f". A Label with a new name needs its entry here as well.
const char kFonts[] = R"({"labels": {"Title": "f", "PopupMessageText": "f", "GiftsTabText": "f",
  "PopupMessage": "f", "NameLbl": "f", "GiftDesc": "f", "Description": "f"},
  "fonts": [{"id": "f", "fontName": "fonts/TestFont", "isLocal": true}]})";

const std::vector<LayoutEntry> kPopup = {
    {"Bg", "Image", 240, 160, 480, 320},
    {"Title", "Label", 240, 300, 200, 30},
    {"TabWidgetView", "Rect", 240, 140, 440, 240},
    {"PopupMessageText", "Label", 240, 140, 300, 30},
    {"GiftsTabText", "Label", 60, 262, 60, 20},
    {"CloseBtn", "Button", 450, 300},
    {"FbConnect", "Button", 40, 300},
    {"MobileInviteBtn", "Button", 120, 300},
    {"GiftsTabBtn", "Button", 60, 262},
    {"SentTabBtn", "Button", 160, 262},
    {"RequestTabBtn", "Button", 260, 262},
    {"InboxTabBtn", "Button", 360, 262},
};

// Used for both the send and the request widget, so a change here reaches the two of them.
const std::vector<LayoutEntry> kSendRequest = {
    {"SearchPanel", "bo", 100, 200, 200, 30},
    {"SearchTextLbl", "SearchTextField", 100, 200, 200, 30},
    {"SearchClearBtn", "Button", 190, 200},
    {"SelectAll", "Animation", 20, 170},
    {"FriendListScroller", "VTileScroller", 120, 100, 240, 120},
    {"SendBtn", "Button", 200, 20},
    {"PopupMessage", "Label", 120, 100, 200, 30},
};

// One layout for three scrollers: friends, inbox and gifts. The tile type is 240 by 40, the size
// of the rows below, and the touch rectangle is 240 by 120, so three rows (120 / 40) fit in it.
const std::vector<LayoutEntry> kScroller = {
    {"ASType", "TileType", 0, 0, 240, 40},
    {"ScrollerRect", "ScrollerTouchRect", 120, 100, 240, 120},
};

const std::vector<LayoutEntry> kFriendRow = {
    {"BaseRect", "Rect", 120, 20, 240, 40},
    {"Picture", "Profile", 20, 20, 40, 40},
    {"NameLbl", "Label", 100, 20, 100, 30},
    {"SendTick", "Animation", 220, 20},
};

const std::vector<LayoutEntry> kInbox = {
    {"GiftCollectScroller", "VTileScroller", 120, 100, 240, 120},
    {"PopupMessage", "Label", 120, 100, 200, 30},
};

const std::vector<LayoutEntry> kInboxTile = {
    {"BaseRect", "Rect", 120, 20, 240, 40},      {"IconHolder", "Rect", 200, 20, 40, 40},
    {"ProfileImage", "Profile", 20, 20, 40, 40}, {"NameLbl", "Label", 80, 30, 100, 20},
    {"GiftDesc", "Label", 80, 10, 100, 20},      {"CollectCellBtn", "Button", 220, 20},
    {"HelpCellBtn", "Button", 180, 20},          {"DeleteBtn", "Button", 220, 20},
};

const std::vector<LayoutEntry> kGifts = {
    {"VTileScroller", "VTileScroller", 120, 100, 240, 120},
};

const std::vector<LayoutEntry> kGiftTile = {
    {"TileBg", "Bg", 120, 20, 240, 40},        {"Title", "Label", 80, 30, 100, 20},
    {"Description", "Label", 80, 10, 100, 20}, {"Picture", "Holder", 20, 20, 40, 40},
    {"SendButton", "Button", 180, 20},         {"RequestButton", "Button", 220, 20},
};

void Add(Assets& assets, const Assets& more) {
    assets.insert(assets.end(), more.begin(), more.end());
}

}  // namespace

std::vector<zobrin::KSWidgetView*> TilesOf(zobrin::KSTileScroller* scroller) {
    std::vector<zobrin::KSWidgetView*> tiles;
    if (!scroller) return tiles;
    for (zobrin::KSTilePage* page : scroller->GetPageHolder()->GetPages())
        for (zobrin::ZBRDrawable* child : page->getChildren())
            if (auto* view = dynamic_cast<zobrin::KSWidgetView*>(child)) tiles.push_back(view);
    return tiles;
}

std::vector<std::string> TileIdsOf(zobrin::KSTileScroller* scroller) {
    std::vector<std::string> ids;
    for (zobrin::KSWidgetView* tile : TilesOf(scroller)) ids.push_back(tile->GetWidgetId());
    return ids;
}

void ProductGiftCenterWorld::PackageAssets(TempAppFolders& folders) {
    Assets assets = ScreenLayout("SentGiftsPopup", kPopup);
    Add(assets, WidgetLayout("SentGiftsWidget", kSendRequest));
    Add(assets, WidgetLayout("RequestGiftsWidget", kSendRequest));
    Add(assets, WidgetLayout("FriendListScroller", kScroller));
    Add(assets, WidgetLayout("FriendListItem", kFriendRow));
    Add(assets, WidgetLayout("InboxCollectWidget", kInbox));
    Add(assets, WidgetLayout("InboxCollectScroller", kScroller));
    Add(assets, WidgetLayout("InboxGiftTile", kInboxTile));
    Add(assets, WidgetLayout("GiftViewWidget", kGifts));
    Add(assets, WidgetLayout("GiftsScroller", kScroller));
    Add(assets, WidgetLayout("GiftsTile", kGiftTile));
    assets.emplace_back("GiftingFontConfig.json", kFonts);
    // Gathers the object names of five of the layouts as image frames. A name found in two of
    // them, such as "Title" in the popup and the gift tile, goes in twice.
    std::vector<std::string> frames;
    for (const auto* layout : {&kPopup, &kSendRequest, &kFriendRow, &kInboxTile, &kGiftTile})
        for (const LayoutEntry& entry : *layout) frames.push_back(entry.name);
    PackageSysPopupFixtures(folders, frames, assets);
}

// The order matters: the manager is initialized after the game data, the user record and the
// server time are in place, so that its first load can find them. With no user data manager, or an
// empty id in it, the outbox's player is left as it was.
void ProductGiftCenterWorld::Install(const std::vector<FacebookGiftingKit::Friend>& friends) {
    facebook.Install();
    // Collects go through the outbox, which sends once the player is known,
    // as after the game's configuration.
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        if (!users->GetBlobID().empty()) zobrin::ServerOutbox::GetInstance()->SetPlayer(users->GetBlobID());
    facebook.state().friends = friends;
    // rTitle and rMessage are given for giftBox and randomCollectibles and left out for coins and
    // collectibles, so the sheet holds both shapes of row.
    engine::Dictionary* sheets = engine::Dictionary::create();
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([
        {"type": "coins", "isDefault": "true", "value": "100", "sTitle": "Coins", "sMessage": "{value} coins"},
        {"type": "giftBox", "value": "1", "sTitle": "A box", "sMessage": "A box", "rTitle": "A box?",
         "rMessage": "Send me a box"},
        {"type": "collectibles", "sTitle": "A souvenir", "sMessage": "{collectible_name}"},
        {"type": "randomCollectibles", "sTitle": "A souvenir", "sMessage": "{collectible_name}",
         "rTitle": "A souvenir?", "rMessage": "Send me {collectible_name}"}])"),
                      "giftingConfig");
    sheets->setObject(
        zobrin::ZBRJSONParser::ParseData(R"([{"id": "c7", "name": "Lantern", "feedImageUrl": "c7.png"},
                                                           {"id": "c8", "name": "Kite", "feedImageUrl": "c8.png"}])"),
        "collectibles");
    // The set names its member by id, so "c7" here and in the collectibles sheet must change
    // together.
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([{"title": "Toys", "collectibles": ["c7"],
                                                            "setAssetId": "ToysPack"}])"),
                      "collectibleSet");
    kestova::KSGameDataManager::GetInstance()->setGameData(sheets);
    auto* record = new lvb::LVBUserData();
    kestova::KSGame::GetUserDataManager()->setKSUserObject(record);
    kestova::KSGame::SetUserData(record);
    kestova::KSGame::GetUserDataManager()->SetServerTime(kNow);
    Manager()->InitManager();
    // Stands for the reply to the manager's first load. DeliverQueued then runs what was queued,
    // so the reply has been handled when Install returns.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSFacebookEvents::FBAppRequestsLoadedNotification());
    NotificationCatcher::DeliverQueued();
}

// The sender's name is made from the id, so "f1" is sent as "Friend f1" and not as the "Anna" of
// the friend list. Passing kNow - 86400 as the time makes a request one day old.
void ProductGiftCenterWorld::AddRequest(const std::string& requestId, const std::string& senderId,
                                        const std::string& action, const std::string& type,
                                        const std::string& value, int64_t sentAt) {
    facebook.state().requests.push_back(FacebookGiftingKit::FromFriend(
        requestId, senderId,
        FacebookGiftingKit::DataBlock(action, FacebookGiftingKit::GiftJson(type, value), sentAt),
        "Friend " + senderId));
}

void ProductGiftCenterWorld::Load() {
    Manager()->UpdateAppRequests();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSFacebookEvents::FBAppRequestsLoadedNotification());
    NotificationCatcher::DeliverQueued();
}

}  // namespace zbrtest

namespace zbrtest {

void ProductGiftCenterTest::SetUp() {
    SysPopupTest::SetUp();
    // Friends' pictures are asked of a port that refuses at once, never of the Internet.
    zobrin::ZBRUtils::SetGraphAPIURL("https://127.0.0.1:9");
    ProductGiftCenterWorld::PackageAssets(folders);
    world.Install({{"f1", "Anna"}, {"f2", "Bob"}, {"f3", "annika"}});
    RestartAnalytics();
}

void ProductGiftCenterTest::TearDown() {
    // Closing needs the screen manager and a few frames, so it comes before the base fixture is
    // torn down.
    Close();
    SysPopupTest::TearDown();
    zobrin::ZBRUtils::SetGraphAPIURL("https://graph.facebook.com");
}

lvb::GiftCenterPopup* ProductGiftCenterTest::Open(const std::string& tab, const std::string& gift) {
    Close();
    popup = new lvb::GiftCenterPopup(tab, "SentGiftsPopup", gift, true);
    // The fixture's own reference, given up in Close. It keeps the popup alive for checks after it
    // has left the screen.
    popup->retain();
    Show(popup);
    return popup;
}

void ProductGiftCenterTest::Close() {
    if (!popup) return;
    // Clears the whole screen stack, not the popup alone. The three frames give the popup time to
    // leave before the reference kept here is released.
    manager->RemoveAllScreens();
    Steps(3);
    engine::safeRelease(popup);
}

zobrin::KSButton* ProductGiftCenterTest::Button(const std::string& name) const {
    return popup ? popup->GetLayoutObjectByName<zobrin::KSButton>(name) : nullptr;
}

}  // namespace zbrtest
