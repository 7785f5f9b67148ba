// Counts an amount shown on screen up to a new value over frames instead of
// jumping: the number incrementer adds a fixed step per frame, the digit
// incrementer rolls one decimal position at a time, units first, like a
// mechanical counter. Reference-counted engine objects; a counting label owns
// one. The owner calls Update once per frame and shows Value().
#pragma once

#include "engine/Object.h"

#include <cstdint>

namespace zobrin {

class KSIncrementer : public engine::Object {
public:
    // Shows the value without counting.
    void CurrentValue(int64_t value) { currentValue = value; }
    // Counts to `to` from the value shown; a count still running toward another
    // target first jumps to that target.
    void UpdateTo(int64_t to, float duration);
    int64_t GetCurrentValue() const { return currentValue; }
    // The value being counted to.
    int64_t GetStartValue() const { return FinalValue(); }
    // True once the count has ended.
    bool TweeningStatus() const { return finished; }

    // Duration in frames (per count or per position); below 1 it is taken as 1.
    virtual void InitValues(int64_t from, int64_t to, float duration) = 0;
    // One frame.
    virtual void Update() = 0;
    // The value to show.
    virtual int64_t Value() = 0;

protected:
    KSIncrementer() = default;
    // The whole target of the running count.
    virtual int64_t FinalValue() const { return targetValue; }
    static float ClampDuration(float duration) { return duration < 1 ? 1 : duration; }

    int64_t currentValue = 0;
    int64_t targetValue = 0;
    float duration = 0;
    int64_t startValue = 0;
    bool finished = false;
};

// (target - start) / duration per frame, at least 1, ending exactly on the
// target; a count down shows the target at once.
class KSNumberIncrementer : public KSIncrementer {
public:
    KSNumberIncrementer() = default;
    void InitValues(int64_t from, int64_t to, float duration) override;
    void Update() override;
    int64_t Value() override { return currentValue; }
};

// Rolls each position from the start's digit to the target's over `duration`
// frames; where one number runs out of positions, the other's remaining
// positions roll as one value. A new one is finished at 0.
class KSDigitIncrementer : public KSIncrementer {
public:
    KSDigitIncrementer();
    void InitValues(int64_t from, int64_t to, float duration) override;
    void Update() override;
    int64_t Value() override;

protected:
    int64_t FinalValue() const override;

private:
    void SetDigit();

    double digitValue = 0;
    double digitStart = 0;
    int64_t digitTarget = 0;
    int64_t settledTotal = 0;
    int64_t digitIndex = -1;
};

}  // namespace zobrin
