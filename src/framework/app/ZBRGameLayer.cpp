/*
 * Runs the game from a single engine layer, with sizing, touch input and drawing all meeting in
 * the shared EngineUtils object. Sizing matches the frame to a reference shape and stores the
 * resulting scale and offsets there. Drawing applies those numbers to place the screens, and touch
 * handling applies their inverse, so both must change together. Touches pass through a tracked
 * list whose length decides between plain touch calls and a pinch. Entering the scene has to come
 * before frames and touches, because it creates that list and computes the sizes.
 */
#include "framework/app/ZBRGameLayer.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/MatrixStack.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "framework/app/ZBRGameLayerUpdateDelagate.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRSettingsFrame.h"
#include "framework/core/ZBRTimer.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/ZBRScreenManager.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>

namespace zobrin {

namespace {

// Process-wide: set by CaptureScreen, cleared by the frame that writes it.
bool g_screenshotRequested = false;

// The callback drops a pending request, so a picture asked for before the reset is not written
// after it.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "ZBRGameLayer screenshot request",
                           [] { g_screenshotRequested = false; });

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// The cast is unchecked: the array must hold engine::Touch objects, and the caller keeps the index
// below the count.
engine::Touch* TouchAt(engine::Array* touches, size_t index) {
    return static_cast<engine::Touch*>(touches->objectAtIndex(index));
}

}  // namespace

// The touch list stays null until onEnter, so the touch handlers test it before use.
ZBRGameLayer::ZBRGameLayer(ZBRGameLayerUpdateDelagate* delegate)
    : m_shouldResetShader(false), m_delegate(delegate) {
    init();
    setKeypadEnabled(true);
}

ZBRGameLayer::~ZBRGameLayer() {
    engine::safeRelease(m_touches);
    // Observers exist only once onEnter has run. They are removed under the names they were added
    // with, so no notification is sent to a destroyed layer.
    if (m_observing) {
        Center()->removeObserver(this, kResetShaderNotification);
        Center()->removeObserver(this, kClearTouchArrayNotification);
    }
    // Clears the shared pointer only while it still names this layer; another layer registered
    // there keeps its place.
    if (EngineUtils::GetInstance()->gameLayer == this) EngineUtils::GetInstance()->gameLayer = nullptr;
}

// ---- Entering the scene ------------------------------------------------------------

void ZBRGameLayer::onEnter() {
    Center()->addObserver(this, engine::callfuncO_selector(&ZBRGameLayer::ResetShader),
                          kResetShaderNotification, nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&ZBRGameLayer::ClearTouchArray),
                          kClearTouchArrayNotification, nullptr);
    m_observing = true;
    engine::Layer::onEnter();
    engine::TextureCache::getInstance()->dumpCachedTextureInfo();
    setTouchEnabled(true);
    // A layer that enters again keeps the list it already has instead of replacing it.
    if (!m_touches) m_touches = new engine::Array();
    m_pinchCentre = engine::Point{};
    // Sizing precedes the launch hook, so whatever the hook starts can already read the screen
    // size, scale and offsets.
    ResizeEngine();
    EngineUtils::GetInstance()->Launch();
}

// ---- Sizing -------------------------------------------------------------------------

engine::Size ZBRGameLayer::Classify(engine::Size frame, bool setFlags) {
    // Picks the reference whose width-to-height ratio is closest. The search starts from kind 1002
    // at a distance measured to 1.5, so a 960 x 640 frame, exactly 1.5, stays 1002 and gets the
    // 1136 x 640 design. A 1024 x 768 frame is nearest to 1.3333 and becomes 1001. A zero height
    // gives ratio 0, which also ends at 1001 without a division by zero.
    EngineUtils* utils = EngineUtils::GetInstance();
    engine::log("[ZBRGameLayer] : Actual FrameSize : (%f X %f)", frame.width, frame.height);
    // Every display counts as HD.
    if (setFlags) utils->setIsHDDisplay(true);

    // Nearest reference aspect ratio; a later reference wins a tie.
    const float aspect = frame.height != 0 ? frame.width / frame.height : 0.0f;
    struct Reference {
        float ratio;
        int kind;
    };
    const Reference references[] = {{1.3333334f, 1001}, {1.775f, 1002}, {2.1653333f, 1003}};
    int kind = 1002;
    float best = std::fabs(aspect - 1.5f);
    for (const Reference& r : references) {
        const float distance = std::fabs(aspect - r.ratio);
        if (distance <= best) {
            best = distance;
            kind = r.kind;
        }
    }
    if (setFlags) m_deviceKind = kind;

    engine::Size design{960, 640};
    switch (kind) {
        case 1001:
            design = {1024, 768};
            if (setFlags) utils->setIsIPad(true);
            break;
        case 1002:
            design = {1136, 640};
            if (setFlags) utils->setIsIPhone5(true);
            break;
        case 1003:
            design = {1412, 652};
            if (setFlags) {
                utils->setIsIPhoneX(true);
                // The extra-tall kind raises the tall-phone flag as well, so code testing only
                // that flag treats both kinds alike.
                utils->setIsIPhone5(true);
            }
            break;
    }
    engine::log("[ZBRGameLayer] : Resouce Size FrameSize : (%f X %f)", design.width, design.height);
    return design;
}

engine::Size ZBRGameLayer::IdentifyDeviceWithFrame(engine::Size frame) {
    return Classify(frame, true);
}

// Leaves m_deviceKind alone too, so a rotation never changes the kind found on entering the scene.
engine::Size ZBRGameLayer::IdentifyDeviceForResize(engine::Size frame) {
    return Classify(frame, false);
}

void ZBRGameLayer::ApplyScreenSize(engine::Size frame, engine::Size design) {
    EngineUtils* utils = EngineUtils::GetInstance();
    utils->screenWidth = static_cast<int>(frame.width);
    utils->screenHeight = static_cast<int>(frame.height);
    // The design size is halved for an HD display: 1136 x 640 is stored as 568 x 320. The HD flag
    // must therefore be set before this runs, which Classify does when it may write flags.
    if (utils->getIsHDDisplay()) {
        utils->designHeight = static_cast<int>(design.height / 2);
        utils->designWidth = static_cast<int>(design.width / 2);
    } else {
        utils->designWidth = static_cast<int>(design.width);
        utils->designHeight = static_cast<int>(design.height);
    }
}

// Centres the scaled design in the frame. A 1920 x 1080 frame with the 1136 x 640 design and scale
// 1.6875 gives 1917 x 1080, so the offsets are 1 (1.5 truncated) and 0. An offset turns negative
// when the scaled design is larger than the frame.
void ZBRGameLayer::ApplyScaleAndOffsets(engine::Size frame, engine::Size design, float scale) {
    EngineUtils* utils = EngineUtils::GetInstance();
    const int scaledW = static_cast<int>(scale * design.width);
    const int scaledH = static_cast<int>(scale * design.height);
    const int offsetX = static_cast<int>((static_cast<double>(frame.width) - scaledW) / 2.0);
    const int offsetY = static_cast<int>((static_cast<double>(frame.height) - scaledH) / 2.0);
    utils->setscreenWidthOffset(offsetX);
    utils->setscreenHeightOffset(offsetY);
    engine::log("[ZBRGameLayer] : Scaled UP FrameSize : (%d X %d)", scaledW, scaledH);
    engine::log("[ZBRGameLayer] : Screen Offset : (%d, %d)", offsetX, offsetY);
    engine::log("[ZBRGameLayer] : Screen Resolution : %f", scale);
}

void ZBRGameLayer::ResizeEngine() {
    EngineUtils* utils = EngineUtils::GetInstance();
    const engine::Size frame = engine::Director::getInstance().getWinSize();
    // Kept for later rotations: both the return to landscape and the landscape branch of
    // ResizeEngineForPortrait work from this size, not from the current window.
    m_landscapeFrameSize = frame;
    const engine::Size design = IdentifyDeviceWithFrame(frame);
    engine::log("Frame Size : %f, %f", frame.width, frame.height);
    engine::log("Resource Size : %f, %f", design.width, design.height);
    ApplyScreenSize(frame, design);

    const float byWidth = frame.width / design.width;
    const float byHeight = frame.height / design.height;
    // The smaller ratio lets the whole design fit; the larger one would push part of it off the
    // screen.
    const float scale = byHeight < byWidth ? byHeight : byWidth;
    utils->setResolutionHandler(scale);
    utils->setNativeResolutionFactor(byWidth);
    utils->setNativeResolutionWidth(frame.width);
    ApplyScaleAndOffsets(frame, design, scale);
}

// Restores the projection first, then recomputes scale and offsets from the same remembered size.
// ResizeEngine must have run before, since it records that size.
void ZBRGameLayer::ResizeEngineToLandscape() {
    engine::Director::getInstance().reshapeProjection(m_landscapeFrameSize);
    ResizeEngineForPortrait(false);
}

void ZBRGameLayer::ResizeEngineForPortrait(bool portrait) {
    EngineUtils* utils = EngineUtils::GetInstance();
    engine::Size frame = m_landscapeFrameSize;
    engine::Size lookup = m_landscapeFrameSize;
    if (portrait) {
        // The window is measured on the first portrait call only and the result is reused, so the
        // director must already report the portrait size by then.
        if (!utils->getIsPortraitSizeCalculated()) {
            utils->setIsPortraitSizeCalculated(true);
            m_portraitFrameSize = engine::Director::getInstance().getWinSize();
        }
        frame = m_portraitFrameSize;
        // The reference ratios are all landscape, so the sides are swapped for the lookup: 1080 x
        // 1920 is classified as 1920 x 1080.
        lookup = engine::Size{frame.height, frame.width};
    }
    const engine::Size design = IdentifyDeviceForResize(lookup);
    const float res = design.height != 0 ? std::max(1.0f, std::floor(frame.width / design.height)) : 1.0f;
    engine::log("[ZBRGameLayer] Frame Size : %f, %f, res : %f", frame.width, frame.height, res);
    engine::log("[ZBRGameLayer] Resource Size : %f, %f", design.width, design.height);
    ApplyScreenSize(frame, design);

    if (portrait) {
        // In portrait the short side of the design lies across the screen: 1080 / 640 gives
        // 1.6875.
        utils->setNativeResolutionFactor(frame.width / design.height);
    } else {
        utils->setNativeResolutionFactor(frame.width / design.width);
    }
    utils->setNativeResolutionWidth(frame.width);

    // Portrait fits 1024 design units across the width whatever the design's own width. With a
    // 1080 x 1920 frame the scale is 1.0547; the 1136-wide design becomes 1198 pixels and the
    // horizontal offset -59, so its outer edges fall outside the screen.
    const float referenceWidth = portrait ? 1024.0f : design.width;
    const float byWidth = frame.width / referenceWidth;
    const float byHeight = frame.height / design.height;
    const float scale = byHeight < byWidth ? byHeight : byWidth;
    utils->setResolutionHandler(scale);
    ApplyScaleAndOffsets(frame, design, scale);
}

// ---- The frame ----------------------------------------------------------------------

int64_t ZBRGameLayer::getAbsoluteTime() {
    timeval now;
    if (gettimeofday(&now, nullptr) != 0) return 0;
    return (static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_usec) / 1000;
}

void ZBRGameLayer::CaptureScreen() {
    g_screenshotRequested = true;
}

bool ZBRGameLayer::IsScreenshotRequested() {
    return g_screenshotRequested;
}

void ZBRGameLayer::draw() {
    // The settings saves asked for during the frame make one write at its end.
    ZBRSettingsFrame settingsFrame;
    // The delegate may be null; the layer then runs its frame without the game's hook.
    if (m_delegate) m_delegate->OnUpdate();
    if (getShouldResetShader()) {
        // Cleared before the reset, so one request causes one rebuild and not one per frame.
        setShouldResetShader(false);
        ZBRTextureCache::ResetShader();
    }
    // Timers, notifications and both tween engines run before the screens update, and the update
    // before the drawing, so a frame shows the values computed in it.
    ZBRTimer::UpdateTimer();
    Center()->ProcessFiredNotifications();
    Tweener::UpdateTweens();
    ZBRTweener::UpdateTweens();
    EngineUtils* utils = EngineUtils::GetInstance();
    ZBRScreenManager* screens = utils->screenManager;
    screens->Update(getAbsoluteTime());

    engine::RenderTexture* screenshot = nullptr;
    // Tested after the updates, so a capture requested by a timer or notification earlier in this
    // frame is served by this frame.
    if (g_screenshotRequested) {
        const engine::Size window = engine::Director::getInstance().getWinSize();
        screenshot =
            engine::RenderTexture::create(static_cast<int>(window.width), static_cast<int>(window.height),
                                          engine::RenderTexture::PixelFormat::RGBA8888);
        if (screenshot) screenshot->begin();
    }

    const float scale = utils->getResolutionHandler();
    engine::pushMatrix();
    // Translating before scaling keeps the offsets in screen pixels: design x 100 lands at offset
    // + 100 * scale. The push and pop keep this transform from leaking into later drawing.
    engine::translate(static_cast<float>(utils->getscreenWidthOffset()),
                      static_cast<float>(utils->getscreenHeightOffset()), 0);
    engine::scale(scale, scale, 1);
    screens->Draw();
    ZBRGameServices::Get()->DrawOverScreens();
    engine::popMatrix();

    if (g_screenshotRequested) {
        // Cleared even when the texture could not be created or the file not written, so a failed
        // capture is dropped instead of retried every frame.
        g_screenshotRequested = false;
        if (screenshot) {
            screenshot->end();
            const std::string path = ZBRFileSaverAdapter::GetFilePathInDocuments(kScreenshotFileName);
            if (!screenshot->saveToFile(path))
                engine::log("[ZBRGameLayer] the screenshot could not be written");
        }
    }
}

// ---- Touches ------------------------------------------------------------------------

void ZBRGameLayer::ToDesign(engine::Point location, int& x, int& y) const {
    EngineUtils* utils = EngineUtils::GetInstance();
    float scale = utils->getResolutionHandler();
    if (scale == 0) scale = 1;
    x = static_cast<int>((location.x - utils->getscreenWidthOffset()) / scale);
    y = static_cast<int>((utils->screenHeight - location.y - utils->getscreenHeightOffset()) / scale);
}

// Needs at least two tracked touches. Results are in screen pixels, not design units: touches at
// (300, 400) and (600, 800) on a screen 1080 high give centre (450, 480) and distance 500.
void ZBRGameLayer::MeasurePinch(engine::Point& centre, float& distance) const {
    const engine::Point a = TouchAt(m_touches, 0)->getLocationInView();
    const engine::Point b = TouchAt(m_touches, 1)->getLocationInView();
    const float height = static_cast<float>(EngineUtils::GetInstance()->screenHeight);
    centre = engine::Point{(a.x + b.x) / 2, height - (a.y + b.y) / 2};
    distance = std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

void ZBRGameLayer::touchesBegan(engine::Array* touches, engine::Event*) {
    if (!m_touches || !touches) return;
    // New touches join the list before the count is tested, so two fingers landing together start
    // a pinch and send no touch call. A touch already listed is not added twice, which would fake
    // a second finger.
    for (engine::Object* touch : *touches)
        if (!m_touches->containsObject(touch)) m_touches->addObject(touch);
    ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
    if (m_touches->count() < 2) {
        for (engine::Object* object : *touches) {
            int x, y;
            ToDesign(static_cast<engine::Touch*>(object)->getLocationInView(), x, y);
            screens->HandleTouchAtX(x, y);
        }
        return;
    }
    // Sets the starting distance that the next move is compared with. Further fingers join the
    // list, but the first two alone are measured.
    MeasurePinch(m_pinchCentre, m_pinchDistance);
}

void ZBRGameLayer::touchesMoved(engine::Array* touches, engine::Event*) {
    if (!m_touches || !touches) return;
    ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
    bool allTracked = true;
    // One untracked touch in the batch, such as a finger still down after ClearTouchArray, makes
    // the whole batch go out as plain moves.
    for (engine::Object* touch : *touches) allTracked = allTracked && m_touches->containsObject(touch);
    if (m_touches->count() > 1 && allTracked) {
        float distance = 0;
        MeasurePinch(m_pinchCentre, distance);
        // Adds the change since the last move to the current zoom: spreading from 500 to 600
        // pixels adds 0.25. The distance is stored again afterwards, so each move counts its own
        // change only.
        const float zoom =
            EngineUtils::GetInstance()->getScreenZoomFactor() + (distance - m_pinchDistance) / 400;
        screens->HandlePinchZoom(zoom, m_pinchCentre, 1);
        m_pinchDistance = distance;
        return;
    }
    for (engine::Object* object : *touches) {
        int x, y;
        ToDesign(static_cast<engine::Touch*>(object)->getLocationInView(), x, y);
        screens->HandleTouchMoveAtX(x, y);
    }
}

// Fingers of a pinch are reported as ended too, although the second one was never announced as a
// touch. Removing them brings the count below two, and the remaining finger goes back to plain
// moves.
void ZBRGameLayer::touchesEnded(engine::Array* touches, engine::Event*) {
    if (!touches) return;
    ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
    for (engine::Object* object : *touches) {
        int x, y;
        ToDesign(static_cast<engine::Touch*>(object)->getLocationInView(), x, y);
        screens->HandleTouchEndAtX(x, y);
        if (m_touches) m_touches->removeObject(object);
    }
}

// Screens see a cancelled touch as an ordinary end. It must leave the list as well, or the next
// single finger would be taken for a pinch.
void ZBRGameLayer::touchesCancelled(engine::Array* touches, engine::Event*) {
    if (!touches) return;
    ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
    const int height = EngineUtils::GetInstance()->screenHeight;
    for (engine::Object* object : *touches) {
        // The view position, y flipped, without the offset and scale.
        const engine::Point location = static_cast<engine::Touch*>(object)->getLocationInView();
        screens->HandleTouchEndAtX(static_cast<int>(location.x), static_cast<int>(height - location.y));
        if (m_touches) m_touches->removeObject(object);
    }
}

void ZBRGameLayer::keyBackClicked() {
    EngineUtils::GetInstance()->screenManager->HandleBackButton();
}

// Empties the list but keeps the array, so tracking goes on with the next touch that begins.
void ZBRGameLayer::ClearTouchArray(engine::Object*) {
    if (m_touches) m_touches->removeAllObjects();
}

// Acts as soon as the notification is delivered, whereas setShouldResetShader waits for the next
// draw.
void ZBRGameLayer::ResetShader(engine::Object*) {
    ZBRTextureCache::ResetShader();
}

}  // namespace zobrin
