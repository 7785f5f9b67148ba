/*
 * Builds the gift center's surroundings on top of the gifting world and opens its tabs for tests.
 * The world packages the assets, adds reward, text and share sheets to the game data, and feeds
 * rewards and survey status in as JSON replies. The fixture installs these in SetUp with no ad
 * ready; a test then scripts its requests, calls Start and opens widgets, and reads tiles from the
 * tab or currency flights from the delegate. Opened widgets are kept in a list, which TearDown
 * destroys before the hub goes down.
 */
#include "support/GiftCenterTestKit.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftTabWidgetView.h"
#include "java/AdNetworkControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "rewards/system/KSRewardingSystem.h"
#include "support/AdNetworkKit.h"
#include "support/AnalyticsTestKit.h"
#include "support/UITestScene.h"
#include "support/sharing/ActionSheetConfigManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace zbrtest {

// A flight of coins to x 40, y 60 is noted as "coins@40,60".
void FlightDelegate::UpdateCurrencyInHudWith(const std::string& kind, int x, int y) {
    flights.push_back(kind + "@" + std::to_string(x) + "," + std::to_string(y));
}

// Notes which currencies are present, not how much of each. The fixed key order makes the text
// independent of the dictionary's order: energy and coins at 5, 6 give "{coins,energy}@5,6". A
// null or empty dictionary gives "{}@5,6", and other keys are left out.
void FlightDelegate::UpdateCurrencyInHudWith(engine::Dictionary* amounts, int x, int y) {
    std::string text = "{";
    bool first = true;
    for (const char* key : {"coins", "energy", "powerup"}) {
        if (!amounts || !amounts->objectForKey(key)) continue;
        text += first ? "" : ",";
        text += key;
        first = false;
    }
    flights.push_back(text + "}@" + std::to_string(x) + "," + std::to_string(y));
}

void GiftCenterWorld::PackageAssets(TempAppFolders& folders) {
    namespace fs = std::filesystem;
    std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
    // Fonts keep a "fonts/" prefix in the package, while the gifting files go to its root under
    // their bare names. The folders are not searched recursively, and a missing folder throws from
    // directory_iterator.
    const std::vector<std::pair<std::string, std::string>> folderPrefixes{
        {UITestScene::UIFixturesPath() + "/fonts", "fonts/"},
        {std::string(ZBR_FIXTURES_DIR) + "/gifting", ""}};
    for (const auto& [folder, prefix] : folderPrefixes) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            // Binary mode keeps font bytes unchanged on platforms that translate line ends.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            assets.emplace_back(prefix + entry.path().filename().string(), data.str());
        }
    }
    folders.SetPackagedAssets(assets);
}

void GiftCenterWorld::Install(const std::string& configRows) {
    // Must come first: the base installs a new sheet dictionary as the game data, and the sheets
    // below are added to that same dictionary. Sheets added earlier would be lost with the old
    // one.
    GiftingWorld::Install(configRows);
    engine::Dictionary* sheets = kestova::KSGameDataManager::GetInstance()->getGameData();
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([
        {"id": "FacebookConnect", "message": "Connect to Facebook", "coins": "5000"},
        {"id": "WatchAd", "message": "Watch a video", "coins": "250"},
        {"id": "InviteShare", "message": "Share with friends", "energy": "3"},
        {"id": "SocialConnect", "message": "Link your e-mail", "coins": "1000"},
        {"id": "QClubConnect", "message": "Join the club"},
        {"id": "ZQConnect", "message": "Link ZQ"},
        {"id": "SurveyReward", "message": "Your first survey", "coins": "700"},
        {"id": "RecursiveSurveyReward", "message": "Another survey", "coins": "300"}])"),
                      "KSRewardingConfig");
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"J([
        {"textKey": "GiftingCenterClaimText", "textValue": "Claim {value} gifts today ({value} left)"},
        {"textKey": "GiftingCenterNoMoreToClaimText", "textValue": "No more gifts to claim today"},
        {"textKey": "GiftingCenterSendText", "textValue": "Send {value} gifts today"},
        {"textKey": "GiftingCenterNoMoreToSendText", "textValue": "No more gifts to send today"},
        {"textKey": "GiftingCenterGuestClaimText", "textValue": "Connect to claim {value} gifts"},
        {"textKey": "GiftingCenterGuestSendText", "textValue": "Connect to send gifts"},
        {"textKey": "GiftingCenterInviteMessage", "textValue": "Come and play!"}])J"),
                      "popupTexts");
    sheets->setObject(zobrin::ZBRJSONParser::ParseData(R"([
        {"id": "gift_center", "eventID": 12, "shareText": "Join me", "shareLink": "https://zbr.example/gifts",
         "shareImage": "", "shareSubject": "Free coins"}])"),
                      "actionSheetConfig");
    // The share entries are built from the sheet just stored, keyed by their "id", so this one is
    // found under "gift_center".
    kestova::ActionSheetConfigManager::GetInstance()->setConfigDict(
        kestova::KSGameDataManager::GetVODictionary<kestova::ActionSheetConfigVO>("actionSheetConfig", "id"));
    // Comes last so that the rewarding rows are already in the game data when the system starts.
    kestova::KSGame::GetRewardingSystem()->Initialize();
}

// The texts are pasted in unescaped, so a quote or backslash in them must already be escaped for
// JSON. customJson goes in without quotes and must be a complete JSON value, such as {} when there
// is nothing to say; an empty text would make the record unparsable.
std::string GiftCenterWorld::Reward(const std::string& placement, const std::string& content,
                                    const std::string& customJson, const std::string& analyticsId) {
    return R"({"placement": ")" + placement + R"(", "type": "Tile", "content": ")" + content +
           R"(", "analyticsId": ")" + analyticsId + R"(", "expiryTime": "0", "custom": )" + customJson + "}";
}

void GiftCenterWorld::ListRewards(const std::string& rewardList) {
    // Text whose top level is not an object becomes null here and is passed on as null.
    auto* list = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(rewardList));
    kestova::KSGame::GetRewardingSystem()->UpdateRewardingSystem(list);
}

// Hands the manager a reply through its own success handler, with no request sent. For (true, 3)
// the reply is {"ClickToWatchSurvey": {"GiftCenter": true}, "rewardedVideoCapSurvey": 3}.
void GiftCenterWorld::SetSurveyOffer(bool statusOn, int limit) {
    auto* reply = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        std::string(R"({"ClickToWatchSurvey": {"GiftCenter": )") + (statusOn ? "true" : "false") +
        R"(}, "rewardedVideoCapSurvey": )" + std::to_string(limit) + "}"));
    kestova::KSPlatformEventManager::GetInstance()->GetEventStatusSuccess(reply);
}

void GiftCenterTest::SetUp() {
    HubTest::SetUp();
    GiftCenterWorld::PackageAssets(folders);
    product = new FlightDelegate();
    InstallDelegate(product);
    world.Install();
    world.AddFriends(2);
    RestartAnalytics();
    // Both ad kinds start as not ready, so a test that needs an ad or a survey has to switch it on
    // itself.
    SetAdReady(jni::hosttest::AdKind::RewardedVideo, false);
    SetAdReady(jni::hosttest::AdKind::RewardedSurvey, false);
    kestova::KSPlatformEventManager::GetInstance()->ClearEventStatus();
}

void GiftCenterTest::TearDown() {
    kestova::ActionSheetConfigManager* shares = kestova::ActionSheetConfigManager::GetInstance();
    shares->UnregisterShareListener(shares->GetShareListener());
    // A widget from Open belongs to this list; a test that destroyed one itself would have it
    // destroyed twice.
    for (kestova::KSGiftTabWidget* widget : widgets) widget->Destroy();
    widgets.clear();
    kestova::KSPlatformEventManager::GetInstance()->ResetForTesting();
    HubTest::TearDown();
}

// Loads the requests scripted so far; gifts added afterwards need world.LoadRequests() to show up.
void GiftCenterTest::Start() {
    world.Start();
    // The default gift is drawn at random among the types unless one is set.
    world.Gifting()->SetCurrentSentType("coins");
}

// The flag travels as the widget's model, and the parent is set before the load, so the widget
// already has its host while it loads.
kestova::KSGiftTabWidget* GiftCenterTest::Open(bool claim) {
    auto* widget = new kestova::KSGiftTabWidget();
    widget->LazyInitWithModel(new zobrin::KSGenericWidgetModel<bool>(claim));
    widget->SetParent(&host);
    widget->LazyLoad();
    widgets.push_back(widget);
    return widget;
}

kestova::KSGiftTabWidgetView* GiftCenterTest::Tab(kestova::KSGiftTabWidget* widget) {
    return widget ? widget->GetCurrentTabView() : nullptr;
}

std::vector<std::string> GiftCenterTest::TileIds(kestova::KSGiftTabWidgetView* tab) {
    std::vector<std::string> ids;
    if (!tab) return ids;
    for (zobrin::KSWidgetView* tile : tab->GetTiles()) ids.push_back(tile->GetWidgetId());
    return ids;
}

}  // namespace zbrtest
