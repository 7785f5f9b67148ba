/*
 * Keeps a set of request ids in the settings store as a JSON array of texts, and reads ids out of
 * collect replies and queued collect requests. Nothing is held in memory between calls: Add and
 * Reconcile each load the whole set, change it and write it back through Save. The ids still being
 * collected are not stored here but worked out from the outbox entries at each call.
 */
#include "gifting/CollectedGiftRequests.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/ServerOutbox.h"

#include <json/json.h>

namespace kestova {

std::set<std::string> CollectedGiftRequests::Load() {
    std::set<std::string> ids;
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (!settings) return ids;
    // The "[]" default makes a first run parse as an empty list; a stored text that parses to
    // something other than an array gives the empty set below.
    auto* list = dynamic_cast<engine::Array*>(
        zobrin::ZBRJSONParser::ParseData(settings->getString(kSettingsKey, "[]")));
    if (!list) return ids;
    // Elements that are not texts are skipped: ["a", 5, "b"] loads as a and b.
    for (engine::Object* element : *list)
        if (auto* text = dynamic_cast<engine::String*>(element)) ids.insert(text->getString());
    return ids;
}

void CollectedGiftRequests::Save(const std::set<std::string>& ids) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    if (!settings) return;
    engine::Array* list = engine::Array::create();
    for (const std::string& id : ids) list->addObject(zobrin::ZBRString::createWithString(id));
    settings->setString(zobrin::ZBRJSONParser::GetEscapedJsonString(list), kSettingsKey);
    settings->synchronize();
}

void CollectedGiftRequests::Add(const std::vector<std::string>& ids) {
    std::set<std::string> all = Load();
    all.insert(ids.begin(), ids.end());
    Save(all);
}

engine::Array* CollectedGiftRequests::RequestIdList(const std::vector<std::string>& ids) {
    engine::Array* list = engine::Array::create();
    for (const std::string& id : ids) list->addObject(zobrin::ZBRString::createWithString(id));
    return list;
}

bool CollectedGiftRequests::IsAlreadyCollected(engine::Object* reply, std::vector<std::string>* ids) {
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* status = answer ? dynamic_cast<engine::String*>(answer->objectForKey("status")) : nullptr;
    auto* listed =
        answer ? dynamic_cast<engine::Array*>(answer->objectForKey("collectedRequestIds")) : nullptr;
    if (!status || status->getString() != "failed" || !listed) return false;
    // Cleared only once the reply has matched, so on false the caller's vector keeps its contents.
    // An empty id list still returns true.
    ids->clear();
    for (engine::Object* element : *listed)
        if (auto* text = dynamic_cast<engine::String*>(element)) ids->push_back(text->getString());
    return true;
}

std::vector<std::string> CollectedGiftRequests::NamedIn(const std::string& requestText) {
    std::vector<std::string> ids;
    Json::Value request;
    if (!Json::Rpc::ParseLenient(requestText, request) || !request.isObject()) return ids;
    const Json::Value& params = request["params"];
    // A missing "params" reads as null and fails the array test; the size test guards the access
    // to params[1].
    if (!params.isArray() || params.size() < 2) return ids;
    // The dictionary goes as a structure; a text holding it is read too.
    Json::Value collect = params[1];
    // Parses from params[1] rather than from collect, since collect is the output being
    // overwritten.
    if (collect.isString() && !Json::Rpc::ParseLenient(params[1].asString(), collect)) return ids;
    if (!collect.isObject()) return ids;
    const Json::Value& named = collect[kRequestIdsMember];
    if (!named.isArray()) return ids;
    for (const Json::Value& id : named)
        if (id.isString()) ids.push_back(id.asString());
    return ids;
}

std::set<std::string> CollectedGiftRequests::BeingCollected() {
    std::set<std::string> ids;
    const std::string method = kCollectMethod;
    for (const zobrin::ServerOutbox::Entry& entry : zobrin::ServerOutbox::GetInstance()->GetEntries()) {
        // Compares the part before the first '|': "Gifting.collectGifts|7" matches, and without a
        // '|' find gives npos, so substr takes the whole name.
        if (entry.method.substr(0, entry.method.find('|')) != method) continue;
        for (const std::string& id : NamedIn(entry.body)) ids.insert(id);
    }
    return ids;
}

void CollectedGiftRequests::Reconcile(const std::function<bool(const std::string&)>& isListed,
                                      bool loadSucceeded,
                                      const std::function<void(const std::string&)>& deleteAgain) {
    const std::set<std::string> collected = Load();
    std::set<std::string> stillListed;
    for (const std::string& id : collected) {
        // With a, b and c recorded and only b listed, b is deleted again and a successful load
        // saves just b. After a failed load b is still deleted again, but the record stays as it
        // was.
        if (!isListed(id)) continue;
        stillListed.insert(id);
        deleteAgain(id);
    }
    // stillListed is a subset of collected, so they differ only when an id is to be dropped;
    // otherwise the write is skipped.
    if (loadSucceeded && stillListed != collected) Save(stillListed);
}

}  // namespace kestova
