// Hands arbitrary result text, as a verified reply would carry it, to the
// record read's check and to what installs a record: a read that passes the
// check is decoded and taken into a loaded record the way the machine-entry
// refresh takes it, and the same text is taken as a full save's reply
// (decoded with its "Value" wrappers) into the baseline. Nothing crashes,
// leaks or throws, and a read the check refuses is never decoded.
#include "engine/AutoreleasePool.h"
#include "engine/Dictionary.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/user/KSRecordRead.h"
#include "game/user/WLUserData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

const char kLoaded[] =
    "{\"firstName\":\"Ann\",\"blobVersion\":68,\"coins\":\"1000\",\"energy\":\"50\",\"xp\":\"30\","
    "\"level\":\"3\",\"xpFraction\":\"0.25\"}";

engine::Dictionary* Dict(engine::Object* object) {
    return dynamic_cast<engine::Dictionary*>(object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Object* answer = zobrin::ZBRJSONParser::ParseData(text);
    const kestova::RecordRead read = kestova::ReadRecordOf(answer);
    const int64_t version = kestova::BlobVersionOf(answer);
    if (read == kestova::RecordRead::NotARecord && version != 0) std::abort();
    if (version < 0) std::abort();
    if (read == kestova::RecordRead::Record && version == 0) std::abort();
    if (kestova::InstallableRead(answer, 68) != (read == kestova::RecordRead::Record)) std::abort();

    auto* record = new whitelabel::WLUserData();
    record->UpdateParameterDict(Dict(zobrin::ZBRJSONParser::ParseData(kLoaded)));
    record->SetKSUserDataVariables(record->getParameters());
    if (read != kestova::RecordRead::NotARecord) {
        engine::Dictionary* server =
            kestova::KSDynamoDBParser::decode(Dict(Dict(answer)->objectForKey("data")));
        record->TakeServerValuesKeepingPending(server);
        record->GetModifiedKSUserDataDictionary();
        record->GetOffsetKSUserDataDictionary();
    }
    // A full save's reply: what the server stored, in the update form.
    engine::Dictionary* dict = Dict(answer);
    record->UpdateParameterDict(
        kestova::KSDynamoDBParser::decodeWithValue(dict ? Dict(dict->objectForKey("data")) : nullptr));
    record->GetModifiedKSUserDataDictionary();
    record->release();
    engine::AutoreleasePool::shared().drain();
    return 0;
}
