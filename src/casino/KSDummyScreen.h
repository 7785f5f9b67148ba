// The black screen that swaps machines. Built when the player opens a
// machine: it unloads the machine that is running and waits a fixed number of
// drawn frames (longer after a portrait game, which turns the device back to
// landscape first), launching the new machine 20 frames before the end; with
// nothing running it launches at once. When the wait is over, or when the
// screen is unloaded first, it runs its callback exactly once. The screen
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
    // The new machine launches when this many frames are left.
    static constexpr int kLaunchAtFramesLeft = 20;

    using Callback = std::function<void(engine::Object*)>;

    // Starts the swap at once (see above).
    KSDummyScreen(engine::Object* target, Callback callback, KSMachineCategory category,
                  const std::string& machineId, bool deferShow, bool portraitRequested,
                  const std::string& source);

    // The content, the black cover, then one frame of the wait.
    void Draw() override;
    // Ends the swap with the callback when it has not run yet.
    void UnloadContent() override;

    // Covers the screen and its margins.
    engine::Rect GetCoverRect() const;
    engine::Object* GetTarget() const { return m_target; }
    KSMachineCategory GetCategory() const { return m_category; }
    const std::string& GetMachineId() const { return m_machineId; }
    bool GetDeferShow() const { return m_deferShow; }
    bool GetPortraitRequested() const { return m_portraitRequested; }
    const std::string& GetSource() const { return m_source; }
    bool IsActive() const { return m_active; }
    int GetFramesLeft() const { return m_framesLeft; }

private:
    void Launch();
    void Finish();

    Callback m_callback;
    engine::Object* m_target;
    KSMachineCategory m_category;
    std::string m_machineId;
    bool m_deferShow;
    bool m_portraitRequested;
    std::string m_source;
    bool m_active = true;
    int m_framesLeft = 0;
};

}  // namespace kestova
