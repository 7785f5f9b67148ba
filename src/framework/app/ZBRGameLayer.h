// The one engine layer that runs the game: its draw is the main loop (the
// hub's update, timers, notification delivery, both tween engines, the screen
// stack's update and drawing under the screen offset and scale, then what the
// game services draw over it: the casino HUD). It sizes the engine to the
// device when it enters the scene, then runs the launch hook; it turns the
// engine's touches into touch, move, end and pinch calls on the screen stack
// in layout coordinates and forwards the back key. The game scene owns the
// layer; the update delegate (the hub) is not owned; the layer owns its
// tracked-touch list.
#pragma once

#include "engine/Array.h"
#include "engine/Layer.h"
#include "engine/Types.h"

#include <cstdint>

namespace zobrin {

class ZBRGameLayerUpdateDelagate;

class ZBRGameLayer : public engine::Layer {
public:
    static constexpr const char* kResetShaderNotification = "ResetShader";
    static constexpr const char* kClearTouchArrayNotification = "CLEAR_GAMELAYER_TOUCH_ARRAY";
    static constexpr const char* kScreenshotFileName = "screenshot-hd.jpg";

    explicit ZBRGameLayer(ZBRGameLayerUpdateDelagate* delegate);
    ~ZBRGameLayer() override;

    virtual bool getShouldResetShader() const { return m_shouldResetShader; }
    virtual void setShouldResetShader(bool reset) { m_shouldResetShader = reset; }
    // The design size for a frame, by the nearest reference aspect ratio;
    // sets the HD and device flags of the engine utilities.
    virtual engine::Size IdentifyDeviceWithFrame(engine::Size frame);
    // The same choice without touching any flag.
    virtual engine::Size IdentifyDeviceForResize(engine::Size frame);

    // Entering the scene: observers, touches, sizing, then the launch hook.
    void onEnter() override;
    // One frame of the main loop.
    void draw() override;
    void touchesBegan(engine::Array* touches, engine::Event* event) override;
    void touchesMoved(engine::Array* touches, engine::Event* event) override;
    void touchesEnded(engine::Array* touches, engine::Event* event) override;
    void touchesCancelled(engine::Array* touches, engine::Event* event) override;
    void keyBackClicked() override;

    // Forgets every tracked touch (also the observer of "CLEAR_GAMELAYER_TOUCH_ARRAY").
    void ClearTouchArray(engine::Object* unused = nullptr);
    // Rebuilds every cached texture's shader at once (observer of "ResetShader").
    void ResetShader(engine::Object* unused);
    // A screenshot of the next frame, written as "screenshot-hd.jpg" in the
    // documents folder; two requests before a frame write one picture.
    static void CaptureScreen();
    static bool IsScreenshotRequested();
    // Wall-clock milliseconds; 0 when the clock cannot be read.
    static int64_t getAbsoluteTime();

    void ResizeEngine();
    void ResizeEngineToLandscape();
    void ResizeEngineForPortrait(bool portrait);

    // 1001 tablet, 1002 tall phone, 1003 extra-tall phone.
    int getDeviceKind() const { return m_deviceKind; }
    size_t getTrackedTouchCount() const { return m_touches ? m_touches->count() : 0; }
    float getPinchDistance() const { return m_pinchDistance; }
    engine::Point getPinchCentre() const { return m_pinchCentre; }

private:
    // Chooses the kind and design size; `setFlags` writes the engine utilities' flags.
    engine::Size Classify(engine::Size frame, bool setFlags);
    // Screen fields, scale and offsets for a frame and its design size.
    void ApplyScreenSize(engine::Size frame, engine::Size design);
    void ApplyScaleAndOffsets(engine::Size frame, engine::Size design, float scale);
    // Design coordinates of a view location.
    void ToDesign(engine::Point location, int& x, int& y) const;
    // The two tracked touches' midpoint (y flipped) and distance.
    void MeasurePinch(engine::Point& centre, float& distance) const;

    int m_deviceKind = 0;
    float m_pinchDistance = 0;
    engine::Point m_pinchCentre;
    engine::Size m_landscapeFrameSize;
    engine::Size m_portraitFrameSize;
    bool m_shouldResetShader;
    ZBRGameLayerUpdateDelagate* m_delegate;
    engine::Array* m_touches = nullptr;
    bool m_observing = false;
};

}  // namespace zobrin
