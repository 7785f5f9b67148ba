/*
 * Puts the daily bonus screen on the real screen stack, with packaged fixtures, scripted draws and
 * a local game server behind the JSON-RPC client, and drives it frame by frame. SetUp prepares the
 * player, sheets and catalogue, Open adds a screen, and Frames carries notifications, tweens and
 * server answers to it. Much of the state lives in process-wide singletons, so what a test sets
 * there has to be taken back in TearDown or it reaches the next test.
 */
#include "support/DailyBonusScreenKit.h"

#include "analytics/KSPlatformMediator.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"
#include "support/DailyBonusWheelKit.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace zbrtest {

namespace {

namespace fs = std::filesystem;

std::string ScreenFixturesPath() {
    return DailyBonusFixturesPath() + "/screen";
}

// A file that cannot be opened gives an empty string and no error, so a misnamed fixture shows up
// only later, as an empty asset or as JSON that does not parse.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::string WheelSheetText() {
    return ReadText(fs::path(DailyBonusFixturesPath()) / "sheets" / "dailyBonusSpinWheel_full.json");
}

// The package: the wheel's and panels' fixtures, then the screen's, which
// replace any entry of the same name.
std::vector<std::pair<std::string, std::string>> ScreenAssets(const std::string& layout,
                                                              const std::string& without = "") {
    std::map<std::string, std::string> byName;
    for (auto& asset : DailyBonusWheelAssets()) byName[asset.first] = asset.second;
    for (const fs::directory_entry& entry : fs::directory_iterator(ScreenFixturesPath()))
        if (entry.is_regular_file()) byName[entry.path().filename().string()] = ReadText(entry.path());
    if (!layout.empty()) {
        // The given layout goes in under both device names, so a test gets it whichever of the two
        // the screen loads.
        byName["DailyBonusScreen_layout_iPhone4.json"] = layout;
        byName["DailyBonusScreen_layout_iPhone5.json"] = layout;
    }
    byName["cacert.pem"] = ReadText(LocalGameServer::CABundlePath());
    // Erased last, so that it can take out any entry, even a layout that was just handed in.
    if (!without.empty()) byName.erase(without);
    return {byName.begin(), byName.end()};
}

}  // namespace

void ScriptedAdPlatform::AdRequested(const std::string& placement) {
    requests.push_back(placement);
    // The request is recorded before the answer is posted, so a handler that runs on the answer
    // already finds it in the list. With no answer scripted the request stays open.
    if (!answer.empty())
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(answer.c_str());
}

void DailyBonusScreenTest::SetUp() {
    ProductFactoryTest::SetUp();
    // The payout names the game version, as the app's platform side gives it.
    jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetGameVersion",
                                  "()Ljava/lang/String;", jni::Value("7.1.0"));
    InstallCertificateBundle(folders);
    UseDeploymentSettings();
    zobrin::JSONRPCClient::SetURL(server.JsonRpcURL());
    kestova::KSGame::GetUserDataManager()->SetBlobID(kBlob);
    // The player is known, as after the game's configuration: the outbox sends the payout.
    zobrin::ServerOutbox::GetInstance()->SetPlayer(kBlob);
    folders.SetPackagedAssets(ScreenAssets(""));
    ServeDailyBonusSheets();
    CatalogueWithPack();
    // The first wedge, 2,500 coins.
    ScriptDraws({0});
    kestova::KSPlatformMediator::GetInstance()->setKSPlatformDelegate(&platform);
    kestova::KSInAppManager::GetInstance()->setPurchaseOutcome("");
    kestova::KSInAppManager::GetInstance()->ClearPurchasesAsked();
    // The event manager outlives a single test, so the size of its list is noted here and
    // DailyBonusCollectEvents counts from there.
    bonusEventsBefore = kestova::KSPlatformEventManager::GetInstance()->GetBonusEvents().size();
    hub->setLoadLobbyDirectly(true);
}

void DailyBonusScreenTest::TearDown() {
    // Outstanding calls get their answers while the screen is still on the stack and the
    // singletons are still set up for it.
    Settle();
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    stack->RemoveAllScreens();
    // Draining may free the removed screen, so the pointer to it is cleared right after.
    engine::AutoreleasePool::shared().drain();
    screen = nullptr;
    // The mediator is shared between tests while the platform object belongs to this one; its
    // pointer must not stay behind.
    kestova::KSPlatformMediator::GetInstance()->setKSPlatformDelegate(nullptr);
    kestova::KSInAppManager::GetInstance()->setPurchaseOutcome("");
    kestova::KSInAppManager::GetInstance()->setProducts(nullptr);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    zobrin::Tweener::RemoveAllTweens();
    ResetDraws();
    ProductFactoryTest::TearDown();
}

void DailyBonusScreenTest::PackageScreenLayout(const std::string& json, const std::string& without) {
    folders.SetPackagedAssets(ScreenAssets(json, without));
}

void DailyBonusScreenTest::SetDailyBonusMultiplier(int multiplier) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    ASSERT_NE(users, nullptr);
    // Sets the multiplier by handing a status answer to the manager's own success handler, with no
    // call to the server. For 3 the text ends in "dailyBonusMultiplier": 3}}.
    auto* answer = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(
        R"({"status": "200", "data": {"remainingTime": 0, "dailyBonusPickedCount": 1, "dailyBonusMultiplier": )" +
        std::to_string(multiplier) + "}}"));
    users->GetDailyBonusStatusCallSuccess(answer);
}

void DailyBonusScreenTest::ServeDailyBonusSheets(const std::string& extra) {
    std::string json =
        "{\"dailyBonusSpinWheel\": " + WheelSheetText() +
        R"(, "dailyBonusConfig": [{"dailyBonusInterval": "86400", "purchasePackID": "daily_pack",)"
        R"( "shareText": "t", "shareImage": "i", "minDaysToAd": "3"}],)"
        R"( "FriendsRewardData": [{"friendsCap": "50", "perFriendRwrd": "1000"}],)"
        R"( "RetentionBonusData": [)";
    // Seven rows paying day × 100 coins, "100" on day 1 up to "700" on day 7, with the numbers
    // written as strings. The comma goes before each row but the first.
    for (int day = 1; day <= 7; ++day)
        json += (day > 1 ? "," : "") + std::string(R"({"day": ")") + std::to_string(day) +
                R"(", "coins": ")" + std::to_string(day * 100) + "\"}";
    json += "]";
    // Extra holds bare members, without outer braces or a leading comma, such as
    // "dailyBonusConfig": [...].
    if (!extra.empty()) json += ", " + extra;
    json += "}";
    // A later member of the same name replaces the earlier one.
    ServeSheets(json);
}

void DailyBonusScreenTest::CatalogueWithPack(bool withPack) {
    // Without the pack the catalogue is empty rather than null. With it, the product's key is the
    // id that the served dailyBonusConfig names as purchasePackID, so the two must be changed
    // together.
    engine::Dictionary* products = engine::Dictionary::create();
    if (withPack) {
        auto* rows = dynamic_cast<engine::Array*>(zobrin::ZBRJSONParser::ParseData(
            R"([{"id": "daily_pack", "title": "Daily", "price": 1.99, "value": 500}])"));
        for (engine::Object* package : *kestova::KSBasicVO::GetVOArray<kestova::KSCoinPackageVO>(rows))
            products->setObject(package, static_cast<kestova::KSCoinPackageVO*>(package)->id);
    }
    kestova::KSInAppManager::GetInstance()->setProducts(products);
}

kestova::DailyBonusScreen* DailyBonusScreenTest::Open(bool reRun, int retentionDay, int64_t picked) {
    // The member remembers just the latest screen opened; PlayToPayout and OnStack ask about that
    // one.
    screen = new kestova::DailyBonusScreen(&bonus, "DailyBonusFontConfig.json", retentionDay, picked, reRun,
                                           1, false, "", -1.0f, false);
    zobrin::EngineUtils::GetInstance()->screenManager->AddScreen(screen);
    return screen;
}

void DailyBonusScreenTest::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // A call out: its answer arrives in a few frames, as it would at 60 a second.
        zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
        // Real time is spent only while a call is out. Without the pause the frames could use up a
        // caller's limit before the server had answered.
        if (client && client->GetPendingCallCount() > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Notifications and tweens run before the update and the drawing, so their effects show in
        // the same frame. The pool is drained last, once the frame is done with its autoreleased
        // objects; a test that keeps such an object across frames has to retain it.
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
        zobrin::Tweener::UpdateTweens();
        zobrin::ZBRScreenManager* screens = zobrin::EngineUtils::GetInstance()->screenManager;
        screens->Update(0);
        screens->Draw();
        engine::AutoreleasePool::shared().drain();
    }
}

bool DailyBonusScreenTest::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        Frames();
    }
    // The condition is tested before each frame and once more after the last, so a limit of 3 runs
    // at most three frames but tests up to four times, and a limit of 0 still gives an answer.
    return done();
}

bool DailyBonusScreenTest::PlayToPayout(int limit) {
    // Stops with the payout call still out, so a test can look at the screen before the answer
    // comes; Settle then brings it in. False if the limit ran out first or no screen was opened.
    return FramesUntil([this] { return screen && screen->GetServerCallPending(); }, limit);
}

kestova::DailyBonusScreen* DailyBonusScreenTest::OnStack() const {
    zobrin::ZBRScreenManager* stack = zobrin::EngineUtils::GetInstance()->screenManager;
    // Compares addresses without following the remembered pointer, so it can be asked even after
    // the stack has let the screen go.
    for (int i = 0; i < stack->GetScreenCount(); ++i)
        if (stack->GetScreenAt(i) == screen) return screen;
    return nullptr;
}

void DailyBonusScreenTest::PostRefresh(bool success) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSUserDataManager::kRefreshUserDataSuccessNotification,
        zobrin::ZBRString::createWithBool(success));
}

engine::Dictionary* DailyBonusScreenTest::Reply(const std::string& json) {
    // Null when the text parses to something other than a dictionary, such as an array.
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

std::vector<Json::Value> DailyBonusScreenTest::ParamsOf(const std::string& method) {
    std::vector<Json::Value> params;
    const Json::Value requests = server.Requests();
    for (const Json::Value& request : requests) {
        // The server's record keeps each body as text, so it is parsed again here. A call recorded
        // twice gives two entries, in the order of the record.
        const Json::Value body = ParseJsonText(request["body"].asString());
        if (body["method"].asString() == method) params.push_back(body["params"]);
    }
    return params;
}

// Gives up quietly at the limit, so a call that is never answered cannot hang the test.
void DailyBonusScreenTest::Settle(int limit) {
    zobrin::JSONRPCClient* client = zobrin::JSONRPCClient::GetInstance();
    // A reply that arrived during a frame waits in the queue for the next.
    for (int i = 0; i < limit && client && client->GetUnhandledCallCount() > 0; ++i) Frames();
    // These run even when no call was out, so that what the last answer set off is carried through
    // too.
    Frames(2);
}

std::string DailyBonusScreenTest::ScreenAsked() const {
    return hub->getCurrentScreen();
}

size_t DailyBonusScreenTest::DailyBonusCollectEvents() const {
    const std::vector<std::string>& events = kestova::KSPlatformEventManager::GetInstance()->GetBonusEvents();
    size_t count = 0;
    // With 4 events noted in SetUp and 6 now, just the entries at 4 and 5 are looked at. This
    // relies on the list not being cleared during a test.
    for (size_t i = bonusEventsBefore; i < events.size(); ++i)
        if (events[i] == "Daily") ++count;
    return count;
}

}  // namespace zbrtest
