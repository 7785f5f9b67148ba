// The easing curves as engine objects: the abstract TweenObject and one
// stateless class per curve, each named by its curve's name text. The
// value-tween engine creates one by name per tween and owns it; the name
// constants below are what callers pass instead of literals.
#pragma once

#include "engine/Object.h"

namespace zobrin {

// These texts are compared with strcmp, so a caller may pass an equal string from elsewhere, such
// as one read from data. A new curve needs its constant and class here and an entry in the table
// in Tween.cpp; without that entry its name runs as this linear one.
inline constexpr char kTweenEaseNone[] = "EaseNone";
// Tweener's list of type numbers follows the order of these constants, starting with EaseNone as
// 0. From here they run in threes of In, Out and InOut: type 14 gives (14 - 1) / 3 = 4, the fifth
// family, and remainder 1, its Out form, so EaseOutBack.
inline constexpr char kTweenEaseInCubic[] = "EaseInCubic";
inline constexpr char kTweenEaseOutCubic[] = "EaseOutCubic";
inline constexpr char kTweenEaseInOutCubic[] = "EaseInOutCubic";
inline constexpr char kTweenEaseInQuad[] = "EaseInQuad";
inline constexpr char kTweenEaseOutQuad[] = "EaseOutQuad";
inline constexpr char kTweenEaseInOutQuad[] = "EaseInOutQuad";
inline constexpr char kTweenEaseInQuint[] = "EaseInQuint";
inline constexpr char kTweenEaseOutQuint[] = "EaseOutQuint";
inline constexpr char kTweenEaseInOutQuint[] = "EaseInOutQuint";
inline constexpr char kTweenEaseInBounce[] = "EaseInBounce";
inline constexpr char kTweenEaseOutBounce[] = "EaseOutBounce";
inline constexpr char kTweenEaseInOutBounce[] = "EaseInOutBounce";
inline constexpr char kTweenEaseInBack[] = "EaseInBack";
inline constexpr char kTweenEaseOutBack[] = "EaseOutBack";
inline constexpr char kTweenEaseInOutBack[] = "EaseInOutBack";
inline constexpr char kTweenEaseInExpo[] = "EaseInExpo";
inline constexpr char kTweenEaseOutExpo[] = "EaseOutExpo";
inline constexpr char kTweenEaseInOutExpo[] = "EaseInOutExpo";
inline constexpr char kTweenEaseInSine[] = "EaseInSine";
inline constexpr char kTweenEaseOutSine[] = "EaseOutSine";
inline constexpr char kTweenEaseInOutSine[] = "EaseInOutSine";
inline constexpr char kTweenEaseInCirc[] = "EaseInCirc";
inline constexpr char kTweenEaseOutCirc[] = "EaseOutCirc";
inline constexpr char kTweenEaseInOutCirc[] = "EaseInOutCirc";
inline constexpr char kTweenEaseInQuart[] = "EaseInQuart";
inline constexpr char kTweenEaseOutQuart[] = "EaseOutQuart";
inline constexpr char kTweenEaseInOutQuart[] = "EaseInOutQuart";
// The last family, types 28 to 30. Curves added after it leave the existing type numbers as they
// are, while one inserted earlier in Tweener's list would shift all that follow.
inline constexpr char kTweenEaseInElastic[] = "EaseInElastic";
inline constexpr char kTweenEaseOutElastic[] = "EaseOutElastic";
inline constexpr char kTweenEaseInOutElastic[] = "EaseInOutElastic";

// The common base through which a tween holds and calls its curve without knowing the class.
// Deriving from engine::Object lets the tween release it like other engine objects. The call is
// handed everything it needs, so a curve has no setup step and no order of calls.
class TweenObject : public engine::Object {
public:
    // The curve's value at time t (b start, c change, d duration); param is
    // only read by EaseInOutBack, as its overshoot.
    virtual double CalculatePositionWith(double t, double b, double c, double d, float param) = 0;
};

// The fallback curve: makeObjectOfClass creates it for a null or unknown name, so that a tween has
// a curve to call whatever name it was given.
class EaseNone : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// Like the classes after it, this one adds no fields. The table in Tween.cpp creates it through
// Make, which needs a constructor without arguments.
class EaseInCubic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutCubic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutCubic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// Type 4 in Tweener's numbering, the first of the quad family; 5 and 6 are the two classes below.
class EaseInQuad : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutQuad : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutQuad : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInQuint : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutQuint : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutQuint : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// Types 10 to 12 are the bounce family, which takes no tuning from the tween.
class EaseInBounce : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutBounce : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutBounce : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInBack : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutBack : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// The only curve whose shape depends on the tween's easeParameter. As that is an overshoot,
// delivered values can lie outside the range from start to end, and an update callback has to cope
// with that, for instance when the value is a size or an opacity.
class EaseInOutBack : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// Type 16 in Tweener's numbering, the first one after the back family.
class EaseInExpo : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutExpo : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutExpo : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInSine : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutSine : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutSine : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInCirc : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutCirc : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutCirc : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// The quart family comes late, as types 25 to 27, and not beside cubic and quint, so a type number
// does not follow the power of the curve.
class EaseInQuart : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutQuart : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutQuart : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

// Together with the two classes below, this one receives param through the common signature but
// does not use it.
class EaseInElastic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseOutElastic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

class EaseInOutElastic : public TweenObject {
public:
    double CalculatePositionWith(double t, double b, double c, double d, float param) override;
};

}  // namespace zobrin
