// Reads arbitrary bytes as JSON and, when the top value is a dictionary, decodes it both as a
// stored item and as an update record; the decoded item is encoded and decoded once more. Every
// engine object made must be gone once the autorelease pool is drained.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const long liveBefore = engine::Object::liveObjects();
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (engine::Object* parsed = zobrin::ZBRJSONParser::ParseData(text)) {
        if (auto* record = dynamic_cast<engine::Dictionary*>(parsed)) {
            engine::Dictionary* item = kestova::KSDynamoDBParser::decode(record);
            kestova::KSDynamoDBParser::decodeWithValue(record);
            kestova::KSDynamoDBParser::decodeWithValue(kestova::KSDynamoDBParser::encode(item));
        }
    }
    engine::AutoreleasePool::shared().drain();
    if (engine::Object::liveObjects() != liveBefore) std::abort();
    return 0;
}
