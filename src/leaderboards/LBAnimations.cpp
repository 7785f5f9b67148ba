#include "leaderboards/LBAnimations.h"

namespace kestova {

LBAnimations* LBAnimations::GetInstance() {
    static LBAnimations* instance = new LBAnimations();
    return instance;
}

zobrin::KSPopupScreen* LBAnimations::PlayAnimation(int type) {
    ++m_plays;
    return new LBAnimationPopup(type, m_rewardAmount, m_rank);
}

}  // namespace kestova
