// The VIP programme: the player's tier, status points and reward points, the
// tier table and the purchase-benefit table. The server holds the player's VIP
// data; this copy computes the bonus of each earning event from the tier
// table, tells the server the points earned (through the server outbox, so a
// report is applied once however often it is sent) and takes the server's
// tier and points from every answer (tier and status points only ever rise).
// A singleton created on first use, let go only by the process-state reset;
// the outbox's handlers find the manager of the moment. Main loop only.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kestova {

class VIPGameDataVO;
class VIPPurchaseBenefitsVO;

class KSVIPManager : public engine::Object {
public:
    struct VIPUserData {
        int32_t currentTier = 0;
        int64_t statusPoints = 0;
        int64_t rewardPoints = 0;
    };
    struct VIPStatus {
        VIPUserData user;
        int64_t pointsRequired = 0;
        int64_t upgradePoint = 0;
        bool upgradableTier = false;
    };
    struct PurchaseBonus {
        int64_t coinsWithBonus = 0;
        int64_t statusPoints = 0;
        int64_t rewardPoints = 0;
        float share = 0;
        int64_t bonusCoins = 0;
    };
    struct Bonus {
        int64_t coinsWithBonus = 0;
        int64_t statusPoints = 0;
        int64_t rewardPoints = 0;
        float share = 0;
    };

    static constexpr const char* kTierUpdatedNotification = "KS_VIP_TIER_UPDATED";
    static const char* GetVIPStatusSuccess() { return "KSVIPManager::GetVIPStatusSuccess"; }
    static const char* GetVIPStatusFailed() { return "KSVIPManager::GetVIPStatusFailed"; }
    static const char* SetVIPStatusFailed() { return "KSVIPManager::SetVIPStatusFailed"; }

    // The outbox kind of the point reports.
    static constexpr const char* kPointReportKind = "vip.pointReport";

    static KSVIPManager* GetInstance();
    // Registers the point reports' handlers with the server outbox; once, at
    // start-up. They reach the manager of the moment, so a report read back
    // after a restart or settled after a Purge is settled by the one in use.
    static void RegisterWithOutbox();
    // Lets the manager go; the next GetInstance makes one as at library load.
    static void Purge();

    virtual bool getVipManagerInitialized() const { return m_initialized; }
    virtual void setVipManagerInitialized(bool initialized) { m_initialized = initialized; }
    // Tier number (decimal text) to its row.
    virtual engine::Dictionary* getVIPGameDataVO() const { return m_tiers; }
    virtual void setVIPGameDataVO(engine::Dictionary* tiers) { engine::assignRetained(m_tiers, tiers); }
    // Pack id to its row.
    virtual engine::Dictionary* getVIPPurchaseBenefitsVO() const { return m_benefits; }
    virtual void setVIPPurchaseBenefitsVO(engine::Dictionary* benefits) {
        engine::assignRetained(m_benefits, benefits);
    }
    virtual int64_t getLoyaltyMallRewardPoints() const { return m_loyaltyMallRewardPoints; }
    virtual void setLoyaltyMallRewardPoints(int64_t points) { m_loyaltyMallRewardPoints = points; }

    // Starts from tier 0 with the two tables, then asks the server for the
    // player's VIP data.
    void InitializeVIPManager(engine::Array* tierRows, engine::Array* benefitRows);

    VIPUserData GetVIPUserData() const { return m_data; }
    int32_t GetCurrentVIPTier() const { return m_data.currentTier; }
    // Replaces the player's VIP data as an answer would, without announcing it.
    void SetVIPUserData(const VIPUserData& data) { m_data = data; }
    // The player's data with the current tier's thresholds (zero without a row).
    VIPStatus GetVIPStatus() const;

    // ---- Earning ------------------------------------------------------------
    // A purchase: the pack's points and the coins with the tier's shares; the
    // points are added here and the server is asked for the new data.
    PurchaseBonus GetBonusDataForPurchaseOf(const std::string& packId, int64_t coins, bool firstPurchase);
    // The same figures for an earlier purchase being revalidated: nothing is added.
    PurchaseBonus GetBonusDataForRevalidationPurchaseOf(const std::string& packId, int64_t coins,
                                                        bool firstPurchase);
    // A purchase whose coins also carry an extra share of the caller's.
    PurchaseBonus GetVIPBonusAndRewardsForPurchase(const std::string& packId, int64_t coins,
                                                   bool firstPurchase, float extraShare);
    // (status points, reward points) of the pack; zero for a pack without a row.
    std::pair<int32_t, int32_t> GetPurchaseRewardsForPack(const std::string& packId,
                                                          bool firstPurchase) const;
    Bonus GetBonusDataForLevelUp(int32_t level, int64_t coins, int32_t levelJump);
    Bonus GetBonusDataForEvent(const std::string& event, int64_t coins, int32_t count);

    // Adds points and moves up every tier they reach, announcing a rise.
    void UpdateUserVIPStatus(int64_t statusPoints, int64_t rewardPoints);
    void CheckAndUpgradeTier();

    // ---- Server -----------------------------------------------------------------
    void GetVIPStatusFromServer(const std::string& packId);
    void GetVIPStatusFromServerForLevelUp(int32_t level, int32_t levelJump);
    void GetVIPStatusFromServerForEvent(const std::string& event, int32_t count);
    void GetLoyaltyMallRewardPointsFromSever();

    // Answers (also of the two point reports; a report refused for good is
    // announced as SetVIPStatusFailed).
    void GetVIPStatusFromServerSuccess(engine::Object* answer);
    void GetVIPStatusFromServerFailed(engine::Object* answer);
    void SetVIPStatusToServerFailed(engine::Object* answer);
    void GetLoyaltyMallRewardPointsSuccess(engine::Object* answer);
    void GetLoyaltyMallRewardPointsFailed(engine::Object* answer) { (void)answer; }

private:
    KSVIPManager() = default;
    ~KSVIPManager() override;

    // The current tier's row, or null.
    VIPGameDataVO* CurrentTierRow() const;
    PurchaseBonus PurchaseFigures(const std::string& packId, int64_t coins, bool firstPurchase,
                                  float extraShare) const;
    void ReportPoints(const char* method, engine::Dictionary* report);

    VIPUserData m_data;
    int32_t m_failureRetryCount = 0;
    bool m_initialized = false;
    engine::Dictionary* m_tiers = nullptr;
    engine::Dictionary* m_benefits = nullptr;
    int64_t m_loyaltyMallRewardPoints = 0;
};

}  // namespace kestova
