// The JSON reader and writer: which texts are read, the number table, structure, ownership and the written
// forms, each reading test on both ways of the reader (fast with its fallback, and jsoncpp's alone); where
// the fast way goes and that it gives what jsoncpp's way gives.
#include "framework/core/ZBRJSONParser.h"

#include "engine/AutoreleasePool.h"
#include "support/EngineTreeDiff.h"

#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/writer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using zobrin::ZBRJSONParser;
using zobrin::ZBRString;

namespace {

// An engine object that is neither a collection nor a string.
class Opaque : public engine::Object {};

ZBRString* onlyElement(engine::Object* parsed) {
    auto* array = dynamic_cast<engine::Array*>(parsed);
    if (!array || array->count() != 1) return nullptr;
    return dynamic_cast<ZBRString*>(array->objectAtIndex(0));
}

// The two ways of reading: what callers get (the fast way, falling back to
// jsoncpp's), and jsoncpp's way alone.
enum class ReadWay { kFastFirst, kJsoncpp };

class ReadWayTest : public testing::TestWithParam<ReadWay> {
protected:
    static engine::Object* ParseOwned(std::string text) {
        if (GetParam() == ReadWay::kFastFirst)
            return ZBRJSONParser::ParseDataWithoutAutorelease(std::move(text));
        return ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(std::move(text));
    }
    static engine::Object* Parse(std::string text) {
        if (GetParam() == ReadWay::kFastFirst) return ZBRJSONParser::ParseData(std::move(text));
        engine::Object* parsed = ParseOwned(std::move(text));
        return parsed ? parsed->autorelease() : nullptr;
    }
    static std::string roundTrip(const std::string& text) {
        engine::Object* parsed = Parse(text);
        return parsed ? ZBRJSONParser::GetJsonString(parsed) : "<null>";
    }
};

std::string WayName(const testing::TestParamInfo<ReadWay>& info) {
    return info.param == ReadWay::kFastFirst ? "FastFirst" : "Jsoncpp";
}

#define ZBR_READ_WAY_SUITE(suite)                                                                      \
    class suite : public ReadWayTest {};                                                               \
    INSTANTIATE_TEST_SUITE_P(BothWays, suite, testing::Values(ReadWay::kFastFirst, ReadWay::kJsoncpp), \
                             WayName)

ZBR_READ_WAY_SUITE(ZBRJSONParserNumbers);
ZBR_READ_WAY_SUITE(ZBRJSONParserRead);
ZBR_READ_WAY_SUITE(ZBRJSONParserRoundTrip);
ZBR_READ_WAY_SUITE(ZBRJSONParserWrite);

}  // namespace

// ---- Reading numbers ------------------------------------------------------------

TEST_P(ZBRJSONParserNumbers, TokensClassifyByTheNumberTable) {
    struct Case {
        const char* token;
        const char* text;
        bool isBool;
        bool isString;
    };
    const Case cases[] = {
        {"7", "7", false, false},
        {"-0", "0", false, false},
        {"007", "7", false, false},
        {"2147483647", "2147483647", false, false},
        {"2147483648", "2147483648", false, false},
        {"4294967289", "4294967289", false, false},
        {"4294967290", "4294967290.000000", false, false},
        {"-2147483639", "-2147483639", false, false},
        {"-2147483640", "-2147483640.000000", false, false},
        {"5000000000", "5000000000.000000", false, false},
        {"9007199254740993", "9007199254740992.000000", false, false},
        {"0.1", "0.100000", false, false},
        {"1.5", "1.500000", false, false},
        {"1e2", "100.000000", false, false},
        {"1E+2", "100.000000", false, false},
        {"25e-1", "2.500000", false, false},
        {"2.5d", "2.500000", false, false},
        {"1.5e3d7", "1500.000000", false, false},
        {"1d.5", "1.000000", false, false},  // a double token although "%lf" reads only the 1
        {"1.", "1.000000", false, false},
        {"-.5", "-0.500000", false, false},
        {"1e-400", "0.000000", false, false},
        {"-0.0", "-0.000000", false, false},
        // More significant digits than 64 bits hold: read by the slow way of a number parser.
        {"3.14159265358979323846264338327950288", "3.141593", false, false},
        {"100000000000000000000000e-20", "1000.000000", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token);
        ZBRString* s = onlyElement(Parse(std::string("[") + c.token + "]"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getString(), c.text);
        EXPECT_EQ(s->isBool(), c.isBool);
        EXPECT_EQ(s->isString(), c.isString);
    }
}

TEST_P(ZBRJSONParserNumbers, LargeValuesKeepTheirMagnitude) {
    ZBRString* s = onlyElement(Parse("[5000000000]"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->longLongValue(), 5000000000LL);
}

TEST_P(ZBRJSONParserNumbers, DoublesAreWrittenAsPercentLfWritesThem) {
    // Exact halves of a millionth round to the even neighbour; the rest spans
    // every magnitude, from subnormals through large integers.
    std::vector<double> values = {0.0078125,
                                  0.0234375,
                                  1.0000005,
                                  2.5e-7,
                                  4.9e-7,
                                  5e-7,
                                  5.1e-7,
                                  0.999999949,
                                  0.9999995,
                                  123.4567895,
                                  1e-300,
                                  5e-324,
                                  4503599627370495.5,
                                  9.2e12,
                                  1.8446744073709e13,
                                  1.8446744073709552e13,
                                  2e13,
                                  1e22,
                                  1.7976931348623157e308};
    std::mt19937_64 random(20261229);
    for (int i = 0; i < 2000; ++i) {
        uint64_t bits = random();
        double value;
        memcpy(&value, &bits, sizeof value);
        if (std::isfinite(value)) values.push_back(value);
        values.push_back(static_cast<double>(random() % 100000000) /
                         std::pow(10.0, static_cast<int>(random() % 12)));
    }
    for (double magnitude : std::vector<double>(values)) values.push_back(-magnitude);
    for (double value : values) {
        char token[40];
        snprintf(token, sizeof token, "%.17g", value);
        std::string text = token;
        if (text.find_first_of(".e") == std::string::npos) text += ".0";
        SCOPED_TRACE(text);
        ZBRString* s = onlyElement(Parse("[" + text + "]"));
        ASSERT_NE(s, nullptr);
        std::vector<char> expected(400);
        snprintf(expected.data(), expected.size(), "%lf", value);
        EXPECT_EQ(s->getString(), expected.data());
    }
    engine::AutoreleasePool::shared().drain();
}

TEST_P(ZBRJSONParserNumbers, DoubleTokensWithADLandOnTheirOwnValues) {
    // Several tokens with a "d", among plain ones, nested, beside a "d" in a
    // text and in a comment: each value must come from its own token.
    engine::Object* parsed =
        Parse("{\"b\":[1.5d,2,3e2,\"4d\"],\"a\":-1d., \"c\" : 0.25d /* 9d */, \"e\":[7,-2d+]}");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(parsed),
              "{\"a\":-1.000000,\"b\":[1.500000,2,300.000000,\"4d\"],\"c\":0.250000,\"e\":[7,-2.000000]}");
}

// ---- Reading structure --------------------------------------------------------------

TEST_P(ZBRJSONParserRead, ObjectMembersSortedWithNullsDropped) {
    auto* dictionary =
        dynamic_cast<engine::Dictionary*>(Parse("{\"b\":1,\"a\":true,\"c\":\"x\",\"d\":null}"));
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->keys(), (std::vector<std::string>{"a", "b", "c"}));
    auto* a = dynamic_cast<ZBRString*>(dictionary->objectForKey("a"));
    auto* b = dynamic_cast<ZBRString*>(dictionary->objectForKey("b"));
    auto* c = dynamic_cast<ZBRString*>(dictionary->objectForKey("c"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->getString(), "1");
    EXPECT_TRUE(a->isBool());
    EXPECT_EQ(b->getString(), "1");
    EXPECT_FALSE(b->isBool());
    EXPECT_FALSE(b->isString());
    EXPECT_EQ(c->getString(), "x");
    EXPECT_TRUE(c->isString());
    // The dictionary is the only holder of its values.
    EXPECT_EQ(a->retainCount(), 1u);
}

TEST_P(ZBRJSONParserRead, TopValues) {
    auto* three = dynamic_cast<ZBRString*>(Parse("3"));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->getString(), "3");
    EXPECT_EQ(Parse("null"), nullptr);
    auto* text = dynamic_cast<ZBRString*>(Parse("\"caf\\u00e9\""));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "caf\xc3\xa9");
    EXPECT_TRUE(text->isString());
    auto* withZero = dynamic_cast<ZBRString*>(Parse("\"a\\u0000b\""));
    ASSERT_NE(withZero, nullptr);
    EXPECT_EQ(withZero->getString(), std::string("a\0b", 3));
}

TEST_P(ZBRJSONParserRead, MalformedTextReadsAsNull) {
    const std::string deep(5000, '[');
    const char* cases[] = {
        "",      "{",     "[1,2",  "{\"a\":}", "[1,]",   "{\"a\":1,}", "[25d]",          "[-e5]",
        "[1 2]", "{a:1}", "[nul]", "/* open",  "[0x10]", "['a']",      "\"unterminated",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(ParseOwned(text), nullptr);
    }
    EXPECT_EQ(ParseOwned(deep), nullptr);
    EXPECT_EQ(ParseOwned(deep + "1" + std::string(5000, ']')), nullptr);
}

namespace {

// jsoncpp's own reader with its default features, as a reference.
bool LibraryReaderAccepts(const std::string& text) {
    Json::Reader reader;
    Json::Value root;
    return reader.parse(text, root);
}

}  // namespace

TEST_P(ZBRJSONParserRead, AcceptsWhatTheLibraryReaderAccepts) {
    struct Case {
        const char* text;
        const char* written;  // null: refused
    };
    // Malformed number tokens are refused whole, not read as their first number.
    const Case cases[] = {
        {"[+1]", nullptr},
        {"[1+2]", nullptr},
        {"[1-2]", nullptr},
        {"[0.1.2]", nullptr},
        {"[1.0e+]", nullptr},
        {"[1eE2]", nullptr},
        {"[1e]", nullptr},
        {"[.5]", nullptr},
        {"[-e5]", nullptr},
        {"[NaN]", nullptr},
        {"[Infinity]", nullptr},
        // Out of a double's range: never an infinity that no reader takes back.
        {"[1e400]", nullptr},
        {"{\"a\":-1e999}", nullptr},
        {"[1e-400]", "[0.000000]"},
        // Text after the top value is not looked at.
        {"[1] trailing", "[1]"},
        {"{\"a\":1} x", "{\"a\":1}"},
        {"{\"a\":1}}", "{\"a\":1}"},
        {"[1]]", "[1]"},
        {"3 4", "3"},
        {"1+2", "1"},
        {"[1] /* open", "[1]"},
        {"{\"a\":1}\n\x01\xff{", "{\"a\":1}"},
        // The reader's own leniencies.
        {"[-]", "[0]"},
        {"[01]", "[1]"},
        {"[1.]", "[1.000000]"},
        {"[\"\x01\"]", "[\"\x01\"]"},
        {"// note\n[1]", "[1]"},
        // And what it refuses.
        {"\xEF\xBB\xBF[1]", nullptr},
        {"[1,]", nullptr},
        {"{\"a\":1,}", nullptr},
        {"[,1]", nullptr},
        {"[1,,2]", nullptr},
        {"[\"a\\x\"]", nullptr},
        {"[\"\\ud800\"]", nullptr},
        {"{1:2}", nullptr},
        {"", nullptr},
        {" ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_EQ(LibraryReaderAccepts(c.text), c.written != nullptr);
        EXPECT_EQ(roundTrip(c.text), c.written ? c.written : "<null>");
    }
}

TEST_P(ZBRJSONParserRead, ADEndsTheNumberOfADoubleToken) {
    struct Case {
        const char* text;
        const char* written;  // null: refused
    };
    // The library reader stops a number at a "d" and refuses what follows; the
    // "%lf" reading of a double token stops there too and goes on after it.
    const Case cases[] = {
        {"[2.5d]", "[2.500000]"},
        {"{\"a\":1.5e3d7}", "{\"a\":1500.000000}"},
        {"[1d.5]", "[1.000000]"},
        {"[-2d+]", "[-2.000000]"},
        // What is left before the "d" must still be a number the reader takes.
        {"[1+2d]", nullptr},
        {"[0.1.2d]", nullptr},
        {"[1e400d]", nullptr},
        // An integer token with a "d" is no number.
        {"[25d]", nullptr},
        {"[-d]", nullptr},
        {"{\"a\":7d}", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(LibraryReaderAccepts(c.text));
        EXPECT_EQ(roundTrip(c.text), c.written ? c.written : "<null>");
    }
    // After the top value nothing is looked at, a "d" included.
    EXPECT_TRUE(LibraryReaderAccepts("25d"));
    EXPECT_EQ(roundTrip("25d"), "25");
    EXPECT_EQ(roundTrip("2.5d"), "2.500000");
}

TEST_P(ZBRJSONParserRead, NestingDeeperThanTheLibraryReaderAllowsReadsAsNull) {
    // The reader takes 1,000 levels and throws beyond them.
    const std::string atLimit = std::string(1000, '[') + std::string(1000, ']');
    EXPECT_TRUE(LibraryReaderAccepts(atLimit));
    engine::Object* parsed = Parse(atLimit);
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(ZBRJSONParser::GetJsonString(parsed), atLimit);
    for (const std::string& text : {std::string(1001, '[') + std::string(1001, ']'), std::string(1000, '['),
                                    "{\"a\":" + std::string(1000, '[')}) {
        EXPECT_ANY_THROW(LibraryReaderAccepts(text));
        EXPECT_EQ(ParseOwned(text), nullptr);
    }
}

TEST_P(ZBRJSONParserRead, OwnershipOfResults) {
    long before = engine::Object::liveObjects();
    size_t pending = engine::AutoreleasePool::shared().pending();
    engine::Object* owned = ParseOwned("{\"a\":[1,{\"b\":\"c\"}]}");
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), pending);
    EXPECT_EQ(owned->retainCount(), 1u);
    owned->release();
    EXPECT_EQ(engine::Object::liveObjects(), before);

    engine::Object* pooled = Parse("[1]");
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), pending + 1);
    engine::AutoreleasePool::shared().drain();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_P(ZBRJSONParserRead, ConvertersClassifyLibraryValues) {
    struct Case {
        Json::Value value;
        const char* text;
        bool isBool;
        bool isString;
    };
    const Case cases[] = {
        {Json::Value(true), "1", true, false},
        {Json::Value(-5), "-5", false, false},
        {Json::Value(3000000000u), "3000000000", false, false},
        {Json::Value(Json::Int64(5000000000LL)), "5000000000.000000", false, false},
        {Json::Value(Json::UInt64(18446744073709551615ULL)), "18446744073709551616.000000", false, false},
        {Json::Value(0.5), "0.500000", false, false},
        {Json::Value("t"), "t", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ZBRString* s = ZBRJSONParser::CreateObject(c.value);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getString(), c.text);
        EXPECT_EQ(s->isBool(), c.isBool);
        EXPECT_EQ(s->isString(), c.isString);
        s->release();
    }
    EXPECT_EQ(ZBRJSONParser::CreateObject(Json::Value()), nullptr);
    EXPECT_EQ(ZBRJSONParser::CheckAndCreateJSON(Json::Value()), nullptr);

    Json::Value object(Json::objectValue);
    object["z"] = 1;
    object["y"][0] = Json::Value();
    object["y"][1] = "s";
    engine::Object* converted = ZBRJSONParser::CheckAndCreateJSON(object);
    EXPECT_EQ(ZBRJSONParser::GetJsonString(converted), "{\"y\":[\"s\"],\"z\":1}");
    converted->release();
}

// ---- Round trips -------------------------------------------------------------------

TEST_P(ZBRJSONParserRoundTrip, Cases) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"{\"b\":1,\"a\":true,\"c\":\"x\",\"d\":null}", "{\"a\":true,\"b\":1,\"c\":\"x\"}"},
        {"[1,null,2]", "[1,2]"},
        {"[true,false]", "[true,false]"},
        {"{}", "{}"},
        {"[]", "[]"},
        {"{\"k\":[]}", "{\"k\":[]}"},
        {"{\"k\":{}}", "{\"k\":{}}"},
        {"{\"a\":1 /* note */}", "{\"a\":1}"},
        {"// leading\n{\"a\":1}\n// trailing", "{\"a\":1}"},
        {" [ 1.5 , 7 ] ", "[1.500000,7]"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        {"{\"B\":1,\"a\":2,\"_\":3}", "{\"B\":1,\"_\":3,\"a\":2}"},
        {"[\"25d\",\"/* x */\",\"-1\"]", "[\"25d\",\"/* x */\",\"-1\"]"},
        {"\"\\\"quoted\\\"\"", "\"\"quoted\"\""},  // texts go out unescaped
        {"{\"rows\":[{\"id\":1,\"w\":0.5},{\"id\":2,\"w\":null}]}",
         "{\"rows\":[{\"id\":1,\"w\":0.500000},{\"id\":2}]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(roundTrip(c.in), c.out);
    }
}

// ---- Writing -------------------------------------------------------------------------

TEST_P(ZBRJSONParserWrite, ScalarForms) {
    engine::Array* array = engine::Array::create();
    array->addObject(ZBRString::createWithBool(true));
    array->addObject(ZBRString::createWithString("false")->setAsBool());  // the boolean mark wins
    array->addObject(ZBRString::createWithFormat("0.000000")->setAsBool());
    array->addObject(ZBRString::createWithString("")->setAsBool());
    array->addObject(ZBRString::createWithString("t"));
    array->addObject(ZBRString::createWithDouble(1.5));
    array->addObject(ZBRString::createWithFormat("%d", 9));
    array->addObject(engine::String::create("abc"));  // plain strings go out bare
    EXPECT_EQ(ZBRJSONParser::GetJsonString(array), "[true,false,true,false,\"t\",1.500000,9,abc]");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(nullptr), "");
}

TEST_P(ZBRJSONParserWrite, OtherObjectsWriteNothing) {
    Opaque* opaque = new Opaque();
    engine::Dictionary* dictionary = engine::Dictionary::create();
    dictionary->setObject(opaque, "o");
    engine::Array* array = engine::Array::create();
    array->addObject(opaque);
    array->addObject(ZBRString::createWithInt(1));
    opaque->release();
    EXPECT_EQ(ZBRJSONParser::GetJsonString(dictionary), "{\"o\":}");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(array), "[,1]");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(opaque), "");
}

TEST_P(ZBRJSONParserWrite, UnescapedTextBreaksJsonUnlessEscapedFirst) {
    const std::string raw = "a\"b";
    engine::Dictionary* broken = engine::Dictionary::create();
    broken->setObject(ZBRString::createWithString(raw), "k");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(broken), "{\"k\":\"a\"b\"}");
    EXPECT_EQ(Parse(ZBRJSONParser::GetJsonString(broken)), nullptr);

    std::string quoted = Json::valueToQuotedString(raw.c_str());
    engine::Dictionary* escaped = engine::Dictionary::create();
    escaped->setObject(ZBRString::createWithString(quoted.substr(1, quoted.size() - 2)), "k");
    auto* back = dynamic_cast<engine::Dictionary*>(Parse(ZBRJSONParser::GetJsonString(escaped)));
    ASSERT_NE(back, nullptr);
    auto* text = dynamic_cast<ZBRString*>(back->objectForKey("k"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), raw);
}

TEST_P(ZBRJSONParserWrite, EscapedWriterMatchesPlainWriterForCleanTexts) {
    engine::Object* parsed =
        Parse("{\"name\":\"caf\xc3\xa9 / 100%\",\"n\":[1,2.5,true,{\"x\":\"y\"}],\"e\":{},\"f\":[]}");
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(ZBRJSONParser::GetEscapedJsonString(parsed), ZBRJSONParser::GetJsonString(parsed));
    EXPECT_EQ(ZBRJSONParser::GetEscapedJsonString(nullptr), "");
}

TEST_P(ZBRJSONParserWrite, EscapedWriterRoundTripsAwkwardTexts) {
    const std::string awkward[] = {
        "a\"b",     "back\\slash",      "line\nbreak\ttab", std::string("zero\0byte", 9),
        "\x01\x1f", "{\"nested\":[1]}",
    };
    for (const std::string& text : awkward) {
        SCOPED_TRACE(text);
        engine::Dictionary* dictionary = engine::Dictionary::create();
        dictionary->setObject(ZBRString::createWithString(text), text);  // keys are escaped too
        dictionary->setObject(engine::String::create("5"), "plain");
        std::string written = ZBRJSONParser::GetEscapedJsonString(dictionary);
        auto* back = dynamic_cast<engine::Dictionary*>(Parse(written));
        ASSERT_NE(back, nullptr) << written;
        auto* value = dynamic_cast<ZBRString*>(back->objectForKey(text));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->getString(), text);
        EXPECT_TRUE(value->isString());
    }
    engine::Dictionary* one = engine::Dictionary::create();
    one->setObject(ZBRString::createWithString("q\"\\\n"), "k");
    EXPECT_EQ(ZBRJSONParser::GetEscapedJsonString(one), "{\"k\":\"q\\\"\\\\\\n\"}");
}

// ---- Same written text ----------------------------------------------------------------

namespace {

engine::Dictionary* members(std::initializer_list<std::pair<const char*, engine::Object*>> entries) {
    engine::Dictionary* dictionary = engine::Dictionary::create();
    for (const auto& entry : entries) dictionary->setObject(entry.second, entry.first);
    return dictionary;
}

engine::Array* elements(std::initializer_list<engine::Object*> items) {
    engine::Array* array = engine::Array::create();
    for (engine::Object* item : items) array->addObject(item);
    return array;
}

engine::Object* opaque() {
    return (new Opaque())->autorelease();
}

}  // namespace

TEST(ZBRJSONParserSameText, VerdictIsThatOfTheWrittenTexts) {
    struct Case {
        const char* name;
        engine::Object* (*a)();
        engine::Object* (*b)();
        bool same;
    };
    const Case cases[] = {
        {"EqualTreesReadApart",
         [] { return ZBRJSONParser::ParseData(R"({"a":{"b":[1,"x",true,2.5]},"c":{}})"); },
         [] { return ZBRJSONParser::ParseData(R"({"a":{"b":[1,"x",true,2.5]},"c":{}})"); }, true},
        {"ValueDeepInside", [] { return ZBRJSONParser::ParseData(R"({"a":{"b":[1,"x",true,2.5]}})"); },
         [] { return ZBRJSONParser::ParseData(R"({"a":{"b":[1,"y",true,2.5]}})"); }, false},
        {"MemberAdded", [] { return ZBRJSONParser::ParseData(R"({"a":1})"); },
         [] { return ZBRJSONParser::ParseData(R"({"a":1,"b":1})"); }, false},
        {"MemberRenamed", [] { return ZBRJSONParser::ParseData(R"({"a":1})"); },
         [] { return ZBRJSONParser::ParseData(R"({"b":1})"); }, false},
        {"ElementAdded", [] { return ZBRJSONParser::ParseData("[1]"); },
         [] { return ZBRJSONParser::ParseData("[1,1]"); }, false},
        {"MembersInAnotherOrder",
         [] {
             return static_cast<engine::Object*>(
                 members({{"a", ZBRString::createWithInt(1)}, {"b", ZBRString::createWithInt(2)}}));
         },
         [] {
             return static_cast<engine::Object*>(
                 members({{"b", ZBRString::createWithInt(2)}, {"a", ZBRString::createWithInt(1)}}));
         },
         false},
        {"NumbersOfAnotherKindWrittenAlike", [] { return ZBRJSONParser::ParseData("[3,1.5]"); },
         [] {
             return static_cast<engine::Object*>(
                 elements({ZBRString::createWithLongLong(3), ZBRString::createWithFloat(1.5f)}));
         },
         true},
        {"SameNumberWrittenOtherwise", [] { return ZBRJSONParser::ParseData("[3]"); },
         [] { return static_cast<engine::Object*>(elements({ZBRString::createWithDouble(3)})); }, false},
        {"NumberAgainstText", [] { return ZBRJSONParser::ParseData("[3]"); },
         [] { return ZBRJSONParser::ParseData(R"(["3"])"); }, false},
        {"BooleansOfOtherTexts", [] { return ZBRJSONParser::ParseData("[true,false]"); },
         [] {
             return static_cast<engine::Object*>(elements({ZBRString::createWithString("yes")->setAsBool(),
                                                           ZBRString::createWithString("0")->setAsBool()}));
         },
         true},
        {"BooleansOfOtherValues", [] { return ZBRJSONParser::ParseData("[true]"); },
         [] { return ZBRJSONParser::ParseData("[false]"); }, false},
        {"PlainTextWrittenAsABoolean", [] { return ZBRJSONParser::ParseData("[true]"); },
         [] { return static_cast<engine::Object*>(elements({engine::String::create("true")})); }, true},
        {"PlainTextWrittenAsAQuotedText", [] { return ZBRJSONParser::ParseData(R"(["x"])"); },
         [] { return static_cast<engine::Object*>(elements({engine::String::create(R"("x")")})); }, true},
        {"PlainTextWrittenAsACollection",
         [] { return static_cast<engine::Object*>(engine::Dictionary::create()); },
         [] { return static_cast<engine::Object*>(engine::String::create("{}")); }, true},
        {"PlainTextOfAnotherCollection",
         [] { return static_cast<engine::Object*>(engine::Dictionary::create()); },
         [] { return static_cast<engine::Object*>(engine::String::create("[]")); }, false},
        {"EmptyDictionaryAgainstEmptyArray",
         [] { return static_cast<engine::Object*>(engine::Dictionary::create()); },
         [] { return static_cast<engine::Object*>(engine::Array::create()); }, false},
        {"CollectionAgainstScalar", [] { return ZBRJSONParser::ParseData(R"({"a":{}})"); },
         [] { return ZBRJSONParser::ParseData(R"({"a":"x"})"); }, false},
        // Texts go out unescaped, so a quote mark in one can write a second member.
        {"TextWrittenAsTwoMembers",
         [] {
             return static_cast<engine::Object*>(
                 members({{"a", ZBRString::createWithString(R"(b","c":"d)")}}));
         },
         [] { return ZBRJSONParser::ParseData(R"({"a":"b","c":"d"})"); }, true},
        {"OtherObjectsWriteNothing", [] { return static_cast<engine::Object*>(elements({opaque()})); },
         [] { return static_cast<engine::Object*>(engine::Array::create()); }, true},
        {"OtherObjectAgainstEmptyText",
         [] {
             return static_cast<engine::Object*>(members({{"o", opaque()}}));
         },
         [] {
             return static_cast<engine::Object*>(members({{"o", engine::String::create("")}}));
         },
         true},
        {"TwoOtherObjects", [] { return opaque(); }, [] { return opaque(); }, true},
        {"NullAgainstEmptyText", [] { return static_cast<engine::Object*>(nullptr); },
         [] { return static_cast<engine::Object*>(engine::String::create("")); }, true},
        {"NullAgainstEmptyDictionary", [] { return static_cast<engine::Object*>(nullptr); },
         [] { return static_cast<engine::Object*>(engine::Dictionary::create()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Object* a = c.a();
        engine::Object* b = c.b();
        ASSERT_EQ(ZBRJSONParser::GetJsonString(a) == ZBRJSONParser::GetJsonString(b), c.same);
        EXPECT_EQ(ZBRJSONParser::HasSameJsonString(a, b), c.same);
        EXPECT_EQ(ZBRJSONParser::HasSameJsonString(b, a), c.same);
        EXPECT_TRUE(ZBRJSONParser::HasSameJsonString(a, a));
    }
    EXPECT_TRUE(ZBRJSONParser::HasSameJsonString(nullptr, nullptr));
    engine::AutoreleasePool::shared().drain();
}

TEST(ZBRJSONParserQuoting, EscapedTextsAreQuotedAsJsoncppQuotesThemWithUTF8Kept) {
    Json::StreamWriterBuilder jsoncpp;
    jsoncpp["indentation"] = "";
    jsoncpp["emitUTF8"] = true;
    std::vector<std::string> texts;
    for (int c = 0; c < 256; ++c) texts.push_back(std::string(1, static_cast<char>(c)) + "x");
    texts.push_back("caf\xC3\xA9 \xF0\x9F\x98\x80 \xFF\xFE broken \xC3");
    const char mixed[] = "mixed \"\\\b\f\n\r\t\x7f/\0end";
    texts.push_back(std::string(mixed, sizeof mixed - 1));
    for (const std::string& text : texts) {
        engine::Array* list = engine::Array::create();
        list->addObject(ZBRString::createWithString(text));
        EXPECT_EQ(ZBRJSONParser::GetEscapedJsonString(list),
                  "[" + Json::writeString(jsoncpp, Json::Value(text)) + "]")
            << "byte " << static_cast<int>(static_cast<unsigned char>(text[0]));
    }
}

// ---- The fast way ---------------------------------------------------------------------

namespace {

// The difference between the two ways for the text; empty when they agree.
std::string WaysDiffer(const std::string& text) {
    engine::Object* reference = ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(text);
    engine::Object* read = ZBRJSONParser::ParseDataWithoutAutorelease(text);
    std::string difference = zbrtest::EngineTreeDifference(reference, read);
    if (reference) reference->release();
    if (read) read->release();
    return difference;
}

bool FastWayTakes(const std::string& text) {
    engine::Object* result = nullptr;
    bool taken = ZBRJSONParser::TryParseDataFast(text, &result);
    if (result) result->release();
    return taken;
}

}  // namespace

TEST(ZBRJSONParserFastWay, StrictJsonIsTakenAndReadAsJsoncppReadsIt) {
    const std::string cases[] = {
        // Numbers across our integer bounds, int64 and uint64 and beyond, and doubles.
        "[0,-0,7,2147483647,2147483648,4294967289,4294967290,-2147483639,-2147483640]",
        "[9223372036854775807,9223372036854775808,-9223372036854775808,18446744073709551615]",
        "[0.1,-0.0,1e2,1E+2,25e-1,1e-400,-1e-400,5e-324,1.7976931348623157e308,123456.7890123]",
        // Doubles with more significant digits than 64 bits hold, and exponents of many digits.
        "[3.14159265358979323846264338327950288,12345678901234567890.5,100000000000000000000000e-20]",
        "[1e-0000000000000000000000000002,1e-400018446744073709551615]",
        // Members sorted by bytes, repeated names (the last wins, also when it is null), nulls dropped.
        "{\"b\":1,\"a\":true,\"c\":\"x\",\"d\":null}",
        "{\"B\":1,\"a\":2,\"_\":3,\"\xc3\xa9\":4,\"ab\":5,\"a\\u0000\":6}",
        "{\"a\":1,\"a\":2}",
        "{\"a\":1,\"b\":2,\"a\":null}",
        "{\"k\":{\"y\":1,\"x\":[1,{\"k\":2,\"k\":{\"j\":3}}]},\"k\":[{\"b\":1,\"a\":2}]}",
        "[1,null,2,[null],{}]",
        // Texts: escapes, surrogate pairs, a NUL, UTF-8 as it is.
        "[\"\\\"\\\\\\/\\b\\f\\n\\r\\t\",\"\\ud83d\\ude00\",\"a\\u0000b\",\"caf\xc3\xa9\",\"\"]",
        // Top scalars and white space.
        "3",
        "null",
        "true",
        "\"t\"",
        " \t\r\n[ 1.5 , 7 ]\n",
        // The deepest nesting jsoncpp takes.
        std::string(1000, '[') + std::string(1000, ']'),
        std::string(999, '[') + "1" + std::string(999, ']'),
        std::string(999, '[') + "{}" + std::string(999, ']'),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

// Rows of a sheet repeat a few sets of names: each must still get its own
// order, its own winner of a repeated name and its own nulls dropped.
TEST(ZBRJSONParserFastWay, RowsRepeatingTheirNamesReadAsJsoncppReadsThem) {
    // Objects many levels deep, each level with names of its own, in rows
    // that repeat: more sets of names are being read at once than are kept.
    std::string nested;
    for (int row = 0; row < 3; ++row) {
        std::string object = "1";
        for (int level = 12; level >= 0; --level)
            object = "{\"z" + std::to_string(level) + "\":" + std::to_string(row) + ",\"n" +
                     std::to_string(level) + "\":" + object + ",\"a" + std::to_string(level) + "\":null}";
        nested += (row ? "," : "[") + object;
    }
    nested += "]";
    // Pairs of names of each length up to past two words that differ in one
    // byte (first, middle or last), in one order and then the other: taken
    // for the same names, the second object would keep the first one's order.
    std::string pairs = "[";
    for (size_t length = 1; length <= 17; ++length) {
        for (size_t at : {size_t{0}, length / 2, length - 1}) {
            std::string x(length, 'a');
            std::string y(length, 'a');
            x[at] = 'b';
            y[at] = 'c';
            pairs += "{\"" + x + "\":1,\"" + y + "\":2},{\"" + y + "\":3,\"" + x + "\":4},";
        }
    }
    pairs += "{}]";
    const std::string cases[] = {
        // The same names in another order, other names of the same count, a
        // null and a repeated name in an otherwise repeated row.
        "[{\"b\":1,\"a\":2},{\"b\":3,\"a\":4},{\"a\":5,\"b\":6},{\"b\":7,\"c\":8},{\"b\":null,\"a\":9},"
        "{\"b\":1,\"a\":2,\"b\":3},{\"b\":1,\"a\":2,\"b\":null},{\"b\":1,\"a\":2}]",
        pairs,
        "[{\"\":1},{\"\":2,\"\":3},{\"\":null,\"\":4}]",
        // Empty objects among full ones.
        "[{},{\"a\":1},{},{\"a\":null},{}]",
        nested,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

// Objects of up to four members, in every order of their names: names that
// differ in their first byte or only after it, within the first word or past
// it, bytes above 0x7f, a name that begins another, empty and repeated names,
// each with and without a null member.
TEST(ZBRJSONParserFastWay, FewMembersInEveryOrderReadAsJsoncppReadsThem) {
    const std::vector<std::string> nameSets[] = {
        {"d", "b", "c", "a"},
        {"", "a", "\x7f", "\xc2\x80"},
        {"abcdefgh", "abcdefghi", "abcdefgg", "abcdefgh\xc3\xa9"},
        {std::string("ab\xc3\xa9") + "cdefghij", "abBcdefghij", "ab", "abc"},
        {"0123456789abcdefY", "0123456789abcdefX", "0123456789abcdef", "0123456789abcdeg"},
        {"k", "j", "k", "l"},
        {"", "x", "", "x"},
    };
    for (const std::vector<std::string>& names : nameSets) {
        std::string text = "[";
        for (size_t count = 1; count <= names.size(); ++count) {
            std::vector<size_t> order(count);
            for (size_t i = 0; i < count; ++i) order[i] = i;
            do {
                for (bool withNull : {false, true}) {
                    text += text.size() > 1 ? ",{" : "{";
                    for (size_t i = 0; i < count; ++i) {
                        const bool isNull = withNull && i + 1 == count;
                        text += (i ? ",\"" : "\"") + names[order[i]] +
                                "\":" + (isNull ? "null" : std::to_string(i));
                    }
                    text += "}";
                }
            } while (std::next_permutation(order.begin(), order.end()));
        }
        text += "]";
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

// The value of a name that a later member of the same name replaces is read
// and then released: nothing of it may stay behind, at any depth.
TEST(ZBRJSONParserFastWay, ValuesOfReplacedNamesLeaveNothingBehind) {
    const std::string cases[] = {
        "{\"a\":[1,\"x\",{\"b\":2.5}],\"a\":3}",
        "{\"a\":{\"c\":{\"d\":[true]}},\"b\":1,\"a\":null}",
        "[{\"k\":\"a text longer than fits inline\",\"k\":\"s\"},{\"k\":1,\"k\":2,\"k\":3}]",
        "{\"x\":{\"y\":1,\"y\":[2]},\"z\":{},\"x\":{\"y\":[3],\"y\":{\"w\":4}}}",
        "{\"n\":null,\"n\":{\"m\":\"v\"},\"n\":null}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        const long before = engine::Object::liveObjects();
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(engine::Object::liveObjects(), before);
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

// String values of every length up to past the inline room, with a distinct
// byte at each position, as values of arrays and of objects.
TEST(ZBRJSONParserFastWay, StringValuesOfEveryShortLengthKeepTheirBytes) {
    std::string inArray = "[";
    std::string inObject = "{";
    std::vector<std::string> values;
    for (size_t length = 0; length <= 18; ++length) {
        std::string value;
        for (size_t i = 0; i < length; ++i) value += static_cast<char>('A' + (length + i) % 26);
        values.push_back(value);
        inArray += (length ? ",\"" : "\"") + value + "\"";
        inObject += (length ? ",\"k" : "\"k") + std::to_string(100 + length) + "\":\"" + value + "\"";
    }
    inArray += "]";
    inObject += "}";
    for (const std::string& text : {inArray, inObject}) {
        SCOPED_TRACE(text.substr(0, 40));
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
    engine::Object* read = ZBRJSONParser::ParseDataWithoutAutorelease(inArray);
    auto* array = dynamic_cast<engine::Array*>(read);
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->count(), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        auto* text = dynamic_cast<ZBRString*>(array->objectAtIndex(i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), values[i]);
        EXPECT_TRUE(text->isString());
    }
    read->release();
}

// A thread keeps the sets of names it has read for the texts it reads later:
// a later text's objects get that order only for the very same names.
TEST(ZBRJSONParserFastWay, NamesKeptFromEarlierTextsServeOnlyTheSameNames) {
    // More sets of names than are kept, each read twice over, the second time
    // in the other order.
    std::string many[2] = {"[", "["};
    for (int i = 0; i < 1500; ++i) {
        const std::string x = "\"x" + std::to_string(i) + "\"";
        const std::string y = "\"y" + std::to_string(i) + "\"";
        many[0] += (i ? "," : "") + std::string("{") + y + ":1," + x + ":2}";
        many[1] += (i ? "," : "") + std::string("{") + x + ":3," + y + ":4}";
    }
    many[0] += "]";
    many[1] += "]";
    // Sets too large to keep: many members, or long names.
    std::string wide = "{";
    for (int i = 80; i > 0; --i)
        wide += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + (i > 1 ? "," : "}");
    const std::string longName(700, 'n');
    const std::string longNames = "{\"" + longName + "b\":1,\"" + longName + "a\":2}";
    const std::string cases[] = {
        // Names that differ only inside, in one order and then in the other,
        // each in a text of its own: read at the same place of the text.
        "{\"xby\":1,\"xay\":2}",
        "{\"xay\":1,\"xby\":2}",
        "{\"xby\":1,\"xay\":2,\"xby\":null}",
        "{\"xay\":null,\"xby\":2}",
        "{\"xby\":1,\"xay\":2}",
        many[0],
        many[1],
        many[0],
        wide,
        wide,
        longNames,
        longNames,
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_TRUE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

TEST(ZBRJSONParserFastWay, OtherTextsGoToJsoncppsWay) {
    const std::string cases[] = {
        "[1] /* note */",
        "// note\n[1]",
        "[2.5d]",
        "{\"a\":1.5e3d7}",
        "25d",
        "[1] trailing",
        "3 4",
        "[01]",
        "[1.]",
        "[-]",
        "[\"\x01\"]",
        "[\"\xff\"]",
        "\xEF\xBB\xBF[1]",
        "[1e400]",
        "[123456789012345678901234567890]",
        "[-9223372036854775809]",
        "[\"\\ud800\"]",
        "[\"\\udc00\"]",
        "[\"\\ud800\\u0041\"]",
        "[1,]",
        "",
        " ",
        // One level too deep, with a scalar or a container at the bottom.
        std::string(1001, '[') + std::string(1001, ']'),
        std::string(1000, '[') + "1" + std::string(1000, ']'),
        "{\"a\":" + std::string(999, '[') + "{}" + std::string(999, ']') + "}",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(FastWayTakes(text));
        EXPECT_EQ(WaysDiffer(text), "");
    }
}

TEST(ZBRJSONParserFastWay, TopArrayLengthCountsWhatParseDataReads) {
    const struct {
        std::string text;
        size_t length;
    } kCases[] = {
        {"[]", 0},
        {"[1,\"two\",{\"a\":[3,4]},[5,6,7]]", 4},
        // The array that ParseData builds holds no nulls.
        {"[null,1,null,\"two\",null]", 2},
        {"[null, 1, null] // read the stepwise way", 1},
        {" [ {\"url\":\"https://x/p.png\"} ]\n", 1},
        // Read the stepwise way: comments, text after the top value, a "d" token.
        {"// note\n[1, 2] /* end */", 2},
        {"[1, 2] trailing", 2},
        {"[2.5d, 3]", 2},
        // No array at the top, or no JSON.
        {"{\"a\":[1,2]}", 0},
        {"7", 0},
        {"null", 0},
        {"not json", 0},
        {"[1,", 0},
        {"", 0},
        {std::string(1001, '[') + std::string(1001, ']'), 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(ZBRJSONParser::TopArrayLength(c.text), c.length);
        engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(c.text);
        auto* values = dynamic_cast<engine::Array*>(parsed);
        EXPECT_EQ(values ? values->count() : 0u, c.length) << "ParseData reads it otherwise";
        if (parsed) parsed->release();
    }
}

TEST(ZBRJSONParserFastWay, ATextWithRoomForThePaddingIsReadInPlaceAlike) {
    const std::string exact = "{\"rows\":[{\"id\":1,\"name\":\"a fairly long name for a row\",\"w\":0.5}]}";
    std::string roomy;
    roomy.reserve(exact.size() + 256);
    roomy = exact;
    engine::Object* fromExact = nullptr;
    engine::Object* fromRoomy = nullptr;
    ASSERT_TRUE(ZBRJSONParser::TryParseDataFast(exact, &fromExact));
    ASSERT_TRUE(ZBRJSONParser::TryParseDataFast(roomy, &fromRoomy));
    EXPECT_EQ(zbrtest::EngineTreeDifference(fromExact, fromRoomy), "");
    EXPECT_EQ(ZBRJSONParser::GetJsonString(fromRoomy),
              "{\"rows\":[{\"id\":1,\"name\":\"a fairly long name for a row\",\"w\":0.500000}]}");
    fromExact->release();
    fromRoomy->release();
}

TEST(ZBRJSONParserFastWay, EmptyAndBlankTextsFirstOnAThreadReadAsNull) {
    // The first texts a thread reads, before its copy buffer has any size.
    for (const char* text : {"", " ", "\n"}) {
        std::thread([text] {
            std::string copy = text;
            copy.shrink_to_fit();
            EXPECT_EQ(ZBRJSONParser::ParseDataWithoutAutorelease(copy), nullptr);
        }).join();
    }
}

TEST(ZBRJSONParserFastWay, ALargerTextAfterASmallerOneOnTheSameThread) {
    // The thread's parser grows for the larger text and keeps the depth limit.
    ASSERT_TRUE(FastWayTakes("[1]"));
    std::string big = "[";
    for (int i = 0; i < 20000; ++i) big += (i ? "," : "") + std::to_string(i);
    big += "]";
    EXPECT_TRUE(FastWayTakes(big));
    EXPECT_EQ(WaysDiffer(big), "");
    EXPECT_FALSE(FastWayTakes(std::string(1001, '[') + std::string(1001, ']')));
}

TEST(ZBRJSONParserFastWayThreads, WorkersReadAtTheSameTime) {
    const std::string text = "{\"b\":[1,2.5,\"x\"],\"a\":{\"d\":null,\"c\":true}}";
    const std::string expected = "{\"a\":{\"c\":true},\"b\":[1,2.500000,\"x\"]}";
    std::vector<std::thread> workers;
    std::vector<int> matches(4, 0);
    for (int w = 0; w < 4; ++w) {
        workers.emplace_back([&, w] {
            for (int i = 0; i < 200; ++i) {
                engine::Object* parsed = ZBRJSONParser::ParseDataWithoutAutorelease(text);
                if (parsed && ZBRJSONParser::GetJsonString(parsed) == expected) ++matches[w];
                if (parsed) parsed->release();
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(matches, std::vector<int>(4, 200));
}
