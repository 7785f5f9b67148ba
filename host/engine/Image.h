// The engine's decoded image: PNG (libpng) or JPEG (libjpeg) data turned into
// 8-bit RGBA pixels, rows from the top, and written back to either format.
// Images wider or taller than kMaxDimension are refused, so a hostile file
// cannot ask for an unbounded buffer.
#pragma once

#include "engine/Object.h"

#include <string>
#include <vector>

namespace engine {

class Image : public Object {
public:
    enum class Format { Unknown, PNG, JPEG, RawData };
    static constexpr int kMaxDimension = 8192;

    Image() = default;

    // The format is told by the data's signature. False when it is neither
    // format, is damaged or is too large; the image is then left empty.
    bool initWithImageData(const unsigned char* data, size_t length);
    // Reads the file through the engine's file utilities.
    bool initWithImageFile(const std::string& path);
    // Copies width × height RGBA pixels, rows from the top.
    bool initWithRawData(const unsigned char* rgba, int width, int height);

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    Format getFormat() const { return m_format; }
    const unsigned char* getData() const { return m_pixels.data(); }
    size_t getDataLen() const { return m_pixels.size(); }

    // PNG or JPEG by the path's extension (".png"; ".jpg" or ".jpeg");
    // false for any other extension, an empty image or a write failure.
    bool saveToFile(const std::string& fullPath) const;

    // The format a data signature tells.
    static Format detectFormat(const unsigned char* data, size_t length);

private:
    bool decodePNG(const unsigned char* data, size_t length);
    bool decodeJPEG(const unsigned char* data, size_t length);

    int m_width = 0;
    int m_height = 0;
    Format m_format = Format::Unknown;
    std::vector<unsigned char> m_pixels;
};

}  // namespace engine
