// The parameters of a custom-animation emitter's particles: base values and
// their variances (a particle takes base + v × variance, v drawn in (-1, 1)).
// A plain record; the emitter keeps a pointer to it and reads it again on
// every relaunch, so its owner keeps it alive longer than the emitter.
#pragma once

#include "engine/Types.h"

#include <cstdint>
#include <string>

namespace kestova {

struct KSEmitterParticleParams {
    KSEmitterParticleParams() = default;

    // A sprite animation of the sprite-frame cache; its sheet is the texture.
    std::string animationName;
    float animationSpeed = 0, animationSpeedVariance = 0;
    // Frames before the first flight.
    uint32_t delay = 0, delayVariance = 0;
    // Points.
    engine::Point startPoint, startPointVariance;
    // Height of the arc's control point above the start, points.
    float arcHeight = 0, arcHeightVariance = 0;
    // The landing point relative to the start, points.
    engine::Point endOffset, endOffsetVariance;
    // Points per step, times the resolution scale.
    float speed = 0, speedVariance = 0;
    float startScale = 0, startScaleVariance = 0;
    float endScale = 0, endScaleVariance = 0;
    // Drawn into each particle like the others; no particle behaviour uses them.
    float further1 = 0, further1Variance = 0;
    float further2 = 0, further2Variance = 0;
    float further3 = 0, further3Variance = 0;
    float further4 = 0, further4Variance = 0;
    // Not read.
    float spare = 0;
};

}  // namespace kestova
