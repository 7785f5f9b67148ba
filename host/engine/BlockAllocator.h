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

// ---- The thread's cache of freed blocks ---------------------------------------

// Engine objects are made and freed where the library reads data, so the
// common case of taking and giving back a block is inline there; it reaches
// the thread's cache directly, as the engine's library is always loaded with
// the program (its thread-local data is in each thread's static block). The
// rest is in Object.cpp.
namespace blocks {

// Under a sanitizer every object keeps its own allocation, so a use after
// free or a race on a freed object is still found.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCached = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCached = false;
#else
constexpr bool kCached = true;
#endif
#else
constexpr bool kCached = true;
#endif

// Blocks are sized in steps of kStep up to kLargestCached bytes (objects and
// the storage of small collections); each is an allocation of its full step
// size, so a block leaves any thread's cache for the global heap as it is.
constexpr std::size_t kStep = 8;
constexpr std::size_t kLargestCached = 1024;
constexpr std::size_t kSizes = kLargestCached / kStep;
// What one thread keeps at most, in bytes.
constexpr std::size_t kBudget = std::size_t{64} << 20;

// How many blocks ahead of the one taken are fetched, and how much of each.
constexpr std::size_t kFetchAhead = 8;
constexpr std::size_t kLine = 64;
constexpr std::size_t kFetchedBytes = 512;

// The freed blocks of one size, kept as a stack of pointers rather than a
// list threaded through the blocks: taking a block then reads no freed block
// (which is mostly out of the processor's caches by then), and the blocks
// about to be taken can be fetched ahead.
struct Stack {
    void** slots;
    std::size_t count;
    std::size_t capacity;
};

// Plain data, so it needs no construction and outlives nothing it refers to.
struct Cache {
    Stack stacks[kSizes];
    std::size_t bytes;
    bool reaperArmed;
    // Set once the thread's cache is emptied at its exit.
    bool closed;
};

extern __thread Cache t_cache __attribute__((tls_model("initial-exec")));

constexpr std::size_t sizeIndex(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

// A freed block for `size` (at most kLargestCached), or null when the thread
// has none of its size.
inline void* takeFreed(std::size_t size) noexcept {
    const std::size_t index = sizeIndex(size);
    Stack& stack = t_cache.stacks[index];
    if (!stack.count) return nullptr;
    void* block = stack.slots[--stack.count];
    if (stack.count >= kFetchAhead) {
        char* ahead = static_cast<char*>(stack.slots[stack.count - kFetchAhead]);
        __builtin_prefetch(ahead, 1);
        // The storage of a collection spans lines and is written whole.
        for (std::size_t line = kLine; line < (index + 1) * kStep && line < kFetchedBytes; line += kLine)
            __builtin_prefetch(ahead + line, 1);
    }
    t_cache.bytes -= (index + 1) * kStep;
    return block;
}

// Keeps a block of `size` (at most kLargestCached) when its stack has room
// and the thread's budget allows; false when it was not kept.
inline bool keepFreed(void* block, std::size_t size) noexcept {
    const std::size_t index = sizeIndex(size);
    const std::size_t bytes = (index + 1) * kStep;
    Stack& stack = t_cache.stacks[index];
    if (stack.count == stack.capacity || t_cache.bytes + bytes > kBudget) return false;
    stack.slots[stack.count++] = block;
    t_cache.bytes += bytes;
    return true;
}

// The inline fast paths of the objects' and the collections' blocks: a block
// of the thread's cache taken or kept, or null / false when the caller must
// go the out-of-line way (no cache, a larger block, a stack empty or full).
inline void* takeInline(std::size_t size) noexcept {
    return kCached && size <= kLargestCached ? takeFreed(size) : nullptr;
}
inline bool keepInline(void* block, std::size_t size) noexcept {
    return kCached && block && size <= kLargestCached && keepFreed(block, size);
}

}  // namespace blocks

// A standard allocator over those blocks.
template <class T>
class BlockAllocator {
public:
    using value_type = T;

    BlockAllocator() noexcept = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}

    // A collection's storage is taken when it is made and given back when it
    // is freed, as often as its objects: the common case, a block of the
    // thread's cache, is inline as the objects' is.
    T* allocate(std::size_t count) {
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t size = count * sizeof(T);
        if (void* block = blocks::takeInline(size)) return static_cast<T*>(block);
        if (void* block = takeCachedBlock(size)) return static_cast<T*>(block);
        throw std::bad_alloc();
    }
    void deallocate(T* block, std::size_t count) noexcept {
        const std::size_t size = count * sizeof(T);
        if (!blocks::keepInline(block, size)) giveCachedBlock(block, size);
    }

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
