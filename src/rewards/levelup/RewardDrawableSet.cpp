#include "rewards/levelup/RewardDrawableSet.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace kestova {

void RewardDrawableSet::SetScale(float scale) {
    if (currencySymbol) currencySymbol->SetScaleFromCenter(scale);
    if (rewardBg) rewardBg->SetScaleFromCenter(scale);
    if (rewardLabel && scale <= labelBaseScale) rewardLabel->SetScaleFromCenter(scale);
}

}  // namespace kestova
