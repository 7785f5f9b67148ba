#include "webgames/FennicManager.h"

#include "engine/Log.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "webgames/WebviewBaseScreen.h"

namespace fennics {

FennicManager* FennicManager::sharedManager() {
    static FennicManager* manager = new FennicManager();  // lives for the process
    return manager;
}

void FennicManager::ShowGame(bool flag) {
    WebviewBaseScreen::ShowGame(flag);
    kestova::KSNativeTransitionAdapter::Show();
}

void FennicManager::HideGame(bool flag) {
    WebviewBaseScreen::HideGame(flag);
    kestova::KSNativeTransitionAdapter::Hide();
}

void FennicManager::PostMessageToKSMachines(const std::string& name, const std::string& message,
                                            const std::string&, const std::string& machineType) {
    // The user id signs the message; it is not logged.
    engine::log("[FennicManager] post_message %s \"%s\" to %s", name.c_str(), message.c_str(),
                machineType.c_str());
}

void FennicManager::PostCoinUpdateToKSMachines(int64_t, const std::string&, const std::string&) {}

}  // namespace fennics
