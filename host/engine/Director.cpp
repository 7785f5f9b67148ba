#include "engine/Director.h"

#include "engine/AutoreleasePool.h"

namespace engine {

Director& Director::getInstance() {
    static Director* director = new Director();  // lives for the process
    return *director;
}

void Director::drawFrame() {
    if (m_animating && m_frame) m_frame();
    ++m_frames;
    AutoreleasePool::shared().drain();
}

}  // namespace engine
