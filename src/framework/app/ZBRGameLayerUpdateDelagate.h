// The per-frame hook of the game layer: the hub implements it and the layer
// calls it first in every frame.
#pragma once

namespace zobrin {

class ZBRGameLayerUpdateDelagate {
public:
    virtual ~ZBRGameLayerUpdateDelagate() = default;
    virtual void OnUpdate() = 0;
};

}  // namespace zobrin
