/*
 * Publishes the layer through EngineUtils at construction, then parents it in init, where a
 * repeated call adds nothing.
 */
#include "framework/app/ZBRGameScene.h"

#include "framework/app/ZBRGameLayer.h"
#include "framework/core/EngineUtils.h"

namespace zobrin {

ZBRGameScene::ZBRGameScene(ZBRGameLayer* layer) : m_layer(layer) {
    EngineUtils::GetInstance()->gameLayer = layer;
}

bool ZBRGameScene::init() {
    if (m_layer && m_layer->getParent() != this) addChild(m_layer);
    return true;
}

}  // namespace zobrin
