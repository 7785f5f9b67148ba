// The level manager's view of the player record: level, XP offset, level
// factor and cumulative XP, plus the coins-in, XP-fraction and piggy-bank
// values that no layer of this product keeps (they read 0 and false).
// The record implements it; the level manager only borrows it.
#pragma once

#include <cstdint>

namespace kestova {

class KSUserLevelDataDelegate {
public:
    virtual int64_t GetLevelXpOffset() = 0;
    virtual void SetLevelXpOffset(int64_t offset) = 0;
    virtual double GetLevelFactor() = 0;
    virtual void SetLevelFactor(double factor) = 0;
    virtual int64_t GetUserLevel() = 0;
    virtual void SetUserLevel(int64_t level) = 0;
    virtual void UpdateCumulativeXp(int64_t xp) = 0;
    virtual int64_t GetCoinsInForLevel() { return 0; }
    virtual void SetCoinsInForLevel(int64_t) {}
    virtual int64_t GetXpFraction() { return 0; }
    virtual void SetXpFraction(int64_t) {}
    virtual int64_t GetPiggyBankBonus() { return 0; }
    virtual void SetPiggyBankBonus(int64_t) {}
    virtual bool IsPiggyBonusAvailable() { return false; }

protected:
    // Never deleted through this interface: the record is an engine object.
    ~KSUserLevelDataDelegate() = default;
};

}  // namespace kestova
