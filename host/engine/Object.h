// The engine's object model: intrusively reference-counted objects with an
// autorelease pool that the main loop drains once per frame. Everything the
// engine's dictionaries and arrays hold derives from engine::Object.
#pragma once

#include "engine/BlockAllocator.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

namespace engine {

// Opaque allocation zone handed to copy hooks; kept for the hook's signature.
struct Zone;

// Objects are made and freed by the hundred thousand when data is read, so
// each thread counts its own with plain stores (no locked instruction); the
// total is the sum over the threads plus what ended threads left behind. The
// common case is inline, as the block cache's is (see BlockAllocator.h).
namespace live {

struct Counter {
    std::atomic<long> count;
    // kCounting once registered; after the thread's count was handed over at
    // its exit, what the thread makes or frees is counted elsewhere. One
    // byte, so the common case is one test.
    unsigned char state;
};

constexpr unsigned char kCounting = 1;

extern __thread Counter t_counter __attribute__((tls_model("initial-exec")));

// The thread's first count and those after its exit.
void countSlowly(long change);

inline void count(long change) {
    if (__builtin_expect(t_counter.state != kCounting, 0)) {
        countSlowly(change);
        return;
    }
    // Only this thread writes its count; readers of the total load it.
    t_counter.count.store(t_counter.count.load(std::memory_order_relaxed) + change,
                          std::memory_order_relaxed);
}

}  // namespace live

class Object {
public:
    Object() : m_refCount(1) { live::count(1); }
    virtual ~Object() { live::count(-1); }

    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    // Whoever holds the last reference is the only one who can reach the
    // object, so nobody can add one meanwhile: it goes without a locked
    // instruction (the acquire pairs with the releases of earlier holders).
    // Inline, as a tree of read data releases each of its values.
    void release() {
        if (m_refCount.load(std::memory_order_acquire) == 1) {
            delete this;
            return;
        }
        releaseShared();
    }
    // Hands one reference to the current autorelease pool; returns this.
    Object* autorelease();
    unsigned int retainCount() const;

    // A new object with one reference owned by the caller (not autoreleased).
    Object* copy() const { return copyWithZone(nullptr); }
    // Objects that do not support copying return a retained pointer to themselves.
    virtual Object* copyWithZone(Zone* zone) const;
    // Identity by default; value classes compare their content.
    virtual bool isEqual(const Object* other) const;

    // Number of engine objects alive in the process (for leak checks in tests).
    static long liveObjects();

    // Small objects (strings, collections) are made and freed by the hundred
    // thousand when data is read; their blocks come from a bounded cache of
    // freed blocks kept by each thread, any thread freeing into its own.
    // The common case, a block of the thread's cache, is inline.
    static void* operator new(std::size_t size) {
        if (void* block = blocks::takeInline(size)) return block;
        return newBlock(size);
    }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t, void* where) noexcept { return where; }
    static void operator delete(void* block, std::size_t size) noexcept {
        if (!blocks::keepInline(block, size)) deleteBlock(block, size);
    }
    // Frees a block whose nothrow construction threw.
    static void operator delete(void* block, const std::nothrow_t&) noexcept { ::operator delete(block); }

private:
    // The release of an object that others hold too.
    void releaseShared();
    // A block from the heap, or from the cache when its stack is empty; throws
    // when none can be had.
    static void* newBlock(std::size_t size);
    // A block the cache could not keep inline.
    static void deleteBlock(void* block, std::size_t size) noexcept;

    std::atomic<unsigned int> m_refCount;
};

// Callbacks are a target object plus a member function of it.
using SEL_CallFunc = void (Object::*)();
using SEL_CallFuncO = void (Object::*)(Object*);

template <class T>
SEL_CallFunc callfunc_selector(void (T::*f)()) {
    return static_cast<SEL_CallFunc>(f);
}
template <class T>
SEL_CallFuncO callfuncO_selector(void (T::*f)(Object*)) {
    return static_cast<SEL_CallFuncO>(f);
}

// Retains `value`, releases what `slot` held, stores it. Safe for self-assignment.
template <class T>
void assignRetained(T*& slot, T* value) {
    if (slot == value) return;
    if (value) value->retain();
    if (slot) slot->release();
    slot = value;
}

// Releases and clears.
template <class T>
void safeRelease(T*& slot) {
    if (slot) {
        slot->release();
        slot = nullptr;
    }
}

}  // namespace engine
