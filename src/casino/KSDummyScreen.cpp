#include "casino/KSDummyScreen.h"

#include "casino/loaders/MachineLoader.h"
#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"

#include <utility>

namespace kestova {

KSDummyScreen::KSDummyScreen(engine::Object* target, std::function<void()> callback,
                             KSMachineCategory category, const std::string& machineId, bool showOpenPopup,
                             bool fromPortrait, int tag)
    : m_target(target),
      m_callback(std::move(callback)),
      m_category(category),
      m_machineId(machineId),
      m_showOpenPopup(showOpenPopup),
      m_fromPortrait(fromPortrait),
      m_tag(tag),
      m_framesLeft(fromPortrait ? kWaitFramesAfterPortrait : kWaitFrames) {}

void KSDummyScreen::LoadContent() {
    KSInteractiveScreen::LoadContent();
    whitelabel::MachineLoader::getInstance()->UnloadMachine();
}

void KSDummyScreen::Update(int64_t now) {
    KSInteractiveScreen::Update(now);
    if (m_callbackRun) return;
    if (m_framesLeft > 0) {
        --m_framesLeft;
        return;
    }
    m_callbackRun = true;
    engine::log("[KSDummyScreen] opening machine %s", m_machineId.c_str());
    ExitScreen();
    if (m_callback) m_callback();
}

void KSDummyScreen::Draw() {
    KSInteractiveScreen::Draw();
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    engine::Rect cover;
    cover.origin = {0, 0};
    cover.size = {static_cast<float>(utils->screenWidth), static_cast<float>(utils->screenHeight)};
    zobrin::GLUtils::DrawRect(cover, engine::Color4F{0, 0, 0, 1});
}

}  // namespace kestova
