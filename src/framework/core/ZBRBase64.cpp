/*
 * Encodes bytes as Base64 by hand and decodes in two ways. The lenient decoder stops at the first
 * character it has no value for and returns what it has so far, with no sign of failure. The
 * strict one filters the characters first, then leaves grouping and padding to OpenSSL's EVP
 * decoder and reports the outcome.
 */
#include "framework/core/ZBRBase64.h"

#include <openssl/evp.h>

#include <cstring>
#include <memory>
#include <utility>

namespace zobrin {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int valueOf(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::string base64_encode(const unsigned char* bytes, unsigned int length) {
    std::string out;
    if (!bytes) return out;
    // Rounds up to whole groups of four characters: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((static_cast<size_t>(length) + 2) / 3 * 4);
    unsigned int i = 0;
    for (; i + 3 <= length; i += 3) {
        // Three bytes form one 24-bit number, read back as four 6-bit indexes: "Man" is 0x4D616E,
        // giving 19, 22, 5, 46, or "TWFu".
        unsigned int n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    unsigned int rest = length - i;
    if (rest > 0) {
        // The missing bytes count as zero bits: "M" alone gives indexes 19 and 16, then padding,
        // so "TQ==".
        unsigned int n = bytes[i] << 16;
        if (rest == 2) n |= bytes[i + 1] << 8;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string base64_decode(const std::string& text) {
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned int group = 0;
    int filled = 0;
    for (unsigned char c : text) {
        int v = valueOf(c);
        if (v < 0) break;  // "=" and anything outside the alphabet end the data
        group = (group << 6) | static_cast<unsigned int>(v);
        if (++filled == 4) {
            out += static_cast<char>((group >> 16) & 0xFF);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // Two leftover characters carry 12 bits, of which the low 4 are filler; three carry 18 with 2
    // of filler. "TQ" is 1232, and 1232 >> 4 is 77, "M".
    if (filled == 2) {
        out += static_cast<char>((group >> 4) & 0xFF);
    } else if (filled == 3) {
        out += static_cast<char>((group >> 10) & 0xFF);
        out += static_cast<char>((group >> 2) & 0xFF);
    }
    return out;
}

bool base64_decode_checked(const std::string& text, std::string* decoded) {
    // The decoder below would take "-" as an end mark and skip other white
    // space: only the alphabet, its padding and line breaks pass.
    for (char c : text) {
        // strchr also matches the terminating zero of the alphabet, so a zero byte has to be ruled
        // out first.
        bool allowed = (c != '\0' && std::strchr(kAlphabet, c)) || c == '=' || c == '\n' || c == '\r';
        if (!allowed) return false;
    }
    std::unique_ptr<EVP_ENCODE_CTX, void (*)(EVP_ENCODE_CTX*)> context(EVP_ENCODE_CTX_new(),
                                                                       EVP_ENCODE_CTX_free);
    if (!context) return false;
    // The extra 3 bytes keep the buffer non-empty even for an empty text.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    auto* bytes = reinterpret_cast<unsigned char*>(&out[0]);
    int written = 0;
    int last = 0;
    EVP_DecodeInit(context.get());
    if (EVP_DecodeUpdate(context.get(), bytes, &written, reinterpret_cast<const unsigned char*>(text.data()),
                         static_cast<int>(text.size())) < 0)
        return false;
    // A cut-off last group fails here.
    if (EVP_DecodeFinal(context.get(), bytes + written, &last) < 0) return false;
    // Padding makes the result shorter than the buffer, so it is cut to the bytes really written.
    out.resize(static_cast<size_t>(written + last));
    *decoded = std::move(out);
    return true;
}

}  // namespace zobrin
