// Round results, saves and the spin wheel: the room's hooks, empty until the
// round saves arrive.
#include "bingo/loader/BingoMachineLoader.h"

namespace lvb {

namespace {

bool g_spinWheelEnablePending = false;

}  // namespace

BingoMachineLoader::RoundSavesAttachment::RoundSavesAttachment(BingoMachineLoader* room) : m_room(room) {}

BingoMachineLoader::RoundSavesAttachment::~RoundSavesAttachment() = default;

void BingoMachineLoader::CardSelectResponse(engine::Dictionary*) {}
void BingoMachineLoader::BuyBackResponse(engine::Dictionary*) {}
void BingoMachineLoader::RoundResults(engine::Dictionary*) {}
void BingoMachineLoader::RoundRewards(engine::Dictionary*) {}
void BingoMachineLoader::BlobSync() {}
void BingoMachineLoader::SpinWheelRewards(engine::Dictionary*) {}
void BingoMachineLoader::SaveRewardsToServer(const std::string&) {}
void BingoMachineLoader::SaveBingoRewardsSuccess(engine::Object*) {}
void BingoMachineLoader::SaveBingoRewardsFail(engine::Object*) {}
void BingoMachineLoader::SaveStatsInfoSuccess(engine::Object*) {}
void BingoMachineLoader::SaveSpinWheelRewardsSuccess(engine::Object*) {}
void BingoMachineLoader::RefreshUserDataAfterSaving(engine::Object*) {}
void BingoMachineLoader::BlobSyncResponse(engine::Object*) {}

bool BingoMachineLoader::GetSpinWheelEnablePending() {
    return g_spinWheelEnablePending;
}

void BingoMachineLoader::SetSpinWheelEnablePending(bool pending) {
    g_spinWheelEnablePending = pending;
}

}  // namespace lvb
