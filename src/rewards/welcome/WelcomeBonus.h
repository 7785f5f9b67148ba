// The one-time animated popup that greets a new player: seven letters and a
// bonus caption bounce in, splashes go off, a coin stack rises, the welcome
// amounts of coins, energy and power-ups count up over their coins, the
// coins spin and trail to the HUD while the screen fades, and the bonus is
// claimed on the game server ("User.collectWelcomeBonusV1") through the
// server outbox. The screen waits for the claim's first try only, then closes
// once a trail has arrived; the claim stays in the outbox until the server
// settles it, across restarts, and is never credited on the device. When the
// server confirms it paid, the game delegate's WelcomeBonusCollected reports
// it (as already credited) and reads the record.
// The popup queue and then the screen stack own it; it owns its bouncers,
// trails, splash emitters (also drawn through its display list), sound and
// font managers and retains its sheet row. Main thread only.
#pragma once

#include "framework/core/PlatformSoundManager.h"
#include "framework/display/layoutData.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSDigitIncrementerLabel;
class ZBRBasicObject;
class ZBRParticleEmitter;
class WelcomeBonusVO;
}  // namespace zobrin

namespace whitelabel {

// 0 to 9; entering a value above 9 closes the screen.
using WelcomeBonusAnimState = int32_t;

class WelcomeBonus : public zobrin::KSPopupScreen {
public:
    class Bouncer;
    class TrailTracer;

    static constexpr const char* kStartRevealNotification = "StartRevealAnimation";
    static constexpr const char* kCollectMethod = "User.collectWelcomeBonusV1";
    static constexpr const char* kLayoutName = "WelcomeBonus";
    static constexpr const char* kSoundConfig = "WBSoundConfig.json";
    static constexpr const char* kFontConfig = "WBFontConfig.json";
    static constexpr int kLetterCount = 7;
    static constexpr int kLastState = 9;
    // The outbox kind of the claim.
    static constexpr const char* kCollectKind = "welcome.collect";

    // A trail has delivered its last coin; the claim's first try has ended. Both
    // are set once and never cleared: a later screen of the same run finds
    // them set.
    static bool _collectedCoins;
    static bool _rpcSuccess;

    // Registers the claim's handlers with the server outbox; once, at start-up.
    static void RegisterWithOutbox();

    WelcomeBonus(bool withCasinoBonus, const std::string& casinoBonusSource, int32_t sheetCount);
    ~WelcomeBonus() override;

    virtual zobrin::WelcomeBonusVO* getDataVO() { return m_dataVO; }
    virtual void setDataVO(zobrin::WelcomeBonusVO* row);

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t milliseconds) override;
    void Draw() override;
    // The back button is ignored for the whole life of the screen.
    void HandleBackButton() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // ---- Tween, server and notification callbacks ----
    void SwitchState();
    void TriggerLetter();
    void ParticleEffects();
    void RotateCoinComplete();
    void RotateSCComplete();
    void RotateTCComplete();
    void CollectReward();
    void CoinStackUpdate(engine::Object* value);
    void UpdateAmount(engine::Object* value);
    void UpdateRewardCoin(engine::Object* value);
    void RotateCoinUpdate(engine::Object* value);
    void RotateSCUpdate(engine::Object* value);
    void RotateTCUpdate(engine::Object* value);
    void FadeScreen(engine::Object* value);
    void DelayStep(engine::Object* value) { (void)value; }
    // The claim's first try has ended (settled or not): the screen goes on.
    void CollectTryEnded();
    void ParticlesFinished(engine::Object* unused);

    // ---- State, for the owner and tests ----
    WelcomeBonusAnimState getAnimState() const { return m_animState; }
    bool getWithCasinoBonus() const { return m_withCasinoBonus; }
    const std::string& getCasinoBonusSource() const { return m_casinoBonusSource; }
    int32_t getSheetCount() const { return m_sheetCount; }
    int32_t getTrailsLeft() const { return m_trailsLeft; }
    bool getEmittersRunning() const { return m_emittersRunning; }
    bool getAmountsCounting() const { return m_amountsCounting; }
    float getShade() const { return m_shade; }
    uint16_t getLetterIndex() const { return m_letterIndex; }
    int16_t getParticleIndex() const { return m_particleIndex; }
    const std::vector<std::unique_ptr<Bouncer>>& getLetterBouncers() const { return m_letterBouncers; }
    Bouncer* getBonusTextBouncer() const { return m_bonusTextBouncer.get(); }
    const std::vector<zobrin::ZBRBasicObject*>& getParticleAnims() const { return m_particleAnims; }
    const std::vector<std::unique_ptr<TrailTracer>>& getTrailTracers() const { return m_trailTracers; }
    const std::vector<zobrin::ZBRParticleEmitter*>& getSplashEmitters() const { return m_splashEmitters; }
    zobrin::ZBRBasicObject* getCoinStack() const { return m_coinStack; }
    zobrin::ZBRBasicObject* getPrimaryAnim() const { return m_primaryAnim; }
    zobrin::ZBRBasicObject* getSecondaryAnim() const { return m_secondaryAnim; }
    zobrin::ZBRBasicObject* getPowerUpAnim() const { return m_powerUpAnim; }
    zobrin::KSDigitIncrementerLabel* getPrimaryLabel() const { return m_primaryLabel; }
    zobrin::KSDigitIncrementerLabel* getSecondaryLabel() const { return m_secondaryLabel; }
    zobrin::KSDigitIncrementerLabel* getPowerUpLabel() const { return m_powerUpLabel; }

private:
    struct Reward {
        zobrin::ZBRBasicObject* anim;
        zobrin::KSDigitIncrementerLabel* label;
    };
    // The present reward animations with their labels, primary first.
    std::vector<Reward> PresentRewards() const;
    void PlayAnimation(WelcomeBonusAnimState state);
    void CreateDelay(int frames);
    void Delay(int frames, engine::SEL_CallFunc completion);
    void CreateTrail(zobrin::ZBRBasicObject* anim, const char* rightSplash, const char* leftSplash,
                     engine::Point end);
    void AnimateCoinStack();
    void AnimateReward();
    void RotateNextCoin(int after);
    void StartParticleAnim(int index);
    void StartTrails();
    void ReadyToQuit();
    void Rotate(zobrin::ZBRBasicObject* anim, engine::SEL_CallFunc completion, engine::SEL_CallFuncO step);
    static void ShowRotationFrame(zobrin::ZBRBasicObject* anim, engine::Object* value);

    int32_t m_sheetCount;
    WelcomeBonusAnimState m_animState = 0;
    std::vector<std::unique_ptr<Bouncer>> m_letterBouncers;
    std::vector<zobrin::ZBRBasicObject*> m_particleAnims;
    std::unique_ptr<Bouncer> m_bonusTextBouncer;
    std::vector<std::unique_ptr<TrailTracer>> m_trailTracers;
    int32_t m_trailsLeft = 0;
    zobrin::ZBRBasicObject* m_coinStack = nullptr;
    zobrin::ZBRBasicObject* m_primaryAnim = nullptr;
    zobrin::ZBRBasicObject* m_secondaryAnim = nullptr;
    zobrin::ZBRBasicObject* m_powerUpAnim = nullptr;
    zobrin::KSDigitIncrementerLabel* m_primaryLabel = nullptr;
    zobrin::KSDigitIncrementerLabel* m_secondaryLabel = nullptr;
    zobrin::KSDigitIncrementerLabel* m_powerUpLabel = nullptr;
    uint16_t m_letterIndex = 0;
    int16_t m_particleIndex = 0;
    float m_shade = 1.0f;
    float m_shadeHeight = 0;
    // Owned; the display list holds a reference of its own to each.
    std::vector<zobrin::ZBRParticleEmitter*> m_splashEmitters;
    bool m_emittersRunning = false;
    std::unique_ptr<zobrin::PlatformSoundManager> m_soundManager;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    bool m_withCasinoBonus;
    bool m_amountsCounting = false;
    std::string m_casinoBonusSource;
    zobrin::WelcomeBonusVO* m_dataVO = nullptr;
    float m_coinStackY = 0;
    // The reward animation each rotation of the chain turns.
    zobrin::ZBRBasicObject* m_rotating = nullptr;
    // The claim's first try is out: the screen keeps itself alive for it.
    bool m_collectPending = false;
    bool m_collectSent = false;
    bool m_unloaded = false;
    bool m_closing = false;
};

}  // namespace whitelabel
