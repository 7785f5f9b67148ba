// Netstring framing: encoding, decoding, round trips and the errors of malformed frames.
#include "net/jsonrpc/Netstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using netstring::NetstringException;

// Turns the outcome into text for table checks. A frame that is wrongly accepted gives "(no
// exception)", which matches no expected message; exceptions of other types pass through and fail
// the test.
std::string DecodeError(const std::string& text) {
    try {
        netstring::decode(text);
    } catch (const NetstringException& e) {
        return e.what();
    }
    return "(no exception)";
}

TEST(Netstring, EncodeFramesPayloadWithItsLength) {
    EXPECT_EQ(netstring::encode("abc"), "3:abc,");
    EXPECT_EQ(netstring::encode(""), "0:,");
    // Both strings are built with explicit lengths, since a plain literal would end at the zero
    // byte. The frame has 6 bytes: "3:", three of payload and the comma.
    EXPECT_EQ(netstring::encode(std::string("a\0b", 3)), std::string("3:a\0b,", 6));
    EXPECT_EQ(netstring::encode(std::string(12, 'x')), "12:" + std::string(12, 'x') + ",");
}

TEST(Netstring, DecodeReturnsPayload) {
    EXPECT_EQ(netstring::decode("3:abc,"), "abc");
    EXPECT_EQ(netstring::decode("0:,"), "");
    // Payloads may hold the framing characters themselves.
    EXPECT_EQ(netstring::decode("5:a:,b,,"), "a:,b,");
    // Leading zeros are accepted, so "03" counts as 3.
    EXPECT_EQ(netstring::decode("03:abc,"), "abc");
}

TEST(Netstring, RoundTripsArbitraryBytes) {
    std::string bytes;
    // Covers the zero byte, digits, ':' and ',' as payload, with a three-digit length of 256.
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    EXPECT_EQ(netstring::decode(netstring::encode(bytes)), bytes);
}

struct Malformed {
    const char* name;
    std::string text;
    const char* message;
};

TEST(Netstring, MalformedFramesThrowTheirMessage) {
    // The size is compared before the final comma: "2:abc," is a size mismatch, while "3:a,bc" has
    // the four bytes after the colon that 3 calls for and fails only because the last is 'c'. The
    // largest 64-bit value, 18446744073709551615, would wrap to 0 if one were added for the comma,
    // and the next number no longer fits 64 bits; both must still end as a size mismatch.
    const Malformed cases[] = {
        {"empty text", "", "netstring: missing ':' character"},
        {"no colon", "3abc,", "netstring: missing ':' character"},
        {"no comma", "3:abc", "netstring: missing ',' character"},
        {"comma only before the colon", "3,:abc", "netstring: missing ',' character"},
        {"letter among the digits", "1a:abc,", "netstring: parsing error"},
        {"sign before the digits", "-3:abc,", "netstring: parsing error"},
        {"space before the digits", " 3:abc,", "netstring: parsing error"},
        {"no digits", ":,", "netstring: parsing error"},
        {"announces more than it holds", "3:ab,", "netstring: size mismatch"},
        {"announces less than it holds", "2:abc,", "netstring: size mismatch"},
        {"trailing bytes after the frame", "3:abc,,", "netstring: size mismatch"},
        {"length beyond any frame", "99999999999999999999999999:abc,", "netstring: size mismatch"},
        {"length at the size limit", "18446744073709551615:a,", "netstring: size mismatch"},
        {"length one past the size limit", "18446744073709551616:a,", "netstring: size mismatch"},
        {"comma inside but not at the end", "3:a,bc", "netstring: missing ',' character"},
    };
    for (const Malformed& c : cases) EXPECT_EQ(DecodeError(c.text), c.message) << c.name;
}

TEST(Netstring, ExceptionIsAStandardException) {
    try {
        // Caught below as std::exception, so callers can handle framing errors without naming the
        // netstring type, and what() still gives the specific message.
        netstring::decode("x");
        FAIL();
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "netstring: missing ':' character");
    }
}

}  // namespace
