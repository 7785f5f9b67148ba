/*
 * Turns amounts into display text, hashes and encodes bytes, does small 2-D geometry and builds
 * profile-picture addresses. The amount formatters split off the sign, work on the unsigned
 * magnitude and share one comma-grouping routine, cutting surplus digits instead of rounding. Both
 * digest functions run the same init, append and finish sequence on a local state. The picture
 * settings live in one shared object behind a mutex; the address builder copies what it needs and
 * lets go of the lock before calling helpers that take it again. The access token is fetched only
 * after the destination has passed an https check.
 */
#include "framework/core/ZBRUtils.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "framework/core/CRandomMersenne.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/KSTimeUtils.h"
#include "framework/core/Mutex.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRVector2.h"
#include "framework/core/ZBRmd5.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace zobrin {

namespace {

// Size of the heap buffer behind each read in DigestDiskFile. It must stay within int, because the
// count from a read is passed to ZBRmd5_append as one.
const size_t kDigestAreaSize = 64 * 1024;

// Magnitude of a signed amount without overflowing at the smallest value.
unsigned long long Magnitude(long long value) {
    // Unsigned subtraction wraps modulo 2^64: -5 becomes 2^64 - 5 and then 5, and the smallest
    // value gives 2^63, which a long long could not hold.
    return value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

std::string Digits(unsigned long long value) {
    return std::to_string(value);
}

std::string CommaDigits(const std::string& digits) {
    std::string out;
    out.reserve(digits.size() + digits.size() / 3);
    size_t size = digits.size();
    for (size_t i = 0; i < size; ++i) {
        // A comma goes in front of a character when the characters left, itself included, are a
        // multiple of three: for "1234567" at i = 1 (6 left) and i = 4 (3 left). The i > 0 test
        // keeps "123" from starting with a comma.
        if (i > 0 && (size - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string HexOf(const ZBRmd5_byte_t digest[16]) {
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High half first, so the byte 0x3a becomes "3a".
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0f];
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // The -1 is how urlDecode tells that a "%" is not followed by two hex digits.
    return -1;
}

std::string FormatMagnitudeWithSigns(unsigned long long value, int letters) {
    static const struct {
        const char* letter;
        unsigned long long threshold;
    } kSigns[] = {
        {"Q", 1000000000000000ull}, {"T", 1000000000000ull}, {"B", 1000000000ull}, {"M", 1000000ull}};
    // The table has four entries, so a larger count is cut to stay inside it. Zero or less skips
    // the loop and gives the plain grouped number.
    if (letters > 4) letters = 4;
    for (int i = 0; i < letters; ++i) {
        if (value < kSigns[i].threshold) continue;
        // Dividing by a thousandth of the threshold leaves three decimals in integer arithmetic:
        // 1234567 gives 1234, then "1" and "234", so "1.234M". The zero padding matters for
        // 1005000, which has to read "1.005M".
        unsigned long long quotient = value / (kSigns[i].threshold / 1000);
        char decimals[8];
        std::snprintf(decimals, sizeof decimals, "%03u", static_cast<unsigned>(quotient % 1000));
        return CommaDigits(Digits(quotient / 1000)) + "." + decimals + kSigns[i].letter;
    }
    return CommaDigits(Digits(value));
}

std::string FormatMagnitude(unsigned long long value, int minimumMagnitude, int width) {
    static const char* kLetters[] = {"K", "M", "B", "T", "Q"};
    // With a minimum of 1 the K form starts at 10000. Up to 9999 the minimum is raised to 2, so
    // 9999 comes out as "9,999".
    if (minimumMagnitude == 1 && value <= 9999) minimumMagnitude = 2;
    int lowest = minimumMagnitude - 1 < 0 ? 0 : minimumMagnitude - 1;
    // Positions run from Q (10^15) down to the lowest one allowed, and the first threshold the
    // value reaches wins. If none is reached, the full number is returned with commas.
    for (int position = 4; position >= lowest; --position) {
        unsigned long long threshold = 1;
        for (int i = 0; i < 3 * position + 3; ++i) threshold *= 10;
        if (value / threshold == 0) continue;

        int digitCount = static_cast<int>(Digits(value).size());
        int k = 3 * position + 3;
        // When the digits and a decimal point would not fit, width - 1 leading digits are kept,
        // and k, the number of digits after the point, shrinks by as many as were cut. For 1234567
        // with width 5, three digits go: value becomes 1234, k falls from 6 to 3 and the result is
        // "1.234M".
        if (width <= digitCount) {
            value = static_cast<unsigned long long>(
                std::trunc(static_cast<double>(value) / std::pow(10.0, digitCount - width + 1)));
            k = k - (digitCount - width) - 1;
        }
        std::string digits = Digits(value);
        if (k < 0) k = 0;
        if (k > static_cast<int>(digits.size())) k = static_cast<int>(digits.size());
        std::string integerPart = digits.substr(0, digits.size() - k);
        std::string decimals = digits.substr(digits.size() - k);
        size_t last = decimals.find_last_not_of('0');
        // With a width of 5, 1500000 reads "1.5M", and 2000000 reads "2M" because no decimals are
        // left to need a point.
        decimals = last == std::string::npos ? std::string() : decimals.substr(0, last + 1);
        if (integerPart.empty()) integerPart = "0";
        std::string text = CommaDigits(integerPart);
        if (!decimals.empty()) text += "." + decimals;
        return text + kLetters[position];
    }
    return CommaDigits(Digits(value));
}

// In the shared object, everything but the lock itself is read and written with the lock held. The
// member initialisers are also the values that the reset below restores.
struct PictureSettings {
    system_util::Mutex lock;
    std::string pictureTemplate;
    std::string clientId;
    std::string graphAPIURL = "https://graph.facebook.com";
    std::string tokenHost;
    ZBRUtils::FBAccessTokenSource tokenSource = nullptr;
};

PictureSettings& Picture() {
    // Built on the first call, so it is ready for whichever static initialiser or thread asks
    // first.
    static PictureSettings settings;
    return settings;
}

const ZBRResetEntry kPictureReset(ZBRResetLayer::kFrameworkCore, "ZBRUtils picture settings", [] {
    PictureSettings& p = Picture();
    // A default-built object supplies the values. They are assigned field by field because the
    // lock, held meanwhile, must not be overwritten; a new setting has to be added to this list or
    // it survives the reset.
    const PictureSettings fresh;
    system_util::MutexGuard hold(p.lock);
    p.pictureTemplate = fresh.pictureTemplate;
    p.clientId = fresh.clientId;
    p.graphAPIURL = fresh.graphAPIURL;
    p.tokenHost = fresh.tokenHost;
    p.tokenSource = fresh.tokenSource;
});

// Asked outside the lock: the source may take its time (the Java side).
std::string FetchAccessToken() {
    ZBRUtils::FBAccessTokenSource source;
    {
        PictureSettings& p = Picture();
        system_util::MutexGuard hold(p.lock);
        // Only the pointer is copied under the lock. A source replaced right after this may still
        // be called once, so it must remain callable.
        source = p.tokenSource;
    }
    return source ? source() : std::string();
}

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        // Only the text is lowered, so the prefix has to be given in lower case. The cast is
        // needed because tolower does not accept negative char values.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The lower-case host of an https address, or empty when the address is not
// https or its authority is anything but a plain host and port (user
// information, blanks and other odd characters included).
std::string HttpsHost(const std::string& address) {
    const char* kScheme = "https://";
    if (!StartsWithNoCase(address, kScheme)) return std::string();
    size_t start = std::strlen(kScheme);
    // The authority ends at the first of these characters. The backslash counts too, because some
    // URL readers treat it like a slash.
    size_t end = address.find_first_of("/?#\\", start);
    std::string authority = address.substr(start, end == std::string::npos ? std::string::npos : end - start);
    for (unsigned char c : authority) {
        // An "@" fails this test, so user information in front of it cannot be taken for the host.
        // A leftover "{" fails as well.
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return std::string();
    }
    // The port is dropped from a name, so "Host:443" ends up as "host". A bracketed address keeps
    // its whole text, since its own colons would put the cut in the wrong place.
    if (!authority.empty() && authority[0] != '[') authority = authority.substr(0, authority.find(':'));
    return Lower(authority);
}

const char kUserSlot[] = "{userId}";
const char kTokenSlot[] = "{access_token}";

// Both placeholders in one pass over the template, so a user id cannot bring in
// a token placeholder of its own.
std::string FillTemplate(const std::string& text, const std::string& userId, const std::string& token) {
    const std::string user(kUserSlot);
    const std::string slot(kTokenSlot);
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        // Near the end of the text compare sees fewer characters, so a cut-off placeholder fails
        // to match and is copied as it stands. Inserted values go straight to out and are not
        // scanned again.
        if (text.compare(at, user.size(), user) == 0) {
            out += userId;
            at += user.size();
        } else if (text.compare(at, slot.size(), slot) == 0) {
            out += token;
            at += slot.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

}  // namespace

std::string ZBRUtils::FormatNumberWithComma(long long value) {
    return (value < 0 ? "-" : "") + CommaDigits(Digits(Magnitude(value)));
}

std::string ZBRUtils::FormatWithCommas(const std::string& text) {
    // The sign is taken off before grouping, otherwise it would count as a digit and "-123" would
    // become "-,123". The rest is not checked for being digits.
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) return text[0] + CommaDigits(text.substr(1));
    return CommaDigits(text);
}

std::string ZBRUtils::FormatNumberWithSigns(long long value, int letters) {
    return (value < 0 ? "-" : "") + FormatMagnitudeWithSigns(Magnitude(value), letters);
}

std::string ZBRUtils::FormatNumber(long long value, int minimumMagnitude, int width) {
    return (value < 0 ? "-" : "") + FormatMagnitude(Magnitude(value), minimumMagnitude, width);
}

std::string ZBRUtils::FormatCurrency(long long value, int* flag) {
    std::string sign = value < 0 ? "-" : "";
    std::string digits = Digits(Magnitude(value));
    size_t n = digits.size();
    std::string text;
    int shortText = 1;
    // The digit count picks the form. Up to 9 digits are shown in full; 10 to 12 also, but with
    // the flag cleared. With 13 or 14 the last six are cut, so 1234567890123 gives "1,234,567M";
    // from 15 on the last nine are cut, so 123456789012345 gives "123,456B".
    if (n <= 9) {
        text = CommaDigits(digits);
    } else if (n <= 12) {
        text = CommaDigits(digits);
        shortText = 0;
    } else if (n <= 14) {
        text = CommaDigits(digits.substr(0, n - 6)) + "M";
    } else {
        text = CommaDigits(digits.substr(0, n - 9)) + "B";
    }
    if (flag) *flag = shortText;
    return sign + text;
}

std::string ZBRUtils::FormatTimeToHMS(long long seconds) {
    return kestova::KSTimeUtils::FormatTimeToHMS(seconds);
}

std::string ZBRUtils::digestString(const std::string& text) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    ZBRmd5_init(&state);
    ZBRmd5_append(&state, reinterpret_cast<const ZBRmd5_byte_t*>(text.c_str()),
                  static_cast<int>(std::strlen(text.c_str())));
    ZBRmd5_finish(&state, digest);
    return HexOf(digest);
}

namespace {

// Feeds a file on disk to the digest piece by piece: a downloaded pack is
// hashed without first being held whole in memory and copied once more.
// False when the file cannot be opened or read to its end.
bool DigestDiskFile(const std::string& path, ZBRmd5_state_t* state) {
    // On failure the state may already hold part of the file, so the caller has to start it again
    // before finishing. O_CLOEXEC keeps the descriptor from passing into a program started by
    // exec.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Not zeroed: only what a read filled is digested.
    std::unique_ptr<unsigned char[]> area(new unsigned char[kDigestAreaSize]);
    bool ok = true;
    for (;;) {
        const ssize_t n = read(fd, area.get(), kDigestAreaSize);
        // A read interrupted by a signal delivered nothing and is repeated. Zero means end of file
        // and leaves ok true; another error ends the loop with false, and the descriptor is closed
        // either way.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        ZBRmd5_append(state, area.get(), static_cast<int>(n));
    }
    close(fd);
    return ok;
}

}  // namespace

std::string ZBRUtils::digestFile(const std::string& path) {
    ZBRmd5_state_t state;
    ZBRmd5_byte_t digest[16];
    ZBRmd5_init(&state);
    // A leading slash means a path on disk; any other path, the empty one included, goes through
    // the engine. After a failed disk read the state is started again, which throws away the bytes
    // fed so far.
    if (!path.empty() && path[0] == '/') {
        // An unreadable file digests as empty input.
        if (!DigestDiskFile(path, &state)) ZBRmd5_init(&state);
    } else {
        // A packaged asset is read whole by the engine; an unreadable one comes back empty.
        std::vector<unsigned char> data = engine::FileUtils::getInstance()->getDataFromFile(path);
        // Fed in chunks: the digest takes lengths as int.
        const size_t kChunk = 1 << 30;
        // The last chunk is whatever remains. Empty data skips the loop, leaving the digest of
        // empty input.
        for (size_t at = 0; at < data.size(); at += kChunk) {
            size_t length = data.size() - at < kChunk ? data.size() - at : kChunk;
            ZBRmd5_append(&state, data.data() + at, static_cast<int>(length));
        }
    }
    ZBRmd5_finish(&state, digest);
    std::string hex = HexOf(digest);
    engine::log("hex_output %s", hex.c_str());
    return hex;
}

std::string ZBRUtils::base64_encode(const unsigned char* bytes, unsigned int length) {
    return zobrin::base64_encode(bytes, length);
}

std::string ZBRUtils::urlEncode(const std::string& text) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 3);
    // Taking bytes as unsigned keeps c >> 4 within 0 to 15, a valid index into kHex. Encoding goes
    // byte by byte, so a two-byte UTF-8 character such as C3 A9 becomes "%c3%a9", and a space
    // becomes "%20", not "+".
    for (unsigned char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0x0f];
        }
    }
    return out;
}

std::string ZBRUtils::WellFormedUtf8(const std::string& text) {
    static const char kReplacement[] = "\xef\xbf\xbd";
    std::string out;
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // The length stays 0 for bytes that cannot begin a sequence (0x80 to 0xC1 and 0xF5 to
        // 0xFF); such a byte becomes one replacement on its own.
        size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0) low = 0xA0;   // no overlong forms
            if (c == 0xED) high = 0x9F;  // no surrogates
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0) low = 0x90;
            if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        }
        size_t taken = 1;
        // Counts how many bytes fit the sequence, stopping at the first that does not, which is
        // then read afresh as a possible start. E2 82 41 stops with taken at 2, giving one
        // replacement followed by "A".
        while (length && taken < length && i + taken < size) {
            const unsigned char next = static_cast<unsigned char>(text[i + taken]);
            if (next < (taken == 1 ? low : 0x80) || next > (taken == 1 ? high : 0xBF)) break;
            ++taken;
        }
        if (length && taken == length)
            out.append(text, i, length);
        else
            out += kReplacement;
        i += taken;
    }
    return out;
}

std::string ZBRUtils::urlDecode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Both digits must exist and be valid, so "100%" and "%4" stay as they are. A decoded byte
        // is not examined again: "%2B" gives a plus sign, not a space.
        if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else if (c == '+') {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

double ZBRUtils::GetRandomFloat() {
    // GetRandomInt draws from the same generator, so a call to either one changes what the other
    // returns next.
    return CRandomMersenne::GetSharedInstance().Random();
}

int ZBRUtils::GetRandomInt(int minimum, int maximum) {
    return CRandomMersenne::GetSharedInstance().IRandomX(minimum, maximum);
}

float ZBRUtils::RandomFloatBetween(float a, float b) {
    // Uses the C library's sequence, not the shared generator. Where RAND_MAX is 2^31 - 1, the
    // largest quotients round up to 1 when narrowed to float, so b itself can be returned.
    return a + (b - a) * static_cast<float>(static_cast<double>(std::rand()) / 2147483648.0);
}

float ZBRUtils::DistanceBetween(float x1, float y1, float x2, float y2) {
    float dx = x2 - x1;
    float dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

float ZBRUtils::AngleBetween(float x1, float y1, float x2, float y2) {
    // The y difference comes first, as atan2 expects. The result is in radians, the unit
    // RotatePoint takes, whereas the ZBRVector2 rotations take degrees.
    return std::atan2(y2 - y1, x2 - x1);
}

bool ZBRUtils::IsPointInsideRectangle(float px, float py, float x, float y, float width, float height) {
    return px >= x && px <= x + width && py >= y && py <= y + height;
}

bool ZBRUtils::IsPoint(float px, float py, float x1, float y1, float x2, float y2) {
    return px > x1 && px < x2 && py > y1 && py < y2;
}

bool ZBRUtils::IsPointInEllipse(float px, float py, float cx, float cy, float rx, float ry) {
    float dx = px - cx;
    float dy = py - cy;
    // The outline counts as inside: with radii 4 and 2 around the origin, (4, 0) gives exactly 1.
    // With a zero radius the division yields infinity or NaN, and the comparison is false.
    return (dx * dx) / (rx * rx) + (dy * dy) / (ry * ry) <= 1.0f;
}

void ZBRUtils::SetFBData(const std::string& pictureTemplate, const std::string& clientId) {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    // Both values change under one hold of the lock, so a reset cannot land between them.
    p.pictureTemplate = pictureTemplate;
    p.clientId = clientId;
}

std::string ZBRUtils::GetFBClientID() {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    return p.clientId;
}

void ZBRUtils::SetGraphAPIURL(const std::string& address) {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    // Stored as given; GetFacebookProfilePicURL strips trailing slashes when it builds the default
    // address.
    p.graphAPIURL = address;
}

std::string ZBRUtils::GetGraphAPIURL() {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    return p.graphAPIURL;
}

void ZBRUtils::SetFBPictureTokenHost(const std::string& host) {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    p.tokenHost = host;
}

std::string ZBRUtils::GetFBPictureTokenHost() {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    // Both branches give lower case, because the result is compared directly with what HttpsHost
    // returns. A configured host is not parsed, so a name should come without its port: HttpsHost
    // drops ports and "host:443" would not match.
    return p.tokenHost.empty() ? HttpsHost(p.graphAPIURL) : Lower(p.tokenHost);
}

ZBRUtils::FBAccessTokenSource ZBRUtils::SetFBAccessTokenSource(FBAccessTokenSource source) {
    PictureSettings& p = Picture();
    system_util::MutexGuard hold(p.lock);
    // Handing back the old source lets a caller put it back later. Null is accepted and makes the
    // token empty.
    FBAccessTokenSource replaced = p.tokenSource;
    p.tokenSource = source;
    return replaced;
}

std::string ZBRUtils::GetFacebookProfilePicURL(const std::string& userId, const std::string& pictureType,
                                               int width, int height, std::string& accessToken) {
    std::string pictureTemplate;
    std::string graphAPIURL;
    {
        // The inner block ends the hold on the lock before GetFBPictureTokenHost and
        // FetchAccessToken, which lock it themselves.
        PictureSettings& p = Picture();
        system_util::MutexGuard hold(p.lock);
        pictureTemplate = p.pictureTemplate;
        graphAPIURL = p.graphAPIURL;
    }
    // Cleared first, so a path that adds no token cannot leave an earlier one with the caller.
    accessToken.clear();

    if (pictureTemplate.empty()) {
        while (!graphAPIURL.empty() && graphAPIURL.back() == '/') graphAPIURL.pop_back();
        // Without a template the path is built here: user 42, type "large", width 100 and height 0
        // give "/42/picture?type=large&width=100". A size of 0 or less is left out.
        std::string url = graphAPIURL + "/" + userId + "/picture?type=" + pictureType;
        if (width > 0) url += "&width=" + std::to_string(width);
        if (height > 0) url += "&height=" + std::to_string(height);
        // The token only travels encrypted.
        if (!HttpsHost(graphAPIURL).empty()) {
            accessToken = FetchAccessToken();
            if (!accessToken.empty()) url += "&access_token=" + accessToken;
        }
        return url;
    }

    // The template comes from the server: the token goes only over https to the
    // allowed host, checked before asking for the token and again once it is in.
    std::string token;
    if (pictureTemplate.find(kTokenSlot) != std::string::npos) {
        // Empty when no token host is set and the Graph API address is not https; the token is
        // then not even asked for.
        std::string allowed = GetFBPictureTokenHost();
        // The user id is filled in before the host is read, since its placeholder may stand inside
        // the host part.
        std::string host = HttpsHost(FillTemplate(pictureTemplate, userId, std::string()));
        if (!allowed.empty() && host == allowed) {
            token = FetchAccessToken();
            // The token's placeholder may stand there too, so the filled address is checked again.
            // On a mismatch the token is dropped and the placeholder is filled with nothing.
            if (HttpsHost(FillTemplate(pictureTemplate, userId, token)) != allowed) token.clear();
        }
    }
    std::string url = FillTemplate(pictureTemplate, userId, token);
    accessToken = token;
    // The parameters start the query of an address that has none yet.
    url += url.find('?') == std::string::npos ? "?type=" : "&type=";
    url += pictureType;
    if (width > 0) url += "&width=" + std::to_string(width);
    if (height > 0) url += "&height=" + std::to_string(height);
    return url;
}

ZBRVector2* ZBRUtils::RotatePoint(const ZBRVector2* point, const ZBRVector2* centre, float angle) {
    ZBRVector2* result = new ZBRVector2();
    // The caller does not own the result and must retain it to keep it. With a null argument it is
    // a vector at (0, 0), not null.
    result->autorelease();
    if (!point || !centre) return result;
    float c = std::cos(angle);
    float s = std::sin(angle);
    float dx = point->x - centre->x;
    float dy = point->y - centre->y;
    // Rotates the offset from the centre, then adds the centre back: (3, 1) about (1, 1) by pi/2
    // has offset (2, 0), which turns into (0, 2) and lands at about (1, 3).
    result->x = centre->x + dx * c - dy * s;
    result->y = centre->y + dx * s + dy * c;
    return result;
}

// EngineUtils::FollowValue forwards here.
float ZBRUtils::FollowValue(float current, float target, float divisor) {
    // Each step covers only a fraction of the gap, so without this snap the value would creep
    // towards the target: from 0 to 100 with divisor 4 it goes 25, 43.75 and so on. The divisor
    // must not be 0.
    if (std::fabs(target - current) < 2.0f) return target;
    return current + (target - current) / divisor;
}

std::string ZBRUtils::AppendSuffix(const std::string& name, const std::string& extension) {
    // The extension is given without its dot: "icon" and "png" make "icon-hd.png" or "icon.png".
    return name + (EngineUtils::GetInstance()->getIsHDDisplay() ? "-hd." : ".") + extension;
}

}  // namespace zobrin
