// The rewards club's client: the club is a loyalty programme on a server of
// its own, where a member (keyed by e-mail) collects points and climbs the
// tiers that server publishes. A singleton engine object, created on first use
// and kept for the process; it does nothing with the server until Initialize,
// which the product never calls. Every step's outcome is a KRCEvents
// notification. The three writes (the member, points, a purchase) go
// through the server outbox to the club's own address, and are sent again
// until the club server answers them.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Dictionary;
class String;
}  // namespace engine

namespace kestova {

// 1 selects the production club server; any other value the staging one.
enum KRCMode : int32_t {
    KRCModeStaging = 0,
    KRCModeProduction = 1,
};

class KestoRewardsClubManager : public engine::Object {
public:
    // Deployment settings: the two club addresses (each ending in
    // "/jsonrpc/v1/") and the request key shared with the club server.
    static constexpr const char* kProductionURLSetting = "rewardsClubProductionURL";
    static constexpr const char* kStagingURLSetting = "rewardsClubStagingURL";
    static constexpr const char* kRequestKeySetting = "rewardsClubRequestKey";
    // The writes' kinds in the server outbox.
    static constexpr const char* kMemberKind = "club.member";
    static constexpr const char* kPointsKind = "club.points";
    static constexpr const char* kPurchaseKind = "club.purchase";

    static KestoRewardsClubManager* GetInstance();
    // Registers the writes' handlers with the outbox; once, at start-up.
    static void RegisterWithOutbox();
    // Drops the singleton so that the next GetInstance starts afresh. Only
    // once no club call is on its way: the client does not retain targets.
    static void Purge();

    // Stores the member's details and starts the start-up chain (tier table,
    // member read, member write when needed); refused once initialised.
    void Initialize(KRCMode mode, const std::string& email, const std::string& secondText,
                    const std::string& firstName, const std::string& lastName, const std::string& gender,
                    double pendingPoints);
    // Lets Initialize run again.
    void EnableReInit();
    bool IsKRCInitialized() const { return isInitialized; }
    // True once after a member record was written; the read clears it.
    bool IsWelcomePopupActive();

    // The club's values; 0 or none (with the not-initialised log) before the
    // member record is known.
    double GetPoints() const;
    int GetTier();
    double GetTierMaxPoints(int index) const;
    engine::Array* GetTierMaxPoints() const;

    // Adds points locally, moves the cached tier at most one step, and sends
    // the addition to the club server; additions made while the server time
    // for one is asked go in the same write, and those whose time ask failed
    // go with the next.
    void AddPoints(double points);
    // Sends a purchase to the club server (those made while the time is
    // asked go with its answer, each in its own write).
    void AddPurchaseData(const std::string& appId, const std::string& item, const std::string& amount,
                         const std::string& platform);

    // The tier from the table and the points, cached; 0 without a table.
    int GetCurrentTier();

    engine::Array* getTierInfoArray() const { return tierInfoArray; }
    void setTierInfoArray(engine::Array* rows);

    std::string getServerURL() const { return serverURL; }
    std::string getEmail() const { return email; }
    std::string getFirstName() const { return firstName; }
    std::string getLastName() const { return lastName; }
    std::string getGender() const { return gender; }
    double getPendingPoints() const { return pendingPoints; }
    double getJoiningDate() const { return joiningDate; }
    int getCachedTier() const { return currentTier; }
    std::string getPurchaseAppId() const { return purchaseAppId; }
    std::string getPurchaseItem() const { return purchaseItem; }
    std::string getPurchaseAmount() const { return purchaseAmount; }
    std::string getPurchasePlatform() const { return purchasePlatform; }

    ~KestoRewardsClubManager() override;

private:
    KestoRewardsClubManager() = default;

    // The start-up chain and the two-call sequences (server time, then the write).
    void GetKRCDataFromServer();
    void GetUserDataFromServer();
    void SaveUserDataToServer();
    void SaveUserDataToServerWithTime(int64_t serverTime);
    void UpdateKRCInfoToServer();
    void CheckForTierUpgrade();
    void AskServerTime(const char* tag, engine::SEL_CallFuncO success, engine::SEL_CallFuncO failure);
    // The member record is known: the club is running.
    void BecomeInitialized();

    // Server callbacks (main loop).
    void OnGameDataSuccess(engine::Object* answer);
    void OnGameDataFailed(engine::Object* error);
    void OnUserDataSuccess(engine::Object* answer);
    void OnUserDataFailed(engine::Object* error);
    void OnServerTimeForMember(engine::Object* answer);
    void OnServerTimeForPoints(engine::Object* answer);
    void OnServerTimeForPurchase(engine::Object* answer);
    void OnServerTimeFailed(engine::Object* error);
    void OnPointsTimeFailed(engine::Object* error);
    void OnPurchaseTimeFailed(engine::Object* error);
    void OnSetUserDataSuccess(engine::Object* answer);
    void OnSetUserDataFailed(engine::Object* error);
    void OnUpdatePointsSuccess(engine::Object* answer);
    void OnUpdatePointsFailed(engine::Object* error);
    void OnUpdatePurchaseSuccess(engine::Object* answer);
    void OnUpdatePurchaseFailed(engine::Object* error);

    // A purchase waiting for the server time that seeds its write.
    struct Purchase {
        std::string appId;
        std::string item;
        std::string amount;
        std::string platform;
    };
    void SendPurchase(const Purchase& bought, engine::String* time);

    static KestoRewardsClubManager* s_instance;

    std::string serverURL;
    std::string memberWriteKey;  // the start-up's member write, while it waits
    std::string email;
    std::string secondText;
    std::string firstName;
    std::string lastName;
    std::string gender;
    double points = 0;
    double pendingPoints = 0;
    double unsentPoints = 0;  // added, and in no write yet
    bool pointsTimeAsked = false;
    bool isInitialized = false;
    bool welcomePopupPending = false;
    int currentTier = 0;
    double joiningDate = 0;
    engine::Array* tierInfoArray = nullptr;
    std::string purchaseAppId;
    std::string purchaseItem;
    std::string purchaseAmount;
    std::string purchasePlatform;
    std::vector<Purchase> unsentPurchases;
    bool purchaseTimeAsked = false;
};

}  // namespace kestova
