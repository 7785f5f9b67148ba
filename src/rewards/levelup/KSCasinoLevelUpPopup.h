// The casino's level-up celebration: the new level on a star with turning
// light rays, a star burst, confetti and the level's rewards; a touch skips
// the confetti or collects, and the rewards then go to the delegate, which
// flies them to the HUD. The popup credits nothing: the round that reached the
// level carries the amounts. The popup queue and then the screen stack own
// it; the display list owns the emitters and layout objects, the popup its
// sound and font managers. Main thread only.
#pragma once

#include "framework/core/PlatformSoundManager.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "rewards/levelup/KSLevelUp.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSCasinoLevelUpPopup : public KSLevelUp {
public:
    static const std::string _starBurst;
    static const std::string _confettiListFile;
    static const std::string _soundConfigFile;
    static const std::string _fontConfigFile;
    static constexpr const char* kLayoutName = "KSCasinoLevelUpPopup";
    static constexpr const char* kClosedEvent = "LevelUpPopupClosed";

    KSCasinoLevelUpPopup();
    ~KSCasinoLevelUpPopup() override;

    // The confetti names read once per process.
    static const std::vector<std::string>& GetConfettiList() { return _confettiList; }
    // Reads the list again at the next construction (tests).
    static void ResetConfettiListForTesting();

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void HandleBackButton() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ClosePopUp() override;
    void Pause() override;
    void Resume() override;

    // ---- The sequence ----
    void AutoCollectReward();
    void Skip();
    void PlayNextAnimation();
    void AnimationCompleted();

    // ---- Tween callbacks ----
    void UpdateDelayFunction(engine::Object* value) { (void)value; }
    void UpdateStarTweenIn(engine::Object* value);
    void AnimateClockwiseLightRay();
    void AnimateAntiClockwiseLightRay();
    void UpdateRayClockwise(engine::Object* value);
    void UpdateRayAntiClockwise(engine::Object* value);
    void ChangeParticleDrawOrder();
    void GlareAnimationCompleted();

    // ---- State ----
    int GetAnimationStep() const { return m_animationStep; }
    bool GetRewardCollected() const { return m_rewardCollected; }
    bool GetCollectEnabled() const { return m_collectEnabled; }
    bool GetSkipEnabled() const { return m_skipEnabled; }
    bool GetSkipRequested() const { return m_skipRequested; }
    const std::vector<std::string>& GetRewardObjectNames() const { return m_rewardObjectNames; }
    const std::vector<std::string>& GetRewardLabelNames() const { return m_rewardLabelNames; }
    // The star burst under _starBurst or a confetti name; null for another name.
    zobrin::ZBRParticleEmitter* GetEmitter(const std::string& name) const;
    zobrin::ZBRBasicObject* GetLeftGlare() const { return m_glareLeft; }
    zobrin::ZBRBasicObject* GetRightGlare() const { return m_glareRight; }
    zobrin::PlatformSoundManager* GetSoundManager() const { return m_soundManager.get(); }

private:
    static void LoadConfettiList();
    void InitialiseParticles();
    void ArrangeLayoutObjects();
    void Wait(int frames, engine::SEL_CallFunc completion);
    void SetVisible(const std::string& name, bool visible);

    static std::vector<std::string> _confettiList;
    static bool _listPopulated;

    int m_animationStep = 1;
    bool m_rewardCollected = false;
    bool m_collectEnabled = false;
    bool m_skipEnabled = false;
    bool m_skipRequested = false;
    std::vector<std::string> m_rewardObjectNames;
    std::vector<std::string> m_rewardLabelNames;
    std::unique_ptr<zobrin::PlatformSoundManager> m_soundManager;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    // The display list holds the emitters; the map only finds them.
    std::unique_ptr<std::map<std::string, zobrin::ZBRParticleEmitter*>> m_emitters;
    // The display list's (or the layouter's).
    zobrin::ZBRBasicObject* m_star = nullptr;
    zobrin::ZBRBasicObject* m_rayClockwise = nullptr;
    zobrin::ZBRBasicObject* m_rayAntiClockwise = nullptr;
    zobrin::KSBMFontLabel* m_levelLabel = nullptr;
    zobrin::ZBRBasicObject* m_glareLeft = nullptr;
    zobrin::ZBRBasicObject* m_glareRight = nullptr;
    // One reference of the popup's own until the "GlareRight" entry places it.
    bool m_rightGlarePending = false;
    zobrin::ZBRBasicObject* m_newLevelTitle = nullptr;
};

}  // namespace kestova
