#include "engine/Object.h"

#include "engine/AutoreleasePool.h"
#include "engine/BlockAllocator.h"
#include "engine/TextCache.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include <sys/mman.h>

namespace engine {

// Read on every object made or freed, by the inline paths of Object.h and
// BlockAllocator.h; plain data, so a thread starts with them zeroed.
__thread live::Counter live::t_counter;
__thread blocks::Cache blocks::t_cache;

namespace {

// The text cache below is read on every long text made or freed. This
// library is always loaded with the program (never opened later), so its
// thread-local data can sit in the static block each thread starts with and
// is reached without a call to look it up.
#define ZBR_HOT_THREAD_LOCAL thread_local __attribute__((tls_model("initial-exec")))

// ---- Live object count ------------------------------------------------------

// live::Counter::state: counted in the thread's own count once registered,
// in g_leftOver once that count was handed over at the thread's exit.
constexpr unsigned char kUnregistered = 0;
constexpr unsigned char kClosed = 2;

std::atomic<long> g_leftOver{0};

struct LiveRegistry {
    std::mutex lock;
    std::vector<live::Counter*> threads;
};

LiveRegistry& liveRegistry() {
    static LiveRegistry* registry = new LiveRegistry();  // lives for the process
    return *registry;
}

// Hands the thread's count over when the thread ends.
struct LiveCounterReaper {
    ~LiveCounterReaper() {
        live::Counter& counter = live::t_counter;
        LiveRegistry& registry = liveRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        registry.threads.erase(std::remove(registry.threads.begin(), registry.threads.end(), &counter),
                               registry.threads.end());
        g_leftOver.fetch_add(counter.count.load(std::memory_order_relaxed), std::memory_order_relaxed);
        counter.count.store(0, std::memory_order_relaxed);
        counter.state = kClosed;
    }
};

thread_local LiveCounterReaper t_liveReaper;

// ---- Block cache --------------------------------------------------------------

constexpr bool kCacheBlocks = blocks::kCached;
constexpr size_t kLargestCached = blocks::kLargestCached;
constexpr size_t kStep = blocks::kStep;
constexpr size_t kCacheBudget = blocks::kBudget;
constexpr size_t kFetchAhead = blocks::kFetchAhead;
using blocks::sizeIndex;
using blocks::t_cache;
using BlockStack = blocks::Stack;

void emptyCache() {
    for (BlockStack& stack : t_cache.stacks) {
        for (size_t i = 0; i < stack.count; ++i) ::operator delete(stack.slots[i]);
        std::free(stack.slots);
        stack = BlockStack{nullptr, 0, 0};
    }
    t_cache.bytes = 0;
}

bool armReaper();

// ---- Text cache ---------------------------------------------------------------

// Freed texts keep their heap buffer on a stack per class of room: the buffers
// of class c hold at least kSmallestTextRoom + c * kTextStep bytes, so any of
// them takes any text of its class without growing. The smallest room is what
// the heap's smallest block holds; the steps follow its block sizes.
constexpr size_t kSmallestTextRoom = 23;
constexpr size_t kTextStep = 16;
constexpr size_t kTextClasses = 64;
// What one thread keeps at most, in bytes of text buffers.
constexpr size_t kTextBudget = size_t{16} << 20;

constexpr size_t textRoom(size_t textClass) {
    return kSmallestTextRoom + textClass * kTextStep;
}
constexpr size_t kLargestCachedText = textRoom(kTextClasses - 1);

// The class whose buffers hold `length` bytes.
size_t textClassFor(size_t length) {
    return length <= kSmallestTextRoom ? 0 : (length - kSmallestTextRoom + kTextStep - 1) / kTextStep;
}

// The highest class a buffer of `capacity` (at least the smallest room) serves.
size_t textClassOf(size_t capacity) {
    return (capacity - kSmallestTextRoom) / kTextStep;
}

// Strings whose buffers are on the heap, constructed in raw slots.
struct TextStack {
    std::string* slots;
    size_t count;
    size_t capacity;
};

// Plain data, as the block cache.
struct TextCache {
    TextStack stacks[kTextClasses];
    size_t bytes;
    bool closed;
};

ZBR_HOT_THREAD_LOCAL TextCache t_texts;

void emptyTextCache() {
    for (TextStack& stack : t_texts.stacks) {
        for (size_t i = 0; i < stack.count; ++i) stack.slots[i].~basic_string();
        std::free(stack.slots);
        stack = TextStack{nullptr, 0, 0};
    }
    t_texts.bytes = 0;
}

// Doubles the stack's room; false when it cannot be had. The strings are
// moved, not copied bytewise, as a string may point into itself.
__attribute__((noinline)) bool growTextStack(TextStack& stack) {
    if (!armReaper()) return false;
    const size_t capacity = stack.capacity ? stack.capacity * 2 : 256;
    auto* slots = static_cast<std::string*>(std::malloc(capacity * sizeof(std::string)));
    if (!slots) return false;
    for (size_t i = 0; i < stack.count; ++i) {
        new (&slots[i]) std::string(std::move(stack.slots[i]));
        stack.slots[i].~basic_string();
    }
    std::free(stack.slots);
    stack.slots = slots;
    stack.capacity = capacity;
    return true;
}

// Empties the thread's caches when the thread ends.
struct CacheReaper {
    ~CacheReaper() {
        t_cache.closed = true;
        t_texts.closed = true;
        emptyCache();
        emptyTextCache();
    }
};

thread_local CacheReaper t_reaper;

// A cache holds nothing before one of its stacks first grows, so that is
// where the reaper is set up; a closed cache grows no more.
bool armReaper() {
    if (t_cache.closed || t_texts.closed) return false;
    if (!t_cache.reaperArmed) {
        t_cache.reaperArmed = true;
        (void)&t_reaper;  // constructs it, so it runs at the thread's exit
    }
    return true;
}

// Doubles the stack's room; false when it cannot be had. Out of line, as the
// common case finds room.
__attribute__((noinline)) bool growStack(BlockStack& stack) {
    if (!armReaper()) return false;
    const size_t capacity = stack.capacity ? stack.capacity * 2 : 256;
    void* slots = std::realloc(stack.slots, capacity * sizeof(void*));
    if (!slots) return false;
    stack.slots = static_cast<void**>(slots);
    stack.capacity = capacity;
    return true;
}

// Blocks for engine objects: cached up to kLargestCached bytes, heap beyond.
void* takeObjectBlock(std::size_t size) noexcept {
    if (kCacheBlocks && size <= kLargestCached) {
        if (void* block = blocks::takeFreed(size)) return block;
        return ::operator new((sizeIndex(size) + 1) * kStep, std::nothrow);
    }
    return ::operator new(size, std::nothrow);
}

// A block of a cached size whose stack is full: kept once the stack grew,
// else back to the heap.
__attribute__((noinline)) void giveObjectBlockSlowly(void* block, size_t index) noexcept {
    const size_t bytes = (index + 1) * kStep;
    BlockStack& stack = t_cache.stacks[index];
    if (t_cache.bytes + bytes <= kCacheBudget && growStack(stack)) {
        stack.slots[stack.count++] = block;
        t_cache.bytes += bytes;
        return;
    }
    ::operator delete(block);
}

void giveObjectBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (kCacheBlocks && size <= kLargestCached) {
        const size_t index = sizeIndex(size);
        const size_t bytes = (index + 1) * kStep;
        BlockStack& stack = t_cache.stacks[index];
        if (__builtin_expect(stack.count < stack.capacity, 1)) {
            if (t_cache.bytes + bytes > kCacheBudget) {
                ::operator delete(block);
                return;
            }
            stack.slots[stack.count++] = block;
            t_cache.bytes += bytes;
            return;
        }
        giveObjectBlockSlowly(block, index);
        return;
    }
    ::operator delete(block);
}

// Storage of this size or more is mapped from the system on its own rather
// than taken from the heap: the heap answers a request that large by first
// merging every small block freed into its quick lists (the long texts of a
// sheet just freed, by the ten thousand), which costs more than the mapping.
constexpr size_t kMappedFrom = size_t{64} << 10;

size_t mappedLength(size_t size) {
    const size_t page = 4096;
    return (size + page - 1) / page * page;
}

}  // namespace

// Out of line, so the inline common case needs no saved registers.
void live::countSlowly(long change) {
    Counter& counter = t_counter;
    if (counter.state == kUnregistered) {
        counter.state = kCounting;
        (void)&t_liveReaper;  // constructs it, so it runs at the thread's exit
        LiveRegistry& registry = liveRegistry();
        std::lock_guard<std::mutex> guard(registry.lock);
        registry.threads.push_back(&counter);
    }
    if (counter.state == kClosed) {
        g_leftOver.fetch_add(change, std::memory_order_relaxed);
        return;
    }
    counter.count.store(counter.count.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
}

void* takeCachedBlock(std::size_t size) noexcept {
    if (kCacheBlocks && size >= kMappedFrom) {
        void* block =
            mmap(nullptr, mappedLength(size), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        return block == MAP_FAILED ? nullptr : block;
    }
    return takeObjectBlock(size);
}

void giveCachedBlock(void* block, std::size_t size) noexcept {
    if (kCacheBlocks && block && size >= kMappedFrom) {
        munmap(block, mappedLength(size));
        return;
    }
    giveObjectBlock(block, size);
}

std::string takeCachedText(const char* text, std::size_t length) {
    std::string result;
    if (kCacheBlocks && length > kInlineTextRoom && length <= kLargestCachedText) {
        const size_t textClass = textClassFor(length);
        TextStack& stack = t_texts.stacks[textClass];
        if (stack.count) {
            std::string& slot = stack.slots[--stack.count];
            result = std::move(slot);
            slot.~basic_string();
            // The text is written into the buffer right away: the one taken a
            // few texts later is fetched meanwhile.
            if (stack.count >= kFetchAhead)
                __builtin_prefetch(stack.slots[stack.count - kFetchAhead].data(), 1);
            t_texts.bytes -= result.capacity() + 1;
        } else {
            // The full room of the class, so the buffer serves any text of it later.
            result = std::string(textRoom(textClass), '\0');
        }
    }
    // Appended to the emptied text rather than assigned: an assignment first
    // checks whether the bytes lie within the buffer they replace, which they
    // never do, as that buffer was free until now.
    result.clear();
    result.append(text, length);
    return result;
}

void giveCachedText(std::string& text) noexcept {
    if (!kCacheBlocks) return;
    const size_t capacity = text.capacity();
    if (capacity < kSmallestTextRoom || capacity > kLargestCachedText) return;
    const size_t bytes = capacity + 1;
    TextStack& stack = t_texts.stacks[textClassOf(capacity)];
    if (t_texts.bytes + bytes > kTextBudget) return;
    if (__builtin_expect(stack.count == stack.capacity, 0) && !growTextStack(stack)) return;
    new (&stack.slots[stack.count++]) std::string(std::move(text));
    t_texts.bytes += bytes;
}

void* Object::newBlock(std::size_t size) {
    if (void* block = takeObjectBlock(size)) return block;
    throw std::bad_alloc();
}

void* Object::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return takeObjectBlock(size);
}

void Object::deleteBlock(void* block, std::size_t size) noexcept {
    giveObjectBlock(block, size);
}

void Object::retain() {
    m_refCount.fetch_add(1, std::memory_order_relaxed);
}

void Object::releaseShared() {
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
    LiveRegistry& registry = liveRegistry();
    std::lock_guard<std::mutex> guard(registry.lock);
    long total = g_leftOver.load(std::memory_order_relaxed);
    for (const live::Counter* counter : registry.threads)
        total += counter->count.load(std::memory_order_relaxed);
    return total;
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
