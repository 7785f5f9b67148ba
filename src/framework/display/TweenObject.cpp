/*
 * Forwards each curve object's virtual call to the free easing function of the same curve. A Tween
 * holds its curve as a TweenObject pointer, so this is where the choice made by name turns into
 * actual arithmetic. The objects keep no state between calls: the same arguments are passed on
 * each time, and the result goes straight back to the tween.
 */
#include "framework/display/TweenObject.h"

#include "framework/display/EasingCurves.h"

namespace zobrin {

// As called by Tween, t is the current frame and d the total, both in frames, and d is above 0. c
// is the change, not the end value: a tween from 10 to 4 passes b = 10 and c = -6.
double EaseNone::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeNone(t, b, c, d);
}

double EaseInCubic::CalculatePositionWith(double t, double b, double c, double d, float) {
    // The free function differs from the class only in its first letter; with a capital E this
    // would name the class instead.
    return easeInCubic(t, b, c, d);
}

double EaseOutCubic::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutCubic(t, b, c, d);
}

double EaseInOutCubic::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutCubic(t, b, c, d);
}

double EaseInQuad::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInQuad(t, b, c, d);
}

double EaseOutQuad::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutQuad(t, b, c, d);
}

double EaseInOutQuad::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutQuad(t, b, c, d);
}

double EaseInQuint::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInQuint(t, b, c, d);
}

double EaseOutQuint::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutQuint(t, b, c, d);
}

double EaseInOutQuint::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutQuint(t, b, c, d);
}

double EaseInBounce::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInBounce(t, b, c, d);
}

double EaseOutBounce::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutBounce(t, b, c, d);
}

double EaseInOutBounce::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutBounce(t, b, c, d);
}

// The parameter stays unnamed because it is not passed on: a tween's easeParameter has no effect
// on this curve, nor on EaseOutBack.
double EaseInBack::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInBack(t, b, c, d);
}

double EaseOutBack::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutBack(t, b, c, d);
}

// The one curve here that names and forwards param. It reaches this call unchanged from the
// easeParameter given to Tween::init.
double EaseInOutBack::CalculatePositionWith(double t, double b, double c, double d, float param) {
    return easeInOutBack(t, b, c, d, param);
}

double EaseInExpo::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInExpo(t, b, c, d);
}

double EaseOutExpo::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutExpo(t, b, c, d);
}

double EaseInOutExpo::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutExpo(t, b, c, d);
}

double EaseInSine::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInSine(t, b, c, d);
}

double EaseOutSine::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutSine(t, b, c, d);
}

double EaseInOutSine::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutSine(t, b, c, d);
}

double EaseInCirc::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInCirc(t, b, c, d);
}

double EaseOutCirc::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutCirc(t, b, c, d);
}

double EaseInOutCirc::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutCirc(t, b, c, d);
}

double EaseInQuart::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInQuart(t, b, c, d);
}

double EaseOutQuart::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutQuart(t, b, c, d);
}

double EaseInOutQuart::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutQuart(t, b, c, d);
}

double EaseInElastic::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInElastic(t, b, c, d);
}

double EaseOutElastic::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeOutElastic(t, b, c, d);
}

// The elastic curves drop the parameter too, so they cannot be tuned through a tween.
double EaseInOutElastic::CalculatePositionWith(double t, double b, double c, double d, float) {
    return easeInOutElastic(t, b, c, d);
}

}  // namespace zobrin
