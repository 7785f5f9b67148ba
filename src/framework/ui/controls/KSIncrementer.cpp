#include "framework/ui/controls/KSIncrementer.h"

#include "framework/core/ZBRSaturating.h"

#include <cmath>

namespace zobrin {

namespace {

double PowerOfTen(int64_t exponent) {
    return std::pow(10.0, static_cast<double>(exponent));
}

}  // namespace

void KSIncrementer::UpdateTo(int64_t to, float frames) {
    const int64_t target = FinalValue();
    if (finished || to == target)
        currentValue = Value();
    else
        currentValue = target;
    InitValues(currentValue, to, frames);
}

// ---- Number incrementer ----

void KSNumberIncrementer::InitValues(int64_t from, int64_t to, float frames) {
    currentValue = from;
    startValue = from;
    targetValue = to;
    duration = ClampDuration(frames);
    finished = false;
    // Counting down is not animated.
    if (to < from) {
        currentValue = to;
        finished = true;
    }
}

void KSNumberIncrementer::Update() {
    if (finished) return;
    // A count across the whole range (a balance at its top) stops at the
    // target instead of stepping past the end of the range.
    const float span = static_cast<float>(SaturatingSubtract(targetValue, startValue));
    int64_t step = SaturatingFromDouble(static_cast<double>(span / duration));
    if (step == 0) step = 1;
    currentValue = SaturatingAdd(currentValue, step);
    if ((targetValue >= startValue && currentValue >= targetValue) ||
        (startValue >= targetValue && targetValue >= currentValue)) {
        currentValue = targetValue;
        finished = true;
    } else {
        finished = false;
    }
}

// ---- Digit incrementer ----

KSDigitIncrementer::KSDigitIncrementer() {
    finished = true;
}

void KSDigitIncrementer::InitValues(int64_t from, int64_t to, float frames) {
    digitIndex = -1;
    currentValue = from;
    targetValue = to;
    settledTotal = 0;
    digitTarget = 0;
    digitValue = 0;
    digitStart = 0;
    finished = false;
    duration = ClampDuration(frames);
    SetDigit();
}

void KSDigitIncrementer::SetDigit() {
    if (targetValue == 0) {
        finished = true;
        currentValue = settledTotal;
        settledTotal = 0;
        digitTarget = 0;
        digitValue = 0;
        digitStart = 0;
        digitIndex = 0;
        return;
    }
    digitTarget = targetValue % 10;
    targetValue /= 10;
    digitValue = static_cast<double>(currentValue % 10);
    currentValue /= 10;
    if (targetValue == 0) {
        // The target has no more positions: the start's remaining ones roll with this one.
        digitValue += static_cast<double>(currentValue) * 10;
        currentValue = 0;
    } else if (currentValue == 0) {
        // The start has no more positions: the target's remaining ones are reached as one value.
        digitTarget += targetValue * 10;
        targetValue = 0;
    }
    digitStart = digitValue;
    digitIndex += 1;
}

void KSDigitIncrementer::Update() {
    if (finished) return;
    const double target = static_cast<double>(digitTarget);
    const double step = (target - digitStart) / static_cast<double>(duration);
    digitValue += step;
    // A step wider than one unit can jump over the half-unit window; having
    // passed the target settles the position as well.
    const bool passed = (step > 0 && digitValue >= target) || (step < 0 && digitValue <= target);
    if (std::round(digitValue) == target || passed) {
        settledTotal = SaturatingAdd(settledTotal, SaturatingFromDouble(PowerOfTen(digitIndex) * target));
        SetDigit();
    }
}

int64_t KSDigitIncrementer::Value() {
    if (finished) return currentValue;
    return SaturatingFromDouble(static_cast<double>(currentValue) * PowerOfTen(digitIndex + 1) +
                                std::round(digitValue) * PowerOfTen(digitIndex) +
                                static_cast<double>(settledTotal));
}

int64_t KSDigitIncrementer::FinalValue() const {
    if (finished) return currentValue;
    // The positions left in the target, the one rolling, and those settled.
    return SaturatingFromDouble(static_cast<double>(targetValue) * PowerOfTen(digitIndex + 1) +
                                static_cast<double>(digitTarget) * PowerOfTen(digitIndex) +
                                static_cast<double>(settledTotal));
}

}  // namespace zobrin
