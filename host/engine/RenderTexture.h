// The engine's render texture: an off-screen RGBA picture that sprites are
// drawn into between begin and end, then saved as an image file. It starts
// fully transparent; y points up as on screen. Main thread only.
#pragma once

#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Types.h"

#include <string>
#include <vector>

namespace engine {

class RenderTexture : public Object {
public:
    enum class PixelFormat { RGBA8888 };

    // Autoreleased; null for a size of 0 or below, or above Image::kMaxDimension.
    static RenderTexture* create(int width, int height, PixelFormat format);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }

    // Drawing between begin and end lands in this texture. Not nested.
    void begin();
    void end();
    // The render texture between begin and end, else null.
    static RenderTexture* current();

    // Composites the image scaled into `destination` (texture pixels, y up,
    // lower-left origin), averaging the source pixels each target pixel covers.
    void drawImage(const Image& image, Rect destination);

    // PNG or JPEG by extension (Image::saveToFile); the path is a full path.
    bool saveToFile(const std::string& fullPath) const;
    // RGBA pixels, rows from the top.
    const std::vector<unsigned char>& pixels() const { return m_pixels; }

private:
    RenderTexture() = default;
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_pixels;
};

}  // namespace engine
