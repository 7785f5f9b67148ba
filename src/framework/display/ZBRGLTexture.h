// The framework's drawing of textured quads on an engine texture: position,
// scale, flips, skew, frames stored turned in their sheet, a colour and an
// optional mask texture. A view over a texture it does not own; make one
// where it is drawn: ZBRGLTexture(texture).drawStretchedTextureAtPosition(...).
#pragma once

#include "engine/Texture2D.h"
#include "engine/Types.h"
#include "gl/GL.h"

namespace zobrin {

class ZBRRectangle;
class ZBRVector2;

// The kept fraction of each edge (1 keeps it whole), in this order.
struct ZBRSkewParams {
    float left = 1;    // of the left edge's height
    float right = 1;   // of the right edge's height
    float bottom = 1;  // of the bottom edge's width
    float top = 1;     // of the top edge's width
};

class ZBRGLTexture {
public:
    explicit ZBRGLTexture(engine::Texture2D* texture) : m_texture(texture) {}

    // The engine's built-in "ShaderPositionTextureColor" program becomes the
    // texture's program.
    void SetShaderProgram();

    // Draws the source rectangle (texture pixels, rows from the top) with its
    // lower-left corner at the position, scaled. Flips win over skew. Alpha is
    // not read: the colour already carries it. Nothing is drawn for a null
    // texture, a null rectangle or position, or a texture without a program.
    void drawStretchedTextureAtPosition(const ZBRRectangle* source, const ZBRVector2* position, float scaleX,
                                        float scaleY, bool flipX, bool flipY, float alpha, bool skew,
                                        ZBRSkewParams skewParams, bool rotated, engine::Color4F colour);
    // The same through the mask texture bound on unit 1, whose coordinates
    // span the quad.
    void drawStretchedTextureAtPositionWithMask(const ZBRRectangle* source, const ZBRVector2* position,
                                                float scaleX, float scaleY, bool flipX, bool flipY,
                                                float alpha, bool skew, ZBRSkewParams skewParams,
                                                bool rotated, engine::Color4F colour, gl::GLuint maskTexture);

private:
    struct Quad {
        float positions[12];
        float colours[16];
        float texCoords[8];
    };
    bool prepare(const ZBRRectangle* source, const ZBRVector2* position, float scaleX, float scaleY,
                 bool flipX, bool flipY, bool skew, ZBRSkewParams skewParams, bool rotated,
                 engine::Color4F colour, Quad* quad);

    engine::Texture2D* m_texture;
};

}  // namespace zobrin
