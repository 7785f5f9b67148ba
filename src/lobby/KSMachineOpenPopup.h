// The reveal that covers a machine's start while its web game loads behind
// it: the machine's icon flips, light rays fade in and turn, a star burst and
// confetti go off and the icon grows; once the game reports it has loaded
// the popup hands over to the game's view (or closes itself when offline).
// The back key, or a page that has not reported loaded within 60 s (a failed
// load, reported), closes it and leaves the room as the room's back key does.
// It grows in from the popup manager's start point. The popup queue and then
// the screen stack own it; it owns its rays and its unlock emitter, the
// display list owns the rest of what it draws. Main thread only.
#pragma once

#include "framework/display/ZBRParticleEmitter.h"
#include "framework/display/layoutData.h"
#include "framework/ui/KSPopupScreen.h"
#include "game/data/KSMachineCategory.h"
#include "lobby/RotateObject.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kestova {

class KSGenericIconModelBase;

class KSMachineOpenPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "KSMachineOpenPopup";
    static constexpr const char* kConfettiListFile = "LevelUp_confettiList.json";
    static constexpr const char* kStarEmitterName = "star";
    static constexpr const char* kUnlockEmitterName = "Unlock2";
    static constexpr const char* kGameLoadedNotification = "khtmlWebviewLoaded";
    // Frames the contents wait for a portrait game's view to turn.
    static constexpr int kPortraitLoadDelay = 20;
    // Frames (60 s) the built reveal waits for the page to report its game
    // loaded before it takes the load for failed.
    static constexpr int kGameLoadWaitFrames = 60 * 60;

    KSMachineOpenPopup(const std::string& machineId, KSMachineCategory category, bool isPortrait);
    ~KSMachineOpenPopup() override;

    // The icon model of the machine last opened, shared by all popups; each
    // popup's contents replace it (the previous one is freed).
    static KSGenericIconModelBase* GetIconModel() { return _iconModel.get(); }
    // The particle effect names read from the confetti list file, once per process.
    static const std::vector<std::string>& GetConfettiList() { return _confettiList; }
    // Reads the list again on the next construction (tests).
    static void ResetConfettiListForTesting();

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    void Draw() override;
    bool HandleTouchEndAtX(int x, int y) override;
    // Closes the reveal and leaves the room, as the room's own back key does.
    void HandleBackButton() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void ApplyGLTransformations() override;
    void Pause() override;
    void Resume() override;

    // ---- State ----
    const std::string& GetMachineId() const { return m_machineId; }
    KSMachineCategory GetCategory() const { return m_category; }
    bool GetIsPortrait() const { return m_isPortrait; }
    int GetLoadDelay() const { return m_loadDelay; }
    bool GetIsSlot() const { return m_isSlot; }
    int GetStep() const { return m_step; }
    int GetFlipPhase() const { return m_flipPhase; }
    bool GetContentsLoaded() const { return m_contentsLoaded; }
    bool GetGameLoaded() const { return m_gameLoaded; }
    bool GetExtrasDone() const { return m_extrasDone; }
    bool GetTapToFinish() const { return m_tapToFinish; }
    bool GetExitRequested() const { return m_exitRequested; }
    int GetExitState() const { return m_exitState; }
    // The reveal has closed and left the room (the back key, or a page that never loaded).
    bool GetLeftRoom() const { return m_leftRoom; }
    RotateObject* GetIconPicture() const { return m_iconPicture; }
    RotateObject* GetIconFrame() const { return m_iconFrame; }
    RotateObject* GetFrameLight() const { return m_frameLight; }
    zobrin::ZBRBasicObject* GetIconHolder() const { return m_iconHolder; }
    zobrin::ZBRBasicObject* GetClockwiseRay() const { return m_rayClockwise; }
    zobrin::ZBRBasicObject* GetAntiClockwiseRay() const { return m_rayAntiClockwise; }
    zobrin::ZBRParticleEmitter* GetUnlockEmitter() const { return m_unlockEmitter; }
    // "star" or a confetti name; null when there is none of that name.
    zobrin::ZBRParticleEmitter* GetEmitter(const std::string& name) const;

    // ---- Tween and notification callbacks ----
    void SafeLoadContents();
    void AnimationCompleted();
    void UpdateDelayFunction(engine::Object* value) { (void)value; }
    void UpdateStarTweenIn(engine::Object* value);
    void UpdateRayClockwise(engine::Object* value);
    void UpdateRayAntiClockwise(engine::Object* value);
    void AnimateClockwiseLightRay();
    void AnimateAntiClockwiseLightRay();
    void AnimateCoinFall(engine::Object* value) { (void)value; }
    void AddExtraAnimations();
    void ChangeParticleDrawOrder();
    void AutoCollectReward();
    void IsReadyToExitPopup();
    void WaitForGameLoad(engine::Object* unused);
    // The page's time to report its game loaded has run out.
    void GameLoadTimedOut();

private:
    static void LoadConfettiList();
    void InitialiseParticles();
    void CreateIconModel();
    void CreateIconImage();
    void ArrangeLayoutObjects();
    void PlayNextAnimation();
    void RunFlipPhase();
    void Delay(int frames, engine::SEL_CallFunc completion);
    void ReportMissingParts();
    // Closes the reveal and sends the room's back key; once.
    void LeaveRoom();
    // Icon picture, icon frame and frame light, those present.
    std::vector<RotateObject*> TurningObjects() const;
    std::vector<zobrin::ZBRParticleEmitter*> AllEmitters() const;

    static std::unique_ptr<KSGenericIconModelBase> _iconModel;
    static std::vector<std::string> _confettiList;
    static bool _confettiListLoaded;

    std::string m_machineId;
    KSMachineCategory m_category;
    bool m_isPortrait;
    int m_loadDelay = 0;
    bool m_isSlot = false;
    std::string m_nameSuffix;
    int m_step = 1;
    int m_flipPhase = 0;
    bool m_flipFlag = true;
    bool m_contentsLoaded = false;
    bool m_gameLoaded = false;
    bool m_extrasDone = false;
    bool m_tapToFinish = false;
    bool m_exitRequested = false;
    int m_exitState = 0;
    bool m_observing = false;
    bool m_leftRoom = false;
    // The reveal hid the web views and has not shown them again.
    bool m_viewsHidden = false;
    // Owned: drawn by the popup itself, outside the display list.
    zobrin::ZBRBasicObject* m_rayClockwise = nullptr;
    zobrin::ZBRBasicObject* m_rayAntiClockwise = nullptr;
    zobrin::ZBRParticleEmitter* m_unlockEmitter = nullptr;
    // One reference of the popup's own; the display list holds another once shown.
    RotateObject* m_iconPicture = nullptr;
    // The display list's.
    zobrin::ZBRBasicObject* m_iconHolder = nullptr;
    RotateObject* m_frameLight = nullptr;
    RotateObject* m_iconFrame = nullptr;
    zobrin::ZBRBasicObject* m_iconBase = nullptr;
    std::map<std::string, zobrin::ZBRParticleEmitter*> m_emitters;
    // The confetti emitters in list order, each once.
    std::vector<zobrin::ZBRParticleEmitter*> m_confetti;
    zobrin::layoutData m_pictureEntry;
    bool m_hasPictureEntry = false;
    float m_pictureScale = 1;
};

}  // namespace kestova
