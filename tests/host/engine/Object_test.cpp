// Engine objects: the live count kept per thread (summed over running threads
// and what ended threads left behind), the block-cache allocator the
// collections keep their storage in and the cache of text buffers.
#include "engine/Object.h"
#include "engine/Array.h"
#include "engine/BlockAllocator.h"
#include "engine/String.h"
#include "engine/TextCache.h"
#include "support/SanitizedBuild.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::Array;
using engine::Object;
using engine::String;

namespace {

// Under a sanitizer every text keeps its own allocation, as every object does.
constexpr bool kTextsCached = !zbrtest::kSanitizedBuild;

// A text of the length whose bytes tell apart texts of the same length.
std::string Pattern(size_t length, char seed) {
    std::string text(length, ' ');
    for (size_t i = 0; i < length; ++i) text[i] = static_cast<char>('a' + (seed + i * 7) % 26);
    return text;
}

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
        // Its text goes after the thread's text cache was emptied.
        t_heldUntilExit.held->adoptObject(new String(std::string(300, 'z')));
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

TEST(EngineTextCache, HandsAFreedBufferToTheNextTextOfItsClass) {
    struct Case {
        size_t made;
        size_t next;  // another length that the same buffer must serve
    };
    const Case cases[] = {{16, 23}, {23, 16}, {24, 39}, {39, 24}, {40, 55}, {100, 90}, {1031, 1016}};
    for (const Case& c : cases) {
        const std::string first = Pattern(c.made, 1);
        std::string text = engine::makeText(first.data(), first.size());
        ASSERT_EQ(text, first);
        const char* buffer = text.data();
        engine::recycleText(text);
        if (kTextsCached) {
            EXPECT_TRUE(text.empty()) << c.made;
        }

        const std::string second = Pattern(c.next, 2);
        std::string again = engine::makeText(second.data(), second.size());
        EXPECT_EQ(again, second) << c.made;
        if (kTextsCached) {
            EXPECT_EQ(again.data(), buffer) << c.made;
        }
        engine::recycleText(again);
    }

    // Texts within the string's own room and past the largest class are left as they are.
    for (size_t length : {0, 1, 15, 1032, 5000}) {
        const std::string expected = Pattern(length, 3);
        std::string text = engine::makeText(expected.data(), expected.size());
        engine::recycleText(text);
        EXPECT_EQ(text, expected) << length;
    }
}

TEST(EngineTextCache, BuffersOfAnyRoomServeOnlyTextsTheyHold) {
    // Buffers grown by other means land in the class they fully serve; every
    // length taken afterwards must come out whole, in a buffer that holds it.
    for (size_t room : {16, 22, 23, 24, 30, 38, 39, 40, 41, 500, 1030, 1031, 1032}) {
        std::string grown;
        grown.reserve(room);
        grown = Pattern(room, 4);
        String* s = new String(std::move(grown));
        s->release();
    }
    std::vector<std::string> held;
    for (size_t length = 0; length <= 1100; ++length) {
        const std::string expected = Pattern(length, static_cast<char>(length % 26));
        held.push_back(engine::makeText(expected.data(), expected.size()));
        ASSERT_EQ(held.back(), expected) << length;
        ASSERT_GE(held.back().capacity(), length);
    }
    // Given back out of order and taken again, on a thread of their own: none
    // shows another's bytes.
    for (size_t i = 0; i < held.size(); i += 2) engine::recycleText(held[i]);
    for (size_t i = 1; i < held.size(); i += 2) engine::recycleText(held[i]);
    std::thread([] {
        for (size_t length = 1100; length > 0; --length) {
            const std::string expected = Pattern(length, 5);
            std::string text = engine::makeText(expected.data(), expected.size());
            ASSERT_EQ(text, expected) << length;
            engine::recycleText(text);
        }
    }).join();
    for (size_t length = 1100; length > 0; --length) {
        const std::string expected = Pattern(length, 6);
        std::string text = engine::makeText(expected.data(), expected.size());
        ASSERT_EQ(text, expected) << length;
    }
}
