// The marketing-automation facade. A singleton created on first use, never
// destroyed. So far it keeps the user attributes the hub sets; the service
// itself is reached through the platform bridge when it arrives.
#pragma once

#include <cstdint>
#include <string>

namespace kestova {

class KSPlatformSDKManager {
public:
    static KSPlatformSDKManager* GetInstance();

    void SetUserAttributeNPSActive(bool active) { m_npsActive = active; }
    bool GetUserAttributeNPSActive() const { return m_npsActive; }
    void SetUserAttributesCoinAndXP(int64_t coins, int64_t xp, int64_t level);
    int64_t GetUserAttributeCoins() const { return m_coins; }
    int64_t GetUserAttributeXP() const { return m_xp; }
    int64_t GetUserAttributeLevel() const { return m_level; }

    // The name of the player's most-played game.
    void SetUserAttributeMostPlayedGame(const std::string& game) { m_mostPlayedGame = game; }
    std::string GetUserAttributeMostPlayedGame() const { return m_mostPlayedGame; }

    // Starts the marketing-automation SDK (mode 1 development, 0 production).
    void InitializeLeanplum(int mode, const std::string& appId, const std::string& developmentKey,
                            const std::string& productionKey);
    bool IsLeanplumInitialized() const { return m_leanplumStarted; }
    int GetLeanplumMode() const { return m_leanplumMode; }
    void SetUserIdentifier(const std::string& id);
    std::string GetUserIdentifier() const { return m_userIdentifier; }
    // The player's joining and last-login dates, seconds since the epoch.
    void SetUserJoiningDate(int64_t seconds) { m_joiningDate = seconds; }
    void SetUserLastLoginDate(int64_t seconds) { m_lastLoginDate = seconds; }
    int64_t GetUserJoiningDate() const { return m_joiningDate; }
    int64_t GetUserLastLoginDate() const { return m_lastLoginDate; }

    // The player's Facebook id, e-mail and first name, as the loading learns them.
    void SetFacebookId(const std::string& id) { m_facebookId = id; }
    void SetUserEmail(const std::string& email) { m_userEmail = email; }
    void SetUserFirstName(const std::string& name) { m_userFirstName = name; }
    std::string GetFacebookId() const { return m_facebookId; }
    std::string GetUserEmail() const { return m_userEmail; }
    std::string GetUserFirstName() const { return m_userFirstName; }

    // Called by the casino framework
    void SetUserAttributeLowOnCoins(bool low) { m_lowOnCoins = low; }
    bool GetUserAttributeLowOnCoins() const { return m_lowOnCoins; }
    void SetUserAttributeLowOnEnergy(bool low) { m_lowOnEnergy = low; }
    bool GetUserAttributeLowOnEnergy() const { return m_lowOnEnergy; }
    void SetUserAttributeLastGamePlayed(const std::string& game) { m_lastGamePlayed = game; }
    std::string GetUserAttributeLastGamePlayed() const { return m_lastGamePlayed; }
    void SetUserAttributeGameWithLastBigWin(const std::string& game) { m_gameWithLastBigWin = game; }
    std::string GetUserAttributeGameWithLastBigWin() const { return m_gameWithLastBigWin; }

private:
    KSPlatformSDKManager() = default;
    bool m_lowOnCoins = false;
    bool m_lowOnEnergy = false;
    std::string m_lastGamePlayed;
    std::string m_gameWithLastBigWin;
    bool m_npsActive = false;
    int64_t m_coins = 0;
    int64_t m_xp = 0;
    int64_t m_level = 0;
    bool m_leanplumStarted = false;
    int m_leanplumMode = 0;
    std::string m_userIdentifier;
    std::string m_mostPlayedGame;
    int64_t m_joiningDate = 0;
    int64_t m_lastLoginDate = 0;
    std::string m_facebookId;
    std::string m_userEmail;
    std::string m_userFirstName;
};

}  // namespace kestova
