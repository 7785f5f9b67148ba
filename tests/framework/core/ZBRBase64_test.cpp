#include "framework/core/ZBRBase64.h"

#include <gtest/gtest.h>

using zobrin::base64_decode;
using zobrin::base64_encode;

namespace {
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
    for (size_t n = 0; n <= all.size(); n += 37)
        EXPECT_EQ(base64_decode(encode(all.substr(0, n))), all.substr(0, n));
}

TEST(ZBRBase64, DecodingStopsAtPaddingOrForeignBytes) {
    EXPECT_EQ(base64_decode("YWI="), "ab");
    EXPECT_EQ(base64_decode("YQ==YWJj"), "a");
    EXPECT_EQ(base64_decode("YW Jj"), "a");
    EXPECT_EQ(base64_decode("YWJj\nYWJj"), "abc");
    EXPECT_EQ(base64_decode("YWJjY"), "abc");  // a lone leftover gives nothing
    EXPECT_EQ(base64_decode("YWI"), "ab");
    EXPECT_EQ(base64_decode("-_"), "");
}
