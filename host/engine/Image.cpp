/*
 * Turns PNG or JPEG bytes into one tightly packed RGBA buffer and writes that buffer back out.
 * Loading from a file or from memory passes through initWithImageData, which picks a decoder by
 * signature and empties the image if that decoder fails, so the decoders may return with m_pixels
 * half filled. Both libjpeg paths, reading and writing, share JpegError and its two callbacks,
 * which turn the library's fatal errors into a jump back to the calling method.
 */
#include "engine/Image.h"

#include "engine/FileUtils.h"

#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
#include <cstdio>

#include <csetjmp>
#include <cstring>

namespace engine {

namespace {

// The manager must stay the first member: libjpeg hands the callbacks a pointer to it, and they
// cast that pointer back to the whole JpegError.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    int warnings = 0;
};

// libjpeg does not expect error_exit to return, and its default ends the process. The jump lands
// in the setjmp branch of decodeJPEG or saveToFile, so that branch must be set up before any
// library call that can fail.
void jpegFail(j_common_ptr info) {
    auto* error = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(error->jump, 1);
}

// A warning (such as data ending early) counts: a damaged file is not an image.
void jpegQuiet(j_common_ptr info, int level) {
    // Warnings arrive with a negative level; levels from zero up are trace messages and are
    // dropped.
    if (level < 0) ++reinterpret_cast<JpegError*>(info->err)->warnings;
}

// Only the text is lowercased, so the suffix must be given in lower case: "A.PNG" matches ".png".
bool endsWith(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char c = text[text.size() - n + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

Image::Format Image::detectFormat(const unsigned char* data, size_t length) {
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (data && length >= 8 && std::memcmp(data, pngSignature, 8) == 0) return Format::PNG;
    if (data && length >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff) return Format::JPEG;
    return Format::Unknown;
}

bool Image::initWithImageData(const unsigned char* data, size_t length) {
    m_width = m_height = 0;
    m_pixels.clear();
    m_format = Format::Unknown;
    bool ok = false;
    switch (detectFormat(data, length)) {
        case Format::PNG:
            ok = decodePNG(data, length);
            if (ok) m_format = Format::PNG;
            break;
        case Format::JPEG:
            ok = decodeJPEG(data, length);
            if (ok) m_format = Format::JPEG;
            break;
        default:
            break;
    }
    if (!ok) {
        m_width = m_height = 0;
        m_pixels.clear();
    }
    return ok;
}

bool Image::initWithImageFile(const std::string& path) {
    // An empty result has length 0, which detectFormat reports as Unknown, so the load fails
    // without a separate check here.
    std::vector<unsigned char> data = FileUtils::getInstance()->getDataFromFile(path);
    return initWithImageData(data.data(), data.size());
}

bool Image::initWithRawData(const unsigned char* rgba, int width, int height) {
    // A refused call returns before any member changes, so the earlier image stays, unlike a
    // failed initWithImageData, which empties it.
    if (!rgba || width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension) return false;
    m_width = width;
    m_height = height;
    m_format = Format::RawData;
    m_pixels.assign(rgba, rgba + static_cast<size_t>(width) * height * 4);
    return true;
}

bool Image::decodePNG(const unsigned char* data, size_t length) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, length)) return false;
    // The header's size is checked before the buffer is allocated, which bounds it at 8192 × 8192
    // × 4 = 268,435,456 bytes.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(kMaxDimension) ||
        image.height > static_cast<png_uint_32>(kMaxDimension)) {
        png_image_free(&image);
        return false;
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes from it: 100 × 50 pixels in
    // RGBA take 20,000 bytes.
    image.format = PNG_FORMAT_RGBA;
    m_pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, m_pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    m_width = static_cast<int>(image.width);
    m_height = static_cast<int>(image.height);
    return true;
}

bool Image::decodeJPEG(const unsigned char* data, size_t length) {
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    // Everything touched after the jump point lives outside this frame's locals.
    std::vector<unsigned char>& pixels = m_pixels;
    // setjmp gives 0 on the first pass and 1 when jpegFail jumps here, where the decompressor's
    // memory is released.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(length));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width == 0 || info.image_height == 0 ||
        info.image_width > static_cast<JDIMENSION>(kMaxDimension) ||
        info.image_height > static_cast<JDIMENSION>(kMaxDimension)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // This has to come after jpeg_read_header, which sets a default output colour space, and
    // before decompression starts.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    size_t width = info.output_width;
    pixels.resize(width * info.output_height * 4);
    // jpeg_read_scanlines advances output_scanline. With a width of 100, row 3 starts at byte 3 ×
    // 100 × 4 = 1200.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + static_cast<size_t>(info.output_scanline) * width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    // Checked only once all rows are read, since a warning does not stop the decoder: a truncated
    // file still yields rows but is refused here.
    if (error.warnings > 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    m_width = static_cast<int>(info.output_width);
    m_height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

bool Image::saveToFile(const std::string& fullPath) const {
    if (m_pixels.empty()) return false;
    if (endsWith(fullPath, ".png")) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(m_width);
        image.height = static_cast<png_uint_32>(m_height);
        image.format = PNG_FORMAT_RGBA;
        bool ok = png_image_write_to_file(&image, fullPath.c_str(), 0, m_pixels.data(), 0, nullptr) != 0;
        png_image_free(&image);
        return ok;
    }
    if (!endsWith(fullPath, ".jpg") && !endsWith(fullPath, ".jpeg")) return false;
    FILE* file = std::fopen(fullPath.c_str(), "wb");
    if (!file) return false;
    jpeg_compress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    error.manager.emit_message = jpegQuiet;
    // A failure from here on must also close the file. What was already written stays on disk.
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(m_width);
    info.image_height = static_cast<JDIMENSION>(m_height);
    info.input_components = 4;
    info.in_color_space = JCS_EXT_RGBA;
    // The defaults depend on in_color_space, so that is set first; they also reset the quality, so
    // jpeg_set_quality follows.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The library takes rows as non-const pointers but only reads them.
        JSAMPROW row = const_cast<unsigned char*>(m_pixels.data()) +
                       static_cast<size_t>(info.next_scanline) * static_cast<size_t>(m_width) * 4;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a write error such as a full disk may show only
    // here.
    return std::fclose(file) == 0;
}

}  // namespace engine
