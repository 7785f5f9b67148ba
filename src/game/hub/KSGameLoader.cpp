#include "game/hub/KSGameLoader.h"

#include "engine/Object.h"
#include "game/hub/KSGameLoaderScreen.h"
#include "game/hub/KSSequenceController.h"

namespace kestova {

KSGameLoader::~KSGameLoader() {
    SetLoaderScreen(nullptr);
}

void KSGameLoader::SetLoaderScreen(KSGameLoaderScreen* loaderScreen) {
    if (loaderScreen == m_loaderScreen) return;
    // The screen stack drops the loading screen when the first screen after
    // the loading replaces it; the flow may still speak to it afterwards.
    if (auto* object = dynamic_cast<engine::Object*>(loaderScreen)) object->retain();
    if (auto* object = dynamic_cast<engine::Object*>(m_loaderScreen)) object->release();
    m_loaderScreen = loaderScreen;
}

void KSGameLoader::LoadBackGroundSound(const std::string& name, bool loop) {
    if (m_loaderScreen) m_loaderScreen->LoadBackGroundSound(name, loop);
}

void KSGameLoader::RestartProcess(const std::string& stepName) {
    KSSequenceController::ProcessFailed(stepName);
}

void KSGameLoader::StartLoading(KSGameLoaderScreen* loaderScreen) {
    SetLoaderScreen(loaderScreen);
    OnStartLoading();
}

}  // namespace kestova
