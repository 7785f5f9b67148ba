// The engine's scene: the root node that the director runs. The director holds
// one reference to the running scene.
#pragma once

#include "engine/Node.h"

namespace engine {

class Scene : public Node {};

}  // namespace engine
