#include "engine/Array.h"
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/String.h"

#include <gtest/gtest.h>

using engine::Array;
using engine::Dictionary;
using engine::String;

TEST(EngineObjects, AutoreleasedObjectsDieAtDrain) {
    long before = engine::Object::liveObjects();
    String::create("a");
    Dictionary::create();
    EXPECT_EQ(engine::Object::liveObjects(), before + 2);
    engine::AutoreleasePool::shared().drain();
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
    } cases[] = {{"", 0, false}, {"0", 0, false}, {"false", 0, false}, {"False", 0, true},
                 {"12abc", 12, true}, {"0.000000", 0, true}, {"-7", -7, true}};
    for (const Case& c : cases) {
        String s(c.text);
        EXPECT_EQ(s.intValue(), c.i) << c.text;
        EXPECT_EQ(s.boolValue(), c.b) << c.text;
    }
}
