// The static helpers: number formats, digests, encodings, random numbers, geometry, the HD suffix and
// profile-picture addresses.
#include "framework/core/ZBRUtils.h"

#include "account/KSFacebookAdapter.h"
#include "engine/LogCapture.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/KSTimeUtils.h"
#include "framework/core/ZBRVector2.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using zobrin::ZBRUtils;

// Calls the static helpers with fixed inputs and compares exact results, mostly through tables
// whose rows sit on either side of a limit. The format, digest, encoding and geometry tests need
// no setup beyond a few temporary files. The picture tests share process-wide settings: the
// address template, the Graph API address, the allowed token host and the token source. There a
// token travels from the faked Java method through the source that KSFacebookAdapter installs into
// the address and the caller's token string. Because those settings outlive a test, the fixture
// puts the addresses back, and a test that swaps the token source restores it itself.
TEST(ZBRUtilsFormat, Commas) {
    // The last two rows are the hard ones: LLONG_MIN has no positive counterpart in a long long,
    // so an implementation that negates the value before grouping would overflow there.
    struct Case {
        long long value;
        const char* text;
    } cases[] = {{0, "0"},
                 {7, "7"},
                 {999, "999"},
                 {1000, "1,000"},
                 {1234567, "1,234,567"},
                 {100000000, "100,000,000"},
                 {LLONG_MAX, "9,223,372,036,854,775,807"},
                 {-1234, "-1,234"},
                 {LLONG_MIN, "-9,223,372,036,854,775,808"}};
    for (const Case& c : cases) EXPECT_EQ(ZBRUtils::FormatNumberWithComma(c.value), c.text) << c.value;

    // This variant takes text that is already a number. The sign must not be counted as a digit:
    // grouping "-123" by threes from the right without looking would give "-,123".
    EXPECT_EQ(ZBRUtils::FormatWithCommas("123"), "123");
    EXPECT_EQ(ZBRUtils::FormatWithCommas("1234567"), "1,234,567");
    EXPECT_EQ(ZBRUtils::FormatWithCommas(""), "");
    EXPECT_EQ(ZBRUtils::FormatWithCommas("-123"), "-123");
}

// The second argument limits which suffixes may be used. With 4, 1500000 becomes "1.500M", with 3
// it stays in full while billions still get their B, and with 1 even a trillion is written out
// with commas.
TEST(ZBRUtilsFormat, NumberWithSigns) {
    // The three decimals are cut, not rounded, and zeros are kept: 1234567890 gives 1.234B
    // although the next digit is 5, and 1002000 gives 1.002M.
    struct Case {
        long long value;
        int letters;
        const char* text;
    } cases[] = {
        {1234567890, 3, "1.234B"},
        {1234567890, 4, "1.234B"},
        {1500000, 4, "1.500M"},
        {1500000, 3, "1,500,000"},
        {999999, 4, "999,999"},
        {1000000, 4, "1.000M"},
        {1002000, 4, "1.002M"},
        {12345678901234567, 4, "12.345Q"},
        {1234567890123, 1, "1,234,567,890,123"},
        {1234567890123, 4, "1.234T"},
        {0, 4, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZBRUtils::FormatNumberWithSigns(c.value, c.letters), c.text) << c.value << "/" << c.letters;
    }
}

// The minimum decides where shortening starts. With 1, 10000 is already "10K" while 9999 stays
// "9,999"; with 2, nothing below a million is shortened, so 999999 stays in full.
TEST(ZBRUtilsFormat, ShortNumber) {
    // The width counts digits and the point but not the suffix: 1234567 at width 6 is "1.2345"
    // plus M, at width 4 "1.23" plus M. Trailing zeros go, and so does a point with nothing after
    // it, as in "123M". Past the largest suffix the whole part simply grows and gets commas, as in
    // "1,000Q".
    struct Case {
        long long value;
        int minimum, width;
        const char* text;
    } cases[] = {
        {1234567, 2, 6, "1.2345M"},
        {1500000, 2, 6, "1.5M"},
        {1000000, 2, 6, "1M"},
        {2000000000, 2, 6, "2B"},
        {12345, 2, 6, "12,345"},
        {999999, 2, 6, "999,999"},
        {12345, 1, 4, "12.3K"},
        {1234567, 1, 4, "1.23M"},
        {123456789, 1, 4, "123M"},
        {9999, 1, 4, "9,999"},
        {10000, 1, 4, "10K"},
        {1234567, 2, 10, "1.234567M"},
        {1000000000000000000, 2, 6, "1,000Q"},
        {0, 1, 4, "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ZBRUtils::FormatNumber(c.value, c.minimum, c.width), c.text)
            << c.value << "/" << c.minimum << "/" << c.width;
    }
}

// Below 10^12 the digits are written in full; above that the amount is cut to whole millions and
// later to whole billions. 99999999999999 shows the cut: rounding would give 100,000,000M instead
// of 99,999,999M. The flag is 0 just for the two rows from 10^9 up to 10^12, and 1 on both sides
// of them.
TEST(ZBRUtilsFormat, Currency) {
    struct Case {
        long long value;
        const char* text;
        int flag;
    } cases[] = {
        {0, "0", 1},
        {999999999, "999,999,999", 1},
        {1000000000, "1,000,000,000", 0},
        {999999999999, "999,999,999,999", 0},
        {1234567890123, "1,234,567M", 1},
        {99999999999999, "99,999,999M", 1},
        {123456789012345, "123,456B", 1},
    };
    for (const Case& c : cases) {
        // Starts at a value that no row expects, so a call that leaves the flag unwritten fails.
        int flag = -1;
        EXPECT_EQ(ZBRUtils::FormatCurrency(c.value, &flag), c.text) << c.value;
        EXPECT_EQ(flag, c.flag) << c.value;
    }
    // A caller that has no use for the flag may pass null.
    EXPECT_EQ(ZBRUtils::FormatCurrency(1234, nullptr), "1,234");
}

// The loop ties this helper to the KSTimeUtils one, so the two must change together; 86400 and
// 90000 take it to a full day and past it.
TEST(ZBRUtilsFormat, TimeToHMSIsTheCountdownText) {
    for (long long seconds : {0ll, 59ll, 3725ll, 86400ll, 90000ll}) {
        EXPECT_EQ(ZBRUtils::FormatTimeToHMS(seconds), kestova::KSTimeUtils::FormatTimeToHMS(seconds))
            << seconds;
    }
    // Pins the actual layout, which the comparison above cannot do: 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(ZBRUtils::FormatTimeToHMS(3725), "01:02:05");
}

TEST(ZBRUtilsDigest, StringStopsAtFirstZeroByte) {
    EXPECT_EQ(ZBRUtils::digestString("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The length is passed so that the string really holds seven bytes; built from the bare
    // literal it would end at the zero byte and the test would prove nothing.
    EXPECT_EQ(ZBRUtils::digestString(std::string("abc\0def", 7)), "900150983cd24fb0d6963f7d28e17f72");
    // This is the MD5 of no input at all, and the file tests below expect the same value for files
    // that cannot be read.
    EXPECT_EQ(ZBRUtils::digestString(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(ZBRUtilsDigest, FileIsReadInBinaryAndMissingFileIsEmptyInput) {
    char path[] = "/tmp/zbrutils_digestXXXXXX";
    // mkstemp fills in the X characters of the buffer and creates the file. The descriptor is
    // closed at once because the streams below open the file again by name.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        // A zero byte and a CR LF must be digested as they are.
        std::ofstream out(path, std::ios::binary);
        // The explicit length of 6 carries the write past the zero byte: a, b, zero, c, CR, LF.
        // Text mode or string handling anywhere on the way would change the digest.
        out.write("ab\0c\r\n", 6);
    }
    {
        std::ofstream out(std::string(path) + "2", std::ios::binary);
        out << "message digest";
    }
    // Must exist before the call whose log line is checked.
    engine::hosttest::LogCapture log;
    EXPECT_EQ(ZBRUtils::digestFile(std::string(path) + "2"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_TRUE(log.contains("hex_output f96b697d7cb7938d525a2f31aaf161d0"));
    EXPECT_EQ(ZBRUtils::digestFile(path), "ab0962a5e652e9459d4d760b27017026");
    // A missing file gives the digest of empty input, so a caller cannot tell it from an empty
    // file by the result.
    EXPECT_EQ(ZBRUtils::digestFile("/nonexistent/dir/file.bin"), "d41d8cd98f00b204e9800998ecf8427e");
    std::remove(path);
    std::remove((std::string(path) + "2").c_str());
}

TEST(ZBRUtilsDigest, FilesLongerThanOneReadDigestWhole) {
    // Sizes on both sides of the piece a file is read in; no zero bytes, so
    // the text digest of the same bytes is the reference.
    std::string text;
    // Digits and commas contain no zero byte, which matters because digestString stops at the
    // first one and could not serve as the reference otherwise. Multiplying by 7919 varies the
    // text, so a piece that is lost or read twice changes the digest.
    for (int i = 0; text.size() < 200001; ++i) text += std::to_string(i * 7919) + ",";
    const std::string path = ::testing::TempDir() + "zbrutils_digest_sizes.bin";
    for (size_t size : {size_t(0), size_t(65535), size_t(65536), size_t(65537), size_t(200001)}) {
        SCOPED_TRACE(size);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before it is digested. Truncating keeps bytes of an earlier round out.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text.substr(0, size);
        EXPECT_EQ(ZBRUtils::digestFile(path), ZBRUtils::digestString(text.substr(0, size)));
    }
    std::remove(path.c_str());
    // A folder cannot be read as a file: empty input.
    EXPECT_EQ(ZBRUtils::digestFile("/tmp"), "d41d8cd98f00b204e9800998ecf8427e");
}

// A relative name is looked up among the packaged assets, which the test replaces with a single
// known file. An unknown name and an empty one both count as empty input.
TEST(ZBRUtilsDigestFiles, PackagedAssetsResolveThroughTheEngine) {
    zbrtest::TempAppFolders folders;
    folders.Reset();
    folders.SetPackagedAssets({{"data/sheet.json", "message digest"}});
    EXPECT_EQ(ZBRUtils::digestFile("data/sheet.json"), "f96b697d7cb7938d525a2f31aaf161d0");
    EXPECT_EQ(ZBRUtils::digestFile("data/missing.json"), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(ZBRUtils::digestFile(""), "d41d8cd98f00b204e9800998ecf8427e");
}

// Three bytes fill four characters exactly; two bytes need one "=" and a single byte needs two.
TEST(ZBRUtilsEncoding, Base64) {
    const unsigned char abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(ZBRUtils::base64_encode(abc, 3), "YWJj");
    EXPECT_EQ(ZBRUtils::base64_encode(abc, 2), "YWI=");
    EXPECT_EQ(ZBRUtils::base64_encode(abc, 1), "YQ==");
    // Bytes above 127 must be handled as unsigned. fb ff 00 splits into the six-bit values 62, 63,
    // 60 and 0, which are "+", "/", "8" and "A", so the two non-alphanumeric characters are
    // covered as well.
    const unsigned char high[] = {0xfb, 0xff, 0x00};
    EXPECT_EQ(ZBRUtils::base64_encode(high, 3), "+/8A");
}

// The encoder writes a space as %20 and uses lower-case hex digits, while the decoder also accepts
// "+" for a space and hex digits in either case.
TEST(ZBRUtilsEncoding, Url) {
    EXPECT_EQ(ZBRUtils::urlEncode("a b&c"), "a%20b%26c");
    EXPECT_EQ(ZBRUtils::urlEncode("AZaz09-_.~"), "AZaz09-_.~");
    EXPECT_EQ(ZBRUtils::urlEncode("/?=\xff"), "%2f%3f%3d%ff");
    EXPECT_EQ(ZBRUtils::urlEncode(std::string("\0", 1)), "%00");

    // An escape that is cut short or not hexadecimal is kept as it stands. In "%%41" the first
    // percent sign is followed by "%4", which is not a hex pair, so it stays and decoding goes on
    // with %41, giving "%A".
    struct Case {
        std::string in, out;
    } cases[] = {
        {"a+b%26c", "a b&c"}, {"%2F%2f", "//"}, {"100%", "100%"}, {"%4", "%4"},
        {"%zz", "%zz"},       {"%%41", "%A"},   {"", ""},         {"%00x", std::string("\0x", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(ZBRUtils::urlDecode(c.in), c.out) << c.in;

    // Covers each byte value once. A plus sign survives the round trip just because the encoder
    // escapes it; left bare, it would come back as a space.
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(ZBRUtils::urlDecode(ZBRUtils::urlEncode(all)), all);
}

// Both ends of the integer range can be drawn, so equal ends give that value. A reversed range
// gives INT_MIN rather than swapping the ends. The float variant excludes 1.
TEST(ZBRUtilsRandom, SharedGenerator) {
    EXPECT_EQ(ZBRUtils::GetRandomInt(5, 5), 5);
    EXPECT_EQ(ZBRUtils::GetRandomInt(6, 5), INT_MIN);
    for (int i = 0; i < 1000; ++i) {
        int v = ZBRUtils::GetRandomInt(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LE(v, 3);
        double f = ZBRUtils::GetRandomFloat();
        ASSERT_GE(f, 0.0);
        ASSERT_LT(f, 1.0);
    }
}

TEST(ZBRUtilsRandom, FloatBetweenUsesTheCLibraryGenerator) {
    // Seeding twice with the same number makes the helper draw the value already seen in first, so
    // the result can be computed in advance. An extra rand call between the second seeding and the
    // helper would break this.
    std::srand(99);
    int first = std::rand();
    std::srand(99);
    // Dividing by 2^31 turns the drawn value into a fraction, which is then stretched over the
    // width 10 - 2 = 8 and moved up by the lower end.
    float expected = 2.0f + 8.0f * static_cast<float>(first / 2147483648.0);
    EXPECT_FLOAT_EQ(ZBRUtils::RandomFloatBetween(2.0f, 10.0f), expected);
    for (int i = 0; i < 1000; ++i) {
        float v = ZBRUtils::RandomFloatBetween(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LT(v, 1.0f);
    }
}

TEST(ZBRUtilsGeometry, DistancesAnglesAndContainment) {
    EXPECT_FLOAT_EQ(ZBRUtils::DistanceBetween(1, 1, 4, 5), 5.0f);
    // The angle is in radians and runs from the first point to the second: straight up the y axis
    // is pi / 2, and towards smaller x it is pi.
    EXPECT_FLOAT_EQ(ZBRUtils::AngleBetween(0, 0, 0, 2), static_cast<float>(M_PI / 2));
    EXPECT_FLOAT_EQ(ZBRUtils::AngleBetween(1, 1, 0, 1), static_cast<float>(M_PI));

    // Rectangle includes its edges, IsPoint excludes them.
    EXPECT_TRUE(ZBRUtils::IsPointInsideRectangle(10, 20, 10, 20, 5, 5));
    // The last two arguments are a size here, so the far corner is 10 + 5, 20 + 5 and still counts
    // as inside.
    EXPECT_TRUE(ZBRUtils::IsPointInsideRectangle(15, 25, 10, 20, 5, 5));
    EXPECT_FALSE(ZBRUtils::IsPointInsideRectangle(15.1f, 25, 10, 20, 5, 5));
    // IsPoint takes two opposite corners, not a corner and a size: x = 10 lies on the left edge
    // and y = 25, two lines down, on the far one.
    EXPECT_FALSE(ZBRUtils::IsPoint(10, 22, 10, 20, 15, 25));
    EXPECT_TRUE(ZBRUtils::IsPoint(11, 22, 10, 20, 15, 25));
    EXPECT_FALSE(ZBRUtils::IsPoint(11, 25, 10, 20, 15, 25));

    // The last two arguments are the half-axes, and points on the outline count as inside.
    EXPECT_TRUE(ZBRUtils::IsPointInEllipse(4, 0, 0, 0, 4, 2));
    EXPECT_TRUE(ZBRUtils::IsPointInEllipse(0, -2, 0, 0, 4, 2));
    // Lies within the 4 by 2 bounding box but outside the curve: 9/16 + 2.25/4 = 1.125, which is
    // more than 1.
    EXPECT_FALSE(ZBRUtils::IsPointInEllipse(3, 1.5f, 0, 0, 4, 2));
}

// The angle is in radians, unlike the degrees of ZBRVector2::RotateVector. The offset (2, 0) from
// the centre turns into (0, 2), which gives (1, 3); a half turn gives (-2, 0) and so (-1, 1).
TEST(ZBRUtilsGeometry, RotatePoint) {
    zobrin::ZBRVector2 point(3, 1), centre(1, 1);
    zobrin::ZBRVector2* r = ZBRUtils::RotatePoint(&point, &centre, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(r->x, 1, 1e-6);
    EXPECT_NEAR(r->y, 3, 1e-6);
    EXPECT_EQ(point.x, 3.0f);  // the input is left alone
    r = ZBRUtils::RotatePoint(&point, &centre, static_cast<float>(M_PI));
    EXPECT_NEAR(r->x, -1, 1e-6);
    EXPECT_NEAR(r->y, 1, 1e-6);
}

TEST(ZBRUtilsFiles, AppendSuffixFollowsTheHDFlag) {
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    // The flag lives in an instance shared with other tests, so its old value is put back at the
    // end. The checks are EXPECT, not ASSERT, so that a failure still reaches that line.
    bool was = utils->getIsHDDisplay();
    utils->setIsHDDisplay(true);
    EXPECT_EQ(ZBRUtils::AppendSuffix("coins", "png"), "coins-hd.png");
    utils->setIsHDDisplay(false);
    EXPECT_EQ(ZBRUtils::AppendSuffix("coins", "png"), "coins.png");
    utils->setIsHDDisplay(was);
}

// Moves the value by the remaining distance divided by the third argument: 0 + 10 / 4 = 2.5. Close
// to the target it jumps there instead of creeping: from 9 a plain step would give 9.25, but the
// result is 10. The same holds downwards, from 10 to 8.1.
TEST(ZBRUtilsGeometry, FollowValue) {
    EXPECT_FLOAT_EQ(ZBRUtils::FollowValue(0, 10, 4), 2.5f);
    EXPECT_FLOAT_EQ(ZBRUtils::FollowValue(9, 10, 4), 10.0f);
    EXPECT_FLOAT_EQ(ZBRUtils::FollowValue(10, 8.1f, 4), 8.1f);
    EXPECT_FLOAT_EQ(ZBRUtils::FollowValue(10, 0, 2), 5.0f);
}

namespace {
// The slash-separated JNI form of the class name; registering the fake method and counting its
// calls must use the same text.
const char kFacebookClass[] = "com/zobrin/zbrjavalib/KSFacebookManager";

// Gives each picture test a fresh Java side and default addresses. The token source is not reset
// here, so a test that replaces it has to put the old one back.
class ZBRUtilsPicture : public ::testing::Test {
protected:
    void SetUp() override {
        jni::hosttest::resetJavaSide();
        // The account layer's facade installs itself as the token source.
        kestova::KSFacebookAdapter::GetInstance();
    }
    // The settings are static and would leak into later tests. An empty token host means that the
    // host follows the Graph API address again.
    void TearDown() override {
        ZBRUtils::SetFBData("", "");
        ZBRUtils::SetGraphAPIURL("https://graph.facebook.com");
        ZBRUtils::SetFBPictureTokenHost("");
        jni::hosttest::resetJavaSide();
    }
    // Without this call the addresses come out with no token, which is what the tests that don't
    // use it rely on. The lambda holds its own copy of the token because it runs after this
    // function has returned.
    void GiveJavaToken(const std::string& token) {
        jni::hosttest::registerStaticMethod(kFacebookClass, "GetFBAccessToken", "()Ljava/lang/String;",
                                            [token](const auto&) { return jni::Value(token); });
    }
    // Tells "asked and got nothing" apart from "did not ask", which the address alone cannot show.
    // The count starts from the reset in SetUp.
    size_t TokenRequests() {
        return jni::hosttest::recordedCallsTo(kFacebookClass, "GetFBAccessToken").size();
    }
};
}  // namespace

// The token host is derived from the Graph API address by dropping scheme, port and path and
// lower-casing the rest. With a plain http address it comes out empty, so no host is allowed.
TEST_F(ZBRUtilsPicture, SettingsAndTheirDefaults) {
    EXPECT_EQ(ZBRUtils::GetFBClientID(), "");
    EXPECT_EQ(ZBRUtils::GetGraphAPIURL(), "https://graph.facebook.com");
    EXPECT_EQ(ZBRUtils::GetFBPictureTokenHost(), "graph.facebook.com");
    ZBRUtils::SetFBData("https://cdn.example.com/{userId}.jpg?x=1", "client-7");
    EXPECT_EQ(ZBRUtils::GetFBClientID(), "client-7");
    // The allowed host follows the Graph API address unless set on its own.
    ZBRUtils::SetGraphAPIURL("https://Graph.Example.org:8443/v9");
    EXPECT_EQ(ZBRUtils::GetFBPictureTokenHost(), "graph.example.org");
    ZBRUtils::SetFBPictureTokenHost("CDN.example.com");
    EXPECT_EQ(ZBRUtils::GetFBPictureTokenHost(), "cdn.example.com");
    ZBRUtils::SetGraphAPIURL("http://graph.example.org");
    ZBRUtils::SetFBPictureTokenHost("");
    EXPECT_EQ(ZBRUtils::GetFBPictureTokenHost(), "");
}

TEST_F(ZBRUtilsPicture, DefaultAddressFromTheGraphAPI) {
    // Starts non-empty to show that the call clears the caller's string when no token goes into
    // the address.
    std::string token = "stale";
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1234", "square", 50, 50, token),
              "https://graph.facebook.com/1234/picture?type=square&width=50&height=50");
    EXPECT_EQ(token, "");
    // A width or height of zero or less is left out of the query.
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1234", "large", 0, -1, token),
              "https://graph.facebook.com/1234/picture?type=large");
    // The version path is kept, and the slash at the end is not doubled before the user id.
    ZBRUtils::SetGraphAPIURL("https://graph.example.org/v9/");
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("7", "square", 0, 20, token),
              "https://graph.example.org/v9/7/picture?type=square&height=20");
}

// Both {userId} slots are filled, and a token slot with no token to offer becomes empty text
// instead of staying in the address.
TEST_F(ZBRUtilsPicture, TemplateAddress) {
    std::string token = "stale";
    ZBRUtils::SetFBData("https://cdn.example.com/pics/{userId}/{userId}.jpg?t={access_token}", "");
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("42", "square", 150, 0, token),
              "https://cdn.example.com/pics/42/42.jpg?t=&type=square&width=150");
    EXPECT_EQ(token, "");
    // A user id holding a placeholder is not expanded again.
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("{access_token}", "large", 0, 0, token),
              "https://cdn.example.com/pics/{access_token}/{access_token}.jpg?t=&type=large");
    ZBRUtils::SetFBData("https://cdn.example.com/p/{userId}", "");
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("9", "normal", 10, 20, token),
              "https://cdn.example.com/p/9?type=normal&width=10&height=20");
}

// The first added parameter is joined with "?" when the template has no question mark and with "&"
// otherwise, even right after a bare "?" at the end, which gives "?&type=".
TEST_F(ZBRUtilsPicture, TemplateParametersStartTheQueryOrJoinIt) {
    const struct {
        const char* pictureTemplate;
        const char* url;
    } cases[] = {
        {"https://127.0.0.1:8443/files/fb/{userId}/picture.png",
         "https://127.0.0.1:8443/files/fb/fb-friend-1/picture.png?type=square&width=150&height=150"},
        {"https://cdn.example.com/p/{userId}?v=2",
         "https://cdn.example.com/p/fb-friend-1?v=2&type=square&width=150&height=150"},
        {"https://cdn.example.com/p?id={userId}",
         "https://cdn.example.com/p?id=fb-friend-1&type=square&width=150&height=150"},
        {"https://cdn.example.com/{userId}?",
         "https://cdn.example.com/fb-friend-1?&type=square&width=150&height=150"},
    };
    for (const auto& c : cases) {
        ZBRUtils::SetFBData(c.pictureTemplate, "");
        std::string token;
        EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("fb-friend-1", "square", 150, 150, token), c.url)
            << c.pictureTemplate;
    }
}

TEST_F(ZBRUtilsPicture, DefaultAddressCarriesTheTokenOnlyOverHttps) {
    GiveJavaToken("TOKEN123");
    std::string token;
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1234", "square", 50, 0, token),
              "https://graph.facebook.com/1234/picture?type=square&width=50&access_token=TOKEN123");
    EXPECT_EQ(token, "TOKEN123");

    ZBRUtils::SetGraphAPIURL("http://graph.facebook.com");
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1234", "square", 0, 0, token),
              "http://graph.facebook.com/1234/picture?type=square");
    EXPECT_EQ(token, "");
    // One request for two addresses: the scheme is checked before the source is asked, so the http
    // address doesn't even fetch the token.
    EXPECT_EQ(TokenRequests(), 1u);
}

// A plain function, so that its address can be installed as the source and compared when it is
// taken out again.
std::string LocalToken() {
    return "LOCAL";
}

TEST_F(ZBRUtilsPicture, TheTokenComesFromTheInstalledSourceOnly) {
    GiveJavaToken("TOKEN123");
    std::string token;
    // Installing a source returns the one it replaces, and null means no source. The old one is
    // kept for the last line of the test, since TearDown doesn't bring it back.
    ZBRUtils::FBAccessTokenSource facade = ZBRUtils::SetFBAccessTokenSource(nullptr);
    ASSERT_NE(facade, nullptr);
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1", "square", 0, 0, token),
              "https://graph.facebook.com/1/picture?type=square");
    EXPECT_EQ(token, "");
    ZBRUtils::SetFBAccessTokenSource(&LocalToken);
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("1", "square", 0, 0, token),
              "https://graph.facebook.com/1/picture?type=square&access_token=LOCAL");
    EXPECT_EQ(token, "LOCAL");
    // The fake Java method was ready to answer the whole time, so zero calls show that nothing
    // goes around the installed source.
    EXPECT_EQ(TokenRequests(), 0u);
    EXPECT_EQ(ZBRUtils::SetFBAccessTokenSource(facade), &LocalToken);
}

// The user id is filled in first and the host is judged in the finished address, so an id can make
// the host match or fail. Letter case and the port don't matter for the match, but an "@" or a
// backslash before the path, or anything ahead of the scheme, means no token. A refused address is
// still returned, with its token slot empty.
TEST_F(ZBRUtilsPicture, TemplateGetsTheTokenOnlyForTheAllowedHostOverHttps) {
    GiveJavaToken("TOKEN123");
    struct Case {
        const char* pictureTemplate;
        const char* tokenHost;  // empty: the Graph API host
        const char* userId;
        const char* url;
    } cases[] = {
        {"https://graph.facebook.com/{userId}/picture?access_token={access_token}", "", "5",
         "https://graph.facebook.com/5/picture?access_token=TOKEN123&type=square"},
        {"HTTPS://Graph.Facebook.com:443/{userId}?t={access_token}", "", "5",
         "HTTPS://Graph.Facebook.com:443/5?t=TOKEN123&type=square"},
        {"https://cdn.example.com/{userId}?t={access_token}", "cdn.example.com", "5",
         "https://cdn.example.com/5?t=TOKEN123&type=square"},
        {"https://{userId}/p?t={access_token}", "", "graph.facebook.com",
         "https://graph.facebook.com/p?t=TOKEN123&type=square"},
        // Refused: another host, plain http, tricks in the authority, the token inside the host.
        {"https://cdn.example.com/{userId}?t={access_token}", "", "5",
         "https://cdn.example.com/5?t=&type=square"},
        {"http://graph.facebook.com/{userId}?t={access_token}", "", "5",
         "http://graph.facebook.com/5?t=&type=square"},
        {"https://graph.facebook.com@evil.example/{userId}?t={access_token}", "", "5",
         "https://graph.facebook.com@evil.example/5?t=&type=square"},
        {"https://evil.example\\@graph.facebook.com/?t={access_token}", "", "5",
         "https://evil.example\\@graph.facebook.com/?t=&type=square"},
        {"https://graph.facebook.com.evil.example/?t={access_token}", "", "5",
         "https://graph.facebook.com.evil.example/?t=&type=square"},
        {"https://graph.facebook.com{access_token}/{userId}", "", "5",
         "https://graph.facebook.com/5?type=square"},
        {"https://{userId}/p?t={access_token}", "", "evil.example", "https://evil.example/p?t=&type=square"},
        {"https://{userId}/p?t={access_token}", "", "graph.facebook.com@evil.example",
         "https://graph.facebook.com@evil.example/p?t=&type=square"},
        {" https://graph.facebook.com/?t={access_token}", "", "5",
         " https://graph.facebook.com/?t=&type=square"},
    };
    for (const Case& c : cases) {
        ZBRUtils::SetFBData(c.pictureTemplate, "");
        // Set for every row, because the host from the third row would otherwise stay and let the
        // fifth row's address have the token.
        ZBRUtils::SetFBPictureTokenHost(c.tokenHost);
        std::string token = "stale";
        std::string url = ZBRUtils::GetFacebookProfilePicURL(c.userId, "square", 0, 0, token);
        EXPECT_EQ(url, c.url) << c.pictureTemplate << " / " << c.userId;
        // The caller's string must agree with the address: it holds the token exactly when the
        // address does.
        bool carries = url.find("TOKEN123") != std::string::npos;
        EXPECT_EQ(token, carries ? "TOKEN123" : "") << c.pictureTemplate;
    }
}

// Host and scheme would both qualify here. Unlike the default address, a template gets the token
// just where it has a slot for it, and without one the source isn't asked.
TEST_F(ZBRUtilsPicture, TemplateWithoutTokenSlotNeverAsksForTheToken) {
    GiveJavaToken("TOKEN123");
    ZBRUtils::SetFBData("https://graph.facebook.com/{userId}/picture", "");
    std::string token = "stale";
    EXPECT_EQ(ZBRUtils::GetFacebookProfilePicURL("5", "large", 0, 0, token),
              "https://graph.facebook.com/5/picture?type=large");
    EXPECT_EQ(token, "");
    EXPECT_EQ(TokenRequests(), 0u);
}

TEST_F(ZBRUtilsPicture, AddressesWithTheTokenAreNeverLogged) {
    GiveJavaToken("TOKEN123");
    // Created before the first address is built, so that both routes, default and template, are
    // captured.
    engine::hosttest::LogCapture log;
    std::string token;
    ZBRUtils::GetFacebookProfilePicURL("1", "square", 50, 50, token);
    ZBRUtils::SetFBData("https://graph.facebook.com/{userId}?t={access_token}", "");
    ZBRUtils::GetFacebookProfilePicURL("1", "square", 50, 50, token);
    // Shows that a token was really in use; without this the log check would also pass when none
    // was fetched.
    EXPECT_EQ(token, "TOKEN123");
    EXPECT_FALSE(log.contains("TOKEN123"));
}
