#include "game/user/KSVIPManager.h"

namespace kestova {

KSVIPManager* KSVIPManager::GetInstance() {
    static KSVIPManager* manager = new KSVIPManager();  // lives for the process
    return manager;
}

}  // namespace kestova
