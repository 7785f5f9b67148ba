/*
 * Keeps one shared record of screen layout, camera, zoom and global switches, and runs a
 * replaceable launch hook. Most setters only store: they neither check the value nor update
 * related fields, so callers keep the fields consistent. The world size falls back to the window
 * size until it is set, the version string is reference-counted, and the reload counter is atomic.
 */
#include "framework/core/EngineUtils.h"

#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/ZBRScreenManager.h"

namespace zobrin {

EngineUtils* EngineUtils::GetInstance() {
    // The constructor runs inside this initialisation, so nothing it calls may call GetInstance
    // again. The object is on the heap and never deleted, so code that runs during process exit
    // can still reach it.
    static EngineUtils* instance = new EngineUtils();  // lives for the process
    return instance;
}

EngineUtils::EngineUtils() : screenManager(new ZBRScreenManager()) {
    // The stored count is read once, here. setReloadCounter changes the value in memory alone, so
    // a caller that wants it to survive a restart has to save it too.
    m_reloadCounter.store(ZBRUserDefaults::standardUserDefaults()->getInt(kReloadCounterKey, 0));
}

// Gives back the two references the record holds. The launch target, game layer, pending screen
// and dragged object are plain pointers and are left alone.
EngineUtils::~EngineUtils() {
    if (screenManager) screenManager->release();
    engine::safeRelease(m_versionNumber);
}

// Repeated calls close the gap by a constant fraction: from 0 toward 100 with divisor 4 the values
// run 0, 25, 43.75.
float EngineUtils::FollowValue(float current, float target, float divisor) {
    return ZBRUtils::FollowValue(current, target, divisor);
}

// The target has to outlive the hook, or the hook must be cleared first by passing two nulls.
void EngineUtils::SetLaunchFunc(engine::Object* target, engine::SEL_CallFunc function) {
    m_launchTarget = target;
    m_launchFunction = function;
    m_launchHookSet = true;
}

void EngineUtils::Launch() {
    // The flag alone is not enough: clearing the hook with nulls also sets it, so both pointers
    // are tested as well.
    if (!m_launchHookSet || !m_launchTarget || !m_launchFunction) return;
    (m_launchTarget->*m_launchFunction)();
}

// The zoom limits and the world size keep their values.
void EngineUtils::ResetScreenToOriginalSize() {
    m_screenZoomFactor = 1.0f;
    m_cameraX = 0;
    m_cameraY = 0;
}

bool EngineUtils::iPadMode() {
    // Depends on the window width and not on the iPad flags: a window 768 wide and 1024 high gives
    // false.
    return static_cast<int>(m_currentPlatform) == 1 && (screenWidth == 1024 || screenWidth == 2048);
}

ZBR_UI_INTERFACE_ORIENTATION EngineUtils::getZBRUIInterfaceOrientation() {
    return m_interfaceOrientation;
}
void EngineUtils::setZBRUIInterfaceOrientation(ZBR_UI_INTERFACE_ORIENTATION orientation) {
    m_interfaceOrientation = orientation;
}

PLATFORMS EngineUtils::getCurrentPlatform() {
    return m_currentPlatform;
}
void EngineUtils::setCurrentPlatform(PLATFORMS platform) {
    m_currentPlatform = platform;
}

float EngineUtils::getCameraX() {
    return m_cameraX;
}
void EngineUtils::setCameraX(float x) {
    m_cameraX = x;
}

float EngineUtils::getCameraY() {
    return m_cameraY;
}
void EngineUtils::setCameraY(float y) {
    m_cameraY = y;
}

float EngineUtils::getSafeAreaBottom() {
    return m_safeAreaBottom;
}
void EngineUtils::setSafeAreaBottom(float inset) {
    m_safeAreaBottom = inset;
}

bool EngineUtils::getIsHDIpad() {
    return m_isHDIpad;
}
// The device flags are independent: setting one neither clears nor implies another, so several can
// be true at once.
void EngineUtils::setIsHDIpad(bool flag) {
    m_isHDIpad = flag;
}

bool EngineUtils::getIsIPad() {
    return m_isIPad;
}
void EngineUtils::setIsIPad(bool flag) {
    m_isIPad = flag;
}

bool EngineUtils::getIsIPhone5() {
    return m_isIPhone5;
}
void EngineUtils::setIsIPhone5(bool flag) {
    m_isIPhone5 = flag;
}

bool EngineUtils::getIsIPhoneX() {
    return m_isIPhoneX;
}
void EngineUtils::setIsIPhoneX(bool flag) {
    m_isIPhoneX = flag;
}

bool EngineUtils::getIsHDDisplay() {
    return m_isHDDisplay;
}
void EngineUtils::setIsHDDisplay(bool flag) {
    m_isHDDisplay = flag;
}

bool EngineUtils::getIsIPadPro() {
    return m_isIPadPro;
}
void EngineUtils::setIsIPadPro(bool flag) {
    m_isIPadPro = flag;
}

float EngineUtils::getWorldWidth() {
    // Read afresh on each call, so an unset world follows a window that changes from 1024 to 2048
    // wide. The separate flag lets an explicit width of 0 count as set.
    return m_worldWidthSet ? m_worldWidth : static_cast<float>(screenWidth);
}
// Once set, the width no longer follows the window, and no method clears the flag. Height has its
// own flag, so setting one dimension leaves the other following.
void EngineUtils::setWorldWidth(float width) {
    m_worldWidth = width;
    m_worldWidthSet = true;
}
float EngineUtils::getWorldHeight() {
    return m_worldHeightSet ? m_worldHeight : static_cast<float>(screenHeight);
}
void EngineUtils::setWorldHeight(float height) {
    m_worldHeight = height;
    m_worldHeightSet = true;
}

float EngineUtils::getMaxZoomFactor() {
    return m_maxZoomFactor;
}
void EngineUtils::setMaxZoomFactor(float factor) {
    m_maxZoomFactor = factor;
}

float EngineUtils::getMinZoomFactor() {
    return m_minZoomFactor;
}
void EngineUtils::setMinZoomFactor(float factor) {
    m_minZoomFactor = factor;
}

int EngineUtils::getReloadCounter() {
    return m_reloadCounter.load();
}
// Each load and store is atomic alone, but a get followed by a set is not: two threads that both
// read 4 would both store 5.
void EngineUtils::setReloadCounter(int counter) {
    m_reloadCounter.store(counter);
}

float EngineUtils::getScreenZoomFactor() {
    return m_screenZoomFactor;
}
// Not clamped to the minimum and maximum zoom factors; the caller applies those limits.
void EngineUtils::setScreenZoomFactor(float factor) {
    m_screenZoomFactor = factor;
}

float EngineUtils::getPtmRatio() {
    return m_ptmRatio;
}
void EngineUtils::setPtmRatio(float ratio) {
    m_ptmRatio = ratio;
}

// A borrowed pointer, null until a version is set. A caller that keeps it past the next
// setVersionNumber must retain it.
engine::String* EngineUtils::getVersionNumber() {
    return m_versionNumber;
}
void EngineUtils::setVersionNumber(engine::String* version) {
    engine::assignRetained(m_versionNumber, version);
}

float EngineUtils::getResolutionHandler() {
    return m_resolutionHandler;
}
void EngineUtils::setResolutionHandler(float scale) {
    m_resolutionHandler = scale;
}

// Starts at 0, as does the native width, so a caller must not divide by it before it is set.
float EngineUtils::getNativeResolutionFactor() {
    return m_nativeResolutionFactor;
}
void EngineUtils::setNativeResolutionFactor(float factor) {
    m_nativeResolutionFactor = factor;
}

float EngineUtils::getNativeResolutionWidth() {
    return m_nativeResolutionWidth;
}
void EngineUtils::setNativeResolutionWidth(float width) {
    m_nativeResolutionWidth = width;
}

int EngineUtils::getscreenWidthOffset() {
    return m_screenWidthOffset;
}
void EngineUtils::setscreenWidthOffset(int offset) {
    m_screenWidthOffset = offset;
}

int EngineUtils::getscreenHeightOffset() {
    return m_screenHeightOffset;
}
void EngineUtils::setscreenHeightOffset(int offset) {
    m_screenHeightOffset = offset;
}

bool EngineUtils::getAutoNonRetinaTextureSupport() {
    return m_autoNonRetinaTextureSupport;
}
void EngineUtils::setAutoNonRetinaTextureSupport(bool flag) {
    m_autoNonRetinaTextureSupport = flag;
}

bool EngineUtils::getIsPortraitSizeCalculated() {
    return m_isPortraitSizeCalculated;
}
void EngineUtils::setIsPortraitSizeCalculated(bool flag) {
    m_isPortraitSizeCalculated = flag;
}

bool EngineUtils::getGameInPortraitMode() {
    return m_gameInPortraitMode;
}
// Records the mode alone: the screen and design sizes are not swapped here.
void EngineUtils::setGameInPortraitMode(bool flag) {
    m_gameInPortraitMode = flag;
}

bool EngineUtils::getShouldAutorotateView() {
    return m_shouldAutorotateView;
}
void EngineUtils::setShouldAutorotateView(bool flag) {
    m_shouldAutorotateView = flag;
}

bool EngineUtils::getAutoRotateMode() {
    return m_autoRotateMode;
}
void EngineUtils::setAutoRotateMode(bool flag) {
    m_autoRotateMode = flag;
}

bool EngineUtils::getIsCurrentAutoRotateLayoutPortrait() {
    return m_isCurrentAutoRotateLayoutPortrait;
}
void EngineUtils::setIsCurrentAutoRotateLayoutPortrait(bool flag) {
    m_isCurrentAutoRotateLayoutPortrait = flag;
}

bool EngineUtils::getHandleBackButtonInPortraitMode() {
    return m_handleBackButtonInPortraitMode;
}
void EngineUtils::setHandleBackButtonInPortraitMode(bool flag) {
    m_handleBackButtonInPortraitMode = flag;
}

bool EngineUtils::getIsUserDataErrorTracked() {
    return m_isUserDataErrorTracked;
}
void EngineUtils::setIsUserDataErrorTracked(bool flag) {
    m_isUserDataErrorTracked = flag;
}

bool EngineUtils::getIsHelpshiftSessionInProgress() {
    return m_isHelpshiftSessionInProgress;
}
void EngineUtils::setIsHelpshiftSessionInProgress(bool flag) {
    m_isHelpshiftSessionInProgress = flag;
}

namespace {

// Clears the unretained target, so a later Launch does not call into an object that may be gone.
// The other fields of the record keep their values.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "EngineUtils launch hook",
                           [] { EngineUtils::GetInstance()->SetLaunchFunc(nullptr, nullptr); });

}  // namespace

}  // namespace zobrin
