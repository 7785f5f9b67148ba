// Engine objects: the live count kept per thread (summed over running threads
// and what ended threads left behind) and the block-cache allocator the
// collections keep their storage in.
#include "engine/Object.h"
#include "engine/Array.h"
#include "engine/BlockAllocator.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

using engine::Array;
using engine::Object;
using engine::String;

namespace {

// Releases what it holds when its thread ends, after that thread's count was
// handed over (it is made before the thread's first object).
struct HeldUntilThreadExit {
    Array* held = nullptr;
    ~HeldUntilThreadExit() {
        if (held) held->release();
    }
};

thread_local HeldUntilThreadExit t_heldUntilExit;

}  // namespace

TEST(EngineObjectCount, FollowsObjectsAcrossThreadsAndTheirExit) {
    const long before = Object::liveObjects();
    // Made on a thread that ends: still counted once it has gone.
    Array* made = nullptr;
    std::thread([&made] {
        made = new Array();
        for (int i = 0; i < 1000; ++i) made->adoptObject(new String("x"));
    }).join();
    EXPECT_EQ(Object::liveObjects(), before + 1001);

    // Counted while the thread still runs.
    std::mutex lock;
    std::condition_variable changed;
    bool counted = false;
    bool finish = false;
    std::thread worker([&] {
        String* s = new String("y");
        {
            std::unique_lock<std::mutex> guard(lock);
            counted = true;
            changed.notify_all();
            changed.wait(guard, [&] { return finish; });
        }
        s->release();
    });
    {
        std::unique_lock<std::mutex> guard(lock);
        changed.wait(guard, [&] { return counted; });
        EXPECT_EQ(Object::liveObjects(), before + 1002);
        finish = true;
        changed.notify_all();
    }
    worker.join();
    EXPECT_EQ(Object::liveObjects(), before + 1001);

    // Freed on another thread than the one that made them.
    std::thread([made] { made->release(); }).join();
    EXPECT_EQ(Object::liveObjects(), before);

    // Freed by a thread's own exit, after its count was handed over.
    std::thread([] {
        (void)&t_heldUntilExit;
        t_heldUntilExit.held = new Array();
        t_heldUntilExit.held->adoptObject(new String("z"));
    }).join();
    EXPECT_EQ(Object::liveObjects(), before);
}

TEST(EngineBlockAllocator, GrowsThroughEveryBlockSizeAndBeyond) {
    // Elements of eight bytes walk the vector's storage through every cached
    // size, the heap and storage mapped on its own; the values must survive
    // every move.
    std::vector<uint64_t, engine::BlockAllocator<uint64_t>> values;
    for (uint64_t i = 0; i < 40000; ++i) {
        values.push_back(i * 2654435761u);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(values.data()) % alignof(uint64_t), 0u);
    }
    for (uint64_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], i * 2654435761u);

    // Storage made on one thread and freed on another, then reused there.
    auto* moved =
        new std::vector<uint64_t, engine::BlockAllocator<uint64_t>>(values.begin(), values.begin() + 40);
    std::thread([moved] {
        delete moved;
        std::vector<uint64_t, engine::BlockAllocator<uint64_t>> again(40, 7);
        EXPECT_EQ(again.back(), 7u);
    }).join();

    // Every block size, each written whole.
    engine::BlockAllocator<unsigned char> bytes;
    std::vector<std::pair<unsigned char*, size_t>> blocks;
    for (size_t size = 1; size <= 1100; ++size) {
        unsigned char* block = bytes.allocate(size);
        ASSERT_EQ(reinterpret_cast<uintptr_t>(block) % alignof(void*), 0u) << size;
        for (size_t i = 0; i < size; ++i) block[i] = static_cast<unsigned char>(size);
        blocks.emplace_back(block, size);
    }
    for (auto& [block, size] : blocks) {
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(block[i], static_cast<unsigned char>(size)) << size;
        bytes.deallocate(block, size);
    }
}
