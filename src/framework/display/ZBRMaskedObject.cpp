/*
 * Draws a sprite cut to shape by the alpha of a second texture. LoadMask does the setup: it takes
 * one use of the mask from the texture cache, builds the two-texture program and sets it on the
 * sprite's engine texture. DrawQuad then only has to add the mask's texture name to the usual quad
 * arguments. The mask name doubles as the record of the use held, so the destructor gives back a
 * texture only after a load.
 */
#include "framework/display/ZBRMaskedObject.h"

#include "engine/GLProgram.h"
#include "engine/GLStateCache.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/layoutData.h"

namespace zobrin {

// The mask has coordinates of its own, m_a_texCoord, so it need not share the sprite's position
// within a sheet.
const char* const ZBRMask_vert =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "attribute vec2 a_texCoord;\n"
    "attribute vec2 m_a_texCoord;\n"
    "uniform mat4 u_MVPMatrix;\n"
    "#ifdef GL_ES\n"
    "varying lowp vec4 v_fragmentColor;\n"
    "varying mediump vec2 v_texCoord;\n"
    "varying mediump vec2 m_v_texCoord;\n"
    "#else\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec2 m_v_texCoord;\n"
    "#endif\n"
    "void main() {\n"
    "    gl_Position = u_MVPMatrix * a_position;\n"
    "    v_fragmentColor = a_color;\n"
    "    v_texCoord = a_texCoord;\n"
    "    m_v_texCoord = m_a_texCoord;\n"
    "}\n";

// Mask alpha scales all four channels: at 0.5, a texel (0.8, 0.4, 0.2, 1) under white becomes
// (0.4, 0.2, 0.1, 0.5).
const char* const ZBRMask_frag =
    "#ifdef GL_ES\n"
    "precision lowp float;\n"
    "#endif\n"
    "varying vec4 v_fragmentColor;\n"
    "varying vec2 v_texCoord;\n"
    "varying vec2 m_v_texCoord;\n"
    "uniform sampler2D u_texture;\n"
    "uniform sampler2D u_clearTexture;\n"
    "void main() {\n"
    "    vec4 texel = texture2D(u_texture, v_texCoord);\n"
    "    vec4 mask = texture2D(u_clearTexture, m_v_texCoord);\n"
    "    gl_FragColor = texel * v_fragmentColor * mask.a;\n"
    "}\n";

namespace {

// Attribute indices of the mask program; 0 to 2 are the engine's own.
const gl::GLuint kMaskTexCoordAttrib = 3;

}  // namespace

ZBRMaskedObject::~ZBRMaskedObject() {
    if (!m_maskName.empty()) ZBRTextureCache::UnloadTexture(m_maskName);
}

void ZBRMaskedObject::LoadMask(const std::string& maskName, ZBRTexture2D* texture) {
    if (!texture) texture = GetTexture();
    // Each load counts one use of the mask; a reload must not leave the old one counted.
    if (!m_maskName.empty()) ZBRTextureCache::UnloadTexture(m_maskName);
    m_maskName = maskName;
    m_maskTexture = ZBRTextureCache::LoadTexture(maskName, false, "png", false);
    SetTexture(texture);
    if (!texture || !texture->getTexture()) return;

    auto* program = new engine::GLProgram();
    program->initWithVertexShaderByteArray(ZBRMask_vert, ZBRMask_frag);
    // OpenGL applies attribute bindings at link time and gives uniforms their locations only then,
    // so bindings come before link and updateUniforms after it.
    program->addAttribute(engine::GLProgram::kAttributeNamePosition, engine::kVertexAttrib_Position);
    program->addAttribute(engine::GLProgram::kAttributeNameColor, engine::kVertexAttrib_Color);
    program->addAttribute(engine::GLProgram::kAttributeNameTexCoord, engine::kVertexAttrib_TexCoords);
    program->addAttribute("m_a_texCoord", kMaskTexCoordAttrib);
    program->link();
    program->updateUniforms();
    texture->getTexture()->setShaderProgram(program);
    // Drops the creation reference; the engine texture keeps the program alive from here.
    program->release();
}

void ZBRMaskedObject::AutoScale(const layoutData& entry) {
    const float f = EngineUtils::GetInstance()->getIsHDDisplay() ? 2.0f : 1.0f;
    // On an HD display a 50-point width counts as 100 pixels, so an entry 150 wide gives a scale
    // of 1.5.
    const float drawn = GetDrawRectWidth() * f;
    if (drawn == 0) return;
    SetScaleFromCenter(entry.w / drawn);
}

void ZBRMaskedObject::DrawQuad(ZBRGLTexture& quad, const ZBRRectangle* source, const ZBRVector2* position,
                               float scaleX, float scaleY, bool flipX, bool flipY, float alpha, bool skew,
                               ZBRSkewParams skewParams, bool rotated, engine::Color4F colour) {
    if (!m_maskTexture || !m_maskTexture->getTexture()) return;
    quad.drawStretchedTextureAtPositionWithMask(source, position, scaleX, scaleY, flipX, flipY, alpha, skew,
                                                skewParams, rotated, colour,
                                                m_maskTexture->getTexture()->getName());
}

}  // namespace zobrin
