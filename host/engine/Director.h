// The engine's director: owns the frame loop, the running scene, the OpenGL
// view it draws into, the touch and keypad dispatchers and the accelerometer. Each frame visits
// the running scene (its layers' draw is the game's frame) and then drains the
// autorelease pool. Nothing runs on its own: the engine's entry points
// (engine/NativeEntry.h), the desktop host and tests call drawFrame.
#pragma once

#include "engine/Accelerometer.h"
#include "engine/TouchDispatcher.h"
#include "engine/Types.h"

namespace engine {

class EGLView;
class Scene;

class Director {
public:
    static Director& getInstance();

    void setOpenGLView(EGLView* view) { m_view = view; }
    EGLView* getOpenGLView() const { return m_view; }

    void setAnimationInterval(double seconds) { m_interval = seconds; }
    double getAnimationInterval() const { return m_interval; }

    // The window size in points: the size in pixels over the content scale
    // factor, which is 1 (points are pixels) unless a test or the desktop
    // host gives another, as on a high-density screen.
    Size getWinSize() const;
    // The shared view's frame size.
    Size getWinSizeInPixels() const;
    // Sets the shared view's frame size (tests and the desktop host).
    void setWinSizeInPixels(Size size);
    // Pixels per point; values that are not positive count as 1.
    void setContentScaleFactor(float scale) { m_contentScale = scale > 0 ? scale : 1.0f; }
    float getContentScaleFactor() const { return m_contentScale; }

    // Makes the scene the running one (one reference) and enters it at once,
    // so its layers' enter hooks run before this returns. A scene already
    // running is exited and released first.
    void runWithScene(Scene* scene);
    Scene* getRunningScene() const { return m_runningScene; }

    void stopAnimation() { m_animating = false; }
    void startAnimation() { m_animating = true; }
    bool isAnimating() const { return m_animating; }

    // Recomputes the projection for a window of this size.
    void reshapeProjection(Size size) {
        ++m_projectionReshapes;
        m_projectionSize = size;
    }
    int getProjectionReshapes() const { return m_projectionReshapes; }
    Size getProjectionSize() const { return m_projectionSize; }

    // On: blending with source one and destination one minus source alpha,
    // the engine's default; off: no blending.
    void setAlphaBlending(bool on);

    TouchDispatcher* getTouchDispatcher() { return &m_touchDispatcher; }
    KeypadDispatcher* getKeypadDispatcher() { return &m_keypadDispatcher; }
    Accelerometer* getAccelerometer() { return &m_accelerometer; }

    // One frame: the running scene's visit (while animating), then the pool drain.
    void drawFrame();
    unsigned long totalFrames() const { return m_frames; }
    // Frames in which the scene was visited.
    unsigned long drawnFrames() const { return m_drawnFrames; }

private:
    Director() = default;
    EGLView* m_view = nullptr;
    Scene* m_runningScene = nullptr;
    double m_interval = 1.0 / 60.0;
    float m_contentScale = 1.0f;
    bool m_animating = true;
    int m_projectionReshapes = 0;
    Size m_projectionSize{};
    unsigned long m_frames = 0;
    unsigned long m_drawnFrames = 0;
    TouchDispatcher m_touchDispatcher;
    KeypadDispatcher m_keypadDispatcher;
    Accelerometer m_accelerometer;
};

}  // namespace engine
