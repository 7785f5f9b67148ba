// The rewards club: points earned in the games lift the player through its
// tiers. A singleton created on first use, never destroyed. The product never
// starts the club, so it is not initialised; the points it is given are
// summed until the club's tiers and server arrive.
#pragma once

namespace kestova {

class KestoRewardsClubManager {
public:
    static KestoRewardsClubManager* GetInstance();

    bool IsKRCInitialized() const { return m_initialized; }
    // Adds points to the club (the tier check and the club's server arrive with the club).
    void AddPoints(double points) { m_points += points; }
    double GetPoints() const { return m_points; }
    // Tests only: a running club, or back to none with no points.
    void SetInitializedForTesting(bool initialized) {
        m_initialized = initialized;
        m_points = 0;
    }

private:
    KestoRewardsClubManager() = default;
    bool m_initialized = false;
    double m_points = 0;
};

}  // namespace kestova
