// The level badge of the level-up popup: a shield carrying the new level that
// zooms in at the screen centre, bursts stars and flies back onto its place,
// telling its delegate of the flight. The badge is itself the shield sprite
// and a layouter of its highlight and shield objects, which its display list
// owns; it owns its font manager. The host's display list owns the badge; the
// delegate is not owned. Main thread only.
#pragma once

#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "rewards/levelup/KSLevelAnimationDelegate.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class ZBRParticleEmitter;
}  // namespace zobrin

namespace kestova {

class KSLevelAnimation : public zobrin::ZBRBasicObject, public zobrin::ZBRLayouter {
public:
    static constexpr const char* kFontConfigFile = "LevelUpFontConfig.json";
    static constexpr const char* kStarBurst = "KSStarBurst";

    // Every layout position is moved by (x, y).
    KSLevelAnimation(KSLevelAnimationDelegate* delegate, const std::string& layoutName, int64_t level, int x,
                     int y);
    ~KSLevelAnimation() override;

    void StartAnimations();
    // Runs the current badge step and moves on; the completion of every badge tween.
    void AdvanceSequenceState();
    // Per-step callback of every badge tween.
    void UpdateObjectsForState(engine::Object* value);

    // The shield, then the layout's objects.
    void Draw() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // ---- State ----
    int GetBadgeState() const { return m_badgeState; }
    int64_t GetLevel() const { return m_level; }
    engine::Point GetOrigin() const { return m_origin; }
    engine::Point GetCentreOffset() const { return m_centreOffset; }
    float GetLabelBaseScale() const { return m_labelBaseScale; }
    zobrin::KSBMFontLabel* GetLevelLabel() const { return m_levelLabel; }
    zobrin::ZBRParticleEmitter* GetStarBurst() const { return m_starBurst; }
    zobrin::ZBRBasicObject* GetGlow() const { return m_glow; }
    zobrin::ZBRBasicObject* GetRibbon() const { return m_ribbon; }
    const std::vector<zobrin::ZBRBasicObject*>& GetHighlightObjects() const { return m_highlightObjects; }
    const std::vector<zobrin::ZBRBasicObject*>& GetShieldObjects() const { return m_shieldObjects; }

private:
    void AddTween(const char* ease, float to, int frames);
    zobrin::KSBMFontLabel* CreateLevelLabel(engine::String* frameName, const zobrin::layoutData& entry);

    KSLevelAnimationDelegate* m_delegate;
    engine::Point m_origin;
    int64_t m_level;
    zobrin::KSBMFontLabel* m_levelLabel = nullptr;
    float m_labelBaseScale = 1.0f;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    zobrin::ZBRParticleEmitter* m_starBurst = nullptr;
    zobrin::ZBRBasicObject* m_glow = nullptr;
    zobrin::ZBRBasicObject* m_ribbon = nullptr;
    engine::Point m_centreOffset{0, 0};
    // The display list owns these; the lists only find them.
    std::vector<zobrin::ZBRBasicObject*> m_highlightObjects;
    std::vector<zobrin::ZBRBasicObject*> m_shieldObjects;
    int m_badgeState = 0;
};

}  // namespace kestova
