// The black placeholder screen that swaps machines: it unloads the machine
// that is running, waits a fixed number of frames (longer after a portrait
// game) and then runs its callback once and leaves the stack. The screen
// stack owns it; the target is not retained (it must outlive the screen).
#pragma once

#include "engine/Object.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "game/data/KSMachineCategory.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kestova {

class KSDummyScreen : public zobrin::KSInteractiveScreen {
public:
    static constexpr int kWaitFrames = 80;
    static constexpr int kWaitFramesAfterPortrait = 100;

    KSDummyScreen(engine::Object* target, std::function<void()> callback, KSMachineCategory category,
                  const std::string& machineId, bool showOpenPopup, bool fromPortrait, int tag);

    // Unloads the running machine.
    void LoadContent() override;
    // Counts the frames down; at the end runs the callback and exits.
    void Update(int64_t now) override;
    // Black over the whole screen.
    void Draw() override;

    engine::Object* GetTarget() const { return m_target; }
    KSMachineCategory GetCategory() const { return m_category; }
    const std::string& GetMachineId() const { return m_machineId; }
    bool GetShowOpenPopup() const { return m_showOpenPopup; }
    bool GetFromPortrait() const { return m_fromPortrait; }
    int GetTag() const { return m_tag; }
    int GetFramesLeft() const { return m_framesLeft; }
    bool HasRunCallback() const { return m_callbackRun; }

private:
    engine::Object* m_target;
    std::function<void()> m_callback;
    KSMachineCategory m_category;
    std::string m_machineId;
    bool m_showOpenPopup;
    bool m_fromPortrait;
    int m_tag;
    int m_framesLeft;
    bool m_callbackRun = false;
};

}  // namespace kestova
