// The 31 easing curves as free functions of (t, b, c, d): elapsed time, start
// value, change and duration in one time unit (the tween engines pass frames).
// Pure double arithmetic, no state; TweenObject wraps each one as a class.
#pragma once

namespace zobrin {

double easeNone(double t, double b, double c, double d);

double easeInQuad(double t, double b, double c, double d);
double easeOutQuad(double t, double b, double c, double d);
double easeInOutQuad(double t, double b, double c, double d);

double easeInCubic(double t, double b, double c, double d);
double easeOutCubic(double t, double b, double c, double d);
double easeInOutCubic(double t, double b, double c, double d);

double easeInQuart(double t, double b, double c, double d);
double easeOutQuart(double t, double b, double c, double d);
double easeInOutQuart(double t, double b, double c, double d);

double easeInQuint(double t, double b, double c, double d);
double easeOutQuint(double t, double b, double c, double d);
double easeInOutQuint(double t, double b, double c, double d);

double easeInSine(double t, double b, double c, double d);
double easeOutSine(double t, double b, double c, double d);
double easeInOutSine(double t, double b, double c, double d);

// The in and out curves are shifted by 0.001 c so that they start (in) or end
// (out) without a jump; "EaseInExpo" therefore ends at b + 0.999 c, not b + c.
double easeInExpo(double t, double b, double c, double d);
double easeOutExpo(double t, double b, double c, double d);
double easeInOutExpo(double t, double b, double c, double d);

double easeInCirc(double t, double b, double c, double d);
double easeOutCirc(double t, double b, double c, double d);
double easeInOutCirc(double t, double b, double c, double d);

double easeInElastic(double t, double b, double c, double d);
double easeOutElastic(double t, double b, double c, double d);
double easeInOutElastic(double t, double b, double c, double d);

double easeInBack(double t, double b, double c, double d);
double easeOutBack(double t, double b, double c, double d);
// s is the overshoot; 0 means the usual 1.70158.
double easeInOutBack(double t, double b, double c, double d, float s);

double easeInBounce(double t, double b, double c, double d);
double easeOutBounce(double t, double b, double c, double d);
double easeInOutBounce(double t, double b, double c, double d);

}  // namespace zobrin
