#include "bingo/loader/BingoMachineLoader.h"

#include "engine/Log.h"
#include "engine/String.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"

namespace lvb {

namespace {

std::vector<std::string>& BackgroundLoads() {
    static std::vector<std::string> loads;
    return loads;
}

int g_liveLoaders = 0;

}  // namespace

BingoMachineLoader::BingoMachineLoader() {
    ++g_liveLoaders;
}

BingoMachineLoader::~BingoMachineLoader() {
    --g_liveLoaders;
}

void BingoMachineLoader::LoadBingoGameInBackground(const std::string& machineId) {
    engine::log("[BingoMachineLoader] background load of room %s", machineId.c_str());
    BackgroundLoads().push_back(machineId);
}

const std::vector<std::string>& BingoMachineLoader::GetBackgroundLoads() {
    return BackgroundLoads();
}

void BingoMachineLoader::ClearBackgroundLoads() {
    BackgroundLoads().clear();
}

int BingoMachineLoader::GetLiveCount() {
    return g_liveLoaders;
}

void BingoMachineLoader::HandleMachineEvent(engine::Dictionary* event) {
    auto* name = event ? dynamic_cast<engine::String*>(event->objectForKey("event")) : nullptr;
    m_eventNames.push_back(name ? name->getString() : std::string());
}

std::string BingoMachineLoader::LoadMachine(const std::string& machineId, bool, bool, const std::string&) {
    m_machineId = machineId;
    kestova::KSGameDelegate* delegate = kestova::KSGame::GetKSGameDelegate();
    return delegate ? delegate->getActiveScreenName() : std::string();
}

}  // namespace lvb
