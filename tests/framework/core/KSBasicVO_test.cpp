// Value objects: typed field reads from dictionaries, the writers, the collection helpers and who owns what
// they return.
#include "framework/core/KSBasicVO.h"

#include "engine/AutoreleasePool.h"
#include "framework/core/ZBRJSONParser.h"

#include <gtest/gtest.h>

using kestova::KSBasicVO;
using zobrin::ZBRJSONParser;
using zobrin::ZBRString;

namespace {

// A value object with one field of every kind the readers and writers know.
class SampleVO : public KSBasicVO {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    double weight = 0;
    long stamp = 0;
    long long coins = 0;
    std::string name;
    engine::Dictionary* extra = nullptr;
    engine::Array* items = nullptr;
    std::vector<std::string> tags;
    // Passed as the last argument to every reader below. When true, a missing entry leaves the
    // field as it is; when false, most fields go back to an empty value. It must be set before the
    // read.
    bool keep = false;
    // Goes up and down with construction and destruction, derived objects included, so a test can
    // check that no value object was leaked.
    static int alive;

    SampleVO() { ++alive; }
    ~SampleVO() override { --alive; }

    // Runs as part of InitWithDictionary and can be called again by itself to read the fields
    // afresh from the current parameters, as the append and update tests do. Each reader gets the
    // field's address and fills it in place.
    void SetVOVariables() override {
        SetVOVariable(&flag, "flag", keep);
        SetVOVariable(&count, "count", keep);
        SetVOVariable(&ratio, "ratio", keep);
        SetVOVariable(&weight, "weight", keep);
        SetVOVariable(&stamp, "stamp", keep);
        SetVOVariable(&coins, "coins", keep);
        SetVOVariable(&name, "name", keep);
        SetVOVariable(&extra, "extra", keep);
        SetVOVariable(&items, "items", keep);
        SetVOVariable(&tags, "tags", keep);
    }
    // The writing side of the same keys. stamp and tags are read but have no line here, so they
    // are missing from the text expected in GetAsStringWritesTypedFields.
    void SetVODictionary() override {
        SetVODict(&flag, "flag");
        SetVODict(&count, "count");
        SetVODict(&ratio, "ratio");
        SetVODict(&weight, "weight");
        SetVODict(&coins, "coins");
        SetVODict(&name, "name");
        SetVODict(&extra, "extra");
        SetVODict(&items, "items");
    }
};

int SampleVO::alive = 0;

// A derived kind for the base-and-derived vector template.
class SpecialVO : public SampleVO {};

// Gives null when the text is not a JSON object, since the cast checks the parsed kind. Tests pass
// only objects here; the rejected texts go through InitWithDictionaryString instead.
engine::Dictionary* parse(const std::string& text) {
    return dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(text));
}

engine::Array* parseArray(const std::string& text) {
    return dynamic_cast<engine::Array*>(ZBRJSONParser::ParseData(text));
}

}  // namespace

// ---- Field readers ------------------------------------------------------------------

TEST(KSBasicVORead, FieldsFromTypedAndPlainStrings) {
    engine::Dictionary* d = parse(
        "{\"flag\":\"0.000000\",\"count\":\"12abc\",\"ratio\":2.5,\"weight\":0.1,\"stamp\":1700000000,"
        "\"coins\":9007199254740993,\"name\":\"Ann\",\"extra\":{\"k\":1},\"items\":[1,2],\"tags\":[\"a\","
        "\"b\"]}");
    // The number is 2^53 + 1, which a double cannot hold. A JSON number beyond 32 bits comes back
    // through its double text, so the entry is replaced with a string to show that the reader
    // itself keeps all 64 bits.
    d->setObject(engine::String::create("9007199254740993"), "coins");  // plain strings read alike
    SampleVO* vo = new SampleVO();
    vo->InitWithDictionary(d);
    // "0.000000" counts as true, because only certain exact texts read as false.
    EXPECT_TRUE(vo->flag);
    // Reading stops at the first character that is not a digit: "12abc" gives 12.
    EXPECT_EQ(vo->count, 12);
    EXPECT_FLOAT_EQ(vo->ratio, 2.5f);
    EXPECT_DOUBLE_EQ(vo->weight, 0.1);
    EXPECT_EQ(vo->stamp, 1700000000L);
    EXPECT_EQ(vo->coins, 9007199254740993LL);
    EXPECT_EQ(vo->name, "Ann");
    // The same objects, not copies: a change made through the field is a change to the parameters.
    EXPECT_EQ(vo->extra, d->objectForKey("extra"));
    EXPECT_EQ(vo->items, d->objectForKey("items"));
    EXPECT_EQ(vo->tags, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(vo->getParameters(), d);
}

TEST(KSBasicVORead, BoolReadings) {
    struct Case {
        ZBRString* value;
        bool expected;
    };
    // In this table only "0", "false" and the empty text read as false. "0.000000" is zero as a
    // number but still reads as true, so the text is compared rather than converted.
    const Case cases[] = {
        {ZBRString::createWithString("1"), true},        {ZBRString::createWithString("0"), false},
        {ZBRString::createWithString("true"), true},     {ZBRString::createWithString("false"), false},
        {ZBRString::createWithString("0.000000"), true}, {ZBRString::createWithString(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value->getString());
        engine::Dictionary* d = engine::Dictionary::create();
        d->setObject(c.value, "flag");
        SampleVO* vo = new SampleVO();
        // Starts at the opposite of the expected value, so a reader that left the field alone
        // would fail every case.
        vo->flag = !c.expected;
        vo->InitWithDictionary(d);
        EXPECT_EQ(vo->flag, c.expected);
    }
}

TEST(KSBasicVORead, MissingOrWrongKindResetsUnlessKept) {
    // Every value is of the wrong kind for its field, so all count as missing.
    const char* wrongKinds =
        "{\"flag\":{},\"count\":[],\"ratio\":{},\"weight\":[],\"stamp\":{\"x\":1},\"coins\":[1],"
        "\"name\":{},\"extra\":\"text\",\"items\":{},\"tags\":\"text\"}";
    // The same expectations run for an empty object and for one where each key holds the wrong
    // kind, so both must be treated alike.
    for (const char* text : {"{}", wrongKinds}) {
        SCOPED_TRACE(text);
        SampleVO* kept = new SampleVO();
        kept->flag = true;
        kept->count = 3;
        kept->ratio = 1;
        kept->weight = 2;
        kept->stamp = 4;
        kept->coins = 5;
        kept->name = "n";
        kept->tags = {"t"};
        kept->keep = true;
        kept->InitWithDictionary(parse(text));
        EXPECT_TRUE(kept->flag);
        EXPECT_EQ(kept->count, 3);
        EXPECT_EQ(kept->ratio, 1);
        EXPECT_EQ(kept->weight, 2);
        EXPECT_EQ(kept->stamp, 4);
        EXPECT_EQ(kept->coins, 5);
        EXPECT_EQ(kept->name, "n");
        // With keep on, no collection is created either, so a null pointer stays null and users of
        // the field must allow for that.
        EXPECT_EQ(kept->extra, nullptr);
        EXPECT_EQ(kept->items, nullptr);
        EXPECT_EQ(kept->tags, (std::vector<std::string>{"t"}));

        // keep is false by default, so the same read now clears the numbers, the flag and the
        // name.
        SampleVO* reset = new SampleVO();
        reset->flag = true;
        reset->count = 3;
        reset->stamp = 4;
        reset->coins = 5;
        reset->name = "n";
        reset->tags = {"t"};
        // Held in a variable because the read changes it: the new empty collections are stored in
        // this dictionary too, taking the place of "text" under extra and of the object under
        // items.
        engine::Dictionary* d = parse(text);
        reset->InitWithDictionary(d);
        EXPECT_FALSE(reset->flag);
        EXPECT_EQ(reset->count, 0);
        EXPECT_EQ(reset->stamp, 0);
        EXPECT_EQ(reset->coins, 0);
        EXPECT_EQ(reset->name, "");
        EXPECT_EQ(reset->tags, (std::vector<std::string>{"t"})) << "lists never reset";
        // New empty collections replace whatever stood under their keys.
        ASSERT_NE(reset->extra, nullptr);
        EXPECT_EQ(reset->extra, d->objectForKey("extra"));
        EXPECT_EQ(reset->extra->count(), 0u);
        ASSERT_NE(reset->items, nullptr);
        EXPECT_EQ(reset->items, d->objectForKey("items"));
        EXPECT_EQ(reset->items->count(), 0u);
    }
}

TEST(KSBasicVORead, TextListAppendsOnEveryRead) {
    engine::Dictionary* d = parse("{\"tags\":[\"a\",{},\"c\"]}");
    SampleVO* vo = new SampleVO();
    vo->InitWithDictionary(d);
    // InitWithDictionary has already read the list once. This second read adds the same three
    // texts again, giving six, so a caller that reads twice must clear the list first. The object
    // between "a" and "c" is kept as an empty text.
    vo->SetVOVariables();
    EXPECT_EQ(vo->tags, (std::vector<std::string>{"a", "", "c", "a", "", "c"}));
}

TEST(KSBasicVORead, NoParametersReadsAsMissing) {
    SampleVO* vo = new SampleVO();
    vo->count = 4;
    // Without parameters the number is still reset to 0, but extra stays null, as there is no
    // dictionary to put a new collection into. Writing then gives an empty text and not "{}".
    vo->InitWithDictionary(nullptr);
    EXPECT_EQ(vo->count, 0);
    EXPECT_EQ(vo->extra, nullptr);
    EXPECT_EQ(vo->GetAsString(), "");
}

// ---- Writing -------------------------------------------------------------------------

TEST(KSBasicVOWrite, GetAsStringWritesTypedFields) {
    SampleVO* vo = new SampleVO();
    // Reading the empty dictionary creates extra and items in it at once. That is why they come
    // first in the expected text, with the plain fields after them in the order SetVODictionary
    // writes them.
    vo->InitWithDictionary(engine::Dictionary::create());
    vo->flag = true;
    vo->count = 5;
    vo->ratio = 2.5f;
    vo->weight = 0.1;
    // Needs more than 32 bits but stays below 2^53, so it survives the trip through a double and
    // the comparison after reading back can be exact.
    vo->coins = 5000000000LL;
    vo->name = "Bo";
    EXPECT_EQ(vo->GetAsString(),
              "{\"extra\":{},\"items\":[],\"flag\":true,\"count\":5,\"ratio\":2.500000,\"weight\":0.100000,"
              "\"coins\":5000000000,\"name\":\"Bo\"}");
    // The written text reads back into the same fields (a number beyond 32 bits
    // comes back through its double text).
    SampleVO* back = new SampleVO();
    ASSERT_TRUE(back->InitWithDictionaryString(vo->GetAsString()));
    EXPECT_TRUE(back->flag);
    EXPECT_EQ(back->count, 5);
    EXPECT_EQ(back->coins, vo->coins);
    EXPECT_EQ(back->name, "Bo");
}

TEST(KSBasicVOWrite, CollectionWritersNeverReplaceAnEntry) {
    engine::Dictionary* d = parse("{\"extra\":\"occupied\"}");
    SampleVO* vo = new SampleVO();
    // keep stops the read from replacing "occupied" with a new dictionary and from creating items.
    // One key is therefore taken and the other free when the writers run.
    vo->keep = true;
    vo->InitWithDictionary(d);
    vo->extra = engine::Dictionary::create();
    vo->items = engine::Array::create();
    // The writer leaves the taken key alone, even though the field now points to a dictionary, and
    // stores items under the free key.
    vo->GetAsDictionary();
    EXPECT_EQ(dynamic_cast<engine::String*>(d->objectForKey("extra"))->getString(), "occupied");
    EXPECT_EQ(d->objectForKey("items"), vo->items);

    // A collection read from the parameters is the entry itself.
    SampleVO* other = new SampleVO();
    other->InitWithDictionary(parse("{\"extra\":{}}"));
    // Changes the parameters directly, because the field and the entry are one object. The new
    // value shows up in the text although the writer never replaces the entry.
    other->extra->setObject(ZBRString::createWithInt(1), "n");
    EXPECT_EQ(other->GetAsDictionary()->objectForKey("extra"), other->extra);
    EXPECT_NE(other->GetAsString().find("\"extra\":{\"n\":1}"), std::string::npos);
}

TEST(KSBasicVOWrite, InitWithDictionaryStringRejectsNonObjects) {
    // An array, a cut-off object, a number, null and an empty text. All are refused before
    // anything is touched: the field keeps its 7 and no parameters are set.
    for (const char* text : {"[1]", "{\"a\":", "3", "null", ""}) {
        SampleVO* vo = new SampleVO();
        vo->count = 7;
        EXPECT_FALSE(vo->InitWithDictionaryString(text)) << text;
        EXPECT_EQ(vo->count, 7);
        EXPECT_EQ(vo->getParameters(), nullptr);
    }
}

TEST(KSBasicVOWrite, UpdateParametersStoresIndependentCopies) {
    SampleVO* vo = new SampleVO();
    vo->InitWithDictionary(parse("{\"count\":1,\"name\":\"a\"}"));
    engine::Dictionary* update = parse("{\"count\":2,\"extra\":{\"k\":\"v\"},\"flag\":true}");
    vo->UpdateParameters(update);
    EXPECT_EQ(vo->count, 1) << "fields are not re-read";
    engine::Dictionary* p = vo->getParameters();
    auto* count = dynamic_cast<ZBRString*>(p->objectForKey("count"));
    ASSERT_NE(count, nullptr);
    // A different object with the same text, so later changes to the update cannot reach the
    // stored parameters.
    EXPECT_NE(count, update->objectForKey("count"));
    EXPECT_EQ(count->getString(), "2");
    // Only the dictionary holds the copy; a count of 2 would mean that the reference from making
    // it was never given back.
    EXPECT_EQ(count->retainCount(), 1u);
    // The copy keeps its kind as well as its text, so it is still written as a JSON boolean.
    EXPECT_TRUE(dynamic_cast<ZBRString*>(p->objectForKey("flag"))->isBool());
    EXPECT_NE(p->objectForKey("extra"), update->objectForKey("extra"));
    // Reading again picks up the new count. The name is still "a", because the update had no such
    // key and existing entries are merged, not dropped.
    vo->SetVOVariables();
    EXPECT_EQ(vo->count, 2);
    EXPECT_EQ(vo->name, "a");

    // Never initialised, so the update has to create the parameters itself; they then hold count,
    // extra and flag.
    SampleVO* empty = new SampleVO();
    empty->UpdateParameters(update);
    ASSERT_NE(empty->getParameters(), nullptr);
    EXPECT_EQ(empty->getParameters()->count(), 3u);
    empty->UpdateParameters(nullptr);
}

// ---- Lifetime ------------------------------------------------------------------------

TEST(KSBasicVOLifetime, ConstructedObjectsBelongToThePool) {
    // Empties the pool of what earlier tests left in it, so that the live count taken next is a
    // steady base.
    engine::AutoreleasePool::shared().drain();
    long before = engine::Object::liveObjects();
    // A plain new yields an object that the pool already owns, with a count of 1. That is why
    // these tests never delete or release such objects, and why a caller that wants to keep one
    // must retain it.
    SampleVO* vo = new SampleVO();
    vo->InitWithDictionary(parse("{\"extra\":{},\"items\":[1]}"));
    EXPECT_EQ(vo->retainCount(), 1u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);

    SampleVO* held = new SampleVO();
    // The extra reference carries the object past the drain; it is then the only one, so the
    // release below destroys the object.
    held->retain();
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(held->retainCount(), 1u);
    held->release();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST(KSBasicVOLifetime, SetParametersSwapsReferences) {
    engine::Dictionary* a = engine::Dictionary::create();
    engine::Dictionary* b = engine::Dictionary::create();
    SampleVO* vo = new SampleVO();
    vo->setParameters(a);
    // Setting the same dictionary again must not add a reference: the pool's and the object's make
    // 2, not 3.
    vo->setParameters(a);
    EXPECT_EQ(a->retainCount(), 2u);
    vo->setParameters(b);
    // The swap returns the reference to the old dictionary, leaving the pool's.
    EXPECT_EQ(a->retainCount(), 1u);
    EXPECT_EQ(b->retainCount(), 2u);
}

// ---- Collections ----------------------------------------------------------------------

TEST(KSBasicVOCollections, ArrayDictionaryAndVector) {
    engine::Array* rows = parseArray(
        "[{\"name\":\"a\",\"count\":1},{\"name\":\"b\",\"count\":2},7,"
        "{\"name\":\"a\",\"count\":3},{\"count\":4}]");
    engine::Array* array = KSBasicVO::GetVOArray<SampleVO>(rows);
    // Five elements, but the bare 7 is not an object and is skipped, so four remain and index 2 is
    // the second "a".
    ASSERT_EQ(array->count(), 4u);
    EXPECT_EQ(static_cast<SampleVO*>(array->objectAtIndex(2))->count, 3);

    engine::Dictionary* byName = KSBasicVO::GetVODictionary<SampleVO>(rows, "name");
    // The element without a name goes under the empty key. The second "a" replaces the first but
    // keeps its place in the order.
    EXPECT_EQ(byName->keys(), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(static_cast<SampleVO*>(byName->objectForKey("a"))->count, 3) << "the later element wins";

    // The vector cannot hold references itself, so each object comes with one that belongs to the
    // caller. The objects outlive the drain with a count of 1, and the caller has to release each
    // of them.
    std::vector<SampleVO*> vector = KSBasicVO::GetVOVector<SampleVO>(rows);
    ASSERT_EQ(vector.size(), 4u);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(vector[1]->retainCount(), 1u);
    EXPECT_EQ(vector[1]->name, "b");
    for (SampleVO* vo : vector) vo->release();
}

TEST(KSBasicVOCollections, BaseAndDerivedVectorSkipsElementsWithoutTheEntry) {
    engine::Array* rows =
        parseArray("[{\"vo\":{\"count\":1}},{\"other\":{}},{\"vo\":\"text\"},{\"vo\":{\"count\":2}}]");
    // Builds objects of the derived type from the dictionary under "vo" and returns them as
    // pointers to the base. The element without that key and the one where it holds a text are
    // skipped, so two of four remain.
    std::vector<SampleVO*> vector = KSBasicVO::GetVOVector<SampleVO, SpecialVO>(rows, "vo");
    ASSERT_EQ(vector.size(), 2u);
    EXPECT_NE(dynamic_cast<SpecialVO*>(vector[0]), nullptr);
    EXPECT_EQ(vector[1]->count, 2);
    for (SampleVO* vo : vector) vo->release();
}

TEST(KSBasicVOCollections, Maps) {
    engine::Array* rows =
        parseArray("[{\"name\":\"a\",\"count\":1},{\"name\":\"a\",\"count\":2},{\"count\":5}]");
    std::map<std::string, SampleVO*> map = KSBasicVO::GetVOMap<SampleVO>(rows, "name");
    // The drain also destroys value objects that earlier tests left to the pool, which the check
    // for zero live objects below depends on.
    engine::AutoreleasePool::shared().drain();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map["a"]->count, 2);
    // Rows without the key field share the empty key.
    EXPECT_EQ(map[""]->count, 5);
    for (auto& entry : map) entry.second->release();
    // Both entries are released by now, so an object still alive could only be the first "a",
    // which the second one replaced in the map.
    EXPECT_EQ(SampleVO::alive, 0) << "a replaced object must not leak";

    engine::Dictionary* keyed = parse("{\"x\":{\"count\":1},\"y\":{\"count\":2},\"z\":3}");
    // Uses the dictionary's own keys as map keys. "z" holds a number, not an object, and gets no
    // entry.
    std::map<std::string, SampleVO*> byKey = KSBasicVO::GetVOMapWithOutKey<SampleVO>(keyed);
    ASSERT_EQ(byKey.size(), 2u);
    EXPECT_EQ(byKey["y"]->count, 2);
    for (auto& entry : byKey) entry.second->release();
}

TEST(KSBasicVOCollections, MapVectorGroupsAndLeavesKeyIds) {
    engine::Dictionary* d = parse(
        "{\"r1\":{\"name\":\"g1\",\"count\":1},\"r2\":{\"name\":\"g2\"},\"r3\":{\"name\":\"g1\",\"count\":3}"
        "}");
    std::map<std::string, std::vector<SampleVO*>> groups;
    // Groups by the value of name: r1 and r3 go to g1 in that order, and r2 to g2. The caller owns
    // a reference to every object, hence the releases at the end.
    KSBasicVO::GetVOMapVector<SampleVO>(d, "name", groups);
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups["g1"].size(), 2u);
    EXPECT_EQ(groups["g1"][1]->count, 3);
    // Each object's parameters gain the key it was stored under, which would otherwise be lost
    // once the objects are grouped by name.
    auto* keyId = dynamic_cast<ZBRString*>(groups["g1"][1]->getParameters()->objectForKey("keyId"));
    ASSERT_NE(keyId, nullptr);
    EXPECT_EQ(keyId->getString(), "r3");
    EXPECT_TRUE(keyId->isString());
    // The key is written into the source itself, so the caller's dictionary is changed by the
    // call.
    EXPECT_NE(static_cast<engine::Dictionary*>(d->objectForKey("r2"))->objectForKey("keyId"), nullptr);
    for (auto& group : groups)
        for (SampleVO* vo : group.second) vo->release();
}
