// Test support for the gift center: its layouts and font configuration
// (tests/fixtures/gifting) in the app package, the gifting world with the
// rewarding configuration rows and the gift center's popup texts added to
// the game data, rewards listed for the gift center, and a product delegate
// that notes the currency flights. Use inside a HubTest.
#pragma once

#include "engine/Dictionary.h"
#include "framework/ui/widgets/KSWidgetViewParentWrapper.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/TempAppFolders.h"

#include <string>
#include <vector>

namespace kestova {
class KSGiftTabWidget;
class KSGiftTabWidgetView;
}  // namespace kestova

namespace zbrtest {

// The product delegate with each currency flight noted as "coins@x,y", or
// "{coins,energy}@x,y" for a summary.
class FlightDelegate : public RecordingDelegate {
public:
    void UpdateCurrencyInHudWith(const std::string& kind, int x, int y) override;
    void UpdateCurrencyInHudWith(engine::Dictionary* amounts, int x, int y) override;
    std::vector<std::string> flights;
};

class GiftCenterWorld : public GiftingWorld {
public:
    // The gift center's assets and the test font into the app package.
    static void PackageAssets(TempAppFolders& folders);
    // The gifting world, then the rewarding rows ("FacebookConnect", "WatchAd",
    // "InviteShare", "SocialConnect", "QClubConnect", "ZQConnect",
    // "SurveyReward", "RecursiveSurveyReward") and the popup texts, with the
    // rewarding system started on them.
    void Install(const std::string& configRows = StandardConfigs());
    // One reward record of the placement as the player record lists it.
    static std::string Reward(const std::string& placement, const std::string& content,
                              const std::string& customJson, const std::string& analyticsId = "");
    // Lists the rewards (JSON object text, reward id to record) in the rewarding system.
    static void ListRewards(const std::string& rewardList);
    // Survey readiness: the event status of "ClickToWatchSurvey"/"GiftCenter" and the limit.
    static void SetSurveyOffer(bool statusOn, int limit);
};

// The hosting popup's side: each close noted.
class RecordingGiftCenterHost : public zobrin::KSWidgetViewParent {
public:
    void TriggerClose() override { ++closes; }
    void DisableCloseButton() override {}
    int closes = 0;
};

// A hub with the product's flight-noting delegate, the gift center's assets
// and the gift center's world installed (standard gift rows, two friends,
// the default gift "coins"), analytics afresh and no ad or platform status.
class GiftCenterTest : public HubTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Starts the gifting system as after a loading, with the default gift "coins".
    void Start();
    // A gift tab widget built as the gift center's popup builds it (true opens
    // the claim tab), hosted by `host`; destroyed at the end of the test.
    kestova::KSGiftTabWidget* Open(bool claim);
    // The tab shown by the widget.
    static kestova::KSGiftTabWidgetView* Tab(kestova::KSGiftTabWidget* widget);
    // The ids of the tab's tiles, in list order.
    static std::vector<std::string> TileIds(kestova::KSGiftTabWidgetView* tab);

    FlightDelegate* product = nullptr;
    GiftCenterWorld world;
    RecordingGiftCenterHost host;
    std::vector<kestova::KSGiftTabWidget*> widgets;
};

}  // namespace zbrtest
