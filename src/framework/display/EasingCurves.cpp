/*
 * Each curve turns the elapsed time into a progress fraction, bends it, scales it by c and adds b;
 * no call depends on an earlier one. Most out curves work with t / d - 1, which climbs from -1 to
 * 0, while most in-out curves divide by d / 2 so that the halves change over at 1. The time is not
 * clamped, so callers keep t between 0 and d. The duration must not be zero, since 0 / 0 gives NaN
 * in the curves that have no endpoint test.
 */
#include "framework/display/EasingCurves.h"

#include <cmath>

namespace zobrin {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kBackOvershoot = 1.70158;
}  // namespace

double easeNone(double t, double b, double c, double d) {
    return c * t / d + b;
}

double easeInQuad(double t, double b, double c, double d) {
    const double u = t / d;
    return c * u * u + b;
}

double easeOutQuad(double t, double b, double c, double d) {
    const double u = t / d;
    return -c * u * (u - 2) + b;
}

double easeInOutQuad(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u + b;
    // Both halves meet at the middle: with b = 0, c = 100, d = 10 and t = 5, u is 1 and this gives
    // -50 * (0 * -2 - 1) = 50, the value the first half approaches.
    return -c / 2 * ((u - 1) * (u - 3) - 1) + b;
}

double easeInCubic(double t, double b, double c, double d) {
    const double u = t / d;
    return c * u * u * u + b;
}

double easeOutCubic(double t, double b, double c, double d) {
    const double v = t / d - 1;
    return c * (v * v * v + 1) + b;
}

double easeInOutCubic(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u + b;
    const double v = u - 2;
    return c / 2 * (v * v * v + 2) + b;
}

double easeInQuart(double t, double b, double c, double d) {
    const double u = t / d;
    return c * u * u * u * u + b;
}

double easeOutQuart(double t, double b, double c, double d) {
    const double v = t / d - 1;
    // An even power drops the sign of v, so the curve is 1 - v^4, written with -c; at half time v
    // = -0.5 and the result is b + 0.9375 c.
    return -c * (v * v * v * v - 1) + b;
}

double easeInOutQuart(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u * u + b;
    const double v = u - 2;
    return -c / 2 * (v * v * v * v - 2) + b;
}

double easeInQuint(double t, double b, double c, double d) {
    const double u = t / d;
    return c * u * u * u * u * u + b;
}

double easeOutQuint(double t, double b, double c, double d) {
    const double v = t / d - 1;
    return c * (v * v * v * v * v + 1) + b;
}

double easeInOutQuint(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * u * u * u * u * u + b;
    const double v = u - 2;
    return c / 2 * (v * v * v * v * v + 2) + b;
}

double easeInSine(double t, double b, double c, double d) {
    return -c * std::cos(t / d * (kPi / 2)) + c + b;
}

double easeOutSine(double t, double b, double c, double d) {
    return c * std::sin(t / d * (kPi / 2)) + b;
}

double easeInOutSine(double t, double b, double c, double d) {
    return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

double easeInExpo(double t, double b, double c, double d) {
    // The formula alone would start at c / 1024 - 0.001 c, slightly off b.
    if (t == 0) return b;
    return c * std::pow(2.0, 10 * (t / d - 1)) + b - c * 0.001;
}

double easeOutExpo(double t, double b, double c, double d) {
    // Without this test the last value would be about b + 1.00002 c.
    if (t == d) return b + c;
    return c * 1.001 * (1 - std::pow(2.0, -10 * t / d)) + b;
}

double easeInOutExpo(double t, double b, double c, double d) {
    if (t == 0) return b;
    if (t == d) return b + c;
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * std::pow(2.0, 10 * (u - 1)) + b - c * 0.0005;
    return c / 2 * 1.0005 * (2 - std::pow(2.0, -10 * (u - 1))) + b;
}

double easeInCirc(double t, double b, double c, double d) {
    const double u = t / d;
    // Past the end 1 - u * u turns negative and the root becomes NaN, so t must not exceed d.
    return -c * (std::sqrt(1 - u * u) - 1) + b;
}

double easeOutCirc(double t, double b, double c, double d) {
    const double v = t / d - 1;
    return c * std::sqrt(1 - v * v) + b;
}

double easeInOutCirc(double t, double b, double c, double d) {
    const double u = t / (d / 2);
    if (u < 1) return -c / 2 * (std::sqrt(1 - u * u) - 1) + b;
    const double v = u - 2;
    return c / 2 * (std::sqrt(1 - v * v) + 1) + b;
}

// Elastic: amplitude a = c (the real change, so fractional changes still
// swing), phase shift p / 4; the period is kept in single precision.
double easeInElastic(double t, double b, double c, double d) {
    // At t = 0 the sine is near 0.5, so the formula would leave about -c / 2048 instead of exactly
    // b.
    if (t == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    const float p = static_cast<float>(d * 0.3);
    // A quarter period makes the sine -1 at w = 0, which is what brings the curve to b + c at the
    // end.
    const double s = p / 4.0;
    const double w = u - 1;
    return -(c * std::pow(2.0, 10 * w) * std::sin((w * d - s) * (2 * kPi) / p)) + b;
}

double easeOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    const double u = t / d;
    if (u == 1) return b + c;
    const float p = static_cast<float>(d * 0.3);
    const double s = p / 4.0;
    return c * std::pow(2.0, -10 * u) * std::sin((u * d - s) * (2 * kPi) / p) + c + b;
}

double easeInOutElastic(double t, double b, double c, double d) {
    if (t == 0) return b;
    const double u = t / (d / 2);
    if (u == 2) return b + c;
    const float p = static_cast<float>(d * (0.3 * 1.5));
    const double s = p / 4.0;
    const double w = u - 1;
    const double wave = std::sin((w * d - s) * (2 * kPi) / p);
    // At u = 1 the wave is -1, so both branches give b + 0.5 c and the halves join.
    if (u < 1) return -0.5 * (c * std::pow(2.0, 10 * w) * wave) + b;
    return c * std::pow(2.0, -10 * w) * wave * 0.5 + c + b;
}

double easeInBack(double t, double b, double c, double d) {
    const double s = kBackOvershoot;
    const double u = t / d;
    // The bracket is negative until u passes s / (s + 1), about 0.63, so the value first backs
    // away from b: at u = 0.5 it is about b - 0.088 c.
    return c * u * u * ((s + 1) * u - s) + b;
}

double easeOutBack(double t, double b, double c, double d) {
    const double s = kBackOvershoot;
    const double v = t / d - 1;
    return c * (v * v * ((s + 1) * v + s) + 1) + b;
}

double easeInOutBack(double t, double b, double c, double d, float s) {
    if (s == 0) s = static_cast<float>(kBackOvershoot);
    const float k = static_cast<float>(s * 1.525);
    const double u = t / (d / 2);
    if (u < 1) return c / 2 * (u * u * ((k + 1) * u - k)) + b;
    const double v = u - 2;
    return c / 2 * (v * v * ((k + 1) * v + k) + 2) + b;
}

double easeOutBounce(double t, double b, double c, double d) {
    double u = t / d;
    if (u < 1 / 2.75) return c * (7.5625 * u * u) + b;
    if (u < 2 / 2.75) {
        u -= 1.5 / 2.75;
        return c * (7.5625 * u * u + 0.75) + b;
    }
    if (u < 2.5 / 2.75) {
        u -= 2.25 / 2.75;
        return c * (7.5625 * u * u + 0.9375) + b;
    }
    u -= 2.625 / 2.75;
    return c * (7.5625 * u * u + 0.984375) + b;
}

double easeInBounce(double t, double b, double c, double d) {
    // The out curve mirrored in time and value; it runs with start 0 so that b is added just once.
    return c - easeOutBounce(d - t, 0, c, d) + b;
}

double easeInOutBounce(double t, double b, double c, double d) {
    // Each half runs a full bounce at double speed and half height; at t = d / 2 the second starts
    // from 0 and gives b + 0.5 c.
    if (t < d / 2) return easeInBounce(t * 2, 0, c, d) * 0.5 + b;
    return easeOutBounce(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

}  // namespace zobrin
