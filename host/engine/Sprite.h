// The engine's sprite, as far as the game uses it: an image file shown at a
// centre position and a uniform scale, drawn into a render texture. It holds
// one reference to its texture in the engine texture cache.
// Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

#include <string>

namespace engine {

class Image;
class Texture2D;

class Sprite : public Object {
public:
    ~Sprite() override;

    // Autoreleased; null when the file cannot be loaded as an image.
    static Sprite* create(const std::string& file);

    Texture2D* getTexture() const { return m_texture; }
    void setScale(float scale) { m_scale = scale; }
    float getScale() const { return m_scale; }
    // The centre.
    void setPosition(Point position) { m_position = position; }
    Point getPosition() const { return m_position; }
    // The scaled image around the position.
    Rect boundingBox() const;

    // Draws into the render texture being rendered (between its begin and
    // end); does nothing outside one.
    void visit();

private:
    Sprite() = default;
    Texture2D* m_texture = nullptr;
    Image* m_image = nullptr;
    float m_scale = 1;
    Point m_position;
};

}  // namespace engine
