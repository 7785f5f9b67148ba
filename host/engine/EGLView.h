// The engine's OpenGL view: the window the engine draws into, with its frame
// size in points. One view for the process; the engine's renderer start sets
// its size, and the director takes it as its view.
#pragma once

#include "engine/Types.h"

namespace engine {

class EGLView {
public:
    static EGLView* sharedOpenGLView();

    Size getFrameSize() const { return m_frameSize; }
    void setFrameSize(Size size) { m_frameSize = size; }

private:
    EGLView() = default;
    Size m_frameSize{1920, 1080};
};

}  // namespace engine
