// Differential target of the JSON document tree's two readers: whatever text the fast reader takes,
// the stepwise reader must take too, giving the same tree (kinds, names, order, texts, numbers to
// the bit); a text the fast reader leaves must leave the document as it was.
#include "framework/core/ZBRJson.h"
#include "support/JsonDocumentDiff.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy with its terminating NUL, so that any read past the end hits a red zone.
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    ZBRJson::Root fast;
    fast.linkValue(new ZBRJson::Null());
    if (!fast.parseFast(text.get())) {
        // Refused: the document keeps its top value.
        if (!fast.firstChild() || !fast.firstChild()->isNull() || fast.childCount() != 1) std::abort();
        return 0;
    }
    ZBRJson::Root stepwise;
    try {
        stepwise.parseStepwise(text.get());
    } catch (const ZBRJson::JsonError& error) {
        std::fprintf(stderr, "the fast reader took a text the stepwise one refuses: %s\n", error.what());
        std::abort();
    }
    const std::string difference = zbrtest::JsonDocumentDifference(stepwise, fast);
    if (!difference.empty()) {
        std::fprintf(stderr, "the readers differ %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
