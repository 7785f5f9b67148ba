// The drawables of one reward amount on the level-up popup: currency symbol,
// amount label and background, scaled together as the amount zooms in. A
// plain record: the popup's display list owns the drawables, not the set.
#pragma once

namespace zobrin {
class KSBMFontLabel;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

struct RewardDrawableSet {
    zobrin::ZBRBasicObject* currencySymbol = nullptr;
    zobrin::KSBMFontLabel* rewardLabel = nullptr;
    zobrin::ZBRBasicObject* rewardBg = nullptr;
    float labelBaseScale = 0;

    // Symbol and background take the scale; the label follows only up to its
    // styled size, so it never grows past what its font entry asked for.
    void SetScale(float scale);
};

}  // namespace kestova
