// The stream of a dozen coin (or energy, or power-up) sprites flying from
// where a reward was shown to its HUD counter: each waits its turn, follows a
// cubic Bezier curve to the target, and goes when its animation has played
// once; when the last is gone the delegate is told. Built on MagicEmitter,
// whose ownership rules it keeps. Main thread only.
#pragma once

#include "engine/Types.h"
#include "framework/display/MagicEmitter.h"

#include <cstdint>
#include <string>

namespace lvb {

class CoinCollectionEmitterElement : public MagicEmitterElement {
public:
    // Waits out its start delay, then takes the next step along the curve.
    void Update() override;
    // P3 for n > N (and for a flight of no length), else the Bezier point at n / N.
    engine::Point CurveXY(int n) const;
    engine::Point HelixXY(int n) const { return CurveXY(n); }
    // On the straight line from P0 to P3.
    engine::Point LineXY(int n) const;

    engine::Point start;
    engine::Point target;
    int32_t stepsFlown = 0;
    int32_t flightLength = 0;
    engine::Point control1;
    engine::Point control2;
};

class CoinCollectionEmitter : public MagicEmitter {
public:
    // The sheet, its animation and the emitter are all named `name`: 12
    // elements playing that animation once at `animationSpeed`, flying
    // `flightLength` frames.
    CoinCollectionEmitter(int flightLength, float animationSpeed, const std::string& name);

    // The curve's ends; its control points lie 350 points from the start and
    // 81 from the target. The delays start again.
    void SetPoints(engine::Point start, engine::Point target);
    void StopEmitter() override;
    MagicEmitterElement* MakeRandomElement() override;
    void Update() override;

    int32_t getDelayTotal() const { return m_delayTotal; }
    bool getHUDUpdateSent() const { return m_hudUpdateSent; }
    engine::Point getControlPoint1() const { return m_control1; }
    engine::Point getControlPoint2() const { return m_control2; }
    int32_t getFlightLength() const { return m_flightLength; }

private:
    int32_t m_delayTotal = 0;
    engine::Point m_start;
    engine::Point m_target;
    engine::Point m_control1;
    engine::Point m_control2;
    int32_t m_flightLength;
    bool m_hudUpdateSent = false;
    std::string m_animationName;
    float m_coinAnimationSpeed;
};

}  // namespace lvb
