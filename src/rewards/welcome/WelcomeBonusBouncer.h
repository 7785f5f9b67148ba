// One bouncing object of the welcome bonus: a greeting letter drops in from
// four times its size and settles, switching its frame twice on the way; the
// bonus caption fades in while it shrinks. The keys of the bounce are exact
// values of a 20-frame tween from 0 to 1, which steps by 0.05. The welcome
// bonus screen owns its bouncers; a bouncer does not own its object (the
// screen's display list does).
#pragma once

#include "engine/Object.h"
#include "rewards/welcome/WelcomeBonus.h"

namespace zobrin {
class ZBRBasicObject;
}

namespace whitelabel {

class WelcomeBonus::Bouncer : public engine::Object {
public:
    static constexpr int kBounceFrames = 20;
    // 0: a letter; 1: the bonus caption.
    static constexpr int kLetterStyle = 0;
    static constexpr int kCaptionStyle = 1;

    Bouncer() = default;
    // Neither the tween engine nor the bouncer keeps the other alive.
    ~Bouncer() override;

    void SetObject(zobrin::ZBRBasicObject* object) { m_object = object; }
    zobrin::ZBRBasicObject* GetObject() const { return m_object; }
    int getBounceStyle() const { return m_bounceStyle; }
    void setBounceStyle(int style) { m_bounceStyle = style; }

    // Forwarded to the object (nothing without one).
    void SetVisible(bool visible);
    void SetAlpha(float alpha);
    void StartAnimation();
    // Frame 1 when the object shows frame 0, else frame 0.
    void AddEffect();
    // The tween's step; the value arrives boxed.
    void BounceUpdate(engine::Object* value);
    void BounceUpdateValue(float value);

private:
    void Scale(float scale);

    zobrin::ZBRBasicObject* m_object = nullptr;
    int m_bounceStyle = kLetterStyle;
};

}  // namespace whitelabel
