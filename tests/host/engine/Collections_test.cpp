// Engine objects and collections: autorelease, the references collections hold,
// dictionary order, deep copies, string readers and long texts and keys.
#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

using engine::Array;
using engine::Dictionary;
using engine::Object;
using engine::String;

TEST(EngineObjects, AutoreleasedObjectsDieAtDrain) {
    long before = engine::Object::liveObjects();
    String::create("a");
    Dictionary::create();
    EXPECT_EQ(engine::Object::liveObjects(), before + 2);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST(EngineObjects, ObjectsMadeOnOneThreadLiveAndDieOnAnother) {
    // Blocks freed on one thread are reused there, including those of
    // objects another thread made, and every object stays whole meanwhile.
    const long before = engine::Object::liveObjects();
    std::vector<Array*> made(4, nullptr);
    std::vector<std::thread> workers;
    for (size_t w = 0; w < made.size(); ++w)
        workers.emplace_back([&made, w] {
            auto* rows = new Array();
            for (int i = 0; i < 20000; ++i) {
                auto* row = new Dictionary();
                auto* text = new String(std::to_string(w) + ":" + std::to_string(i));
                row->setObject(text, "t");
                text->release();
                rows->addObject(row);
                row->release();
            }
            made[w] = rows;
        });
    for (std::thread& worker : workers) worker.join();
    for (size_t w = 0; w < made.size(); ++w) {
        auto* last = static_cast<Dictionary*>(made[w]->lastObject());
        EXPECT_EQ(static_cast<String*>(last->objectForKey("t"))->getString(), std::to_string(w) + ":19999");
        made[w]->release();
    }
    // Made again here from the blocks just freed, then freed on a worker.
    auto* again = new Array();
    for (int i = 0; i < 20000; ++i) {
        auto* text = new String(std::to_string(i));
        again->addObject(text);
        text->release();
    }
    EXPECT_EQ(static_cast<String*>(again->objectAtIndex(12345))->getString(), "12345");
    std::thread([again] { again->release(); }).join();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST(EngineObjects, CollectionsHoldOneReference) {
    String* s = new String("x");
    Dictionary* d = new Dictionary();
    Array* a = new Array();
    d->setObject(s, "k");
    a->addObject(s);
    EXPECT_EQ(s->retainCount(), 3u);
    d->release();
    a->release();
    EXPECT_EQ(s->retainCount(), 1u);
    s->release();
}

TEST(EngineObjects, DictionaryKeepsInsertionOrderAcrossReplaceAndGrowth) {
    Dictionary* d = Dictionary::create();
    for (int i = 20; i > 0; --i) d->setObject(String::create(std::to_string(i)), "k" + std::to_string(i));
    d->setObject(String::create("again"), "k20");
    d->removeObjectForKey("k10");
    std::vector<std::string> keys = d->keys();
    ASSERT_EQ(keys.size(), 19u);
    EXPECT_EQ(keys.front(), "k20");
    EXPECT_EQ(keys.back(), "k1");
    EXPECT_EQ(static_cast<String*>(d->objectForKey("k20"))->getString(), "again");
    EXPECT_EQ(d->objectForKey("k10"), nullptr);
    EXPECT_EQ(static_cast<String*>(d->objectForKey("k9"))->getString(), "9");
}

TEST(EngineObjects, CopiesAreDeep) {
    Dictionary* d = Dictionary::create();
    Array* inner = Array::create();
    inner->addObject(String::create("v"));
    d->setObject(inner, "list");
    Dictionary* copy = static_cast<Dictionary*>(d->copy());
    Array* copiedInner = static_cast<Array*>(copy->objectForKey("list"));
    EXPECT_NE(copiedInner, inner);
    EXPECT_TRUE(copiedInner->objectAtIndex(0)->isEqual(inner->objectAtIndex(0)));
    copy->release();
}

TEST(EngineObjects, StringReaders) {
    struct Case {
        const char* text;
        int i;
        bool b;
    } cases[] = {{"", 0, false},      {"0", 0, false},       {"false", 0, false}, {"False", 0, true},
                 {"12abc", 12, true}, {"0.000000", 0, true}, {"-7", -7, true}};
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}

TEST(EngineObjects, FloatReaderAgreesWithAtofBitForBit) {
    // Whole numbers take a shorter road than atof; the value must not differ.
    const char* texts[] = {"",          "0",         "-0",         "7",     "-7",    "120",        "16777217",
                           "123456789", "-99999999", "1234567890", "12.5",  "-3.25", "1e3",        " 42",
                           "42 ",       "+5",        "-",          "12abc", "0012",  "2147483647", "abc"};
    for (const char* text : texts) {
        const float expected = *text ? static_cast<float>(atof(text)) : 0.0f;
        const float got = String(text).floatValue();
        EXPECT_EQ(std::signbit(got), std::signbit(expected)) << text;
        EXPECT_EQ(got, expected) << text;
    }
}

// Lookups bisect while keys arrive in ascending order and switch to a scan or
// an index once they do not; every path must agree with a plain model.
TEST(EngineObjects, DictionaryMatchesAModelThroughSortedAndUnsortedUse) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Dictionary* d = Dictionary::create();
        std::vector<std::pair<std::string, std::string>> model;
        auto findModel = [&model](const std::string& key) {
            for (size_t i = 0; i < model.size(); ++i)
                if (model[i].first == key) return static_cast<long>(i);
            return -1L;
        };
        // Ascending keys first (as parsed objects fill it), then mixed use.
        for (int i = 0; i < static_cast<int>(seed); ++i) {
            std::string key = "k" + std::to_string(100 + i);
            d->setObject(String::create(key), key);
            model.emplace_back(key, key);
        }
        // Odd seeds use keys too long to live inside the string object.
        const std::string prefix = seed % 2 ? "a_key_long_enough_for_the_heap_" : "";
        for (int step = 0; step < 300; ++step) {
            std::string key = prefix + "k" + std::to_string(100 + random() % 40);
            std::string value = std::to_string(step);
            if (random() % 4 == 0) {
                d->removeObjectForKey(key);
                long i = findModel(key);
                if (i >= 0) model.erase(model.begin() + i);
            } else {
                // Keys handed over and keys copied must behave alike.
                if (step % 2)
                    d->setObject(String::create(value), std::string(key));
                else
                    d->setObject(String::create(value), key);
                long i = findModel(key);
                if (i >= 0)
                    model[static_cast<size_t>(i)].second = value;
                else
                    model.emplace_back(key, value);
            }
            if (step % 50 == 0) {
                Dictionary* copy = static_cast<Dictionary*>(d->copy());
                EXPECT_EQ(copy->keys(), d->keys());
                for (const auto& entry : model)
                    EXPECT_EQ(static_cast<String*>(copy->objectForKey(entry.first))->getString(),
                              entry.second);
                copy->release();
            }
        }
        ASSERT_EQ(d->count(), model.size());
        std::vector<std::string> keys;
        for (const auto& entry : model) {
            keys.push_back(entry.first);
            auto* s = static_cast<String*>(d->objectForKey(entry.first));
            ASSERT_NE(s, nullptr) << entry.first;
            EXPECT_EQ(s->getString(), entry.second);
        }
        EXPECT_EQ(d->keys(), keys);
        for (int i = 100; i < 140; ++i) {
            std::string key = prefix + "k" + std::to_string(i);
            EXPECT_EQ(d->objectForKey(key) != nullptr, findModel(key) >= 0) << key;
        }
        d->removeAllObjects();
        d->setObject(String::create("b"), "b");
        d->setObject(String::create("a"), "a");
        EXPECT_EQ(d->keys(), (std::vector<std::string>{"b", "a"}));
        EXPECT_NE(d->objectForKey("a"), nullptr);
    }
}

// Adopting takes over the caller's reference: after the collection goes, the
// objects go with it, and a dictionary fed by adoption ends up exactly as one
// fed by setObject and release, whatever order the keys come in.
TEST(EngineObjects, AdoptedObjectsAreHeldByTheCollectionAlone) {
    const long before = engine::Object::liveObjects();
    Array* a = new Array();
    a->adoptObject(new String("x"));
    a->adoptObject(nullptr);
    ASSERT_EQ(a->count(), 1u);
    EXPECT_EQ(a->objectAtIndex(0)->retainCount(), 1u);
    EXPECT_EQ(static_cast<String*>(a->objectAtIndex(0))->getString(), "x");
    a->release();
    EXPECT_EQ(engine::Object::liveObjects(), before);

    const std::vector<std::vector<std::string>> sequences = {
        {"a", "b", "c"},                                                     // ascending: appended
        {"c", "a", "b"},                                                     // out of order
        {"a", "b", "a", "c", "b"},                                           // replaced while sorted
        {"k1", "k2", "k3", "k4", "k5", "k6", "k7", "k8", "k9", "k0", "k5"},  // past the scan limit
        {"", "a_key_long_enough_for_the_heap", "b", "a_key_long_enough_for_the_heap"},
    };
    for (const auto& keys : sequences) {
        Dictionary* adopted = new Dictionary();
        Dictionary* set = new Dictionary();
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string value = std::to_string(i);
            adopted->adoptObject(new String(value), keys[i]);
            String* s = new String(value);
            set->setObject(s, keys[i]);
            s->release();
        }
        EXPECT_EQ(adopted->keys(), set->keys());
        for (const auto& entry : *set) {
            Object* got = adopted->objectForKey(entry.key);
            ASSERT_NE(got, nullptr) << entry.key;
            EXPECT_TRUE(got->isEqual(entry.object)) << entry.key;
            EXPECT_EQ(got->retainCount(), 1u) << entry.key;
        }
        // A null object removes the key, as with setObject.
        adopted->adoptObject(nullptr, keys.front());
        EXPECT_EQ(adopted->objectForKey(keys.front()), nullptr);
        adopted->release();
        set->release();
        EXPECT_EQ(engine::Object::liveObjects(), before);
    }
}

namespace {

// Keys and values from 10 to 200 bytes, different in every round.
std::string LongKey(int round, int field) {
    return std::string(static_cast<size_t>(10 + field * 30), static_cast<char>('a' + field)) +
           std::to_string(round);
}
std::string LongValue(int round, int row, int field) {
    return std::string(static_cast<size_t>(5 + (row * 7 + field * 13 + round) % 190), 'v') +
           std::to_string(row * 100 + field + round);
}

}  // namespace

// Long texts and keys take the buffers freed texts leave behind: over rounds
// of sheets made and freed, every value and key reads as it was made.
TEST(EngineObjects, LongTextsAndKeysReadAsMadeOverRoundsOfReuse) {
    const long before = engine::Object::liveObjects();
    for (int round = 0; round < 4; ++round) {
        Array* rows = new Array();
        for (int row = 0; row < 300; ++row) {
            Dictionary* d = new Dictionary();
            for (int field = 0; field < 6; ++field) {
                const std::string key = LongKey(round, field);
                const std::string value = LongValue(round, row, field);
                d->adoptObject(field % 2 ? String::create(value)->copy() : new String(value), key);
            }
            rows->adoptObject(d);
        }
        for (int row = 0; row < 300; ++row) {
            auto* d = static_cast<Dictionary*>(rows->objectAtIndex(static_cast<size_t>(row)));
            ASSERT_EQ(d->count(), 6u);
            int field = 0;
            for (const auto& entry : *d) {
                const std::string key = LongKey(round, field);
                const std::string value = LongValue(round, row, field);
                ASSERT_EQ(entry.key, key);
                ASSERT_EQ(static_cast<String*>(entry.object)->getString(), value);
                ++field;
            }
        }
        rows->release();
    }
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}
