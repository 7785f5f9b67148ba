#include "game/hub/GameApplication.h"

#include "engine/Application.h"
#include "game/hub/KSApplicationHub.h"
#include "product/LVBGameDelegate.h"

namespace lvb {

GameApplication::GameApplication()
    : zobrin::ZBRApplication(new kestova::KSApplicationHub(new LVBGameDelegate())) {}

void InitGameApplication() {
    if (engine::Application::getInstance()) return;
    new GameApplication();  // the engine's from now on
}

}  // namespace lvb
