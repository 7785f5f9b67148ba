// Differential target of the JSON reader: every input is read the fast way and jsoncpp's way, and
// the two results must be the same tree (kinds, member order, texts, marks), null for null. Whatever
// the fast way takes must also be taken by the reader as a whole, unpadded or padded.
#include "engine/AutoreleasePool.h"
#include "engine/Object.h"
#include "framework/core/ZBRJSONParser.h"
#include "support/EngineTreeDiff.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void Release(engine::Object* object) {
    if (object) object->release();
}

void Check(const std::string& text) {
    engine::Object* reference = zobrin::ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(text);
    engine::Object* read = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    std::string difference = zbrtest::EngineTreeDifference(reference, read);
    engine::Object* fast = nullptr;
    if (difference.empty() && zobrin::ZBRJSONParser::TryParseDataFast(text, &fast)) {
        difference = zbrtest::EngineTreeDifference(reference, fast);
    }
    Release(reference);
    Release(read);
    Release(fast);
    if (!difference.empty()) {
        fprintf(stderr, "the two ways differ at %s\n", difference.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long liveBefore = engine::Object::liveObjects();
    // Exactly sized, so the fast way copies it; then with room for simdjson's padding, read in place.
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check(text);
    std::string roomy;
    roomy.reserve(size + 128);
    roomy.assign(reinterpret_cast<const char*>(data), size);
    Check(roomy);
    engine::AutoreleasePool::shared().drain();
    if (engine::Object::liveObjects() != liveBefore) std::abort();
    return 0;
}
