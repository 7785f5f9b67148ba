#include "rewards/levelup/RewardDrawableSet.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace kestova {

void RewardDrawableSet::SetScale(float scale) {
    if (currencySymbol) currencySymbol->SetScaleFromCenter(scale);
    if (rewardBg) rewardBg->SetScaleFromCenter(scale);
    // Clamped rather than skipped: the steps rarely land on the base scale itself.
    if (rewardLabel) rewardLabel->SetScaleFromCenter(scale < labelBaseScale ? scale : labelBaseScale);
}

}  // namespace kestova
