// The JSON-RPC code's compact JSON: the direct writer gives, for every text it takes, the bytes the JSON
// library writes for what its reader reads, and leaves lenient or doubtful texts to them.
#include "net/jsonrpc/CompactJson.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the tree writes for the text, without the line feed; false when its reader refuses the text.
bool TreeBytes(const std::string& text, std::string* bytes) {
    // ParseLenient's result decides: a refused text leaves *bytes as it was, so a caller must
    // check the return value before using them.
    Json::Value value;
    if (!Json::Rpc::ParseLenient(text, value)) return false;
    *bytes = Json::Rpc::WriteCompact(value);
    // WriteCompact ends its text with a line feed, which the direct writer does not append.
    // Without this cut each comparison would differ by that one byte.
    bytes->pop_back();
    return true;
}

// One text and the expected decision on it. The expected bytes are not stored: for a taken text
// they come from TreeBytes, so a case needs only its input.
struct StrictCase {
    const char* name;
    std::string text;
    bool taken;  // by the direct writer
};

// For a taken text the direct writer must append exactly the tree's bytes; for a text it leaves
// alone it must return false. Some refused texts are wrong for the reader too ("[1e400]"), others
// may be readable but lenient, such as a comment. The table does not tell the two apart, as the
// writer only has to decline.
TEST(CompactJsonStrict, TakenTextsGiveTheTreesBytesAndOthersAreLeftAlone) {
    // The nesting limit is tested on both sides: 256 open brackets are still taken, 257 are not.
    const std::string deepest = std::string(256, '[') + std::string(256, ']');
    const std::string tooDeep = std::string(257, '[') + std::string(257, ']');
    const StrictCase cases[] = {
        {"members in name order", R"({"b":1,"a":[],"c":{},"B":null})", true},
        {"already in order", R"({"a":1,"b":{"c":2,"d":[3]}})", true},
        {"the last of a repeated name wins", R"({"a":1,"b":2,"a":{"x":[3]},"b":true,"a":"last"})", true},
        {"nested objects out of order", R"([{"z":1,"y":[{"b":0,"a":0}],"x":{"q":{"p":1,"o":2}}}])", true},
        {"names as unsigned bytes, prefixes first",
         "{\"\xc3\xa9\":1,\"Z\":2,\"ab\":3,\"\":4,\"a\":5,\"a\\u0000\":6,\"~\":7}", true},
        {"escaped names are decoded before ordering", R"({"\u0062":1,"a\"":2,"a":3,"\\":4,"\/":5})", true},
        {"integers", "[0,-0,7,-3,123456789012345678,-123456789012345678]", true},
        {"integers past 18 digits",
         "[1234567890123456789,-9223372036854775808,9223372036854775807,18446744073709551615,"
         "18446744073709551616,-9223372036854775809]",
         true},
        {"fractions and exponents", "[1.5,-0.0,0.0,1e5,1E-3,0.1,2.5e+300,1e-400,123.456e-7]", true},
        {"a number past the double's range is refused by the reader", "[1e400]", false},
        {"kept escapes", R"(["a\"b\\c\bd\fe\nf\rg\th"])", true},
        {"other escapes", R"(["\/","\u0041\u00e9\u0000\u001f","\ud83d\ude00","\u007f"])", true},
        {"a lone surrogate is refused by the reader", R"(["\ud800"])", false},
        {"an unknown escape is refused by the reader", R"(["\q"])", false},
        {"text the writer copies", "[\"</script>\",\"\x7f\",\"a|b\",\"{}\"]", true},
        {"bytes beyond ASCII",
         "[\"caf\xc3\xa9\",\"\xff\xfe\",\"\xe2\x82\xac\",\"\xf0\x9f\x98\x80\",\"\xc3\"]", true},
        {"raw control bytes in strings", "[\"a\tb\",\"\x01\"]", true},
        {"white space around and inside", " \t\n{ \"a\" : [ 1 , 2 ] ,\"b\":{ } }\r\n", true},
        {"literals", "[true,false,null,[],{}]", true},
        {"a top-level string", "\"q\"", true},
        {"a top-level literal", "null", true},
        {"nested 256 deep", deepest, true},
        {"nested 257 deep", tooDeep, false},
        {"a block comment", "[1 /* c */]", false},
        {"a line comment first", "// c\n[1]", false},
        {"a trailing comma in an array", "[1,]", false},
        {"a trailing comma in an object", R"({"a":1,})", false},
        {"text after the value", "[1] x", false},
        {"a second value", "{}{}", false},
        {"a leading zero", "[01]", false},
        {"a bare point", "[1.]", false},
        {"a point first", "[.5]", false},
        {"a lone minus", "[-]", false},
        {"an exponent without digits", "[1e]", false},
        {"a cut literal", "[tru]", false},
        {"a longer word", "[nullx]", false},
        {"a byte order mark", "\xef\xbb\xbf[1]", false},
        {"an unterminated string", R"(["abc)", false},
        {"a missing colon", R"({"a" 1})", false},
        {"a number as name", "{1:2}", false},
        {"single quotes", "['a']", false},
        {"nothing", "", false},
        {"white space only", "  ", false},
        {"a NUL after the value", std::string("[1]\0", 4), false},
    };
    for (const StrictCase& c : cases) {
        // The buffer starts with text of its own to show that the writer appends and does not
        // overwrite it.
        std::string out = "before";
        // The text goes in as a begin and end pointer, so a NUL counts as a byte of it: the last
        // case is the four bytes of "[1]" and a NUL, and is refused.
        const bool taken = Json::Rpc::AppendStrictCompact(c.text.data(), c.text.data() + c.text.size(), out);
        EXPECT_EQ(taken, c.taken) << c.name;
        if (!taken) {
            // A text may be refused only at its end, as "[1] x" is, after part of it could have
            // been written. The buffer must still hold just what it held before.
            EXPECT_EQ(out, "before") << c.name;
            continue;
        }
        std::string tree;
        // A text the direct writer takes must also be one the reader accepts; otherwise there
        // would be no tree to agree with.
        ASSERT_TRUE(TreeBytes(c.text, &tree)) << c.name;
        EXPECT_EQ(out, "before" + tree) << c.name;
    }
}

// The expected bytes are spelled out here, so a change that altered the tree and the direct writer
// alike would still show. "a" moves before "b", "x" before "y", and the first value of "b", 1,
// gives way to [4].
TEST(CompactJsonStrict, OrdersMembersAndKeepsTheLastOfARepeatedName) {
    const std::string text = R"({"b":1,"a":{"y":2,"x":3},"b":[4]})";
    std::string out;
    ASSERT_TRUE(Json::Rpc::AppendStrictCompact(text.data(), text.data() + text.size(), out));
    EXPECT_EQ(out, R"({"a":{"x":3,"y":2},"b":[4]})");
}

TEST(CompactJsonString, WritesEveryByteAsTheTreeWritesAStringHoldingIt) {
    std::string ascii;
    // All 128 ASCII values go into one string, from NUL to 0x7f, so each control byte, the quote
    // and the backslash are compared with the tree's way of writing them.
    for (int c = 0; c < 0x80; ++c) ascii += static_cast<char>(c);
    const std::string texts[] = {
        "", "plain", ascii, "a\"b\\c</d>", "caf\xc3\xa9", "\xff\x80", "\xf0\x9f\x98\x80|1700000000|d1g3st"};
    for (const std::string& text : texts) {
        std::string out = "before";
        Json::Rpc::AppendCompactString(text, out);
        std::string tree = Json::Rpc::WriteCompact(Json::Value(text));
        // As in TreeBytes, the line feed at the end goes before comparing.
        tree.pop_back();
        EXPECT_EQ(out, "before" + tree) << text;
    }
}

}  // namespace
