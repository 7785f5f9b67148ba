// One machine shown as a card on the level-up unlock popup: a frame, the
// machine's downloaded icon picture, its unlock level, an unlock text and a
// play button, built from its own small layout. It zooms in from the middle
// of the screen, slides to its place and launches its machine from the play
// button. A new unlock shows the play button; a coming unlock shows its level
// instead. A reference-counted engine object given up through Destroy; it
// holds its machine and its parts (the parts array owns them, in drawing
// order) and owns its font manager. Main thread only.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <memory>
#include <string>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
}  // namespace zobrin

namespace kestova {

class KSMachineVO;

class MachineIcon : public zobrin::ZBRBasicObject, public zobrin::ZBRLayouter, public zobrin::ZBRTouchable {
public:
    static constexpr const char* kLayoutName = "MachineUnlockIcon_layout_widget";
    static constexpr const char* kFrameName = "IconFrame";
    static constexpr const char* kPictureName = "IconHolder";
    static constexpr const char* kPlayButtonName = "PlayNow";
    static constexpr const char* kLevelLabelName = "LevelValue";
    static constexpr const char* kUnlockTextName = "UnlockText";
    // The zoom overshoots to this scale before settling at 1.
    static constexpr float kZoomPeak = 1.3f;
    static constexpr int kZoomOutFrames = 30;
    static constexpr int kSpreadFrames = 50;

    // The callback runs on the target after every press of the play button;
    // the target is not retained.
    MachineIcon(KSMachineVO* machine, engine::SEL_CallFunc callback, engine::Object* target, bool newUnlock,
                const std::string& fontConfig);
    ~MachineIcon() override;

    virtual KSMachineVO* getMachine() { return m_machine; }
    // Retains the new machine and releases the old one.
    virtual void setMachine(KSMachineVO* machine);
    // The place the icon slides to.
    virtual engine::Point getIconCentre() { return m_iconCentre; }
    virtual void setIconCentre(engine::Point centre) { m_iconCentre = centre; }

    // Grows from nothing past full size over `frames`, then shrinks back to
    // full size while sliding from the middle of the screen to the icon centre.
    void ZoomInFromCenterInTime(int frames);
    // The resting look: play button for a new unlock (disabled for a disabled
    // machine), the unlock text, the level at its font size.
    void ArrangeLayoutObjects();
    // Drops the icon's tweens, its picture's texture and every part.
    void UnloadContents();
    // The play button: a slot machine is launched, then the callback runs.
    void LaunchMachine(engine::Object* sender = nullptr);

    // ---- ZBRBasicObject ----
    // Every part, in the order they were built.
    void Draw() override;
    // Moves every part by the icon's own move.
    void SetCenter(float x, float y) override;
    void SetScaleFromCenter(float scale) override;

    // ---- ZBRLayouter ----
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // ---- ZBRTouchable: the play button's answers ----
    void EnableTouch() override {}
    void DisableTouch() override {}
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    // ---- Tween callbacks ----
    void TweenForZoomUpdater(engine::Object* value);
    void ZoominTweenCompleted();
    void ZoomOutTweenCompleted() {}
    void SpreadToPositionUpdaterX(engine::Object* value);
    void SpreadTRoPositionCompleted();

    // ---- State ----
    bool GetIsNewUnlock() const { return m_newUnlock; }
    // Empty when the machine names no icon picture that may be looked up.
    const std::string& GetPicturePath() const { return m_picturePath; }
    engine::Array* GetParts() const { return m_parts; }
    zobrin::ZBRBasicObject* GetFrame() const { return m_frame; }
    zobrin::ZBRBasicObject* GetPicture() const { return m_picture; }
    zobrin::KSButton* GetPlayButton() const { return m_playButton; }
    zobrin::KSBMFontLabel* GetLevelLabel() const { return m_levelLabel; }
    zobrin::ZBRBasicObject* GetUnlockText() const { return m_unlockText; }
    engine::Point GetPictureOffset() const { return m_pictureOffset; }
    engine::Point GetLabelOffset() const { return m_labelOffset; }
    float GetPictureScale() const { return m_pictureScale; }
    float GetLabelScaleLimit() const { return m_labelScaleLimit; }

private:
    static std::string MakePicturePath(KSMachineVO* machine);
    zobrin::ZBRDrawable* AddPart(zobrin::ZBRBasicObject* part);
    zobrin::ZBRBasicObject* CreatePicture(const zobrin::layoutData& entry);
    zobrin::KSBMFontLabel* CreateLevelLabel(engine::String* frameName, const zobrin::layoutData& entry);
    engine::Point Centre() { return engine::Point{GetCenterX(), GetCenterY()}; }

    KSMachineVO* m_machine = nullptr;
    engine::SEL_CallFunc m_callback;
    engine::Object* m_target;
    bool m_newUnlock;
    engine::Array* m_parts = nullptr;
    // Each also in the parts array, which holds their references.
    zobrin::ZBRBasicObject* m_frame = nullptr;
    zobrin::ZBRBasicObject* m_picture = nullptr;
    zobrin::KSButton* m_playButton = nullptr;
    zobrin::KSBMFontLabel* m_levelLabel = nullptr;
    zobrin::ZBRBasicObject* m_unlockText = nullptr;
    engine::Point m_pictureOffset{0, 0};
    engine::Point m_labelOffset{0, 0};
    engine::Point m_iconCentre{0, 0};
    std::string m_picturePath;
    std::unique_ptr<zobrin::PlatformFontAssetManager> m_fontManager;
    float m_pictureScale = 1.0f;
    float m_labelScaleLimit = 1.0f;
};

}  // namespace kestova
