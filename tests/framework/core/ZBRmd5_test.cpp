// MD5 against the RFC 1321 suite in any chunk size, and the state's edge cases.
#include "framework/core/ZBRmd5.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

using namespace zobrin;

namespace {

// Runs the init, append and finish calls of the MD5 code and compares the digest as hex text with
// known values. The same input is fed in several chunk sizes, since the state has to carry a
// partly filled block from one append to the next. The remaining tests cover odd lengths,
// restarting a used state and finishing one that was never started.
std::string Hex(const ZBRmd5_byte_t digest[16]) {
    std::string out;
    // Two hex digits and the terminating zero that snprintf writes.
    char byte[3];
    for (int i = 0; i < 16; ++i) {
        std::snprintf(byte, sizeof byte, "%02x", digest[i]);
        out += byte;
    }
    return out;
}

// Empty text never enters the loop, so finish then follows init directly. The last piece may be
// shorter than the chunk, which is why its own size is passed.
std::string DigestInChunks(const std::string& text, size_t chunk) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    ZBRmd5_init(&state);
    for (size_t at = 0; at < text.size(); at += chunk) {
        std::string part = text.substr(at, chunk);
        ZBRmd5_append(&state, reinterpret_cast<const ZBRmd5_byte_t*>(part.data()),
                      static_cast<int>(part.size()));
    }
    ZBRmd5_finish(&state, digest);
    return Hex(digest);
}

}  // namespace

TEST(ZBRmd5, Rfc1321SuiteInAnyChunkSize) {
    struct Case {
        const char* text;
        const char* digest;
    } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
         "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    // Chunks that straddle the 64-byte block boundary in different ways.
    for (size_t chunk : {1u, 7u, 63u, 64u, 65u, 1000u}) {
        for (const Case& c : cases)
            EXPECT_EQ(DigestInChunks(c.text, chunk), c.digest) << c.text << " / " << chunk;
    }
}

TEST(ZBRmd5, AppendOfZeroOrNegativeLengthDoesNothing) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    const ZBRmd5_byte_t abc[] = {'a', 'b', 'c'};
    ZBRmd5_init(&state);
    ZBRmd5_append(&state, abc, 0);
    // The length is a signed int, so a negative one must be ignored rather than taken as a huge
    // unsigned count.
    ZBRmd5_append(&state, abc, -5);
    ZBRmd5_append(&state, abc, 3);
    ZBRmd5_finish(&state, digest);
    EXPECT_EQ(Hex(digest), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(ZBRmd5, InitStartsOverAndStateIsReusable) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    const ZBRmd5_byte_t junk[] = {'x', 'y'};
    const ZBRmd5_byte_t a[] = {'a'};
    ZBRmd5_init(&state);
    ZBRmd5_append(&state, junk, 2);
    // Drops the two junk bytes still waiting in the state; otherwise the digest would be that of
    // "xya".
    ZBRmd5_init(&state);
    ZBRmd5_append(&state, a, 1);
    ZBRmd5_finish(&state, digest);
    EXPECT_EQ(Hex(digest), "0cc175b9c0f1b6a831c399e269772661");

    ZBRmd5_init(&state);
    ZBRmd5_finish(&state, digest);
    EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}

// Without a call to init, the state has to be usable from its own construction.
TEST(ZBRmd5, NeverStartedStateDigestsEmptyInput) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    ZBRmd5_finish(&state, digest);
    EXPECT_EQ(Hex(digest), "d41d8cd98f00b204e9800998ecf8427e");
}
