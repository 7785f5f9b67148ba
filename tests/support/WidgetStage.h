// Test support: runs a widget tree the way the game runs a screen, inside the
// engine's frame loop and touch dispatch. The stage is an engine layer in the
// running scene: each frame (engine::native::render) it advances the value
// tweens, updates its root widget and draws it; engine touches
// (engine::native::touchesBegin and the rest, view points with y down) reach
// the root in design points (y up, flipped over the design height). The root
// holder owns what is added to it; Stop ends the scene and destroys it.
#pragma once

#include "engine/Layer.h"
#include "framework/ui/widgets/KSWidgetPanel.h"

namespace zbrtest {

class WidgetStage : public engine::Layer {
public:
    // A running scene holding a new stage; the director keeps the scene.
    static WidgetStage* Start();
    // Ends the running scene, the stage and its tree with it, and forgets the fingers.
    static void Stop();

    // Add children with AddWidget and AddToInteractiveList.
    zobrin::KSWidgetHolder* Root() const { return m_root; }

    void draw() override;
    void touchesBegan(engine::Array* touches, engine::Event* event) override;
    void touchesMoved(engine::Array* touches, engine::Event* event) override;
    void touchesEnded(engine::Array* touches, engine::Event* event) override;

    int frames = 0;

private:
    WidgetStage();
    ~WidgetStage() override;
    using Handler = bool (zobrin::KSWidgetView::*)(int, int);
    void Dispatch(engine::Array* touches, Handler handler);

    zobrin::KSWidgetHolder* m_root;
};

// One frame of the engine.
void RenderFrames(int count = 1);
// One finger (id 1) at design points.
void FingerDown(float x, float y);
void FingerMove(float x, float y);
void FingerUp(float x, float y);

}  // namespace zbrtest
