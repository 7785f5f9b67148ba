// The one engine layer that runs the game's frame: the hub's update, then the
// timers, then delivery of the queued notifications, then the value tweens.
// It also sizes the engine to the window when it enters the scene and then
// runs the launch hook.
// The application owns the layer; the update delegate (the hub) is not owned.
#pragma once

#include "engine/Director.h"
#include "engine/Object.h"

namespace zobrin {

class ZBRGameLayerUpdateDelagate;

class ZBRGameLayer : public engine::Object {
public:
    explicit ZBRGameLayer(ZBRGameLayerUpdateDelagate* delegate);
    ~ZBRGameLayer() override;

    // Entering the scene: observe "ResetShader", size the engine, then run
    // the launch hook.
    void onEnter();
    // One frame of the main loop.
    void draw();

    // Reads the window size and stores the frame, design, scale and offset
    // fields of the engine utilities.
    void ResizeEngine();
    // Sets the HD flag and the device-kind flags; returns the resource size.
    virtual engine::Size IdentifyDeviceWithFrame(engine::Size frame);

    // A set flag makes the next frame give every cached texture the standard
    // shader program again before anything else.
    bool getShouldResetShader() const { return m_shouldResetShader; }
    void setShouldResetShader(bool reset) { m_shouldResetShader = reset; }
    // Observer of "ResetShader".
    void OnResetShader(engine::Object* payload);
    // Forgets every touch the layer tracks and has not handed on (the screen
    // stack calls it when its screens change). The layer tracks none yet.
    void ClearTouchArray(engine::Object* unused = nullptr) { (void)unused; }

    // 1001 tablet, 1002 tall phone, 1003 extra-tall phone.
    int getDeviceKind() const { return m_deviceKind; }

private:
    ZBRGameLayerUpdateDelagate* m_delegate;
    int m_deviceKind = 0;
    bool m_shouldResetShader = false;
};

}  // namespace zobrin
