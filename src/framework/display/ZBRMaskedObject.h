// A sprite drawn through a second texture whose alpha cuts its shape (round
// profile pictures, shaped panels). The mask texture belongs to the texture
// cache; the object holds one use of it and gives it back when destroyed.
// Loading a mask installs the mask program on the sprite's engine texture, so
// every later drawing of that texture uses it.
#pragma once

#include "framework/display/ZBRBasicObject.h"

#include <string>

namespace zobrin {

class ZBRTexture2D;
struct layoutData;

// The mask program's sources.
extern const char* const ZBRMask_vert;
extern const char* const ZBRMask_frag;

class ZBRMaskedObject : public ZBRBasicObject {
public:
    ZBRMaskedObject() = default;
    ~ZBRMaskedObject() override;

    // Loads "<maskName>.png" through the texture cache as the mask, shows
    // `texture` (null: the current one) and gives its engine texture the mask
    // program. A second call gives back the first mask.
    void LoadMask(const std::string& maskName, ZBRTexture2D* texture);
    // Scales about the centre so that the drawn width matches the entry's
    // (HD-pixel) width; nothing for an object of no width.
    void AutoScale(const layoutData& entry);

    const std::string& GetMaskName() const { return m_maskName; }
    ZBRTexture2D* GetMaskTexture() const { return m_maskTexture; }

protected:
    // Through the mask on texture unit 1; nothing while the mask is not loaded.
    void DrawQuad(ZBRGLTexture& quad, const ZBRRectangle* source, const ZBRVector2* position, float scaleX,
                  float scaleY, bool flipX, bool flipY, float alpha, bool skew, ZBRSkewParams skewParams,
                  bool rotated, engine::Color4F colour) override;

private:
    std::string m_maskName;
    ZBRTexture2D* m_maskTexture = nullptr;
};

}  // namespace zobrin
