/*
 * Shows and hides the web-game view together with the native transition overlay, and turns
 * messages for the running game into log lines or text records. The records go into one static
 * list in call order, each an event name and its fields joined by bars. The stored volume flag is
 * separate state: a set_volume record neither reads nor changes it.
 */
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
    // The view call does nothing without a loaded view, and hides nest there; the overlay call
    // below is made either way.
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

// Grows with each recorded message until ClearSentMessages empties it.
std::vector<std::string> FennicManager::s_sent;
bool FennicManager::s_volumeOn = true;

void FennicManager::StopSlotsAutoSpin(const std::string&, const std::string& machineName) {
    // Without a machine name nothing is recorded.
    if (machineName.empty()) return;
    s_sent.push_back("stop_auto_spin|" + machineName);
}

void FennicManager::PostMachineData(const std::string&, const std::string& machineId) {
    s_sent.push_back("set_machine_data|" + machineId);
}

void FennicManager::ShowInfoToasterInKSMachines(const std::string& layout, int entry, int duration,
                                                const std::string& title, const std::string& text,
                                                const std::string& image, float progress, const std::string&,
                                                const std::string& machineName) {
    // The cast cuts the fraction off progress, so 42.9 is kept as 42.
    s_sent.push_back("show_info_toaster|" + layout + "|" + std::to_string(entry) + "|" +
                     std::to_string(duration) + "|" + title + "|" + text + "|" + image + "|" +
                     std::to_string(static_cast<int>(progress)) + "|" + machineName);
}

void FennicManager::PostVolumeUpdateToKSMachines(bool music, bool effects, const std::string&,
                                                 const std::string& machineName) {
    // Music on and effects off for machine M gives "set_volume|1|0|M".
    s_sent.push_back(std::string("set_volume|") + (music ? "1" : "0") + "|" + (effects ? "1" : "0") + "|" +
                     machineName);
}

void FennicManager::SetVolume(bool on) {
    s_volumeOn = on;
}

}  // namespace fennics
