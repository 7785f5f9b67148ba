/*
 * Fills an RGBA buffer with a gradient, has the engine save it to a temporary file and returns
 * that file's bytes. Reading goes the other way, from a file's bytes through the engine's decoder.
 * When an image cannot be made, the result is an empty string.
 */
#include "support/TestImages.h"

#include "engine/Image.h"
#include "support/TestFiles.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace zbrtest {

namespace {

std::string makeImage(int width, int height, const char* extension) {
    std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned char* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            // Wraps at 256: column 25 gives 250, column 26 gives 4.
            p[0] = static_cast<unsigned char>(x * 10);
            p[1] = static_cast<unsigned char>(y * 10);
            p[2] = 100;
            p[3] = 255;
        }
    engine::Image image;
    if (!image.initWithRawData(rgba.data(), width, height)) return std::string();
    // mkstemp creates a file to reserve a unique name. The image goes to that name plus the
    // extension, so there are two files to remove.
    char pattern[] = "/tmp/zbr-image-XXXXXX";
    int fd = mkstemp(pattern);
    if (fd < 0) return std::string();
    close(fd);
    std::string path = std::string(pattern) + extension;
    std::string bytes;
    if (image.saveToFile(path)) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::remove(path.c_str());
    std::remove(pattern);
    return bytes;
}

}  // namespace

std::string MakePNG(int width, int height) {
    return makeImage(width, height, ".png");
}
std::string MakeJPEG(int width, int height) {
    return makeImage(width, height, ".jpg");
}

bool ReadImageFile(const std::string& path, engine::Image* image) {
    const std::string bytes = ReadFile(path);
    return image->initWithImageData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

}  // namespace zbrtest
