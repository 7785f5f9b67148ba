// The user-data manager: the player's ids, the record's loading and saving,
// and the server clock. The hub creates the one manager and owns it; the
// manager does not own the user object the hub gives it. So far it keeps what
// the hub hands over and answers the hub's calls; the server calls arrive with
// the user-data subsystem. The request key is never logged or stored.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSUserData;

class KSUserDataManager {
public:
    // Widgets and systems waiting for a user-data server call; told once.
    class KSUserDataUIRefreshDelegate {
    public:
        virtual ~KSUserDataUIRefreshDelegate() = default;
        virtual void UpdateUIAfterFetchingData(const std::string& key, bool success,
                                               engine::Object* data) = 0;
    };

    KSUserDataManager() = default;

    KSUserData* getKSUserObject() const { return m_userObject; }
    void setKSUserObject(KSUserData* user) { m_userObject = user; }
    std::string getPreFix() const { return m_prefix; }
    void setPreFix(const std::string& prefix) { m_prefix = prefix; }
    // The key of the hashed requests.
    void setFBSecretKey(const std::string& key) { m_secretKey = key; }
    bool HasFBSecretKey() const { return !m_secretKey.empty(); }

    // The player's id restored from the device backup.
    void UpdateUserIDFromBackup();
    // Per-session values back to their start (a reload).
    void ResetLocalVariables();
    // Asks the server for its time.
    void GetServerTime();
    void SaveModifiedUserData();
    void SaveOffsetUserData();
    // Logs out of every social login (a null delegate: nobody to tell).
    void RemoveAllLogins(KSUserDataUIRefreshDelegate* refreshDelegate);
    // Forgets the stored ids.
    void DeleteUserData();
    // Grants the loyalty-mall reward of the track id through the rewarding system.
    void GetRewardForLoyaltyMall(const std::string& trackId);

    // -1 before the first retention report and after each reset.
    int getRetentionCount() const { return m_retentionCount; }
    void setRetentionCount(int count) { m_retentionCount = count; }
    int64_t getDaysFromJoining() const { return m_daysFromJoining; }

private:
    KSUserData* m_userObject = nullptr;
    std::string m_prefix;
    std::string m_secretKey;
    int m_retentionCount = -1;
    int64_t m_daysFromJoining = 0;
};

}  // namespace kestova
