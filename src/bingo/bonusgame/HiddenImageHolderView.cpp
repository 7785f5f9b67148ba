/*
 * Builds the bonus picture and runs its zoom and pan. Layout entries become the background and the
 * hidden objects, which wait in m_hidden until AddDraggableChild moves them to m_placed; the zoom
 * tween scales both groups along with the background. Moves pan the picture, lifts start a zoom
 * tween or settle a pan, and m_tweening keeps a second tween from starting. Positions are measured
 * from the load origin, so zoom and scale factor need setting before OnViewLoad for the picture to
 * load at its resting scale, and the translate limit after it.
 */
#include "bingo/bonusgame/HiddenImageHolderView.h"

#include "audio/AudioEngine.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/display/ZBRRectangle.h"
#include "game/hub/KSGame.h"
#include "product/LVBGameDelegate.h"
#include "support/tutorials/KSTutorialManager.h"

#include <cmath>

namespace lvb {

namespace {

constexpr int kTutorialFadeFrames = 240;

// No tutorial manager counts as no tutorial.
bool TutorialRunning() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress();
}

}  // namespace

HiddenImageHolderView::HiddenImageHolderView(const std::string& widgetId) : KSWidgetPanel(widgetId) {
    LoadFontConfig(kFontConfig, std::string());
    if (!TutorialRunning()) return;
    // The tutorial's picture is reached by a first-time player: an easier
    // hit and its own music.
    m_distanceToDrop = kTutorialDistanceToDrop;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic("gamebg.mp3", true);
    // Starts silent, so that the fade below can bring the music up to 1.0 over 240 frames.
    audio.setBackgroundMusicVolume(0);
    if (auto* product = kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>())
        product->FadeBGM(1.0f, kTutorialFadeFrames);
}

HiddenImageHolderView::~HiddenImageHolderView() {
    // A tween left running would call back into a destroyed view.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    engine::safeRelease(m_touchRectangle);
}

zobrin::ZBRDrawable* HiddenImageHolderView::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (entry.type == "BG") {
        auto* background = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        m_background = background;
        addDisplayChild(background);
        return nullptr;
    }
    if (entry.type != "DraggableObjectHolder") return nullptr;
    auto* object = zobrin::CreateObjectFromLayout<kestova::HiddenObject>(frameName, entry, animated);
    object->SetDelegate(this);
    object->SetId(entry.name);
    // A second entry of the same name replaces the first in the map only.
    m_hidden[entry.name] = object;
    // Handed over now: a later SetDistanceToDrop affects just the objects built after it.
    object->SetDistance(m_distanceToDrop);
    object->SetVisible(false);
    // The origin is the full-scale position, which the zoom multiplies by the scale: an entry at x
    // 100 and 40 wide gets 90, and is drawn at 45 when the scale is 0.5.
    object->SetOrigin(entry.x - entry.w / 4, entry.y - entry.h / 4);
    addDisplayChild(object);
    AddToInteractiveList(object);
    return object;
}

void HiddenImageHolderView::OnViewLoad() {
    KSWidgetPanel::OnViewLoad();
    // Recorded before ResetImage, which puts the view back at this point.
    const engine::Point origin = GetOrigin();
    m_origin = {static_cast<int>(origin.x), static_cast<int>(origin.y)};
    ResetImage();
}

void HiddenImageHolderView::OnViewUnload() {
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

void HiddenImageHolderView::OnViewUpdate() {
    // A fixed step per call, not the time elapsed, so the burst runs at the pace of the view
    // updates.
    if (m_emitter) m_emitter->updateWithDelta(0.1f);
}

// A limit of (60.7, 40.2) becomes (60, 40) and a rectangle of 120 by 80. Before load m_origin is
// still (0, 0), and a rectangle made then does not move when the origin is recorded.
void HiddenImageHolderView::SetTranslateLimit(std::pair<float, float> limit) {
    m_translateLimit = {static_cast<int>(limit.first), static_cast<int>(limit.second)};
    auto* rectangle = new zobrin::ZBRRectangle();
    rectangle->CreateFrom(static_cast<float>(m_origin.first), static_cast<float>(m_origin.second),
                          static_cast<float>(2 * m_translateLimit.first),
                          static_cast<float>(2 * m_translateLimit.second));
    engine::safeRelease(m_touchRectangle);
    m_touchRectangle = rectangle;
}

kestova::HiddenObject* HiddenImageHolderView::GetObject(const std::string& id) const {
    auto found = m_hidden.find(id);
    return found == m_hidden.end() ? nullptr : found->second;
}

void HiddenImageHolderView::AddDraggableChild(const std::string& id, bool particles) {
    auto found = m_hidden.find(id);
    if (found == m_hidden.end()) return;
    kestova::HiddenObject* object = found->second;
    if (particles) {
        // Only the newest burst is advanced: an older one would stand still on the picture.
        if (m_emitter) removeAndDestroyDisplayChild(m_emitter);
        m_emitter = new zobrin::ZBRParticleEmitter(engine::String::create(kStarParticle));
        m_emitter->SetPosition(object->GetCenterX(), object->GetCenterY());
        addDisplayChild(m_emitter);
    }
    object->SetVisible(true);
    // GetObject no longer finds the id from here on; the zoom keeps scaling the object through
    // m_placed.
    m_hidden.erase(found);
    m_placed[id] = object;
}

void HiddenImageHolderView::SwitchViewState(bool lockZoom) {
    // The move handler pans in these two states alone, so kZoomHeld keeps the picture still until
    // a lift returns it to kZoomedIn through ZoomInImage.
    if (m_zoomState == kZoomedIn || m_zoomState == kZoomPanning) m_zoomState = kZoomHeld;
    if (lockZoom && m_zoomState == kZoomedOut) m_zoomLock = true;
}

void HiddenImageHolderView::HandleCollision(std::string id) {
    if (m_delegate) m_delegate->HiddenImageHandleCollision(id);
}

// ---- Zoom ----------------------------------------------------------------------------

void HiddenImageHolderView::StartZoomTween(float from, float to) {
    zobrin::Tweener::AddTween(zobrin::kTweenEaseNone, from, to, kZoomFrames, this,
                              engine::callfunc_selector(&HiddenImageHolderView::TweenZoomEnd),
                              engine::callfuncO_selector(&HiddenImageHolderView::TweenZoomUpdate), 0);
}

// m_zoomed starts true, so with zoom enabled the call from OnViewLoad shrinks the picture from
// full to resting scale. The origin jumps back at once, while the scale follows over the tween.
void HiddenImageHolderView::ResetImage() {
    if (m_tweening || !m_zoomed || !m_zoomEnabled) return;
    m_tweening = true;
    SetOrigin(m_origin.first, m_origin.second);
    m_zoomState = kZoomedOut;
    StartZoomTween(1.0f, m_scaleFactor);
}

void HiddenImageHolderView::ZoomInImage(int x, int y) {
    if (m_tweening) return;
    // Set even when the picture is already at full scale: a lift after a pan or a hold comes here
    // to get back to kZoomedIn, from where the next tap zooms out.
    if (m_zoomEnabled) m_zoomState = kZoomedIn;
    if (m_zoomed || !m_zoomEnabled) return;
    m_zoomFocus = {x, y};
    m_tweening = true;
    StartZoomTween(m_scaleFactor, 1.0f);
}

void HiddenImageHolderView::TweenZoomUpdate(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    const float v = number ? static_cast<float>(number->getValue()) : 1.0f;
    m_tweening = true;
    if (m_background) m_background->SetScalingFactor(v);
    for (auto* objects : {&m_hidden, &m_placed})
        for (auto& [id, object] : *objects) {
            const std::pair<float, float> origin = object->GetOrigin();
            object->SetX(origin.first * v);
            object->SetY(origin.second * v);
            object->SetScalingFactor(v);
        }
    // The shift is applied in the half of the tween nearer full scale: with a factor of 0.5, above
    // 0.75.
    if (v > (m_scaleFactor + 1) / 2) TranslateImage(m_zoomFocus.first, m_zoomFocus.second);
}

void HiddenImageHolderView::TweenZoomEnd() {
    // Flipping is enough because ResetImage starts a tween just when zoomed, ZoomInImage just when
    // not, and neither while one runs.
    m_zoomed = !m_zoomed;
    m_tweening = false;
}

// Shifts the picture so that the tapped point stays under the finger at full scale. With load
// origin 100, factor 0.5 and a tap at 140, the point lies 40 in at rest and 80 in at full scale,
// so the origin moves by -40 to 60. The target is counted from the load origin, so repeating it on
// later tween steps adds nothing.
void HiddenImageHolderView::TranslateImage(int x, int y) {
    const float dx = static_cast<float>(x - m_origin.first);
    const float dy = static_cast<float>(y - m_origin.second);
    const int ox = static_cast<int>(std::round(dx - std::trunc(dx / m_scaleFactor)));
    const int oy = static_cast<int>(std::round(dy - std::trunc(dy / m_scaleFactor)));
    if (CheckBoundary(ox, 0)) SetOrigin(m_origin.first + ox, static_cast<int>(GetOrigin().y));
    if (CheckBoundary(0, oy)) SetOrigin(static_cast<int>(GetOrigin().x), m_origin.second + oy);
}

// With load origin 100 and limit 50, a resulting x of 51 to 100 passes and 50 does not. A step
// that fails is dropped by the callers, not shortened to fit.
bool HiddenImageHolderView::CheckBoundary(int dx, int dy) {
    const engine::Point now = GetOrigin();
    const int x = static_cast<int>(now.x) + dx;
    const int y = static_cast<int>(now.y) + dy;
    return x <= m_origin.first && y <= m_origin.second && m_origin.first - m_translateLimit.first < x &&
           m_origin.second - m_translateLimit.second < y;
}

bool HiddenImageHolderView::TouchMoveThreshHold() const {
    const bool tap = (m_moveDelta.first == 0 && m_moveDelta.second < 3) ||
                     (m_moveDelta.second == 0 && m_moveDelta.first < 3);
    return !tap;
}

// Does no boundary check of its own; call CheckBoundary first.
void HiddenImageHolderView::TranslateImageBy(int dx, int dy) {
    const engine::Point now = GetOrigin();
    SetOrigin(static_cast<int>(now.x) + dx, static_cast<int>(now.y) + dy);
}

// ---- Touches ---------------------------------------------------------------------------

bool HiddenImageHolderView::Rejected(int x, int y) {
    // A zoom tween alone does not reject a touch, so panning and zooming test m_tweening again
    // themselves.
    if (getTweeningWidgetScale() && m_tweening) return true;
    return m_touchRectangle && !m_touchRectangle->ContainsPoint(static_cast<float>(x), static_cast<float>(y));
}

bool HiddenImageHolderView::HandleTouchAtX(int x, int y) {
    if (Rejected(x, y)) return KSWidgetView::HandleTouchAtX(x, y);
    m_lastTouch = {x, y};
    return KSWidgetView::HandleTouchAtX(x, y);
}

bool HiddenImageHolderView::HandleTouchMoveAtX(int x, int y) {
    if (Rejected(x, y)) return KSWidgetView::HandleTouchAtX(x, y);
    if (m_zoomEnabled) {
        m_moveDelta = {x - m_lastTouch.first, y - m_lastTouch.second};
        const bool tweening = getTweeningWidgetScale() || m_tweening;
        if (!tweening && (m_zoomState == kZoomedIn || m_zoomState == kZoomPanning)) {
            // Set even if the boundary then stops the movement, so the lift is taken as the end of
            // a pan and not as a tap that zooms out.
            if (m_moveDelta.first != 0 || m_moveDelta.second != 0) m_zoomState = kZoomPanning;
            // The axes are tested apart, so a drag against one edge still slides along the other.
            if (CheckBoundary(m_moveDelta.first, 0)) TranslateImageBy(m_moveDelta.first, 0);
            if (CheckBoundary(0, m_moveDelta.second)) TranslateImageBy(0, m_moveDelta.second);
        }
    }
    if (m_delegate) m_delegate->TouchMoveAtX();
    m_lastTouch = {x, y};
    return KSWidgetView::HandleTouchMoveAtX(x, y);
}

bool HiddenImageHolderView::HandleTouchEndAtX(int x, int y) {
    if (Rejected(x, y)) {
        // A lift outside the rectangle must still clear the lock, or it would swallow the zoom of
        // a later tap.
        if (m_touchRectangle && !(getTweeningWidgetScale() && m_tweening)) {
            m_zoomLock = false;
            m_moveDelta = {0, 0};
        }
        return KSWidgetView::HandleTouchAtX(x, y);
    }
    if (m_zoomEnabled) {
        const bool tap = !TouchMoveThreshHold();
        if ((tap && m_zoomState != kZoomedIn) || m_zoomState == kZoomPanning || m_zoomState == kZoomHeld) {
            if (!m_zoomLock) ZoomInImage(x, y);
        } else if (tap && m_zoomState == kZoomedIn) {
            // During the shrink TranslateImage runs with this focus. For a load origin with
            // positive coordinates it gives a shift to the right and down, which CheckBoundary
            // refuses, so the picture stays at the load origin.
            m_zoomFocus = {0, 0};
            ResetImage();
        }
        m_zoomLock = false;
        // A touch down does not reset the delta; clearing it here lets a touch without any move
        // count as a tap.
        m_moveDelta = {0, 0};
    }
    if (m_delegate) m_delegate->TouchEndAtX();
    m_lastTouch = {x, y};
    return KSWidgetView::HandleTouchEndAtX(x, y);
}

}  // namespace lvb
