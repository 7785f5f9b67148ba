#include "leaderboards/LBAnimations.h"

namespace kestova {

LBAnimations* LBAnimations::GetInstance() {
    static LBAnimations* animations = new LBAnimations();  // lives for the process
    return animations;
}

}  // namespace kestova
