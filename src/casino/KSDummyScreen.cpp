/*
 * The constructor either launches the machine at once or starts a countdown that Draw steps by one
 * per call, so the wait is measured in draws and not in seconds. Launch hands the values kept
 * since construction to the machine loader. Finish ends the swap, and m_active keeps Draw and
 * UnloadContent from both running the callback.
 */
#include "casino/KSDummyScreen.h"

#include "casino/loaders/MachineLoader.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "platform/KSGenericUtils.h"

#include <utility>

namespace kestova {

KSDummyScreen::KSDummyScreen(engine::Object* target, Callback callback, KSMachineCategory category,
                             const std::string& machineId, bool deferShow, bool portraitRequested,
                             const std::string& source)
    : m_callback(std::move(callback)),
      m_target(target),
      m_category(category),
      m_machineId(machineId),
      m_deferShow(deferShow),
      m_portraitRequested(portraitRequested),
      m_source(source) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    if (delegate && delegate->getActiveMachine()) {
        whitelabel::MachineLoader::getInstance()->UnloadMachine();
        m_framesLeft = kWaitFrames;
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        if (utils->getIsCurrentAutoRotateLayoutPortrait() || utils->getGameInPortraitMode()) {
            m_framesLeft = kWaitFramesAfterPortrait;
            KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
        }
        return;
    }
    Launch();
}

void KSDummyScreen::Launch() {
    whitelabel::MachineLoader::getInstance()->LoadMachine(m_category, m_machineId, m_deferShow,
                                                          m_portraitRequested, m_source);
}

void KSDummyScreen::Finish() {
    // Cleared before the callback runs, so a callback that unloads this screen does not enter
    // Finish again.
    m_active = false;
    engine::log("[KSDummyScreen] swap to machine %s done", m_machineId.c_str());
    if (m_callback) m_callback(m_target);
}

engine::Rect KSDummyScreen::GetCoverRect() const {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const float w = static_cast<float>(utils->screenWidth);
    const float h = static_cast<float>(utils->screenHeight);
    const float ow = static_cast<float>(utils->getscreenWidthOffset());
    const float oh = static_cast<float>(utils->getscreenHeightOffset());
    engine::Rect cover;
    // Along x the cover runs from -(w + 3 * ow) to w + ow: with w 1000 and ow 100 that is -1300 to
    // 1100, past both margins. The height works the same way.
    cover.origin = {-(w + 3 * ow), -(h + 3 * oh)};
    cover.size = {2 * (w + 2 * ow), 2 * (h + 2 * oh)};
    return cover;
}

void KSDummyScreen::Draw() {
    KSInteractiveScreen::Draw();
    zobrin::GLUtils::DrawRect(GetCoverRect(), engine::Color4F{0, 0, 0, 1});
    if (!m_active) return;
    // From 80 frames the 60th draw launches, the 80th brings the count to 0 and the 81st finishes.
    // After an immediate launch the count is already 0, so the first draw finishes.
    if (m_framesLeft < 1) {
        Finish();
        return;
    }
    if (--m_framesLeft == kLaunchAtFramesLeft) Launch();
}

void KSDummyScreen::UnloadContent() {
    if (m_active) Finish();
    KSInteractiveScreen::UnloadContent();
}

}  // namespace kestova
