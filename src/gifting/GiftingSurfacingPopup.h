// The one-time introduction of gifting: a gift box floats above a turning
// glow and rays among six turning stars; Accept opens the box with confetti
// and, half a second later, closes the popup, opens the gift center and
// starts the lobby's hand animation pointing at the gift button. The popup
// queue and then the screen stack own it; it owns what its layouts build
// (the confetti too, until Accept draws it).
#pragma once

#include "engine/Object.h"
#include "framework/ui/KSPopupScreen.h"

#include <array>
#include <cstdint>

namespace zobrin {
class ZBRBasicObject;
}

namespace lvb {

class GiftingSurfacingPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayout = "GiftSurfacePopup";
    static constexpr const char* kConfettiLayout = "Confetti_Anim";
    static constexpr const char* kHandAnimationNotification = "OnHandAnimationStart";
    static constexpr int kFloatFrames = 90;
    static constexpr float kFloatRange = 5;
    static constexpr int kStarCount = 6;

    GiftingSurfacingPopup();
    ~GiftingSurfacingPopup() override;

    void LoadContent() override;
    // Drops this popup's tweens only: other screens' tweens run on.
    void UnloadContent() override;
    void Update(int64_t ms) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void CloseButtonCLicked(engine::Object* sender = nullptr);
    void AcceptButtonCLicked(engine::Object* sender = nullptr);
    // Tween callbacks.
    void OnBoxUpdate(engine::Object* value);
    void OnBoxUpdateComplete();
    void OnTweenUpdate(engine::Object* value);
    void OnTweenComplete();

    zobrin::ZBRBasicObject* GetGlow() const { return glow; }
    zobrin::ZBRBasicObject* GetRays() const { return rays; }
    zobrin::ZBRBasicObject* GetBox() const { return box; }
    zobrin::ZBRBasicObject* GetConfetti() const { return confetti; }
    zobrin::ZBRBasicObject* GetStar(int index) const { return stars[index]; }
    float GetBoxRestY() const { return boxRestY; }
    bool GetAccepted() const { return accepted; }
    bool GetConfettiShown() const { return confettiShown; }

private:
    void FloatTo(float to);

    zobrin::ZBRBasicObject* glow = nullptr;
    zobrin::ZBRBasicObject* rays = nullptr;
    zobrin::ZBRBasicObject* box = nullptr;
    zobrin::ZBRBasicObject* confetti = nullptr;  // owned until drawn
    std::array<zobrin::ZBRBasicObject*, kStarCount> stars{};
    float boxRestY = 0;
    bool accepted = false;
    bool confettiShown = false;
};

}  // namespace lvb
