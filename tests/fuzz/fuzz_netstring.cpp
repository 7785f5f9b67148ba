// Decodes arbitrary bytes as a netstring frame. Decoding either throws the
// decoder's own exception or returns a payload that frames back into a text
// decoding to it again; framing any bytes and decoding them gives them back.
#include "net/jsonrpc/Netstring.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end hits a red zone.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const std::string payload = netstring::decode(text);
        if (payload.size() >= text.size()) std::abort();
        if (netstring::decode(netstring::encode(payload)) != payload) std::abort();
    } catch (const netstring::NetstringException&) {
    }
    try {
        if (netstring::decode(netstring::encode(text)) != text) std::abort();
    } catch (const netstring::NetstringException&) {
        std::abort();
    }
    return 0;
}
