// Test support for the gift center: its layouts and font configuration
// (tests/fixtures/gifting) in the app package, the gifting world with the
// rewarding configuration rows and the gift center's popup texts added to
// the game data, rewards listed for the gift center, and a product delegate
// that notes the currency flights. Use inside a HubTest.
#pragma once

#include "engine/Dictionary.h"
#include "support/GiftingTestKit.h"
#include "support/HubTestKit.h"
#include "support/TempAppFolders.h"

#include <string>
#include <vector>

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

}  // namespace zbrtest
