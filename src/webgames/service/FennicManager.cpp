#include "webgames/service/FennicManager.h"

#include "engine/Log.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRUtils.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "net/http/ZBRHTTPClient.h"
#include "platform/KSNativeTransitionAdapter.h"
#include "webgames/bridge/WebviewBaseScreen.h"

namespace fennics {

std::vector<std::string> FennicManager::s_sent;

FennicManager* FennicManager::sharedManager() {
    static FennicManager* manager = new FennicManager();  // lives for the process
    return manager;
}

FennicManager::~FennicManager() {
    setValidateClient(nullptr);
    setRequestClient(nullptr);
    playerToken.clear();
    lastUpdatedTime = 0;
}

void FennicManager::setValidateClient(zobrin::ZBRHTTPClient* client) {
    if (client == validateClient) return;
    if (client) client->retain();
    if (validateClient) validateClient->release();
    validateClient = client;
}

void FennicManager::setRequestClient(zobrin::ZBRHTTPClient* client) {
    if (client == requestClient) return;
    if (client) client->retain();
    if (requestClient) requestClient->release();
    requestClient = client;
}

// ---- Forwarders ----

void FennicManager::ShowGame(bool flag) {
    WebviewBaseScreen::ShowGame(flag);
    kestova::KSNativeTransitionAdapter::Show();
}

void FennicManager::HideGame(bool flag) {
    WebviewBaseScreen::HideGame(flag);
    kestova::KSNativeTransitionAdapter::Hide();
}

void FennicManager::Reload(bool flag) {
    WebviewBaseScreen::Reload(flag);
}

void FennicManager::ForceReload(bool flag) {
    WebviewBaseScreen::ForceReload(flag);
}

void FennicManager::SetVolume(bool on) {
    WebviewBaseScreen::SetVolume(on);
}

void FennicManager::SetMusicVolume(bool on) {
    WebviewBaseScreen::SetMusicVolume(on);
}

void FennicManager::SetSFXVolume(bool on) {
    WebviewBaseScreen::SetSFXVolume(on);
}

void FennicManager::ReCreateHUD() {
    WebviewBaseScreen::ReCreateHUD();
}

bool FennicManager::GetVolume() {
    return WebviewBaseScreen::GetVolume();
}

// ---- Signatures and time stamps ----

std::string FennicManager::GetKSHashValue(const std::string& signedText, const std::string& userId) {
    return zobrin::ZBRUtils::digestString(
        signedText + "|" + userId + zobrin::ZBRDeploymentSettings::GetString(kSigningSecretSetting));
}

int64_t FennicManager::GetServerTimeStamp() {
    FennicManager* manager = sharedManager();
    int64_t now = 0;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager()) now = users->GetCurrentServerTime();
    const int64_t last = manager->getLastGeneratedTimeStamp();
    const int64_t stamp = now > last ? now : last + 1;
    manager->setLastGeneratedTimeStamp(stamp);
    return stamp;
}

int64_t FennicManager::GetLastEventTimeStamp() {
    return sharedManager()->getSavedEventTimeStamp();
}

void FennicManager::SetEventLastTimeStamp(int64_t timeStamp) {
    sharedManager()->setSavedEventTimeStamp(timeStamp);
}

// ---- Messages (the signed channel follows) ----

void FennicManager::PostVolumeUpdateToKSMachinesWithCallout(bool music, bool effects, bool voiceOver, std::string,
                                                            std::string machineKey) {
    s_sent.push_back(std::string("set_volume|") + (music ? "1" : "0") + "|" + (effects ? "1" : "0") + "|" +
                     (voiceOver ? "1" : "0") + "|" + machineKey);
}

void FennicManager::PostVolumeUpdateToKSMachines(bool music, bool effects, std::string,
                                                 std::string machineKey) {
    s_sent.push_back(std::string("set_volume|") + (music ? "1" : "0") + "|" + (effects ? "1" : "0") + "|" +
                     machineKey);
}

void FennicManager::PostMaxBetUpdateForMachine(int64_t, std::string, std::string, std::string, bool) {}
void FennicManager::PostMaxBetUpdateV2(int64_t, int64_t, std::string, std::string, std::string, bool) {}

void FennicManager::StopSlotsAutoSpin(std::string, std::string machineKey) {
    if (machineKey.empty()) return;
    s_sent.push_back("stop_auto_spin|" + machineKey);
}

void FennicManager::MachineDidEnterBackground(std::string, std::string) {}
void FennicManager::MachineWillEnterForeground(std::string, std::string) {}

void FennicManager::ShowInfoToasterInKSMachines(std::string layout, int entry, int duration, std::string title,
                                                std::string text, std::string image, int progress, std::string,
                                                std::string machineKey) {
    s_sent.push_back("show_info_toaster|" + layout + "|" + std::to_string(entry) + "|" +
                     std::to_string(duration) + "|" + title + "|" + text + "|" + image + "|" +
                     std::to_string(progress) + "|" + machineKey);
}

void FennicManager::PostMessageToKSMachines(std::string name, std::string message, std::string,
                                            std::string machineKey) {
    engine::log("[FennicManager] post_message %s \"%s\" to %s", name.c_str(), message.c_str(),
                machineKey.c_str());
}

void FennicManager::PostMessageToKSMachines(std::string, engine::Object*, std::string, std::string) {}
void FennicManager::PostResetShadowCardToKSMachines(std::string, std::string, std::string, std::string) {}
void FennicManager::PostBingoDataToKSMachines(std::string, engine::Dictionary*, engine::Dictionary*,
                                              engine::Dictionary*, engine::Dictionary*, int64_t, int64_t, int64_t,
                                              std::string, std::string, bool) {}
void FennicManager::PostLevelDataToBingoMachine(std::string, engine::Dictionary*, std::string, std::string) {}
void FennicManager::PostLevelProgressToBingoMachine(std::string, std::string, std::string, std::string,
                                                    std::string, std::string, std::string) {}

void FennicManager::PostMachineData(std::string, std::string machineKey) {
    s_sent.push_back("set_machine_data|" + machineKey);
}

void FennicManager::NotifyOrientationChange(float, float, std::string, std::string) {}
void FennicManager::PostGameExitMessageToDoDMachine() {}
void FennicManager::PostCoinUpdateToKSMachines(int64_t, std::string, std::string) {}

}  // namespace fennics
