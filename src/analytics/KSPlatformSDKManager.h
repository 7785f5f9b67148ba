// The marketing-automation facade. A singleton created on first use, never
// destroyed. So far it keeps the user attributes the hub sets; the service
// itself is reached through the platform bridge when it arrives.
#pragma once

#include <cstdint>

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

private:
    KSPlatformSDKManager() = default;
    bool m_npsActive = false;
    int64_t m_coins = 0;
    int64_t m_xp = 0;
    int64_t m_level = 0;
};

}  // namespace kestova
