// Test support: small PNG and JPEG files made on the fly (through the engine's
// image writer), for tests that put images into the app package or the
// documents folder. Pixel (x, y from the top) is (10x, 10y, 100, 255).
#pragma once

#include <string>

namespace zbrtest {

// The bytes of a width × height image file.
std::string MakePNG(int width, int height);
std::string MakeJPEG(int width, int height);

}  // namespace zbrtest
