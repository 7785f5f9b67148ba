#include "engine/Object.h"

#include "engine/AutoreleasePool.h"

#include <cassert>
#include <new>

namespace engine {

namespace {
std::atomic<long> g_liveObjects{0};

// Under a sanitizer every object keeps its own allocation, so a use after
// free or a race on a freed object is still found.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kCacheBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kCacheBlocks = false;
#else
constexpr bool kCacheBlocks = true;
#endif
#else
constexpr bool kCacheBlocks = true;
#endif

// Blocks are sized in steps of kStep up to kLargestCached bytes; each is an
// allocation of its full step size, so a block leaves any thread's cache
// for the global heap as it is.
constexpr size_t kStep = 16;
constexpr size_t kLargestCached = 128;
constexpr size_t kSizes = kLargestCached / kStep;
// What one thread keeps at most, in bytes.
constexpr size_t kCacheBudget = size_t{16} << 20;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so it needs no construction and outlives nothing it refers to.
struct BlockCache {
    FreeBlock* heads[kSizes];
    size_t bytes;
    bool reaperArmed;
    // Set once the thread's cache is emptied at its exit.
    bool closed;
};

thread_local BlockCache t_cache;

void emptyCache() {
    for (FreeBlock*& head : t_cache.heads)
        while (head) {
            FreeBlock* block = head;
            head = block->next;
            ::operator delete(block);
        }
    t_cache.bytes = 0;
}

// Empties the thread's cache when the thread ends.
struct CacheReaper {
    ~CacheReaper() {
        emptyCache();
        t_cache.closed = true;
    }
};

thread_local CacheReaper t_reaper;

size_t sizeIndex(size_t size) {
    return size == 0 ? 0 : (size - 1) / kStep;
}

void* takeBlock(size_t size) {
    if (kCacheBlocks && size <= kLargestCached) {
        const size_t index = sizeIndex(size);
        if (FreeBlock* block = t_cache.heads[index]) {
            t_cache.heads[index] = block->next;
            t_cache.bytes -= (index + 1) * kStep;
            return block;
        }
        return ::operator new((index + 1) * kStep, std::nothrow);
    }
    return ::operator new(size, std::nothrow);
}
}  // namespace

void* Object::operator new(std::size_t size) {
    if (void* block = takeBlock(size)) return block;
    throw std::bad_alloc();
}

void* Object::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return takeBlock(size);
}

void Object::operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kCacheBlocks && size <= kLargestCached && !t_cache.closed) {
        const size_t index = sizeIndex(size);
        const size_t bytes = (index + 1) * kStep;
        if (t_cache.bytes + bytes <= kCacheBudget) {
            if (!t_cache.reaperArmed) {
                t_cache.reaperArmed = true;
                (void)&t_reaper;  // constructs it, so it runs at the thread's exit
            }
            auto* freed = static_cast<FreeBlock*>(block);
            freed->next = t_cache.heads[index];
            t_cache.heads[index] = freed;
            t_cache.bytes += bytes;
            return;
        }
    }
    ::operator delete(block);
}

Object::Object() : m_refCount(1) {
    ++g_liveObjects;
}

Object::~Object() {
    --g_liveObjects;
}

void Object::retain() {
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Object::release() {
    unsigned int before = m_refCount.fetch_sub(1, std::memory_order_acq_rel);
    assert(before > 0 && "release of an object without references");
    if (before == 1) delete this;
}

Object* Object::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

unsigned int Object::retainCount() const {
    return m_refCount.load(std::memory_order_relaxed);
}

Object* Object::copyWithZone(Zone*) const {
    Object* self = const_cast<Object*>(this);
    self->retain();
    return self;
}

bool Object::isEqual(const Object* other) const {
    return this == other;
}

long Object::liveObjects() {
    return g_liveObjects.load();
}

AutoreleasePool& AutoreleasePool::shared() {
    static AutoreleasePool* pool = new AutoreleasePool();  // lives for the process
    return *pool;
}

void AutoreleasePool::add(Object* object) {
    if (!object) return;
    std::lock_guard<std::mutex> guard(m_lock);
    m_objects.push_back(object);
}

void AutoreleasePool::drain() {
    for (;;) {
        std::vector<Object*> batch;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_objects.empty()) return;
            batch.swap(m_objects);
        }
        for (Object* object : batch) object->release();
    }
}

size_t AutoreleasePool::pending() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_objects.size();
}

}  // namespace engine
