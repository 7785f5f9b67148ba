// Test support for the live gifting system: its configuration sheet and the
// product's collectibles in the game data, a product player record in the
// hub, a moved server clock, the scripted Facebook side, and recording gift
// center and gift tile handlers. Use inside a HubTest (or GameConfigTest)
// after the delegate is installed.
#pragma once

#include "engine/Dictionary.h"
#include "gifting/KSGiftingSystem.h"
#include "support/FacebookGiftingKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

// The gift center: each call noted by name ("claimAll:coins,energy" for a claim-all summary).
class RecordingGiftCenter : public kestova::KSGiftingSystem::KSGiftingUIRefreshHandler {
public:
    void RefreshGiftUIData() override { calls.push_back("refresh"); }
    void RefreshUIAfterSendAll() override { calls.push_back("sendAll"); }
    void RefreshUIAfterClaimAll(engine::Dictionary* summary) override;
    void RemoveUI() override { calls.push_back("remove"); }
    void RefreshUIAfterSurvey() override { calls.push_back("survey"); }
    void ReloadCurrentTab() override { calls.push_back("reload"); }
    std::vector<std::string> calls;
};

class RecordingGiftTile : public kestova::KSGiftingSystem::KSGiftingDataRefreshHandler {
public:
    void HandleGiftingCollection() override { calls.push_back("collected"); }
    void HandleGiftingSendData() override { calls.push_back("sent"); }
    void HandleGiftingRequestData() override { calls.push_back("requested"); }
    std::vector<std::string> calls;
};

class GiftingWorld {
public:
    static constexpr int64_t kNow = 1'800'000'000;
    // A coins row (value 100, default), an energy row (value 5) and a
    // power-up row (value 1): limits 10, a day's cool-downs, a week's expiry.
    static const char* StandardConfigs();

    // The rows (a JSON array text), the collectibles "c7" and "c8", a fresh
    // product record, the clock at kNow and the Facebook side installed.
    void Install(const std::string& configRows = StandardConfigs());
    static kestova::KSGiftingSystem* Gifting();
    // The server time, with the device clock held still from here on.
    static void SetNow(int64_t now);
    // The system started as after a loading.
    void Start();
    // Loads the scripted requests into the system, as their notification does.
    void LoadRequests();
    // A sent gift of the type and value from the friend, stamped at the time.
    void AddSentGift(const std::string& requestId, const std::string& senderId, const std::string& type,
                     const std::string& value, int64_t sentAt = kNow);
    void AddAskedGift(const std::string& requestId, const std::string& senderId, const std::string& type,
                      const std::string& value, int64_t sentAt = kNow);
    void AddFriends(int count);
    static kestova::KSGiftingUserDetails* FriendNamed(const std::string& id);

    FacebookGiftingKit facebook;
};

}  // namespace zbrtest
