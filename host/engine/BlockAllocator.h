// Storage for the engine's collections from the same per-thread cache of freed
// blocks that small engine objects come from: data is read into hundreds of
// thousands of small dictionaries and arrays, and the general heap is slow at
// making and freeing that many blocks of a few sizes.
#pragma once

#include <cstddef>
#include <new>

namespace engine {

// A block of at least `size` bytes, aligned for any engine object (a large one
// is mapped on its own); null when none can be had. Any thread.
void* takeCachedBlock(std::size_t size) noexcept;
// Gives back a block of takeCachedBlock with the same size, from any thread.
void giveCachedBlock(void* block, std::size_t size) noexcept;

// A standard allocator over those blocks.
template <class T>
class BlockAllocator {
public:
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        if (void* block = takeCachedBlock(count * sizeof(T))) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t count) noexcept { giveCachedBlock(block, count * sizeof(T)); }

    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
    template <class U>
    bool operator!=(const BlockAllocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace engine
