// The DynamoDB item and update forms, built and read back, nested texts with escaped quote marks included.
#include "framework/core/KSDynamoDBParser.h"

#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"

#include <gtest/gtest.h>

#include <json/writer.h>

using kestova::KSDynamoDBParser;
using zobrin::ZBRJSONParser;
using zobrin::ZBRString;

namespace {

class Opaque : public engine::Object {};

engine::Dictionary* parse(const std::string& text) {
    return dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(text));
}

std::string json(engine::Object* object) {
    return ZBRJSONParser::GetJsonString(object);
}

// Writes the update form as JSON and reads it back, as the server echoes a save.
engine::Dictionary* throughServer(engine::Dictionary* plain) {
    return parse(json(KSDynamoDBParser::encode(plain)));
}

ZBRString* typedAt(engine::Dictionary* d, const std::string& key) {
    return dynamic_cast<ZBRString*>(d->objectForKey(key));
}

}  // namespace

TEST(KSDynamoDBParserEncode, UpdateFormOfEachKind) {
    engine::Dictionary* plain = engine::Dictionary::create();
    plain->setObject(ZBRString::createWithInt(5), "coins");
    plain->setObject(ZBRString::createWithString("abc"), "name");
    plain->setObject(ZBRString::createWithBool(true), "vip");
    EXPECT_EQ(json(KSDynamoDBParser::encode(plain)),
              "{\"coins\":{\"Value\":{\"N\":\"5\"}},\"name\":{\"Value\":{\"S\":\"abc\"}},"
              "\"vip_\":{\"Value\":{\"S\":\"true\"}}}");

    struct Case {
        engine::Object* value;
        const char* expected;
    };
    engine::Dictionary* stats = engine::Dictionary::create();
    stats->setObject(ZBRString::createWithInt(1), "a");
    engine::Array* list = engine::Array::create();
    list->addObject(ZBRString::createWithString("x"));
    const Case cases[] = {
        {ZBRString::createWithInt(12), "{\"k\":{\"Value\":{\"N\":\"12\"}}}"},
        {ZBRString::createWithBool(false), "{\"k_\":{\"Value\":{\"S\":\"false\"}}}"},
        {ZBRString::createWithString(""), "{\"k\":{\"Value\":{\"S\":\"null\"}}}"},
        {ZBRString::createWithFormat("2.5"), "{\"k\":{\"Value\":{\"N\":\"2.5\"}}}"},
        {engine::String::create("9"), "{\"k\":{\"Value\":{\"N\":\"9\"}}}"},
        {stats, "{\"k_\":{\"Value\":{\"S\":\"{\\\"a\\\":1}\"}}}"},
        {list, "{\"k_\":{\"Value\":{\"S\":\"[\\\"x\\\"]\"}}}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        engine::Dictionary* one = engine::Dictionary::create();
        one->setObject(c.value, "k");
        EXPECT_EQ(json(KSDynamoDBParser::encode(one)), c.expected);
    }
}

TEST(KSDynamoDBParserEncode, TextsAreSharedAndOtherObjectsLeftOut) {
    engine::Dictionary* plain = engine::Dictionary::create();
    ZBRString* name = ZBRString::createWithString("abc");
    plain->setObject(name, "name");
    Opaque* opaque = new Opaque();
    plain->setObject(opaque, "opaque");
    opaque->release();
    engine::Dictionary* encoded = KSDynamoDBParser::encode(plain);
    EXPECT_EQ(encoded->keys(), std::vector<std::string>{"name"});
    auto* value = static_cast<engine::Dictionary*>(
        static_cast<engine::Dictionary*>(encoded->objectForKey("name"))->objectForKey("Value"));
    EXPECT_EQ(value->objectForKey("S"), name);
}

TEST(KSDynamoDBParserDecode, ItemFormRules) {
    engine::Dictionary* item = parse(
        "{\"level\":{\"N\":\"12\"},\"name\":{\"S\":\"abc\"},\"vip_\":{\"S\":\"true\"},\"off_\":{\"S\":"
        "\"false\"},"
        "\"gone\":{\"S\":\"null\"},\"gone2_\":{\"S\":\"null\"},\"flag\":{\"BOOL\":true},\"odd\":\"not a "
        "map\","
        "\"stats_\":{\"S\":\"{\\\"a\\\":1}\"},\"list_\":{\"S\":\"[1,2]\"},\"plain_\":{\"S\":\"[broken\"},"
        "\"kinds\":{\"N\":\"1\",\"S\":\"two\"}}");
    ASSERT_NE(item, nullptr);
    engine::Dictionary* plain = KSDynamoDBParser::decode(item);
    EXPECT_EQ(plain->keys(), (std::vector<std::string>{"gone", "gone2", "kinds", "level", "list", "name",
                                                       "off", "plain", "stats", "vip"}));
    // Payloads pass through as the same objects.
    EXPECT_EQ(plain->objectForKey("level"),
              static_cast<engine::Dictionary*>(item->objectForKey("level"))->objectForKey("N"));
    EXPECT_EQ(typedAt(plain, "level")->getString(), "12");
    EXPECT_EQ(typedAt(plain, "name")->getString(), "abc");
    EXPECT_TRUE(typedAt(plain, "vip")->boolValue());
    EXPECT_FALSE(typedAt(plain, "off")->boolValue());
    EXPECT_EQ(typedAt(plain, "gone")->getString(), "");
    EXPECT_TRUE(typedAt(plain, "gone")->isString());
    EXPECT_EQ(typedAt(plain, "gone2")->getString(), "");
    EXPECT_EQ(typedAt(plain, "kinds")->getString(), "two") << "a later pair replaces an earlier one";
    auto* stats = dynamic_cast<engine::Dictionary*>(plain->objectForKey("stats"));
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(typedAt(stats, "a")->getString(), "1");
    EXPECT_EQ(json(plain->objectForKey("list")), "[1,2]");
    // A collection payload that parses neither way keeps its text.
    EXPECT_EQ(typedAt(plain, "plain")->getString(), "[broken");
}

TEST(KSDynamoDBParserDecode, UpdateFormIgnoresTheMiddleKey) {
    engine::Dictionary* plain = KSDynamoDBParser::decodeWithValue(parse(
        "{\"coins\":{\"Value\":{\"N\":\"7\"}},\"xp\":{\"Other\":{\"N\":\"8\"}},\"bad\":{\"Value\":\"x\"},"
        "\"worse\":3}"));
    EXPECT_EQ(plain->keys(), (std::vector<std::string>{"coins", "xp"}));
    EXPECT_EQ(typedAt(plain, "coins")->getString(), "7");
    EXPECT_EQ(typedAt(plain, "xp")->getString(), "8");
}

TEST(KSDynamoDBParserRoundTrip, ThroughTheServer) {
    engine::Dictionary* stats = engine::Dictionary::create();
    stats->setObject(ZBRString::createWithInt(1), "a");
    engine::Dictionary* plain = engine::Dictionary::create();
    plain->setObject(ZBRString::createWithInt(12), "level");
    plain->setObject(ZBRString::createWithBool(true), "vip");
    plain->setObject(ZBRString::createWithString(""), "nick");
    plain->setObject(stats, "stats");

    engine::Dictionary* echoed = throughServer(plain);
    ASSERT_NE(echoed, nullptr);
    engine::Dictionary* back = KSDynamoDBParser::decodeWithValue(echoed);
    EXPECT_EQ(json(back), "{\"level\":\"12\",\"nick\":\"\",\"stats\":{\"a\":1},\"vip\":\"true\"}");

    // Decoded booleans and numbers are texts now: encoded again they go out
    // under the plain key and as "S".
    EXPECT_EQ(json(KSDynamoDBParser::encode(back)),
              "{\"level\":{\"Value\":{\"S\":\"12\"}},\"nick\":{\"Value\":{\"S\":\"null\"}},"
              "\"stats_\":{\"Value\":{\"S\":\"{\\\"a\\\":1}\"}},\"vip\":{\"Value\":{\"S\":\"true\"}}}");
}

TEST(KSDynamoDBParserRoundTrip, EscapedQuotesInNestedTextsSurvive) {
    // The writer of a text with a quote mark escapes it before storing it.
    std::string quoted = Json::valueToQuotedString("say \"hi\" \\o/");
    engine::Dictionary* inner = engine::Dictionary::create();
    inner->setObject(ZBRString::createWithString(quoted.substr(1, quoted.size() - 2)), "msg");
    engine::Dictionary* plain = engine::Dictionary::create();
    plain->setObject(inner, "note");

    engine::Dictionary* back = KSDynamoDBParser::decodeWithValue(throughServer(plain));
    auto* note = dynamic_cast<engine::Dictionary*>(back->objectForKey("note"));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(typedAt(note, "msg")->getString(), "say \"hi\" \\o/");
}

TEST(KSDynamoDBParserStrings, GetObjectOfString) {
    engine::Object* asIs = KSDynamoDBParser::getObjectOfString(engine::String::create("{\"a\":\"q\\\"\"}"));
    ASSERT_NE(dynamic_cast<engine::Dictionary*>(asIs), nullptr);
    EXPECT_EQ(typedAt(static_cast<engine::Dictionary*>(asIs), "a")->getString(), "q\"");
    // Still escaped as the encoder left it: parsed without the backslashes.
    engine::Object* escaped = KSDynamoDBParser::getObjectOfString(ZBRString::createWithString("[\\\"x\\\"]"));
    EXPECT_EQ(json(escaped), "[\"x\"]");
    EXPECT_EQ(KSDynamoDBParser::getObjectOfString(engine::String::create("[broken")), nullptr);
    EXPECT_EQ(KSDynamoDBParser::getObjectOfString(engine::String::create("3")), nullptr);
    EXPECT_EQ(KSDynamoDBParser::getObjectOfString(nullptr), nullptr);
    EXPECT_EQ(KSDynamoDBParser::getStringOfObject(parse("{\"a\":\"b\"}")), "{\\\"a\\\":\\\"b\\\"}");
}
