/*
 * Turns a rectangle of a texture's pixels into a four-corner strip and draws it with OpenGL, plain
 * or together with a mask texture. Both draw methods first pass their arguments to prepare, which
 * fills a Quad on the stack or refuses, and a refusal leaves the GL state untouched. Positions,
 * texture coordinates and mask coordinates share one corner order: lower left, lower right, upper
 * left, upper right. The shader program is read from the texture, so one must be set there before
 * drawing.
 */
#include "framework/display/ZBRGLTexture.h"

#include "engine/GLStateCache.h"
#include "engine/ShaderCache.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRRectangle.h"

namespace zobrin {

namespace {

// Mask coordinates span the whole quad, in the same corner order as the frame.
const float kMaskCoords[8] = {0, 1, 1, 1, 0, 0, 1, 0};
const float kMaskCoordsRotated[8] = {0, 0, 0, 1, 1, 0, 1, 1};
// The program used for a masked drawing must take its mask coordinates from this attribute index.
const gl::GLuint kMaskAttrib = 3;

// Writes corner i (0 to 3) into three consecutive floats: corner 2 fills p[6] to p[8].
void setCorner(float* p, int i, float x, float y) {
    p[i * 3] = x;
    p[i * 3 + 1] = y;
    p[i * 3 + 2] = 0;
}

}  // namespace

// The program is stored on the texture, not in this view, so it also applies to later views of the
// same texture.
void ZBRGLTexture::SetShaderProgram() {
    if (!m_texture) return;
    m_texture->setShaderProgram(
        engine::ShaderCache::getInstance()->programForKey(engine::kShaderPositionTextureColor));
}

bool ZBRGLTexture::prepare(const ZBRRectangle* source, const ZBRVector2* position, float sx, float sy,
                           bool flipX, bool flipY, bool skew, ZBRSkewParams k, bool rotated,
                           engine::Color4F colour, Quad* quad) {
    // The texture pointer is tested first because the later tests call through it. On false the
    // quad stays unfilled and must not be read.
    if (!m_texture || !source || !position || !m_texture->getName() || !m_texture->getShaderProgram())
        return false;
    const float x = source->x, y = source->y, w = source->width, h = source->height;
    // With position x 10, width 100 and scale 0.5, the quad runs from x 10 to 60.
    const float x0 = position->x, x1 = position->x + w * sx;
    const float y0 = position->y, y1 = position->y + h * sy;
    float* p = quad->positions;
    // Flips swap corner positions and leave the texture coordinates alone, so the image mirrors in
    // place within the same rectangle. The double flip has to be tested before the single ones,
    // which would otherwise catch it.
    if (flipX && flipY) {
        setCorner(p, 0, x1, y1);
        setCorner(p, 1, x0, y1);
        setCorner(p, 2, x1, y0);
        setCorner(p, 3, x0, y0);
    } else if (flipX) {
        setCorner(p, 0, x1, y0);
        setCorner(p, 1, x0, y0);
        setCorner(p, 2, x1, y1);
        setCorner(p, 3, x0, y1);
    } else if (flipY) {
        setCorner(p, 0, x0, y1);
        setCorner(p, 1, x1, y1);
        setCorner(p, 2, x0, y0);
        setCorner(p, 3, x1, y0);
    } else if (skew) {
        // The height goes with the horizontal scale and the width with the vertical one.
        const float iL = (1 - k.left) * h * sx / 2, iR = (1 - k.right) * h * sx / 2;
        const float iB = (1 - k.bottom) * w * sy / 2, iT = (1 - k.top) * w * sy / 2;
        // Each edge shrinks evenly from both ends. At scale 1, a height of 40 and a left fraction
        // of 0.5 give iL = 10, so the left edge runs from y0 + 10 to y1 - 10.
        setCorner(p, 0, x0 + iB, y0 + iL);
        setCorner(p, 1, x1 - iB, y0 + iR);
        setCorner(p, 2, x0 + iT, y1 - iL);
        setCorner(p, 3, x1 - iT, y1 - iR);
    } else {
        setCorner(p, 0, x0, y0);
        setCorner(p, 1, x1, y0);
        setCorner(p, 2, x0, y1);
        setCorner(p, 3, x1, y1);
    }
    for (int i = 0; i < 4; ++i) {
        quad->colours[i * 4] = colour.r;
        quad->colours[i * 4 + 1] = colour.g;
        quad->colours[i * 4 + 2] = colour.b;
        quad->colours[i * 4 + 3] = colour.a;
    }
    // Factors from texture pixels to texture coordinates: with a maximum S of 1 over 512 pixels,
    // pixel 128 maps to 0.25.
    const float su = m_texture->getMaxS() / m_texture->getPixelsWide();
    const float tv = m_texture->getMaxT() / m_texture->getPixelsHigh();
    float* t = quad->texCoords;
    if (!rotated) {
        // Rows count downwards in the texture but y grows upwards on screen, so the two lower
        // corners take y + h.
        const float u[4] = {x, x + w, x, x + w};
        const float v[4] = {y + h, y + h, y, y};
        for (int i = 0; i < 4; ++i) t[i * 2] = u[i] * su, t[i * 2 + 1] = v[i] * tv;
    } else {
        // Stored a quarter turn in the sheet: h pixels across and w down.
        const float u[4] = {x, x, x + h, x + h};
        // Going right along the quad moves down the sheet, and going up the quad moves right
        // across it.
        const float v[4] = {y, y + w, y, y + w};
        for (int i = 0; i < 4; ++i) t[i * 2] = u[i] * su, t[i * 2 + 1] = v[i] * tv;
    }
    return true;
}

void ZBRGLTexture::drawStretchedTextureAtPosition(const ZBRRectangle* source, const ZBRVector2* position,
                                                  float scaleX, float scaleY, bool flipX, bool flipY, float,
                                                  bool skew, ZBRSkewParams skewParams, bool rotated,
                                                  engine::Color4F colour) {
    Quad quad;
    if (!prepare(source, position, scaleX, scaleY, flipX, flipY, skew, skewParams, rotated, colour, &quad))
        return;
    engine::GLProgram* program = m_texture->getShaderProgram();
    engine::bindTexture2D(m_texture->getName());
    engine::enableVertexAttribs(engine::kVertexAttribFlag_PosColorTex);
    // The program must be current before its uniforms are set, since GL writes them to the program
    // in use.
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture"), 0);
    // These pointers refer to the local quad, which GL reads during DrawArrays, so it must stay
    // alive until then.
    gl::VertexAttribPointer(engine::kVertexAttrib_Color, 4, gl::kFloat, 0, 0, quad.colours);
    gl::VertexAttribPointer(engine::kVertexAttrib_Position, 3, gl::kFloat, 0, 0, quad.positions);
    gl::VertexAttribPointer(engine::kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, quad.texCoords);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
}

void ZBRGLTexture::drawStretchedTextureAtPositionWithMask(const ZBRRectangle* source,
                                                          const ZBRVector2* position, float scaleX,
                                                          float scaleY, bool flipX, bool flipY, float,
                                                          bool skew, ZBRSkewParams skewParams, bool rotated,
                                                          engine::Color4F colour, gl::GLuint maskTexture) {
    Quad quad;
    if (!prepare(source, position, scaleX, scaleY, flipX, flipY, skew, skewParams, rotated, colour, &quad))
        return;
    engine::GLProgram* program = m_texture->getShaderProgram();
    // Both units go through the engine's binding so that its record of what is
    // bound stays true for the drawings that follow.
    // Unit 0 goes last so that it is the active unit afterwards.
    engine::bindTexture2DN(1, maskTexture);
    engine::bindTexture2DN(0, m_texture->getName());
    engine::enableVertexAttribs(engine::kVertexAttribFlag_PosColorTex);
    gl::EnableVertexAttribArray(kMaskAttrib);
    program->use();
    program->setUniformsForBuiltins();
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_texture"), 0);
    program->setUniformLocationWith1i(program->getUniformLocationForName("u_clearTexture"), 1);
    gl::VertexAttribPointer(engine::kVertexAttrib_Color, 4, gl::kFloat, 0, 0, quad.colours);
    gl::VertexAttribPointer(engine::kVertexAttrib_Position, 3, gl::kFloat, 0, 0, quad.positions);
    gl::VertexAttribPointer(engine::kVertexAttrib_TexCoords, 2, gl::kFloat, 0, 0, quad.texCoords);
    // A turned frame needs the mask coordinates turned the same way, so that mask and image line
    // up corner by corner. Flips need no case here, as they move the positions that both share.
    gl::VertexAttribPointer(kMaskAttrib, 2, gl::kFloat, 0, 0, rotated ? kMaskCoordsRotated : kMaskCoords);
    gl::DrawArrays(gl::kTriangleStrip, 0, 4);
    // Left enabled, the mask array would be read by later drawings of other
    // programs, past its four vertices when they draw more.
    gl::DisableVertexAttribArray(kMaskAttrib);
}

}  // namespace zobrin
