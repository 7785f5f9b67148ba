#include "game/data/MachineIconModels.h"

#include "casino/KSMachineLoaderDelegate.h"
#include "game/data/BingoMachineVO.h"
#include "game/data/KSMachineManager.h"

namespace kestova {

void BingoIconModel::DownloadCompleted(std::string queueName) {
    KSGenericIconModelBase::DownloadCompleted(queueName);
    if (!machine) return;
    if (KSMachineLoaderDelegate* delegate = KSMachineManager::GetInstance()->getCasinoMachineDelegate()) {
        delegate->NotifyBingoDownloadCompleteToCasino(machine->machine_identifier);
    }
}

}  // namespace kestova
