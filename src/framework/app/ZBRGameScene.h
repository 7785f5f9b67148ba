// The one engine scene, holding the game layer as its only child. The
// application creates it when launching has finished and the director runs
// it; it holds one reference to the layer.
#pragma once

#include "engine/Scene.h"

namespace zobrin {

class ZBRGameLayer;

class ZBRGameScene : public engine::Scene {
public:
    // Records the layer as the engine utilities' game layer.
    explicit ZBRGameScene(ZBRGameLayer* layer);

    // Adds the layer as the scene's only child.
    bool init() override;
    ZBRGameLayer* getGameLayer() const { return m_layer; }

private:
    ZBRGameLayer* m_layer;
};

}  // namespace zobrin
