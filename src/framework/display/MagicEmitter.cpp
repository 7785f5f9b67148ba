/*
 * Keeps a population of randomly varied sprites moving from an origin. StartEmitter sets the
 * origin and fills the array through MakeRandomElement and AddElement; after that Update steps
 * each element past its start delay and swaps ended ones for new ones, while Draw shows them.
 * Setters act on elements made later, because each element gets its own copy of the values when it
 * is made. The frame loop does not report to the delegate: that happens only when TweenCompleted
 * is called.
 */
#include "framework/display/MagicEmitter.h"

#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace lvb {

using zobrin::ZBRSpriteFrameCache;
using zobrin::ZBRTextureCache;

void MagicEmitterElement::Update() {
    // Moves by the old velocity before accelerating: velocity 2 with acceleration 0.5 moves 2,
    // then 2.5, then 3.
    SetCenter(GetCenterX() + velocityX, GetCenterY() + velocityY);
    velocityX += accelerationX;
    velocityY += accelerationY;
    ++age;
    SetRotation(GetRotation() + rotationSpeed);
    if (scaling) {
        float scale = GetScaleFromCenter() + scaleSpeed;
        // The upper limit is applied last, so it wins if the minimum is the larger of the two.
        SetScaleFromCenter(std::min(std::max(scale, minimumScale), maximumScale));
    }
}

MagicEmitter::MagicEmitter(const std::string& sheetName, const std::string& frameName, bool animated,
                           bool randomStartFrame, float animationSpeed)
    : m_elements(new engine::Array()),
      m_animationSpeed(animationSpeed),
      m_animated(animated),
      m_randomStartFrame(randomStartFrame),
      m_frameName(frameName),
      m_sheetName(sheetName) {
    ZBRTextureCache::LoadTexture(sheetName, true, "png", false);
    ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheetName, true);
}

MagicEmitter::~MagicEmitter() {
    // Emptied before the release, so the array lets go of its elements here even if someone else
    // still holds a reference to it.
    m_elements->removeAllObjects();
    engine::safeRelease(m_elements);
    ZBRTextureCache::UnloadTexture(m_sheetName);
    ZBRSpriteFrameCache::RemoveSpriteAnimationByName(m_sheetName, true);
}

float MagicEmitter::RandomSign() {
    return rand() % 2 == 1 ? -1.0f : 1.0f;
}

// The top factor is 0.9, so a variance of 20 shifts a value by at most 18 either way, in steps of
// 2.
float MagicEmitter::RandomFactor() {
    return static_cast<float>(rand() % 10) / 10.0f;
}

void MagicEmitter::AddElement(MagicEmitterElement* element) {
    if (!element) return;
    m_elements->addObject(element);
    // The array now holds the reference that counts; keeping this one too would leak the element
    // when Update removes it.
    element->release();
}

// Elements already made stay where they are; only later ones start around the new origin.
void MagicEmitter::SetOrgin(float x, float y) {
    m_origin = engine::Point{x, y};
}

void MagicEmitter::StartEmitter(float x, float y, MagicEmiterDelegate* delegate, const std::string& tag) {
    m_delegate = delegate;
    m_delegateLifetime = delegate ? delegate->GetLifetime() : std::weak_ptr<const void>();
    m_tag = tag;
    m_running = true;
    // Has to precede the loop, as MakeRandomElement places each element around the origin.
    // Elements left from an earlier start are not cleared, so a second start adds a full
    // population on top of them.
    SetOrgin(x, y);
    for (int i = 0; i < m_numberOfElements; ++i) AddElement(MakeRandomElement());
}

void MagicEmitter::StopEmitter() {
    m_running = false;
}

void MagicEmitter::TweenCompleted() {
    MagicEmiterDelegate* delegate = m_delegate;
    // Read before the reset below, because an empty weak pointer counts as expired. The same holds
    // for a null delegate, whose lifetime was stored empty.
    const bool alive = !m_delegateLifetime.expired();
    std::string tag = m_tag;
    // Forgotten before the call: the delegate may destroy this emitter.
    m_delegate = nullptr;
    m_delegateLifetime.reset();
    m_tag.clear();
    if (delegate && alive) delegate->OnTweenComplete(tag);
}

MagicEmitterElement* MagicEmitter::MakeRandomElement() {
    auto* element = new MagicEmitterElement();
    if (m_animated) {
        size_t slash = m_frameName.find_last_of('/');
        // The animation is the frame name up to its last slash: "coin/spin/01" plays "coin/spin",
        // and a name without a slash is used whole.
        std::string animation = slash == std::string::npos ? m_frameName : m_frameName.substr(0, slash);
        element->PlayAnimationWithName(animation, m_animationSpeed);
        int frames = element->GetMaxFrames();
        // The check on frames also keeps the remainder from dividing by zero.
        if (m_randomStartFrame && frames > 0) element->SetFrame(rand() % frames);
    } else {
        element->LoadFrameWithName(m_frameName);
    }
    engine::String* texture = element->GetTextureName();
    element->SetTexture(texture ? ZBRTextureCache::GetTextureWithName(texture) : nullptr);
    element->SetCenter(m_origin.x + RandomSign() * RandomFactor() * m_originXVariance,
                       m_origin.y + RandomSign() * RandomFactor() * m_originYVariance);
    element->velocityX = m_velocityX + RandomSign() * RandomFactor() * m_velocityXVariance;
    element->velocityY = m_velocityY + RandomSign() * RandomFactor() * m_velocityYVariance;
    element->accelerationX = m_accelerationX + RandomSign() * RandomFactor() * m_accelerationXVariance;
    element->accelerationY = m_accelerationY + RandomSign() * RandomFactor() * m_accelerationYVariance;
    // No sign is drawn, so variance only lengthens a life, with the fraction cut off: 60 with
    // variance 25 and factor 0.9 gives 60 + 22 = 82.
    element->life =
        m_lifeTime + static_cast<int64_t>(RandomFactor() * static_cast<float>(m_lifeTimeVariance));
    element->scaleSpeed = m_scaleSpeed + RandomSign() * RandomFactor() * m_scaleSpeedVariance;
    element->rotationSpeed = m_rotationSpeed + RandomSign() * RandomFactor() * m_rotationSpeedVariance;
    // Without a start variance there is nothing to draw a delay below: none.
    element->startDelay = m_startVariance > 0 ? static_cast<float>(rand() % m_startVariance) : 0;
    element->minimumScale = m_minimumScale;
    element->maximumScale = m_maximumScale;
    element->SetScaleFromCenter(m_minimumScale);
    return element;
}

void MagicEmitter::Update() {
    if (!m_running || !m_isVisible) return;
    // Ended elements are gathered first, so the array is not changed while it is being walked.
    std::vector<MagicEmitterElement*> ended;
    for (engine::Object* object : *m_elements) {
        auto* element = static_cast<MagicEmitterElement*>(object);
        // A delay of 2 is used up by two updates and the third moves the element. Draw already
        // shows it after the second, still at its starting place.
        if (element->startDelay > 0) {
            element->startDelay -= 1;
            continue;
        }
        element->Update();
        int64_t age = element->age++;
        if (age >= element->life) ended.push_back(element);
    }
    for (MagicEmitterElement* element : ended) {
        m_elements->removeObject(element);
        // Tested after each removal, so lowering the number from 10 to 8 lets two elements end
        // unreplaced. Raising it adds none by itself, since at most one new element follows each
        // ended one.
        if (static_cast<int>(m_elements->count()) < m_numberOfElements) AddElement(MakeRandomElement());
    }
}

void MagicEmitter::Draw() {
    if (!m_running || !m_isVisible) return;
    for (engine::Object* object : *m_elements) {
        auto* element = static_cast<MagicEmitterElement*>(object);
        if (element->startDelay <= 0) element->Draw();
    }
}

}  // namespace lvb
