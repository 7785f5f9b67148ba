// The casino framework's utility: the textures that must stay loaded across a
// loading transition. One instance, installed by the product or created plain
// on first use, never destroyed; it owns its texture array.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"

namespace whitelabel {

class WLUtility : public engine::Object {
public:
    static WLUtility* GetInstance();

    // The names of the textures the loading screen keeps; empty until a
    // product adds to it.
    engine::Array* getTextureArrayForRetain() const { return m_texturesForRetain; }

protected:
    WLUtility();
    ~WLUtility() override;

private:
    static WLUtility* _instance;
    engine::Array* m_texturesForRetain;
};

}  // namespace whitelabel
