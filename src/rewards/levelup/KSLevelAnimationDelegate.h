// What the level badge tells the popup that hosts it while it flies back onto
// its place: the flight starts, each step of it, and its end. Not owned.
#pragma once

namespace kestova {

class KSLevelAnimationDelegate {
public:
    virtual void BadgeTranslationStarting() = 0;
    // `value`: the flight tween's current value, 0 to 1.
    virtual void BadgeTranslatingUpdate(double value) = 0;
    virtual void BadgeTranslationComplete() = 0;

protected:
    ~KSLevelAnimationDelegate() = default;
};

}  // namespace kestova
