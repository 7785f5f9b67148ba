// The casino framework's popup for a level-up that unlocks slot machines: up
// to three machines the level jump unlocked, each a machine icon with a play
// button, and the next machine to unlock with its level, over a panel laid out
// for their number, with a keep-spinning button. The icons zoom in from the
// middle of the screen and slide to their panels. The popup queue and then the
// screen stack own the popup; it holds its machines until they are placed and
// one reference on each icon (the display list holds another). Main thread only.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSMachineVO;
class MachineIcon;

class KSMachineUnlockPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kLayoutName = "MachineUnlockPopup";
    static constexpr const char* kPanelLayoutPrefix = "MachineUnlockPanel_";
    static constexpr const char* kKeepSpinningButton = "KeepSpinning";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kInSound = "MU_Popup_in.mp3";
    static constexpr const char* kOutSound = "MU_Popup_out.mp3";
    static constexpr int kMaxUnlockedShown = 3;
    static constexpr int kZoomFrames = 20;
    static constexpr std::array<float, 10> kAnimationSpeeds{0.5f,  0.65f, 0.4f,  0.7f,  0.45f,
                                                            0.55f, 0.6f,  0.75f, 0.48f, 0.64f};

    // Seeds the C library's generator from the clock (the timer pool's time
    // source, which tests replace).
    KSMachineUnlockPopup(int64_t oldLevel, int64_t newLevel, const std::string& fontConfig);
    ~KSMachineUnlockPopup() override;

    int64_t GetOldLevel() const { return m_oldLevel; }
    int64_t GetNewLevel() const { return m_newLevel; }
    const std::string& GetFontConfig() const { return m_fontConfig; }
    // In creation order: the unlocked machines (last of the catalogue's first
    // three first), then the coming one.
    const std::vector<MachineIcon*>& GetIcons() const { return m_icons; }

    // ---- Screen overrides ----
    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    // Every icon goes to the middle of the screen and starts its entry.
    void AnimationStage1();
    void AnimationStage2() {}
    void AnimationStage3() {}
    // An unlocked machine's play button, after the icon's launch.
    void OnMachineClicked();
    // Every button, and the coming machine's icon.
    void OnDismissClicked();
    // The buttons' form of OnDismissClicked.
    void OnDismissButton(engine::Object* button);

private:
    zobrin::ZBRDrawable* CreateIcon(const zobrin::layoutData& entry);
    static void ReleaseAll(std::vector<KSMachineVO*>& machines);

    int64_t m_oldLevel;
    int64_t m_newLevel;
    std::string m_fontConfig;
    // Each holds one reference on its machines.
    std::vector<KSMachineVO*> m_unlockedMachines;
    std::vector<KSMachineVO*> m_nextMachines;
    std::vector<MachineIcon*> m_icons;
};

}  // namespace kestova
