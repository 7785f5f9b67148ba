/*
 * Runs the per-frame work and fits the game's design area to the window. Entering the scene
 * registers the shader observer, sizes the engine and launches the game, in that order. Sizing
 * picks a reference design from the window's aspect ratio, scales it uniformly to fit and centres
 * it, leaving the results in the shared engine utilities for other code to read.
 */
#include "game/hub/ZBRGameLayer.h"

#include "engine/Log.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "game/hub/ZBRGameLayerUpdateDelagate.h"

#include <cmath>

namespace zobrin {

ZBRGameLayer::ZBRGameLayer(ZBRGameLayerUpdateDelagate* delegate) : m_delegate(delegate) {}

ZBRGameLayer::~ZBRGameLayer() {
    // Observers do not keep their targets: a layer gone must not be called.
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
        this, ZBRTextureCache::kResetShaderNotification);
}

void ZBRGameLayer::OnResetShader(engine::Object*) {
    ZBRTextureCache::ResetShader();
}

void ZBRGameLayer::onEnter() {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&ZBRGameLayer::OnResetShader),
        ZBRTextureCache::kResetShaderNotification, nullptr);
    // Sizing comes before the launch hook, so code started by the hook already finds the screen,
    // design and offset values filled in.
    ResizeEngine();
    EngineUtils::GetInstance()->Launch();
}

void ZBRGameLayer::draw() {
    // The flag is cleared as it is used, so one request causes one reset, done before the
    // delegate's update.
    if (m_shouldResetShader) {
        m_shouldResetShader = false;
        ZBRTextureCache::ResetShader();
    }
    if (m_delegate) m_delegate->OnUpdate();
    ZBRTimer::UpdateTimer();
    ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    Tweener::UpdateTweens();
    ZBRTweener::UpdateTweens();
}

// Chooses by width over height: below about 1.417 gives 1001, above about 1.970 gives 1003, and
// what lies between gives 1002. A 1334 x 750 window has ratio 1.779, which is 0.004 from 1.775, so
// it gets the 1136 x 640 design. A zero height counts as ratio 0 and ends as 1001.
engine::Size ZBRGameLayer::IdentifyDeviceWithFrame(engine::Size frame) {
    EngineUtils* utils = EngineUtils::GetInstance();
    engine::log("[ZBRGameLayer] : Actual FrameSize : (%f X %f)", frame.width, frame.height);
    utils->setIsHDDisplay(true);

    // Nearest reference aspect ratio; a later reference wins a tie.
    const float aspect = frame.height != 0 ? frame.width / frame.height : 0.0f;
    struct Reference {
        float ratio;
        int kind;
    };
    const Reference references[] = {{1.3333334f, 1001}, {1.775f, 1002}, {2.1653333f, 1003}};
    int kind = 1002;
    // Ratios nearest to 1.5 keep the initial 1002, because no entry in the table comes as close.
    float best = std::fabs(aspect - 1.5f);
    for (const Reference& r : references) {
        float distance = std::fabs(aspect - r.ratio);
        if (distance <= best) {
            best = distance;
            kind = r.kind;
        }
    }
    m_deviceKind = kind;

    engine::Size design{960, 640};
    switch (kind) {
        case 1001:
            design = {1024, 768};
            utils->setIsIPad(true);
            break;
        case 1002:
            design = {1136, 640};
            utils->setIsIPhone5(true);
            break;
        case 1003:
            design = {1412, 652};
            // This kind raises both phone flags, so code that tests only the iPhone 5 flag also
            // takes it in. The flags are only ever raised here, not lowered.
            utils->setIsIPhoneX(true);
            utils->setIsIPhone5(true);
            break;
    }
    engine::log("[ZBRGameLayer] : Resouce Size FrameSize : (%f X %f)", design.width, design.height);
    return design;
}

// For a 1334 x 750 window and the 1136 x 640 design, the ratios are 1.174 by width and 1.172 by
// height. The smaller one wins, the scaled area is 1331 x 750, and the offsets are 1 and 0 after
// truncation.
void ZBRGameLayer::ResizeEngine() {
    EngineUtils* utils = EngineUtils::GetInstance();
    const engine::Size frame = engine::Director::getInstance().getWinSizeInPixels();
    const engine::Size design = IdentifyDeviceWithFrame(frame);
    engine::log("Frame Size : %f, %f", frame.width, frame.height);
    engine::log("Resource Size : %f, %f", design.width, design.height);

    utils->screenWidth = static_cast<int>(frame.width);
    utils->screenHeight = static_cast<int>(frame.height);
    // Read only after IdentifyDeviceWithFrame, which sets the HD flag. In HD the design size is
    // stored halved, so 1136 x 640 becomes 568 x 320, while the scale below still uses the full
    // size.
    if (utils->getIsHDDisplay()) {
        utils->designWidth = static_cast<int>(design.width / 2);
        utils->designHeight = static_cast<int>(design.height / 2);
    } else {
        utils->designWidth = static_cast<int>(design.width);
        utils->designHeight = static_cast<int>(design.height);
    }

    const float byWidth = frame.width / design.width;
    const float byHeight = frame.height / design.height;
    // Taking the smaller ratio keeps the whole design inside the window; the other axis gets the
    // spare space.
    const float scale = byHeight < byWidth ? byHeight : byWidth;
    utils->setResolutionHandler(scale);
    // Follows the width alone, so it differs from the scale whenever the height is the limit.
    utils->setNativeResolutionFactor(byWidth);
    utils->setNativeResolutionWidth(frame.width);

    const int scaledW = static_cast<int>(scale * design.width);
    const int scaledH = static_cast<int>(scale * design.height);
    const int offsetX = static_cast<int>((frame.width - scaledW) / 2.0);
    const int offsetY = static_cast<int>((frame.height - scaledH) / 2.0);
    utils->setscreenWidthOffset(offsetX);
    utils->setscreenHeightOffset(offsetY);
    engine::log("[ZBRGameLayer] : Scaled UP FrameSize : (%d X %d)", scaledW, scaledH);
    engine::log("[ZBRGameLayer] : Screen Offset : (%d, %d)", offsetX, offsetY);
    engine::log("[ZBRGameLayer] : Screen Resolution : %f", scale);
}

}  // namespace zobrin
