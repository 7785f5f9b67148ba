// Base64 encoding, the lenient decoding and the checked decoding for outside input.
#include "framework/core/ZBRBase64.h"

#include <gtest/gtest.h>

#include <string>

using zobrin::base64_decode;
using zobrin::base64_encode;

namespace {
// Checks the encoder and two decoders that treat bad input differently. The lenient one returns
// what it decoded before the first padding or foreign byte; the checked one accepts or refuses the
// text as a whole and writes its result only on acceptance. This helper passes a string's pointer
// and length to the encoder, so NUL bytes are encoded too.
std::string encode(const std::string& bytes) {
    return base64_encode(reinterpret_cast<const unsigned char*>(bytes.data()),
                         static_cast<unsigned int>(bytes.size()));
}
}  // namespace

TEST(ZBRBase64, EncodesWithPadding) {
    EXPECT_EQ(encode(""), "");
    EXPECT_EQ(encode("a"), "YQ==");
    EXPECT_EQ(encode("ab"), "YWI=");
    EXPECT_EQ(encode("abc"), "YWJj");
    EXPECT_EQ(encode(std::string("\xfb\xff\x00", 3)), "+/8A");  // standard, not URL-safe, alphabet
}

TEST(ZBRBase64, RoundTripsEveryByte) {
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    // 37 leaves remainder 1 when divided by 3, so successive lengths go through all three padding
    // cases.
    for (size_t n = 0; n <= all.size(); n += 37)
        EXPECT_EQ(base64_decode(encode(all.substr(0, n))), all.substr(0, n));
}

TEST(ZBRBase64, DecodingStopsAtPaddingOrForeignBytes) {
    EXPECT_EQ(base64_decode("YWI="), "ab");
    EXPECT_EQ(base64_decode("YQ==YWJj"), "a");
    // The two characters before the space carry 12 bits, enough for one whole byte, "a"; the four
    // left over are dropped.
    EXPECT_EQ(base64_decode("YW Jj"), "a");
    EXPECT_EQ(base64_decode("YWJj\nYWJj"), "abc");
    EXPECT_EQ(base64_decode("YWJjY"), "abc");  // a lone leftover gives nothing
    EXPECT_EQ(base64_decode("YWI"), "ab");
    EXPECT_EQ(base64_decode("-_"), "");
}

TEST(ZBRBase64, CheckedDecodingRefusesAnythingButWholeStandardGroups) {
    struct Case {
        const char* text;
        bool accepted;
        std::string decoded;
    };
    const Case cases[] = {
        {"", true, ""},
        {"YWJj", true, "abc"},
        {"YWI=", true, "ab"},
        {"YQ==", true, "a"},
        {"YWJj\nYWJj", true, "abcabc"},  // line breaks are allowed
        {"+/8A", true, std::string("\xfb\xff\x00", 3)},
        {"-_8A", false, ""},  // the URL-safe alphabet
        {"YW*j", false, ""},
        {"YWI", false, ""},       // cut off
        {"YWJjY", false, ""},     // a lone leftover
        {"YQ==YWJj", false, ""},  // padding in the middle
    };
    for (const Case& c : cases) {
        // The marker text shows whether the output was written. A refusal must leave it alone,
        // while the accepted empty text must replace it with an empty string.
        std::string decoded = "untouched";
        EXPECT_EQ(zobrin::base64_decode_checked(c.text, &decoded), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(decoded, c.decoded) << c.text;
        } else {
            EXPECT_EQ(decoded, "untouched") << c.text;
        }
    }
}
