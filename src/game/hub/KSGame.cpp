#include "game/hub/KSGame.h"

#include "engine/Log.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRUserDefaults.h"

namespace kestova {

KSGame* KSGame::GetInstance() {
    // The hub lives for the whole process; it is never released.
    static KSGame* hub = new KSGame();
    return hub;
}

void KSGame::Initialize() {
    zobrin::ZBRFileSaverAdapter::SetCACertPath();
}

void KSGame::HandleEvent(const std::string& eventName) {
    engine::log("[KSGame] event %s", eventName.c_str());
}

void KSGame::DeleteAccount() {
    zobrin::ZBRUserDefaults::resetStandardUserDefaults();
    std::string documents = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments("");
    while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
    zobrin::ZBRFileSaverAdapter::RemoveAllFiles(documents, false);
}

void KSGame::OnUpdate() {}

}  // namespace kestova
