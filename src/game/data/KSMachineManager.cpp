#include "game/data/KSMachineManager.h"

namespace kestova {

KSMachineManager* KSMachineManager::GetInstance() {
    static KSMachineManager* manager = new KSMachineManager();  // lives for the process
    return manager;
}

}  // namespace kestova
