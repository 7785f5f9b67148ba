/*
 * Flies a run of animated coins from a start point to a target. SetPoints must come before the
 * elements are made, as MakeRandomElement copies the points and control points into each coin,
 * along with a growing start delay. Update then steps the coins, drops those whose animation has
 * ended, sends one HUD event as the leading coin nears its end, and finishes the run when none are
 * left.
 */
#include "lobby/CoinCollectionEmitter.h"

#include "casino/KSCasinoManager.h"
#include "framework/display/ZBRTextureCache.h"

#include <cmath>
#include <vector>

namespace lvb {

namespace {

// About 170 and 35 degrees.
constexpr double kStartAngle = 2.96706;
constexpr double kTargetAngle = 0.610865;
constexpr double kStartReach = 350;
constexpr double kTargetReach = 81;

}  // namespace

void CoinCollectionEmitterElement::Update() {
    // A call uses up one unit of delay without moving the coin: a delay of 2 skips two calls, and
    // the third places it at step 0.
    if (startDelay > 0) {
        startDelay -= 1;
        return;
    }
    int n = stepsFlown++;
    engine::Point p = HelixXY(n);
    SetCenter(p.x, p.y);
    SetRotation(GetRotation() + rotationSpeed);
}

engine::Point CoinCollectionEmitterElement::CurveXY(int n) const {
    // Past the flight length the coin rests on the target; testing for zero or less also keeps the
    // division below valid.
    if (n > flightLength || flightLength <= 0) return target;
    const double t = static_cast<double>(n) / flightLength;
    const double u = 1 - t;
    // Cubic Bezier weights, which sum to 1: halfway, at t 0.5, they are 0.125, 0.375, 0.375 and
    // 0.125.
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return engine::Point{static_cast<float>(a * start.x + b * control1.x + c * control2.x + d * target.x),
                         static_cast<float>(a * start.y + b * control1.y + c * control2.y + d * target.y)};
}

engine::Point CoinCollectionEmitterElement::LineXY(int n) const {
    if (flightLength <= 0) return target;
    // The cast avoids integer division: step 10 of 40 gives 0.25, not 0.
    const double f = static_cast<double>(n) / flightLength;
    return engine::Point{static_cast<float>(start.x + (target.x - start.x) * f),
                         static_cast<float>(start.y + (target.y - start.y) * f)};
}

CoinCollectionEmitter::CoinCollectionEmitter(int flightLength, float animationSpeed, const std::string& name)
    : MagicEmitter(name, "", true, true, 0),
      m_flightLength(flightLength),
      m_animationName(name),
      m_coinAnimationSpeed(animationSpeed) {
    setNumberOfElements(12);
    setStartVariance(3);
}

void CoinCollectionEmitter::SetPoints(engine::Point start, engine::Point target) {
    m_start = start;
    m_target = target;
    // A target to the right turns both offsets by half a turn.
    const double d = start.x < target.x ? -1 : 1;
    // With the target to the left the first offset is about (-344.7, 60.8); to the right it is
    // (344.7, -60.8).
    m_control1 = engine::Point{static_cast<float>(start.x + d * kStartReach * std::cos(kStartAngle)),
                               static_cast<float>(start.y + d * kStartReach * std::sin(kStartAngle))};
    m_control2 = engine::Point{static_cast<float>(target.x + d * kTargetReach * std::cos(kTargetAngle)),
                               static_cast<float>(target.y + d * kTargetReach * std::sin(kTargetAngle))};
    // Restarts the delays for a new run; the variance is reset too because MakeRandomElement
    // raises it.
    m_delayTotal = 0;
    setStartVariance(2);
}

void CoinCollectionEmitter::StopEmitter() {
    m_hudUpdateSent = false;
    m_delayTotal = 0;
    MagicEmitter::StopEmitter();
}

MagicEmitterElement* CoinCollectionEmitter::MakeRandomElement() {
    auto* element = new CoinCollectionEmitterElement();
    element->PlayAnimationWithName(m_animationName, m_coinAnimationSpeed, 0);
    engine::String* texture = element->GetTextureName();
    element->SetTexture(texture ? zobrin::ZBRTextureCache::GetTextureWithName(texture) : nullptr);
    // Later elements wait longer and longer after the first few.
    m_delayTotal += static_cast<int32_t>(m_startVariance);
    // From a variance of 2 and a total of 0, the delays run 2, 4, 6, 8, 10, 15, 23, 34, 48, 62:
    // the step grows by 3 until it reaches 14.
    if (m_delayTotal > 8 && m_startVariance < 12) m_startVariance += 3;
    element->startDelay = static_cast<float>(m_delayTotal);
    element->SetCenter(m_origin.x + RandomSign() * RandomFactor() * m_originXVariance,
                       m_origin.y + RandomSign() * RandomFactor() * m_originYVariance);
    element->start = m_start;
    element->target = m_target;
    element->control1 = m_control1;
    element->control2 = m_control2;
    element->flightLength = m_flightLength;
    element->scaling = false;
    return element;
}

void CoinCollectionEmitter::Update() {
    if (!m_running || !m_isVisible) return;
    // Finished coins are collected first, since removing them from m_elements inside the loop
    // would disturb the iteration.
    std::vector<engine::Object*> done;
    for (engine::Object* object : *m_elements) {
        auto* element = static_cast<CoinCollectionEmitterElement*>(object);
        element->Update();
    }
    for (engine::Object* object : *m_elements) {
        auto* element = static_cast<CoinCollectionEmitterElement*>(object);
        // Its one animation pass is over.
        if (element->IsVisible() && !element->IsAnimated()) done.push_back(element);
    }
    for (engine::Object* element : done) m_elements->removeObject(element);
    if (m_elements->count() > 0) {
        auto* first = static_cast<CoinCollectionEmitterElement*>(m_elements->objectAtIndex(0));
        // With a flight length of 40 this fires when the first coin has flown 39 steps; the flag
        // stops a second event when another coin moves up to index 0.
        if (first->stepsFlown == m_flightLength - 1 && !m_hudUpdateSent) {
            m_hudUpdateSent = true;
            // No casino interface acts on this event.
            kestova::KSCasinoManager::GetInstance()->TriggerMachineEvent("UPDATE_HUD_COINS", m_delayTotal, 0);
        }
        return;
    }
    m_running = false;
    TweenCompleted();
}

}  // namespace lvb
