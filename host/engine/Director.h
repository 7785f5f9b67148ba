// The engine's director: owns the frame loop. Each frame it calls the game's
// frame callback (the game layer's draw) and then drains the autorelease pool.
// The desktop host and tests drive it with runFrames; nothing runs on its own.
#pragma once

#include "engine/Types.h"

#include <functional>

namespace engine {

class Director {
public:
    static Director& getInstance();

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }

    // The window size in pixels.
    Size getWinSizeInPixels() const { return m_winSize; }
    void setWinSizeInPixels(Size size) { m_winSize = size; }

    void setFrameCallback(std::function<void()> callback) { m_frame = std::move(callback); }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // On: blending with source one and destination one minus source alpha,
    // the engine's default; off: no blending.
    void setAlphaBlending(bool on);

    // One frame: the frame callback (while animating), then the pool drain.
    void drawFrame();
    unsigned long totalFrames() const { return m_frames; }

private:
    Director() = default;
    std::function<void()> m_frame;
    double m_interval = 1.0 / 60.0;
    Size m_winSize{1920, 1080};
    bool m_animating = true;
    unsigned long m_frames = 0;
};

}  // namespace engine
