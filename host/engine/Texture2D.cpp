/*
 * Uploads RGBA pixels to a GL texture, which the object owns and deletes. initWithImage passes on
 * to initWithData with the image filling the whole texture, so S and T are then 1.
 */
#include "engine/Texture2D.h"

#include "engine/GLStateCache.h"
#include "engine/Image.h"

namespace engine {

Texture2D::~Texture2D() {
    if (m_name) deleteTexture(m_name);
    safeRelease(m_program);
}

bool Texture2D::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) return false;
    Size content{static_cast<float>(image->getWidth()), static_cast<float>(image->getHeight())};
    return initWithData(image->getData(), image->getWidth(), image->getHeight(), content);
}

bool Texture2D::initWithData(const void* rgba, int pixelsWide, int pixelsHigh, Size content) {
    // A set name means already initialised, so a second init fails and keeps the first texture.
    if (m_name || pixelsWide <= 0 || pixelsHigh <= 0 || content.width <= 0 || content.height <= 0 ||
        content.width > pixelsWide || content.height > pixelsHigh)
        return false;
    gl::GenTextures(1, &m_name);
    bindTexture2D(m_name);
    // Null pixels only reserve storage, which the texture cache uses for late decoding.
    gl::TexImage2D(gl::kTexture2D, 0, gl::kRGBA, pixelsWide, pixelsHigh, 0, gl::kRGBA, gl::kUnsignedByte,
                   rgba);
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_content = content;
    // Content 100 wide in a 128-wide texture gives S = 0.78125.
    m_maxS = content.width / pixelsWide;
    m_maxT = content.height / pixelsHigh;
    return true;
}

}  // namespace engine
