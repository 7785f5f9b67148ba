// Reads arbitrary bytes with the framework's JSON reader into engine collections, the fast way
// first and jsoncpp's way alone, writes each result (plain and escaped) and reads what was written
// again. Every engine object made must be gone once the results are released and the autorelease
// pool drained.
#include "engine/AutoreleasePool.h"
#include "engine/Object.h"
#include "framework/core/ZBRJSONParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ReadAgain(const std::string& text) {
    engine::Object* again = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    if (!again) return;
    zobrin::ZBRJSONParser::GetJsonString(again);
    again->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long liveBefore = engine::Object::liveObjects();
    const std::string text(reinterpret_cast<const char*>(data), size);

    for (engine::Object* parsed : {zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text),
                                   zobrin::ZBRJSONParser::ParseDataWithJsoncppWithoutAutorelease(text)}) {
        if (!parsed) continue;
        ReadAgain(zobrin::ZBRJSONParser::GetJsonString(parsed));
        ReadAgain(zobrin::ZBRJSONParser::GetEscapedJsonString(parsed));
        parsed->release();
    }
    engine::AutoreleasePool::shared().drain();
    if (engine::Object::liveObjects() != liveBefore) std::abort();
    return 0;
}
