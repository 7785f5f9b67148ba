// The engine's texture: an image uploaded to a GL texture, with its size in
// pixels, the part of it the image covers (largest coordinates S and T) and
// the shader program that draws it (retained). The GL texture is deleted with
// the last reference. Main thread only.
#pragma once

#include "engine/GLProgram.h"
#include "engine/Object.h"
#include "engine/Types.h"
#include "gl/GL.h"

namespace engine {

class Image;

class Texture2D : public Object {
public:
    Texture2D() = default;
    ~Texture2D() override;

    bool initWithImage(const Image* image);
    // A texture of pixelsWide × pixelsHigh whose image covers the lower-left
    // `content` pixels (a padded upload): S = content width / pixelsWide.
    bool initWithData(const void* rgba, int pixelsWide, int pixelsHigh, Size content);

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    Size getContentSizeInPixels() const { return m_content; }
    // The GL texture name; 0 before a successful init.
    gl::GLuint getName() const { return m_name; }
    float getMaxS() const { return m_maxS; }
    float getMaxT() const { return m_maxT; }

    GLProgram* getShaderProgram() const { return m_program; }
    void setShaderProgram(GLProgram* program) { assignRetained(m_program, program); }

private:
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    Size m_content;
    gl::GLuint m_name = 0;
    float m_maxS = 0;
    float m_maxT = 0;
    GLProgram* m_program = nullptr;
};

}  // namespace engine
