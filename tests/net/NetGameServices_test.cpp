// The net layer's game services: the asset managers and the network-lost
// popup read the game's data and reach its spinner and retry only through an
// installed provider (here a fake, no game set up), and act as with empty game
// data when none is installed.
#include "net/NetGameServices.h"

#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRString.h"
#include "java/JavaSideControl.h"
#include "net/assets/AssetsVO.h"
#include "net/assets/CustomAssetsManager.h"
#include "net/assets/CustomAssetsVO.h"
#include "net/assets/KSAssetDownloadManager.h"
#include "net/http/KSNetworkDisconnectPopupWidget.h"
#include "net/http/KSNetworkManager.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using zobrin::CustomAssetsManager;
using zobrin::KSAssetDownloadManager;
using zobrin::KSNetworkDisconnectPopupWidgetModel;
using zobrin::KSNetworkDisconnectPopupWidgetView;
using zobrin::NetGameServices;
using zobrin::ZBRString;

// Game data held by the test; the hub's side is a record of calls.
class FakeGame : public NetGameServices {
public:
    // The fake holds one reference to each dictionary from construction until its destructor
    // releases it, so tests may fill them at any time in between.
    FakeGame() : machine(new engine::Dictionary()), sheets(new engine::Dictionary()) {}
    ~FakeGame() override {
        machine->release();
        sheets->release();
    }
    engine::Dictionary* GetMachineData() override { return machine; }
    std::string GetCdnURL() override { return cdn; }
    engine::Array* GetSheetData(const std::string& sheet) override {
        // An entry that is not an array comes back as null, because the cast fails.
        return dynamic_cast<engine::Array*>(sheets->objectForKey(sheet));
    }
    // Spinner and retry calls go into one list, so a test can check their order relative to each
    // other.
    void ShowLoadSpinner(const std::string& tag) override { calls.push_back("show " + tag); }
    void HideLoadSpinner(const std::string& tag) override { calls.push_back("hide " + tag); }
    void HandleNetworkRetry() override { calls.push_back("retry"); }

    engine::Dictionary* machine;
    engine::Dictionary* sheets;
    std::string cdn;
    std::vector<std::string> calls;
};

// Builds game data in the form the net classes read: an array of dictionaries whose values are all
// strings. Switches are therefore written as "true" and "false", not as booleans.
engine::Array* Rows(const std::vector<std::map<std::string, std::string>>& rows) {
    engine::Array* array = engine::Array::create();
    for (const auto& row : rows) {
        engine::Dictionary* dictionary = engine::Dictionary::create();
        for (const auto& column : row)
            dictionary->setObject(ZBRString::createWithString(column.second), column.first);
        array->addObject(dictionary);
    }
    return array;
}

class NetGameServicesTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        // Both managers are singletons, so they are purged before the fake is installed and each
        // test starts them afresh with its own data.
        KSAssetDownloadManager::Purge();
        CustomAssetsManager::Purge();
        NetGameServices::Install(&game);
    }
    void TearDown() override {
        // The fake is a member of the fixture and is installed by pointer, so it has to be
        // uninstalled before the fixture is destroyed.
        NetGameServices::Install(nullptr);
        KSAssetDownloadManager::Purge();
        CustomAssetsManager::Purge();
        jni::hosttest::setNetworkConnected(true);
        zobrin::KSNetworkManager::Reset();
        engine::AutoreleasePool::shared().drain();
    }
    static void LoseNetwork() {
        jni::hosttest::setNetworkConnected(false);
        zobrin::KSNetworkManager::updateStatus();
        zobrin::KSNetworkManager::updateStatus();
        // A fatal assertion leaves only this helper; the calling test would carry on after the
        // failure.
        ASSERT_FALSE(zobrin::KSNetworkManager::IsConnected());
    }

    FakeGame game;
};

TEST_F(NetGameServicesTest, AssetManagersReadTheProvidersMachineDataSheetAndAddress) {
    game.cdn = "https://cdn.test/";
    // The machine data is filled before the managers are initialised below, as that is when they
    // build their records from it.
    game.machine->setObject(
        Rows({{{"id", "bingo"}, {"assetURL", "packs/bingo.zip"}, {"fileDestination", "m"}}}), "casinoAssets");
    game.machine->setObject(Rows({{{"id", "lobby"}, {"url", "packs/lobby.zip"}, {"isEnabled", "false"}}}),
                            "customAssets");

    KSAssetDownloadManager* downloads = KSAssetDownloadManager::GetInstance();
    downloads->InitAssetDownloadManager();
    zobrin::AssetsVO* record = downloads->GetAssetRecord("bingo");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(downloads->GetDownloadAddress(record), "https://cdn.test/packs/bingo.zip");

    CustomAssetsManager* custom = CustomAssetsManager::GetInstance();
    custom->InitAssetDownload();
    // A switched-off pack still gets a record; it is only left out of the download list.
    ASSERT_EQ(custom->getCustomAssetsVOArray()->count(), 1u);
    EXPECT_EQ(custom->getAssetsToDownload()->count(), 0u) << "a switched-off pack is not fetched";
    // The screen switch comes from the provider's sheet; the record's own switch still counts.
    auto* pack = static_cast<zobrin::CustomAssetsVO*>(custom->getCustomAssetsVOArray()->objectAtIndex(0));
    // Turning the record's own switch on leaves the sheet as the only thing that can still say no,
    // and it has no row yet.
    pack->isEnabled = true;
    EXPECT_FALSE(custom->IsAssetEnabled("lobby"));
    // The row is added without initialising the manager again, so the sheet must be read at the
    // time of the question.
    game.sheets->setObject(Rows({{{"id", "lobby"}, {"isEnabled", "true"}}}), "enableScreenAssets");
    EXPECT_TRUE(custom->IsAssetEnabled("lobby"));
}

TEST_F(NetGameServicesTest, ThePopupTakesItsTextFromTheProviderAndTellsItOfRetries) {
    game.sheets->setObject(Rows({{{"messageKey", KSNetworkDisconnectPopupWidgetModel::kMessageKey},
                                  {"messageBody", "Offline\\nagain"}}}),
                           KSNetworkDisconnectPopupWidgetModel::kMessageSheet);
    KSNetworkDisconnectPopupWidgetModel model;
    EXPECT_EQ(model.GetNetworkDisconnectText(), "Offline\nagain");

    // The test owns this view through the reference from new and gives it up with the release at
    // the end.
    auto* view = new KSNetworkDisconnectPopupWidgetView(KSNetworkDisconnectPopupWidgetView::kViewName);
    const std::string tag = KSNetworkDisconnectPopupWidgetView::kSpinnerTag;
    LoseNetwork();
    view->HandleRetry();
    // The provider hears of the retry before the spinner is shown.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"retry", "show " + tag}));
    // The loop includes its upper bound, so it makes one update more than the countdown's value; a
    // countdown of 3 would get four updates.
    for (int i = 0; i <= KSNetworkDisconnectPopupWidgetView::kRetryCountdown; ++i) view->OnViewUpdate();
    EXPECT_EQ(game.calls.back(), "hide " + tag) << "the countdown's end hides the spinner";
    EXPECT_FALSE(view->IsRetrying());
    view->release();
}

TEST_F(NetGameServicesTest, WithoutAProviderTheNetClassesSeeNoGameData) {
    // This undoes the fixture's installation. The fake is still filled with valid data below, so
    // an empty result shows that it was not consulted.
    NetGameServices::Install(nullptr);
    game.cdn = "https://cdn.test/";
    game.machine->setObject(
        Rows({{{"id", "bingo"}, {"assetURL", "packs/bingo.zip"}, {"fileDestination", "m"}}}), "casinoAssets");

    KSAssetDownloadManager* downloads = KSAssetDownloadManager::GetInstance();
    downloads->InitAssetDownloadManager();
    EXPECT_EQ(downloads->GetAssetRecord("bingo"), nullptr);
    CustomAssetsManager::GetInstance()->InitAssetDownload();
    EXPECT_EQ(CustomAssetsManager::GetInstance()->getCustomAssetsVOArray()->count(), 0u);
    // With no sheet to read, a pack counts as switched off.
    EXPECT_FALSE(CustomAssetsManager::GetInstance()->IsAssetEnabled("lobby"));
    EXPECT_EQ(KSNetworkDisconnectPopupWidgetModel().GetNetworkDisconnectText(),
              KSNetworkDisconnectPopupWidgetModel::kDefaultText);

    auto* view = new KSNetworkDisconnectPopupWidgetView(KSNetworkDisconnectPopupWidgetView::kViewName);
    LoseNetwork();
    view->HandleRetry();
    // The retry state and its countdown belong to the view, so they run to the end with no
    // provider.
    EXPECT_TRUE(view->IsRetrying());
    for (int i = 0; i <= KSNetworkDisconnectPopupWidgetView::kRetryCountdown; ++i) view->OnViewUpdate();
    EXPECT_FALSE(view->IsRetrying());
    // The earlier provider must get no calls once it is uninstalled, neither for the retry nor for
    // the spinner.
    EXPECT_TRUE(game.calls.empty());
    view->release();
}

}  // namespace
