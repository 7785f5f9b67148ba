/*
 * Keeps a shared texture from the cache next to its own decoded Image of the same file. Drawing
 * uses only the Image, which visit() passes to the current render texture.
 */
#include "engine/Sprite.h"

#include "engine/Image.h"
#include "engine/RenderTexture.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::~Sprite() {
    safeRelease(m_texture);
    safeRelease(m_image);
}

Sprite* Sprite::create(const std::string& file) {
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return nullptr;
    auto* image = new Image();
    if (!image->initWithImageFile(file)) {
        image->release();
        return nullptr;
    }
    auto* sprite = new Sprite();
    sprite->m_texture = texture;
    // The cache owns the texture, so the sprite takes its own reference; the image keeps the one
    // from new.
    texture->retain();
    sprite->m_image = image;
    sprite->autorelease();
    return sprite;
}

// A 100 x 50 image at scale 2 centred on (200, 100) gives origin (100, 50) and size 200 x 100.
Rect Sprite::boundingBox() const {
    Rect r;
    r.size.width = m_image->getWidth() * m_scale;
    r.size.height = m_image->getHeight() * m_scale;
    r.origin.x = m_position.x - r.size.width / 2;
    r.origin.y = m_position.y - r.size.height / 2;
    return r;
}

void Sprite::visit() {
    RenderTexture* target = RenderTexture::current();
    if (target) target->drawImage(*m_image, boundingBox());
}

}  // namespace engine
