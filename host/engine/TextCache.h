// Heap buffers for the texts of engine strings and dictionary keys, from a
// bounded per-thread cache of freed ones: a sheet's long values and keys are
// made and freed by the ten thousand, and the general heap walks its free
// lists through cold blocks to hand them out and take them back.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What a std::string holds without a heap buffer: such texts need no cache.
constexpr std::size_t kInlineTextRoom = 15;

// A string holding the bytes, its buffer from the cache when one fits. Any thread.
std::string takeCachedText(const char* text, std::size_t length);
// Keeps the text's heap buffer for a later takeCachedText and leaves the text
// empty; a text without one, or one the cache has no room for, is left as it is.
void giveCachedText(std::string& text) noexcept;

// The forms the engine's own strings and keys use: a short text skips the cache.
inline std::string makeText(const char* text, std::size_t length) {
    if (length <= kInlineTextRoom) return std::string(text, length);
    return takeCachedText(text, length);
}
inline void recycleText(std::string& text) noexcept {
    if (text.capacity() > kInlineTextRoom) giveCachedText(text);
}

}  // namespace engine
