/*
 * Builds two cloud sprites from a layout and moves them with motion tweens for the two halves of a
 * screen transition. The constructor loads the layout, which brings the cloud entries to
 * CreateCustomObject, where the pointers are kept. ScreenAnimatingIn and ScreenAnimatingOut then
 * run per frame, start their own pair of tweens once and draw.
 */
#include "framework/ui/screens/LobbyCloudAnimationScreen.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRMotionTweenCache.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"

namespace zobrin {

LobbyCloudAnimationScreen::LobbyCloudAnimationScreen() : ZBRLoadingScreenDelegate(kWaitTime) {
    // A virtual call made during construction stops at this class, so overrides in a derived class
    // would take no part in building the layout.
    LoadContent();
}

void LobbyCloudAnimationScreen::LoadContent() {
    LoadLayout(kLayoutName, 1);
}

ZBRDrawable* LobbyCloudAnimationScreen::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                           bool animated) {
    if (entry.type != "Tween" || (entry.name != "Cloud1" && entry.name != "Cloud2")) return nullptr;
    ZBRBasicObject* cloud = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    const std::string name = frameName ? frameName->getString() : entry.name;
    // A sprite frame wins over an animation of the same name; if neither exists, the cloud keeps
    // what its creation from the layout gave it.
    if (ZBRSpriteFrameCache::ContainsSpriteFramesWithName(name))
        cloud->LoadFrameWithName(name);
    else if (ZBRSpriteFrameCache::SpriteAnimationByName(name))
        cloud->PlayAnimationWithName(name, 0.4f);
    engine::String* texture = cloud->GetTextureName();
    if (texture) cloud->SetTexture(ZBRTextureCache::GetTextureWithName(texture));
    // The layout position is taken as the cloud's centre, not its corner: with x 100 and a width
    // of 40 the cloud spans 80 to 120.
    cloud->SetCenterX(cloud->GetX());
    cloud->SetCenterY(entry.y);
    // A second entry of the same name replaces the first as the tweened one.
    if (entry.name == "Cloud1")
        cloud1 = cloud;
    else
        cloud2 = cloud;
    addDisplayChild(cloud);  // takes over the creation's reference
    return nullptr;
}

std::string LobbyCloudAnimationScreen::DeviceSuffix() {
    EngineUtils* utils = EngineUtils::GetInstance();
    if (utils->getIsIPad()) return "_iPad";
    if (utils->getIsIPhoneX()) return "_iPhoneX";
    return "";
}

void LobbyCloudAnimationScreen::PlayTweens(const std::string& cloud1Tween, const std::string& cloud2Tween) {
    // Loaded first so that the tween is in the cache when the cloud asks for it by name.
    ZBRMotionTweenCache::LoadMotionTween(cloud1Tween);
    if (cloud1) cloud1->PlayMotionTweenWithName(cloud1Tween, 0);
    ZBRMotionTweenCache::LoadMotionTween(cloud2Tween);
    if (cloud2) cloud2->PlayMotionTweenWithName(cloud2Tween, 0);
}

void LobbyCloudAnimationScreen::ScreenAnimatingIn() {
    if (!cloudsInStarted) {
        cloudsInStarted = true;
        const std::string suffix = DeviceSuffix();
        // Cloud and tween numbers cross: on an iPad cloud1 plays "Lumbra_Cloud2_iPad" and cloud2
        // plays "Lumbra_Cloud1_iPad".
        PlayTweens("Lumbra_Cloud2" + suffix, "Lumbra_Cloud1" + suffix);
    }
    Draw();
}

void LobbyCloudAnimationScreen::ScreenAnimatingOut() {
    if (!cloudsOutStarted) {
        cloudsOutStarted = true;
        const std::string suffix = DeviceSuffix();
        PlayTweens("Lumbra_Cloud4" + suffix, "Lumbra_Cloud3" + suffix);
    }
    Draw();
}

}  // namespace zobrin
