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

    // ---- Identity, session and login state the initial configuration sets ----
    std::string GetKSID() const { return m_KSID; }
    // The Facebook id when one is set, otherwise the KS id.
    std::string GetUserId() const { return m_facebookID.empty() ? m_KSID : m_facebookID; }
    // Both the blob id: every server call names the player by it.
    std::string GetUserIdWithPrefix() const { return m_blobID; }
    std::string GetBlobID() const { return m_blobID; }
    void SetBlobID(const std::string& blobId) { m_blobID = blobId; }
    std::string getFacebookID() const { return m_facebookID; }
    void setFacebookID(const std::string& id) { m_facebookID = id; }
    // Empty when a KS id stored by this app version exists (then the id set-up
    // completes at once); otherwise the JSON text of the device's ids.
    std::string GetKSUserDetails();
    // Takes the server's KS id and stores it with the app version.
    void KSIDAdvancedFetchCompleted(const std::string& id);
    // The server clock: the last server time plus the device seconds since.
    void SetServerTime(int64_t seconds);
    int64_t GetCurrentServerTime() const;
    std::string getCurrentSessionID() const { return m_currentSessionID; }
    void setCurrentSessionID(const std::string& id) { m_currentSessionID = id; }
    int getIsAnyLoginExist() const { return m_isAnyLoginExist; }
    void setIsAnyLoginExist(int exists) { m_isAnyLoginExist = exists; }
    bool getIsImmediateVerification() const { return m_isImmediateVerification; }
    void setIsImmediateVerification(bool immediate) { m_isImmediateVerification = immediate; }
    bool getIsVerified() const { return m_isVerified; }
    void setIsVerified(bool verified) { m_isVerified = verified; }
    bool getIsEmailLinked() const { return m_isEmailLinked; }
    void setIsEmailLinked(bool linked) { m_isEmailLinked = linked; }
    // Links a login ("apple", "email") to the account ("Game.updateSocialLogin");
    // the delegate, when given, is told once under "UpdateSocialLogin".
    void UpdateSocialLogin(const std::string& type, const std::string& email, const std::string& loginId,
                           KSUserDataUIRefreshDelegate* delegate);
    // The player continues with another login: the named one is logged out.
    void RemoveLoginOnContinue(const std::string& login, KSUserDataUIRefreshDelegate* delegate);

private:
    KSUserData* m_userObject = nullptr;
    std::string m_prefix;
    std::string m_secretKey;
    int m_retentionCount = -1;
    int64_t m_daysFromJoining = 0;
    std::string m_KSID;
    std::string m_blobID;
    std::string m_facebookID;
    int64_t m_serverTime = 0;
    int64_t m_serverTimeReceivedAt = 0;
    std::string m_currentSessionID;
    int m_isAnyLoginExist = 0;
    bool m_isImmediateVerification = false;
    bool m_isVerified = false;
    bool m_isEmailLinked = false;
};

}  // namespace kestova
