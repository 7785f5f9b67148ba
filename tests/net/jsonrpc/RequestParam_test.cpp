// A request parameter's two ways to its bytes: the direct one gives the tree's bytes for every text it
// takes, signed or not, and takes the texts the game's calls send; a signed parameter's digest is
// over the text the server decodes from those bytes, ill-formed UTF-8 included.
#include "net/jsonrpc/RequestParam.h"

#include "framework/core/ZBRUtils.h"
#include "net/jsonrpc/CompactJson.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

using zobrin::RequestParam;

// Writes the parameter the long way, as a Json value put through the compact writer, to give the
// reference bytes both tests compare against. A null key asks for the unsigned form; number is the
// figure signed along with the text.
std::string TreeBytes(const std::string& text, const std::string* key, int64_t number) {
    std::string bytes = Json::Rpc::WriteCompact(RequestParam::TreeValue(text, key, number));
    // The writer's last character is not part of the value and has to go, since callers set these
    // bytes straight after "[" and, in the digest test, before "]".
    bytes.pop_back();
    return bytes;
}

// Binary mode keeps the fixture's bytes as they are. A file that can't be opened gives an empty
// string and no error, so the caller has to check the size.
std::string UserDataSave() {
    std::ifstream in(std::string(ZBR_FIXTURES_DIR) + "/net/user_data_save.json", std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

// The text is built from a plain literal in nearly every row, so it would end at the first NUL
// byte; a case holding one needs an explicit length.
struct ParamCase {
    const char* name;
    std::string text;
    bool taken;  // by the direct way, signed or not
};

// Each text runs four times: unsigned and signed, through AppendDirect and through AppendCompact.
// AppendDirect may decline a text, AppendCompact may not.
TEST(RequestParamDirect, TakenTextsGiveTheTreesBytesSignedOrNot) {
    const std::string blob = UserDataSave();
    // Without this a missing fixture would pass as a second empty-text case.
    ASSERT_GT(blob.size(), 1000u);
    const ParamCase cases[] = {
        {"the start-up's user data", blob, true},
        {"nothing", "", true},
        {"white space only", " \t", true},
        {"names and ids", "Lorvane_1000001", true},
        {"letters no value starts with", "Infinity", true},
        {"NaN", "NaN", true},
        {"a text with quote marks and bytes beyond ASCII", "caf\xc3\xa9 \"x\"", true},
        {"a text with control bytes", "a\tb\x01", true},
        {"versions", "7.1.0", true},
        {"a version with letters", "7.1.0-rig", true},
        {"a hex digest", "067ed70e9aecb1db61d8c1e567a325b1", true},
        {"an exponent", "1e5", true},
        {"a minus and letters", "-abc", true},
        {"integers", "1000001", true},
        {"zero", "0", true},
        {"minus zero", "-0", true},
        {"a negative integer", "-3", true},
        {"an integer in white space", " 42\n", true},
        {"a fraction", "-3.5", true},
        {"a long integer", "18446744073709551616", true},
        {"literals", "false", true},
        {"null", "null", true},
        {"a JSON string", "\"1920x1080\"", true},
        {"an array", "[1,\"a\",{\"b\":2,\"a\":1}]", true},
        {"an object out of order", "{\"weekly\":\"1\",\"a\":{\"S\":\"{\\\"x\\\":1}\"}}", true},
        {"a lone minus reads as 0", "-", false},
        {"a number and more", "12 34", false},
        {"a leading zero", "007", false},
        {"a bare point", "1.", false},
        {"a word starting like null", "nullable", false},
        {"a cut literal", "tru", false},
        {"an open brace", "{", false},
        {"a value and more", "{\"a\":1} trailing", false},
        {"a trailing comma", "[1,]", false},
        {"a comment", "[1]//c", false},
        {"punctuation first", "#tag", false},
        {"a plus first", "+1", false},
        {"a point first", ".5", false},
        {"a byte order mark", "\xef\xbb\xbf{}", false},
        {"nested past the reader's limit", std::string(1000, '['), false},
    };
    const std::string key = "K3y";
    for (const ParamCase& c : cases) {
        // The cast is needed because a bare nullptr beside &key leaves the list without a single
        // element type to deduce.
        for (const std::string* signing : {static_cast<const std::string*>(nullptr), &key}) {
            const std::string label = std::string(c.name) + (signing ? ", signed" : "");
            // Starting from "[" shows that the call appends to what is there and doesn't replace
            // it.
            std::string out = "[";
            EXPECT_EQ(RequestParam::AppendDirect(c.text, signing, 1700000000, out), c.taken) << label;
            // A declined text must leave the output untouched: after "007" it is still "[", with
            // no half-written digits for a fallback to trip over.
            EXPECT_EQ(out, c.taken ? "[" + TreeBytes(c.text, signing, 1700000000) : "[") << label;
            // AppendCompact has to give the tree's bytes even where the direct way declined, as
            // for "007" or the 1000 open brackets.
            out = "[";
            RequestParam::AppendCompact(c.text, signing, 1700000000, out);
            EXPECT_EQ(out, "[" + TreeBytes(c.text, signing, 1700000000)) << label;
        }
    }
}

// Both encodings are parsed back as the server would, then the value is split into text, number
// and digest and the digest computed anew.
TEST(RequestParamSigned, TheDigestIsOverTheTextTheServerDecodes) {
    const struct {
        const char* name;
        std::string text;
        // EF BF BD is U+FFFD, the replacement character. A cut but so far valid sequence becomes
        // one of them (F0 9F 98 gives one), while bytes that can't begin a valid sequence are
        // replaced singly (C0 80 gives two, ED A0 80 three).
        std::string decoded;  // the JSON text within the signed value, as the server reads it
    } cases[] = {
        {"well-formed bytes beyond ASCII", "{\"roomId\":\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"}",
         "{\"roomId\":\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"}"},
        {"a lone byte", "{\"roomId\":\"LVB_\xffHA\"}", "{\"roomId\":\"LVB_\xef\xbf\xbdHA\"}"},
        {"a lead byte before ASCII",
         "{\"roomId\":\"\xc3"
         "A\"}",
         "{\"roomId\":\"\xef\xbf\xbd"
         "A\"}"},
        {"a cut sequence", "[\"\xf0\x9f\x98\"]", "[\"\xef\xbf\xbd\"]"},
        {"two cut sequences", "[\"\xe2\x82\xe2\x82\"]", "[\"\xef\xbf\xbd\xef\xbf\xbd\"]"},
        {"an overlong form", "[\"\xc0\x80\"]", "[\"\xef\xbf\xbd\xef\xbf\xbd\"]"},
        {"a surrogate", "[\"\xed\xa0\x80z\"]", "[\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbdz\"]"},
        {"beyond U+10FFFF", "[\"\xf4\x90\x80\x80\"]",
         "[\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\"]"},
        {"a continuation byte first", "[\"\x80\x80\"]", "[\"\xef\xbf\xbd\xef\xbf\xbd\"]"},
    };
    const std::string key = "K3y";
    for (const auto& c : cases) {
        std::string direct = "[";
        RequestParam::AppendCompact(c.text, &key, 1700000000, direct);
        // AppendCompact writes the parameter alone; the bracket completes the array that the
        // parser reads.
        direct += "]";
        const std::string tree = "[" + TreeBytes(c.text, &key, 1700000000) + "]";
        for (const std::string& sent : {direct, tree}) {
            Json::Value params;
            // A failed ASSERT ends the whole test, so later cases don't run; the EXPECTs below let
            // them go on.
            ASSERT_TRUE(Json::Rpc::ParseLenient(sent, params)) << c.name;
            ASSERT_TRUE(params[0].isString()) << c.name;
            const std::string value = params[0].asString();
            // The search runs from the end because the JSON text may itself hold a bar; the digest
            // follows the last one.
            const size_t bar = value.rfind('|');
            ASSERT_NE(bar, std::string::npos) << c.name;
            const std::string signedPart = value.substr(0, bar);
            // The key enters the digest's input after a further bar, but is not in the value sent.
            EXPECT_EQ(value.substr(bar + 1), zobrin::ZBRUtils::digestString(signedPart + "|" + key))
                << c.name << ": " << sent;
            // The digest check alone would accept any decoding that agrees with itself; this one
            // pins the exact text and number.
            EXPECT_EQ(signedPart, c.decoded + "|1700000000") << c.name;
        }
    }
}

}  // namespace
