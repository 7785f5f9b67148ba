/*
 * Plays the badge as a chain of tweens: AdvanceSequenceState runs one step, and that step's tween
 * feeds UpdateObjectsForState and calls AdvanceSequenceState again when it completes. Both methods
 * read m_badgeState, which is already one ahead of the running step. The constructor's layout load
 * sorts the objects into highlight objects, which go to the screen centre and back, and shield
 * objects, which fade in during the flight. The tweens last 30, 90, 30 and 30 frames, 180 in all,
 * and the delegate hears only of the flight.
 */
#include "rewards/levelup/KSLevelAnimation.h"

#include "audio/AudioEngine.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRParticleEmitter.h"
#include "framework/ui/text/KSBMFontLabel.h"

namespace kestova {

namespace {

// Particles advance by one fixed frame whatever the real frame time.
constexpr float kFrameSeconds = 0.016666668f;
constexpr int kZoomInFrames = 30;
constexpr int kHoldFrames = 90;
// Also the divisor of the flight's movement in UpdateObjectsForState, so the tween's length and
// the step size change together.
constexpr int kFlightFrames = 30;
constexpr int kShieldHitFrames = 30;
// The flight shrinks objects by 2 - v, starting from this peak; the literal 2 there has to follow
// any change here.
constexpr float kZoomPeak = 2.0f;

// A null or differently boxed value reads as 0.
double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

void PlayEffect(const char* file) {
    engine::AudioEngine::getInstance().playEffect(file, false);
}

}  // namespace

KSLevelAnimation::KSLevelAnimation(KSLevelAnimationDelegate* delegate, const std::string& layoutName,
                                   int64_t level, int x, int y)
    : m_delegate(delegate),
      m_origin{static_cast<float>(x), static_cast<float>(y)},
      m_level(level),
      m_fontManager(std::make_unique<zobrin::PlatformFontAssetManager>()) {
    // The fonts have to be loaded before the layout, because the layout's LevelNumber entry asks
    // the font manager for its label.
    m_fontManager->LoadFontConfigFile(kFontConfigFile, "");
    LoadLayout(layoutName, 1);
}

KSLevelAnimation::~KSLevelAnimation() {
    m_fontManager.reset();
    // Tweens do not keep their target alive.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    m_highlightObjects.clear();
    m_shieldObjects.clear();
}

// ---- Building -----------------------------------------------------------------------------

zobrin::ZBRDrawable* KSLevelAnimation::CreateCustomObject(engine::String* frameName,
                                                          const zobrin::layoutData& layoutEntry,
                                                          bool animated) {
    // The entry is const, so a copy takes the shift; everything below, the centre offset included,
    // uses the shifted position.
    zobrin::layoutData entry = layoutEntry;
    entry.x += m_origin.x;
    entry.y += m_origin.y;
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Bg") {
        // The badge is the shield: it takes the entry's sprite and place itself.
        if (name == "Shield") ZBRBasicObject::InitFromLayout(frameName, entry, animated);
        return nullptr;
    }
    if (type == "ShieldHighlight") {
        zobrin::ZBRBasicObject* object = nullptr;
        if (name == "LevelNumber") {
            m_levelLabel = CreateLevelLabel(frameName, entry);
            object = m_levelLabel;
        } else {
            if (name == "Glow") {
                zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
                const float centreX = static_cast<float>(utils->screenWidth) / 2;
                const float centreY = static_cast<float>(utils->screenHeight) / 2;
                m_starBurst = new zobrin::ZBRParticleEmitter(engine::String::create(kStarBurst));
                m_starBurst->SetPosition(centreX, centreY);
                m_starBurst->SetVisible(false);
                m_starBurst->setActive(false);
                addDisplayChild(m_starBurst);  // the display list takes the reference
                // The distance from the glow's place to the screen centre, applied to every
                // highlight object so that the group keeps its shape. A glow at (100, 80) with the
                // centre at (400, 300) gives (300, 220). Without a Glow entry it stays (0, 0) and
                // the badge zooms in on the spot.
                m_centreOffset = engine::Point{centreX - entry.x, centreY - entry.y};
            }
            object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
            if (name == "Glow") m_glow = object;
            if (name == "Ribbon") m_ribbon = object;
        }
        addDisplayChild(object);
        m_highlightObjects.push_back(object);
        return object;
    }
    if (type == "ShieldBO") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        m_shieldObjects.push_back(object);
        return object;
    }
    return nullptr;
}

zobrin::KSBMFontLabel* KSLevelAnimation::CreateLevelLabel(engine::String* frameName,
                                                          const zobrin::layoutData& entry) {
    auto* label =
        m_fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>(std::to_string(m_level), frameName, entry);
    // Without a font entry the label keeps the layout's look and shows no text.
    if (!label) label = zobrin::CreateObjectFromLayout<zobrin::KSBMFontLabel>(frameName, entry, false);
    // Read before step 1 sets the scale to 0; later updates multiply by it to keep the label's
    // layout size.
    m_labelBaseScale = label->GetScaleFromCenter();
    return label;
}

// ---- The badge sequence ---------------------------------------------------------------------

void KSLevelAnimation::StartAnimations() {
    // State 0 has no step of its own, so the sequence has to be entered at 1.
    m_badgeState = 1;
    AdvanceSequenceState();
}

void KSLevelAnimation::AddTween(const char* ease, float to, int frames) {
    zobrin::Tweener::AddTween(ease, 0, to, frames, this,
                              engine::callfunc_selector(&KSLevelAnimation::AdvanceSequenceState),
                              engine::callfuncO_selector(&KSLevelAnimation::UpdateObjectsForState), 0);
}

void KSLevelAnimation::AdvanceSequenceState() {
    const int state = m_badgeState;
    if (state >= 6) return;
    // The step's tweens report against the next state, so it is counted first.
    ++m_badgeState;
    switch (state) {
        case 1:
            PlayEffect("KSLevelUpZoomIn.mp3");
            for (zobrin::ZBRBasicObject* object : m_highlightObjects) {
                object->MovePosition(m_centreOffset.x, m_centreOffset.y);
                object->SetScaleFromCenter(0);
            }
            // The shield parts stay transparent through the zoom and the hold, until the flight
            // fades them in.
            for (zobrin::ZBRBasicObject* object : m_shieldObjects) object->SetAlpha(0);
            SetAlpha(0);
            AddTween(zobrin::kTweenEaseInSine, kZoomPeak, kZoomInFrames);
            break;
        case 2:
            // Only a timer: its updates arrive in state 3, for which UpdateObjectsForState has no
            // case.
            AddTween(zobrin::kTweenEaseNone, 1, kHoldFrames);
            if (m_starBurst) {
                m_starBurst->SetVisible(true);
                m_starBurst->setActive(true);
            }
            break;
        case 3:
            if (m_starBurst) m_starBurst->setActive(false);
            PlayEffect("KSLevelUpZoomOut.mp3");
            AddTween(zobrin::kTweenEaseInSine, 1, kFlightFrames);
            // Sent before the flight's first update, so the popup has already moved to the state
            // in which it uses those values for its fade-in.
            if (m_delegate) m_delegate->BadgeTranslationStarting();
            break;
        case 4:
            PlayEffect("KSLevelUpZoomOutShieldHit.mp3");
            // The popup starts its title here, while the ribbon pulse below is still running.
            if (m_delegate) m_delegate->BadgeTranslationComplete();
            AddTween(zobrin::kTweenEaseNone, 1, kShieldHitFrames);
            break;
        case 5:
            engine::log("Anim completed!!");
            break;
    }
}

void KSLevelAnimation::UpdateObjectsForState(engine::Object* boxed) {
    const double value = ValueOf(boxed);
    const float v = static_cast<float>(value);
    switch (m_badgeState) {
        case 2:
            for (zobrin::ZBRBasicObject* object : m_highlightObjects) object->SetScaleFromCenter(v);
            // The label is also a highlight object, so the loop has just given it the plain scale;
            // this has to come after it. With a base of 0.5 and v at 2 the label ends at 1, not 2.
            if (m_levelLabel) m_levelLabel->SetScaleFromCenter(m_labelBaseScale * v);
            break;
        case 4:
            for (zobrin::ZBRBasicObject* object : m_highlightObjects) {
                // Each call undoes one thirtieth of the centre offset, so an offset of 300 goes
                // back by 10 a call and needs 30 calls to reach 0.
                object->MovePosition(-m_centreOffset.x / kFlightFrames, -m_centreOffset.y / kFlightFrames);
                object->SetScaleFromCenter(2 - v);
            }
            // Shrinks from twice the base scale to the base: with a base of 0.5, v at 0.25 gives
            // 0.875.
            if (m_levelLabel) m_levelLabel->SetScaleFromCenter(2 * m_labelBaseScale - v * m_labelBaseScale);
            for (zobrin::ZBRBasicObject* object : m_shieldObjects) object->SetAlpha(v);
            SetAlpha(v);
            // The glow fades out as the shield fades in, so none of it is left on the landed
            // badge.
            if (m_glow) m_glow->SetAlpha(1 - v);
            if (m_delegate) m_delegate->BadgeTranslatingUpdate(value);
            break;
        case 5:
            // A pulse that rises and returns: v at 0.5 gives 1.125, 0.8 gives 1.05, and both ends
            // give 1.
            if (m_ribbon) m_ribbon->SetScaleFromCenter(1 + 0.25f * (v <= 0.5f ? v : 1 - v));
            break;
        default:
            break;
    }
}

// ---- Drawing ---------------------------------------------------------------------------------

void KSLevelAnimation::Draw() {
    if (m_glow) m_glow->SetRotation(m_glow->GetRotation() + 1);
    if (m_starBurst) m_starBurst->updateWithDelta(kFrameSeconds);
    ZBRBasicObject::Draw();
    ZBRLayouter::Draw();
}

}  // namespace kestova
