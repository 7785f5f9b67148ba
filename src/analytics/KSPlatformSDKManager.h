// The marketing-automation facade the game calls, and the adapter that turns
// each call into a static method of the Java class KSLeanplumManager (the SDK
// lives on the Java side). Both are singletons for the whole run. Nothing
// reaches the service until InitializeLeanplum, which happens only when the
// game configuration enables it: calls made before are dropped, not queued.
// Main thread; the Java methods are called synchronously.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

// One inbox message as the native side sees it; autoreleased when made.
class LPInboxMessageVO : public engine::Object {
public:
    static LPInboxMessageVO* create(engine::Dictionary* message);

    std::string messageId;
    std::string title;
    std::string subtitle;
    std::string imageFilePath;
    bool isRead = false;
};

class KSLeanplumAdapter : public engine::Object {
public:
    static KSLeanplumAdapter* GetInstance();

    void Initialize(bool development, const std::string& appId, const std::string& developmentKey,
                    const std::string& productionKey);
    void SetUserIdentifier(const std::string& id);
    void SetUserGroup(const std::string& group);
    void LogCustomEvent(const std::string& name);
    void LogCustomEvent(const std::string& name, engine::Dictionary* parameters);
    int GetInboxUnreadMessageCount();
    // A new array of the messages left once the expired ones are removed,
    // in the Java side's order; the caller owns its one reference.
    engine::Array* GetInboxMessages();
    void ReadMessage(const std::string& messageId);
    void ForceContentUpdate();
    // Removes the messages marked "expiryDate" whose "expiryDatetime" has come.
    void RemoveExpiredMessages();

    void SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level);
    void SetUserAttributeEnergy(int64_t energy);
    void SetUserAttributePowerUp(int64_t powerUps);
    void SetUserAttributes(bool first, bool second, int spendingTier);
    void SetUserAttributePushPermissionRequested(bool requested);
    void SetUserAttributeLowOnCoins(bool low);
    void SetUserAttributeLowOnEnergy(bool low);
    void SetUserAttributeSpend(float spend);
    void SetUserFirstName(const std::string& name);
    void SetFacebookId(const std::string& id);
    void SetUserEmail(const std::string& email);
    void SetUserJoiningDate(int64_t seconds);
    void SetUserLastLoginDate(int64_t seconds);
    void SetLastPurchaseAmount(float amount);
    void SetLastCancelledPurchaseInfo(const std::string& info, float amount);
    void SetTournamentPlayedStatus(bool played);
    void SetUserAttributeNPSBought(bool bought);
    void SetUserAttributeNPSActive(bool active);
    void SetUserAttributeLastGamePlayed(const std::string& game);
    void SetUserAttributeHourlyBonusReady(bool ready);
    void SetUserAttributeIsPlayingLatestVersion(bool latest);
    void SetUserAttributeLastSlotUnlocked(const std::string& machine);
    void SetUserAttributeNextSlotToBeUnlocked(const std::string& machine);
    void SetUserAttributeMostPlayedGame(const std::string& game);
    void SetUserAttributeGameWithLastBigWin(const std::string& game);
    void SetUserAttributeLastRoomUnlocked(const std::string& room);
    void SetUserAttributeNextQuestRoomToBeUnlocked(const std::string& room);
    void SetUserAttributeNextLvlRoomToBeUnlocked(const std::string& room);
    void SetUserAttributeLeaderboardRank(int64_t rank);
    void SetCustomBooleanUserAttribute(const std::string& name, bool value);
    void SetCustomStringUserAttributeGame(const std::string& name, const std::string& value);

private:
    KSLeanplumAdapter() = default;
};

class KSPlatformSDKManager : public engine::Object {
public:
    static KSPlatformSDKManager* GetInstance();
    // Drops the facade's adapter (tests: a run that has not set the service up).
    static void Purge();

    void InitializeLeanplum(bool development, const std::string& appId, const std::string& developmentKey,
                            const std::string& productionKey);
    bool IsLeanplumInitialized() const { return m_adapter != nullptr; }
    void SetUserIdentifier(const std::string& id);

    void LogCustomEvent(const std::string& name);
    void LogCustomEvent(const std::string& name, engine::Dictionary* parameters);
    void LogPurchase(const std::string&, float) {}

    void SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level);
    void SetUserAttributeEnergy(int64_t energy);
    void SetUserAttributePowerUp(int64_t powerUps);
    void SetUserAttributes(bool first, bool second, int spendingTier);
    void SetUserAttributePushPermissionRequested(bool requested);
    void SetUserAttributeLowOnCoins(bool low);
    void SetUserAttributeLowOnEnergy(bool low);
    void SetUserAttributeSpend(float spend);
    void SetUserFirstName(const std::string& name);
    void SetFacebookId(const std::string& id);
    void SetUserEmail(const std::string& email);
    void SetUserJoiningDate(int64_t seconds);
    void SetUserLastLoginDate(int64_t seconds);
    void SetLastPurchaseAmount(float amount);
    void SetLastCancelledPurchaseInfo(const std::string& info, float amount);
    void SetTournamentPlayedStatus(bool played);
    void SetUserAttributeNPSBought(bool bought);
    void SetUserAttributeNPSActive(bool active);
    void SetUserAttributeLastGamePlayed(const std::string& game);
    void SetUserAttributeHourlyBonusReady(bool ready);
    void SetUserAttributeIsPlayingLatestVersion(bool latest);
    void SetUserAttributeLastSlotUnlocked(const std::string& machine);
    void SetUserAttributeNextSlotToBeUnlocked(const std::string& machine);
    void SetUserAttributeMostPlayedGame(const std::string& game);
    void SetUserAttributeGameWithLastBigWin(const std::string& game);
    void SetUserAttributeLastRoomUnlocked(const std::string& room);
    void SetUserAttributeNextQuestRoomToBeUnlocked(const std::string& room);
    void SetUserAttributeNextLvlRoomToBeUnlocked(const std::string& room);
    void SetUserAttributeLeaderboardRank(int64_t rank);
    void SetCustomBooleanUserAttribute(const std::string& name, bool value);
    void SetCustomStringUserAttribute(const std::string& name, const std::string& value);

    // Queues the app-inbox popup.
    void ShowAppInbox();
    int GetInboxUnreadMessageCount();
    // Null without the service; otherwise an array of LPInboxMessageVO whose
    // one reference the caller owns.
    engine::Array* GetInboxMessages();
    void ReadMessage(const std::string& messageId);
    void LeanplumForceContentUpdate();

private:
    KSPlatformSDKManager() = default;

    KSLeanplumAdapter* m_adapter = nullptr;  // the adapter singleton, once set up
};

}  // namespace kestova
