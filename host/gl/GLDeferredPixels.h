// The desktop host's deferred texture upload. The recorder keeps a texture's
// pixels only for snapshots and pixel reads, so a texture made from an
// encoded image can take its size now and its pixels the first time they
// are read. Used by the host's engine, never by the library.
#pragma once

#include "gl/GL.h"

#include <functional>
#include <vector>

namespace gl {

// Makes `name`'s pixels come from `pixels` when they are first read; until
// then the texture has its size and no pixels. A later upload to the texture,
// or its deletion, drops the producer unrun. A producer that fails (an empty
// result, or one not width × height × 4 bytes) leaves the texture without pixels.
void DeferTexturePixels(GLuint name, std::function<std::vector<unsigned char>()> pixels);

}  // namespace gl
