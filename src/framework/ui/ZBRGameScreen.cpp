/*
 * Turns touches into camera movement and supplies default behaviour that derived screens override.
 * Engine touches are converted to layout coordinates and passed to the virtual coordinate
 * handlers, where a move can drag the camera and a touch end resets the drag. Camera position,
 * zoom and world size live in the EngineUtils singleton, so screens share them, while the drag
 * state and the zoom and scroll switches belong to each screen. Dragging and pinching both finish
 * in ClampCamera. The rest builds sprites, adjusts their geometry and forwards audio calls.
 */
#include "framework/ui/ZBRGameScreen.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/ZBRLoadingScreen.h"

namespace zobrin {

// A derived screen that wants zoom must enable it after calling this, or the switch is cleared
// again. The scroll switch is left as it was.
void ZBRGameScreen::LoadContent() {
    DisableZoom();
}

void ZBRGameScreen::ScreenRevealed() {
    engine::log("[ZBRGameScreen] Screen Revealed ....");
}

void ZBRGameScreen::Draw() {
    DisplayContainer::Draw();
}

bool ZBRGameScreen::HandleTouchAtX(int, int) {
    return false;
}

// Answers false even when the move has dragged the camera.
bool ZBRGameScreen::HandleTouchMoveAtX(int x, int y) {
    HandleScreenScrolling(static_cast<float>(x), static_cast<float>(y));
    return false;
}

// An override should still call this: with the old count and position kept, the first move of the
// next touch would shift the camera by the whole distance from where the last finger lifted.
bool ZBRGameScreen::HandleTouchEndAtX(int, int) {
    m_dragMoves = 0;
    m_lastDragX = 0;
    m_lastDragY = 0;
    return false;
}

void ZBRGameScreen::HandleObjectDrop(ZBRBasicObject*, int, int) {}

void ZBRGameScreen::HandlePinchZoom(float zoom, engine::Point centre, int) {
    if (!m_zoomEnabled) return;
    EngineUtils* utils = EngineUtils::GetInstance();
    // Set before the clamp, which reads the zoom factor back to work out the camera's limits.
    utils->setScreenZoomFactor(zoom);
    utils->setCameraX(EngineUtils::FollowValue(utils->getCameraX(), centre.x * zoom, 20));
    utils->setCameraY(EngineUtils::FollowValue(utils->getCameraY(), centre.y * zoom, 20));
    ClampCamera();
}

void ZBRGameScreen::HandleScreenScrolling(float x, float y) {
    if (!m_scrollEnabled) return;
    const float previousX = m_lastDragX;
    const float previousY = m_lastDragY;
    m_lastDragX = x;
    m_lastDragY = y;
    ++m_dragMoves;
    // The first two moves after a touch-up only record the position: the
    // first has no previous point, the second is often the finger settling.
    if (m_dragMoves < 3) return;
    EngineUtils* utils = EngineUtils::GetInstance();
    // The camera moves against the finger so the world moves with it: a drag from x 100 to 110
    // lowers the camera by 10, which puts each world point 10 further right. The camera is in
    // zoomed units, so the distance is not divided by the zoom.
    utils->setCameraX(utils->getCameraX() - (x - previousX));
    utils->setCameraY(utils->getCameraY() - (y - previousY));
    ClampCamera();
}

ZBRDrawable* ZBRGameScreen::CreateCustomObject(engine::String* frameName, const layoutData& entry, bool) {
    engine::Object* made =
        CreateCustomObject(frameName, ZBRString::createWithString(entry.type), static_cast<int>(entry.x),
                           static_cast<int>(entry.y), static_cast<int>(entry.w), static_cast<int>(entry.h));
    // The cast crosses from the object side to the drawable side, so an object that is not a
    // drawable gives null, just as when nothing was made.
    return made ? dynamic_cast<ZBRDrawable*>(made) : nullptr;
}

engine::Object* ZBRGameScreen::CreateCustomObject(engine::String*, ZBRString*, int, int, int, int) {
    return nullptr;
}

// With orientation 1, (100, 80) on a phone becomes (100, 400), and (200, 224) on a tablet gives
// the same point. In any other orientation the phone's (100, 80) becomes (240, 380).
engine::Point ZBRGameScreen::convertViewPointToOpenGL(engine::Point point) const {
    EngineUtils* utils = EngineUtils::GetInstance();
    const bool tablet = utils->getIsIPad();
    if (static_cast<int>(utils->getZBRUIInterfaceOrientation()) == 1) {
        if (!tablet) return engine::Point{point.x, 480 - point.y};
        return engine::Point{point.x / 2, (1024 - point.y) / 2};
    }
    if (!tablet) return engine::Point{320 - point.y, 480 - point.x};
    return engine::Point{(768 - point.y) / 2, (1024 - point.x) / 2};
}

void ZBRGameScreen::TouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    const engine::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchAtX(static_cast<int>(p.x), static_cast<int>(p.y));
}

void ZBRGameScreen::TouchMoved(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    const engine::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchMoveAtX(static_cast<int>(p.x), static_cast<int>(p.y));
}

void ZBRGameScreen::TouchEnded(engine::Touch* touch, engine::Event*) {
    if (!touch) return;
    const engine::Point p = convertViewPointToOpenGL(touch->getLocationInView());
    HandleTouchEndAtX(static_cast<int>(p.x), static_cast<int>(p.y));
}

// The flag is set before the post, so observers already see the screen as revealed. Both mark the
// start of the uncovering; ScreenRevealed comes later, from the loading screen's Update, once the
// cover has faded out.
void ZBRGameScreen::RevealScreen() {
    ZBRLoadingScreen::GetInstance()->RevealScreen();
    m_revealed = true;
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kRevealedScreenNotification, false);
}

// Also switches dragging on, which DisableZoom does not undo.
void ZBRGameScreen::EnableZoom() {
    m_zoomEnabled = true;
    m_scrollEnabled = true;
}

// At zoom 2, a world 480 wide and a design width of 320 let the camera's x run from 0 to 640.
void ZBRGameScreen::ClampCamera() {
    EngineUtils* utils = EngineUtils::GetInstance();
    const float zoom = utils->getScreenZoomFactor();
    // (z - W / Ww) × Ww, written without the division so that an unset world
    // size cannot divide by zero.
    const float maxX = zoom * utils->getWorldWidth() - static_cast<float>(utils->designWidth);
    const float maxY = zoom * utils->getWorldHeight() - static_cast<float>(utils->designHeight);
    utils->setCameraX(Clamp(utils->getCameraX(), 0, maxX));
    utils->setCameraY(Clamp(utils->getCameraY(), 0, maxY));
}

float ZBRGameScreen::Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// The inverse of WorldToScreenX, so the zoom must not be zero. With zoom 2 and the camera at 100,
// screen x 50 is world x 75, and 2 × 75 − 100 gives 50 again.
float ZBRGameScreen::ScreenToWorldX(float x) {
    EngineUtils* utils = EngineUtils::GetInstance();
    return (utils->getCameraX() + x) / utils->getScreenZoomFactor();
}

float ZBRGameScreen::ScreenToWorldY(float y) {
    EngineUtils* utils = EngineUtils::GetInstance();
    return (utils->getCameraY() + y) / utils->getScreenZoomFactor();
}

float ZBRGameScreen::WorldToScreenX(float x) {
    EngineUtils* utils = EngineUtils::GetInstance();
    return utils->getScreenZoomFactor() * x - utils->getCameraX();
}

float ZBRGameScreen::WorldToScreenY(float y) {
    EngineUtils* utils = EngineUtils::GetInstance();
    return utils->getScreenZoomFactor() * y - utils->getCameraY();
}

ZBRBasicObject* ZBRGameScreen::CreateBasicObject(const std::string& frameName, float x, float y,
                                                 bool animated) {
    auto* object = new ZBRBasicObject();
    if (animated)
        object->PlayAnimationWithName(frameName, 0.5f, -1);
    else
        object->LoadFrameWithName(frameName);
    // Read only after the frame or animation has been loaded, since the name comes from the object
    // itself. Without a name the texture is set to null.
    engine::String* textureName = object->GetTextureName();
    object->SetTexture(textureName ? ZBRTextureCache::GetTextureWithName(textureName) : nullptr);
    object->SetCenter(x, y);
    object->setName(ZBRString::getLastPathComponent(frameName));
    addDisplayChild(object);
    // The caller gets a borrowed pointer and must not release it.
    return object;
}

void ZBRGameScreen::ApplyObjectScaleFromCenter(ZBRBasicObject* object, float scale) {
    if (!object) return;
    // The centre has to be read before the scale changes, since it is what gets restored
    // afterwards.
    const float x = object->GetCenterX();
    const float y = object->GetCenterY();
    object->SetScalingFactor(scale);
    object->SetCenter(x, y);
}

// Maps the 320 by 480 layout to 384 by 512, half of the tablet's 768 by 1024. The factors apply to
// the current position, so a second call would move the object again.
void ZBRGameScreen::TranslateObjectForiPad(ZBRBasicObject* object) {
    if (!object) return;
    object->SetPosition(object->GetX() * 1.2f, object->GetY() * 16.0f / 15.0f);
}

void ZBRGameScreen::PlayBackgroundMusic(const std::string& file, bool loop) {
    engine::AudioEngine::getInstance().playBackgroundMusic(file, loop);
}

void ZBRGameScreen::StopBackgroundMusic() {
    engine::AudioEngine::getInstance().stopBackgroundMusic();
}

void ZBRGameScreen::PauseBackgroundMusic() {
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
}

void ZBRGameScreen::ResumeBackgroundMusic() {
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}

bool ZBRGameScreen::IsBackgroundMusicPlaying() const {
    return engine::AudioEngine::getInstance().isBackgroundMusicPlaying();
}

// Keep the returned id to stop this one effect later through StopSoundEffectWithID.
unsigned int ZBRGameScreen::PlaySoundEffectSimple(const std::string& file, bool loop) {
    return engine::AudioEngine::getInstance().playEffect(file, loop);
}

void ZBRGameScreen::StopSoundEffectWithID(unsigned int id) {
    engine::AudioEngine::getInstance().stopEffect(id);
}

void ZBRGameScreen::StopAllSoundEffects() {
    engine::AudioEngine::getInstance().stopAllEffects();
}

void ZBRGameScreen::PauseAllSoundEffects() {
    engine::AudioEngine::getInstance().pauseAllEffects();
}

void ZBRGameScreen::ResumeAllSoundEffects() {
    engine::AudioEngine::getInstance().resumeAllEffects();
}

}  // namespace zobrin
