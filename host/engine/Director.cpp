#include "engine/Director.h"

#include "engine/AutoreleasePool.h"
#include "engine/GLStateCache.h"
#include "gl/GLRecorder.h"

namespace engine {

Director& Director::getInstance() {
    static Director* director = new Director();  // lives for the process
    return *director;
}

void Director::setAlphaBlending(bool on) {
    blendFunc(gl::kOne, on ? gl::kOneMinusSrcAlpha : gl::kZero);
}

void Director::drawFrame() {
    // The GL stand-in keeps the draws of one frame for tests and the desktop host.
    gl::hosttest::BeginFrame();
    if (m_animating && m_frame) m_frame();
    ++m_frames;
    AutoreleasePool::shared().drain();
}

}  // namespace engine
