// Stands in for the bingo data pushed to the game until the room's loader
// brings it (that loader defines SetBingoDataToMachine; this file then goes).
#include "bingo/loader/BingoMachineLoader.h"

#include "engine/Log.h"

namespace lvb {

void BingoMachineLoader::SetBingoDataToMachine() {
    engine::log("[BingoMachineLoader] no bingo data to send yet");
}

}  // namespace lvb
