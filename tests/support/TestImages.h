// Test support: small PNG and JPEG files made on the fly (through the engine's
// image writer), for tests that put images into the app package or the
// documents folder. Pixel (x, y from the top) is (10x, 10y, 100, 255). And an
// image file read back through the engine's decoder, for tests of what the
// tools wrote.
#pragma once

#include <string>

namespace engine {
class Image;
}

namespace zbrtest {

// The bytes of a width × height image file.
std::string MakePNG(int width, int height);
std::string MakeJPEG(int width, int height);

// The file at `path` decoded into `image`; false when it cannot be read or is
// not an image the engine reads.
bool ReadImageFile(const std::string& path, engine::Image* image);

}  // namespace zbrtest
