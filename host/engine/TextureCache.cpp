/*
 * Loads image files into textures and keeps one entry per resolved path. addImage first tries
 * textureDecodedWhenRead, which needs only a PNG's header and leaves the decoding to a callback,
 * and otherwise decodes the image at once. Each entry owns the reference its texture got from new.
 * Returned pointers are borrowed, so a caller that needs a texture beyond its removal from the
 * cache must retain it.
 */
#include "engine/TextureCache.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "gl/GLDeferredPixels.h"

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <memory>

namespace engine {

namespace {

// PNG stores its integers high byte first: 00 00 01 00 reads as 256. Widening each byte before the
// shift keeps a high first byte out of the sign bit of an int.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// Whether the PNG's chunks are whole, each with a checksum that matches, from
// the signature through image data to the closing chunk with nothing after
// it, so that only its compressed stream is left to decode.
bool hasSoundChunks(const std::vector<unsigned char>& data) {
    const size_t n = data.size();
    // Starts after the 8-byte signature. The data must be at least that long, because n - at is
    // unsigned.
    size_t at = 8;
    bool imageData = false;
    // 12 bytes is the smallest chunk: length, type and checksum of 4 bytes each, with no data.
    while (n - at >= 12) {
        const uint32_t length = bigEndian32(&data[at]);
        // Compared with what is left, so a huge length cannot carry at past the end of the data.
        if (length > n - at - 12) return false;
        const unsigned char* type = &data[at + 4];
        // The checksum covers the type and the data but not the length field, hence length + 4.
        // For an empty IEND chunk that is just the 4 type bytes.
        const uLong crc = crc32(crc32(0L, Z_NULL, 0), type, length + 4);
        if (crc != bigEndian32(type + 4 + length)) return false;
        at += 12 + static_cast<size_t>(length);
        if (std::memcmp(type, "IDAT", 4) == 0) imageData = true;
        // The first IEND settles the result: bytes after it, or no IDAT before it, make the file
        // fail the check.
        if (std::memcmp(type, "IEND", 4) == 0) return imageData && at == n;
    }
    return false;
}

// The host records draws and keeps pixels only for snapshots and pixel reads,
// so a sound PNG gives its texture its size from its header and is decoded,
// as Image decodes it, when its pixels are first read. Null for anything
// else, which is decoded at once.
Texture2D* textureDecodedWhenRead(const std::vector<unsigned char>& data) {
    if (Image::detectFormat(data.data(), data.size()) != Image::Format::PNG || !hasSoundChunks(data))
        return nullptr;
    png_image header;
    // libpng's simplified API expects a zeroed structure with only the version filled in.
    std::memset(&header, 0, sizeof header);
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, data.data(), data.size())) return nullptr;
    const int width = static_cast<int>(header.width);
    const int height = static_cast<int>(header.height);
    // Only the size was wanted, so the reader state that libpng allocated is freed without
    // decoding.
    png_image_free(&header);
    if (width <= 0 || height <= 0 || width > Image::kMaxDimension || height > Image::kMaxDimension)
        return nullptr;
    auto* texture = new Texture2D();
    Size content{static_cast<float>(width), static_cast<float>(height)};
    if (!texture->initWithData(nullptr, width, height, content)) {
        texture->release();
        return nullptr;
    }
    // The callback may run long after addImage's local buffer is gone, so it shares ownership of
    // its own copy of the encoded bytes.
    auto encoded = std::make_shared<const std::vector<unsigned char>>(data);
    gl::DeferTexturePixels(texture->getName(), [encoded, width, height]() {
        std::vector<unsigned char> pixels;
        Image image;
        // The storage was reserved for the header's size, so a decoded image of any other size,
        // like a failed decode, yields an empty vector.
        if (image.initWithImageData(encoded->data(), encoded->size()) && image.getWidth() == width &&
            image.getHeight() == height)
            pixels.assign(image.getData(), image.getData() + image.getDataLen());
        return pixels;
    });
    return texture;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // lives for the process
    return cache;
}

long TextureCache::find(const std::string& key) const {
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].key == key) return static_cast<long>(i);
    return -1;
}

Texture2D* TextureCache::addImage(const std::string& path) {
    // The resolved path is the key, so different names that resolve to the same file share one
    // texture.
    std::string key = FileUtils::getInstance()->fullPathForFilename(path);
    if (key.empty()) return nullptr;
    long at = find(key);
    if (at >= 0) return m_entries[at].texture;
    std::vector<unsigned char> data = FileUtils::getInstance()->getDataFromFile(path);
    if (data.empty()) {
        log("[TextureCache] cannot read %s", path.c_str());
        return nullptr;
    }
    Texture2D* texture = textureDecodedWhenRead(data);
    if (!texture) {
        auto* image = new Image();
        if (image->initWithImageData(data.data(), data.size())) {
            texture = new Texture2D();
            // The check after this block looks for a null texture, so one whose upload failed is
            // dropped here.
            if (!texture->initWithImage(image)) safeRelease(texture);
        }
        image->release();
    }
    if (!texture) {
        log("[TextureCache] %s is not a usable image", path.c_str());
        return nullptr;
    }
    // No retain or autorelease: the reference from new passes to the entry.
    m_entries.push_back(Entry{key, texture});
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    long at = find(FileUtils::getInstance()->fullPathForFilename(path));
    return at >= 0 ? m_entries[at].texture : nullptr;
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].texture == texture) {
            // The entry goes before the release, so the list never holds a pointer to a deleted
            // texture.
            m_entries.erase(m_entries.begin() + static_cast<long>(i));
            texture->release();
            return;
        }
}

void TextureCache::removeTextureForKey(const std::string& path) {
    // An unresolvable path gives an empty key, which addImage never stores, so nothing is found or
    // removed.
    long at = find(FileUtils::getInstance()->fullPathForFilename(path));
    if (at < 0) return;
    Texture2D* texture = m_entries[at].texture;
    m_entries.erase(m_entries.begin() + at);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::vector<Entry> entries;
    // Emptying the list first means the cache no longer refers to any texture while the releases
    // run.
    entries.swap(m_entries);
    for (Entry& e : entries) e.texture->release();
}

}  // namespace engine

namespace engine {

void TextureCache::dumpCachedTextureInfo() const {
    long bytes = 0;
    for (const Entry& entry : m_entries) {
        const Texture2D* texture = entry.texture;
        // Counts 4 bytes per pixel: 256 x 256 gives 262144 bytes, or 256 KB. The cast makes the
        // product a long.
        const long size = static_cast<long>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
        bytes += size;
        log("\"%s\" rc=%u id=%u %d x %d => %ld KB", entry.key.c_str(), texture->retainCount(),
            texture->getName(), texture->getPixelsWide(), texture->getPixelsHigh(), size / 1024);
    }
    // The total is divided only once, so it can exceed the sum of the lines: two 20 x 20 textures
    // of 1600 bytes show 1 KB each but 3 KB together.
    log("TextureCache dumpDebugInfo: %zu textures, for %ld KB", m_entries.size(), bytes / 1024);
}

}  // namespace engine
