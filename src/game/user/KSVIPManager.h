// The VIP programme's holder of the player's tier and points. A singleton
// created on first use, never destroyed. So far it holds the player's VIP data
// as the server's answers set it; the tier tables and server calls arrive with
// the VIP programme, and until a caller sets the data the tier is 0.
#pragma once

#include <cstdint>

namespace kestova {

class KSVIPManager {
public:
    struct VIPUserData {
        int32_t currentTier = 0;
        int64_t statusPoints = 0;
        int64_t rewardPoints = 0;
    };

    static KSVIPManager* GetInstance();

    VIPUserData GetVIPUserData() const { return m_data; }
    int32_t GetCurrentVIPTier() const { return m_data.currentTier; }
    // Replaces the player's VIP data (what a VIP answer carries).
    void SetVIPUserData(const VIPUserData& data) { m_data = data; }

private:
    KSVIPManager() = default;
    VIPUserData m_data;
};

}  // namespace kestova
