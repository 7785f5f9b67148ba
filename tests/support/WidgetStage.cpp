/*
 * Drives a widget tree from the engine's own loop, so tests use the engine's frame and touch entry
 * points. Start puts a stage into a new running scene; a rendered frame then reaches draw, and
 * touches reach Dispatch, which hands them to the root holder. The finger helpers flip y over the
 * design height and Dispatch flips it back, so a test and the root work with the same design
 * point.
 */
#include "support/WidgetStage.h"

#include "engine/Director.h"
#include "engine/NativeEntry.h"
#include "engine/NativeEntryControl.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"

namespace zbrtest {

namespace {

float DesignHeight() {
    return static_cast<float>(zobrin::EngineUtils::GetInstance()->designHeight);
}

}  // namespace

WidgetStage::WidgetStage() : m_root(new zobrin::KSWidgetHolder("Root")) {
    setTouchEnabled(true);
}

WidgetStage::~WidgetStage() {
    m_root->Destroy();
}

WidgetStage* WidgetStage::Start() {
    auto* scene = new engine::Scene();
    auto* stage = new WidgetStage();
    scene->addChild(stage);
    // The scene now holds the stage and the director the scene, so the references from new are
    // given up; the returned pointer lasts until Stop.
    stage->release();
    engine::Director::getInstance().runWithScene(scene);
    scene->release();
    return stage;
}

void WidgetStage::Stop() {
    engine::hosttest::resetEngine();
}

void WidgetStage::draw() {
    ++frames;
    // Tweens go first, so the update and the drawing see this frame's values.
    zobrin::Tweener::UpdateTweens();
    m_root->UpdateWidgets();
    m_root->Draw();
}

void WidgetStage::Dispatch(engine::Array* touches, Handler handler) {
    if (!touches) return;
    for (engine::Object* object : *touches) {
        // The casts drop the fraction: a finger at x 10.7 arrives as 10.
        const engine::Point p = static_cast<engine::Touch*>(object)->getLocationInView();
        (m_root->*handler)(static_cast<int>(p.x), static_cast<int>(DesignHeight() - p.y));
    }
}

void WidgetStage::touchesBegan(engine::Array* touches, engine::Event*) {
    Dispatch(touches, &zobrin::KSWidgetView::HandleTouchAtX);
}

void WidgetStage::touchesMoved(engine::Array* touches, engine::Event*) {
    Dispatch(touches, &zobrin::KSWidgetView::HandleTouchMoveAtX);
}

void WidgetStage::touchesEnded(engine::Array* touches, engine::Event*) {
    Dispatch(touches, &zobrin::KSWidgetView::HandleTouchEndAtX);
}

void RenderFrames(int count) {
    for (int i = 0; i < count; ++i) engine::native::render();
}

void FingerDown(float x, float y) {
    engine::native::touchesBegin(1, x, DesignHeight() - y);
}

void FingerMove(float x, float y) {
    engine::native::touchesMove({1}, {x}, {DesignHeight() - y});
}

void FingerUp(float x, float y) {
    engine::native::touchesEnd(1, x, DesignHeight() - y);
}

}  // namespace zbrtest
