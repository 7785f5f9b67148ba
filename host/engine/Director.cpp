#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/EGLView.h"
#include "engine/GLStateCache.h"
#include "engine/Scene.h"
#include "gl/GLRecorder.h"

#include <cstdio>

namespace engine {

Director& Director::getInstance() {
    static Director* director = new Director();  // lives for the process
    return *director;
}

void Director::setAlphaBlending(bool on) {
    blendFunc(gl::kOne, on ? gl::kOneMinusSrcAlpha : gl::kZero);
}

Size Director::getWinSize() const {
    Size pixels = getWinSizeInPixels();
    return Size{pixels.width / m_contentScale, pixels.height / m_contentScale};
}

Size Director::getWinSizeInPixels() const {
    return (m_view ? m_view : EGLView::sharedOpenGLView())->getFrameSize();
}

void Director::setWinSizeInPixels(Size size) {
    (m_view ? m_view : EGLView::sharedOpenGLView())->setFrameSize(size);
}

void Director::runWithScene(Scene* scene) {
    if (scene == m_runningScene) return;
    Scene* previous = m_runningScene;
    m_runningScene = scene;
    if (scene) scene->retain();
    if (previous) {
        previous->onExit();
        previous->release();
    }
    if (scene) scene->onEnter();
}

void Director::drawFrame() {
    // The GL stand-in keeps the draws of one frame for tests and the desktop host.
    gl::hosttest::BeginFrame();
    if (m_animating && m_runningScene) {
        m_runningScene->visit();
        ++m_drawnFrames;
    }
    ++m_frames;
    AutoreleasePool::shared().drain();
    // The host buffers standard error (engine/Log.cpp): a frame's lines go out at its end.
    std::fflush(stderr);
}

}  // namespace engine
