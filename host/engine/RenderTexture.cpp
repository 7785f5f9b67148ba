/*
 * Composites images on the CPU into a plain RGBA byte buffer. begin() publishes the texture
 * through a file-wide pointer, which Sprite::visit reads with current() to find its target.
 * drawImage writes to the object it is called on and does not consult that pointer. Colours are
 * stored without alpha multiplied in and rows run from the top, so the y-up destination is flipped
 * once, on entry.
 */
#include "engine/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
RenderTexture* g_current = nullptr;
}

RenderTexture* RenderTexture::create(int width, int height, PixelFormat) {
    if (width <= 0 || height <= 0 || width > Image::kMaxDimension || height > Image::kMaxDimension)
        return nullptr;
    auto* texture = new RenderTexture();
    texture->m_width = width;
    texture->m_height = height;
    // Four zero bytes per pixel make the picture transparent black. The cast comes first so that
    // the product is computed in size_t, not int.
    texture->m_pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    texture->autorelease();
    return texture;
}

void RenderTexture::begin() {
    // No reference is taken here, so the texture has to stay alive until its end().
    g_current = this;
}

void RenderTexture::end() {
    // The test lets an end() on a texture that is not current leave another texture's begin() in
    // force.
    if (g_current == this) g_current = nullptr;
}

RenderTexture* RenderTexture::current() {
    return g_current;
}

void RenderTexture::drawImage(const Image& image, Rect destination) {
    if (image.getWidth() <= 0 || destination.size.width <= 0 || destination.size.height <= 0) return;
    const double scaleX = destination.size.width / image.getWidth();
    const double scaleY = destination.size.height / image.getHeight();
    // Target rows counted from the top, like the image's.
    const double top = m_height - (destination.origin.y + destination.size.height);
    // The covered target area is rounded outwards and clipped to the picture. With a height of
    // 100, a destination at y 10 and 20 high gives top = 70, hence rows 70 to 89.
    const int x0 = std::max(0, static_cast<int>(std::floor(destination.origin.x)));
    const int x1 =
        std::min(m_width, static_cast<int>(std::ceil(destination.origin.x + destination.size.width)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(top + destination.size.height)));
    const unsigned char* src = image.getData();
    for (int ty = y0; ty < y1; ++ty) {
        int sy0 = static_cast<int>(std::floor((ty - top) / scaleY));
        int sy1 = static_cast<int>(std::ceil((ty + 1 - top) / scaleY));
        sy0 = std::max(0, sy0);
        // The span takes in every source row the target row touches, and at least one when
        // enlarging. Shrinking 3 rows to 2 gives spans 0-1 and 1-2, so the middle row counts fully
        // in both.
        sy1 = std::min(image.getHeight(), std::max(sy1, sy0 + 1));
        for (int tx = x0; tx < x1; ++tx) {
            int sx0 = static_cast<int>(std::floor((tx - destination.origin.x) / scaleX));
            int sx1 = static_cast<int>(std::ceil((tx + 1 - destination.origin.x) / scaleX));
            sx0 = std::max(0, sx0);
            sx1 = std::min(image.getWidth(), std::max(sx1, sx0 + 1));
            double sum[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1; ++sy)
                for (int sx = sx0; sx < sx1; ++sx, ++n) {
                    const unsigned char* p = src + (static_cast<size_t>(sy) * image.getWidth() + sx) * 4;
                    double alpha = p[3] / 255.0;
                    // Colours are averaged weighted by alpha, so clear pixels add no fringe.
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * alpha;
                    sum[3] += alpha;
                }
            // Clamping leaves an empty span if rounding puts its start at the image's edge;
            // skipping it avoids a division by zero.
            if (n == 0) continue;
            double sa = sum[3] / n;
            unsigned char* d = m_pixels.data() + (static_cast<size_t>(ty) * m_width + tx) * 4;
            double da = d[3] / 255.0;
            // Source-over blending. Since stored colours are not multiplied by alpha, the sum is
            // divided by outA again: white at alpha 0.5 over opaque black gives outA 1 and 127.5,
            // stored as 128.
            double outA = sa + da * (1 - sa);
            for (int c = 0; c < 3; ++c) {
                double sc = sum[3] > 0 ? sum[c] / sum[3] : 0;
                double out = outA > 0 ? (sc * sa + d[c] * da * (1 - sa)) / outA : 0;
                d[c] = static_cast<unsigned char>(std::lround(std::min(255.0, out)));
            }
            d[3] = static_cast<unsigned char>(std::lround(outA * 255));
        }
    }
}

bool RenderTexture::saveToFile(const std::string& fullPath) const {
    Image image;
    if (!image.initWithRawData(m_pixels.data(), m_width, m_height)) return false;
    return image.saveToFile(fullPath);
}

}  // namespace engine
