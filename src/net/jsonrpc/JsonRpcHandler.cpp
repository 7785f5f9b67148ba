/*
 * Turns the text of a JSON-RPC request into a response value by looking its method name up in a
 * list of registered methods. Process parses the text and passes a single request, or the elements
 * of a batch in turn, to ProcessOne, which validates with Check before it dispatches. Failures
 * found here become error objects, while a called method fills its own response and may leave it
 * null when there is nothing to return.
 */
#include "net/jsonrpc/JsonRpcHandler.h"

#include "net/jsonrpc/CompactJson.h"

#include <algorithm>

namespace Json {
namespace Rpc {

namespace {

Json::Value ErrorResponse(const Json::Value& id, int code, const char* message) {
    Json::Value response(Json::objectValue);
    response["id"] = id;
    response["jsonrpc"] = "2.0";
    response["error"]["code"] = code;
    response["error"]["message"] = message;
    return response;
}

}  // namespace

Handler::Handler() {
    Json::Value description(Json::objectValue);
    description["description"] = "List the RPC methods available";
    description["parameters"] = Json::Value::null;
    description["returns"] = "Object that contains description of all methods registered";
    // The entry points back at this handler; that holds because handlers cannot be copied and the
    // list dies with its owner.
    AddMethod(new RpcMethod<Handler>(*this, &Handler::SystemDescribe, "system.describe", description));
}

Handler::~Handler() = default;

void Handler::AddMethod(CallbackMethod* method) {
    if (method) m_methods.emplace_back(method);
}

void Handler::DeleteMethod(const std::string& name) {
    if (name == "system.describe") return;
    auto it = std::find_if(m_methods.begin(), m_methods.end(),
                           [&](const std::unique_ptr<CallbackMethod>& m) { return m->GetName() == name; });
    if (it != m_methods.end()) m_methods.erase(it);
}

bool Handler::SystemDescribe(const Json::Value& msg, Json::Value& response) {
    Json::Value methods(Json::objectValue);
    for (const auto& method : m_methods) methods[method->GetName()] = method->GetDescription();
    response["jsonrpc"] = "2.0";
    // The const lookup needs an object and yields null when the id is absent.
    response["id"] = msg.isObject() ? msg["id"] : Json::Value::null;
    response["result"] = methods;
    return true;
}

std::string Handler::GetString(const Json::Value& value) const {
    return WriteCompact(value);
}

bool Handler::Check(const Json::Value& root, Json::Value& error) const {
    // The object test must come first, since member lookups on an array or a string are errors in
    // JsonCpp. A missing id passes; an array or object as id does not.
    const bool valid = root.isObject() && root.isMember("jsonrpc") && root["jsonrpc"].isString() &&
                       root["jsonrpc"].asString() == "2.0" &&
                       (!root.isMember("id") || !(root["id"].isArray() || root["id"].isObject())) &&
                       root.isMember("method") && root["method"].isString();
    if (!valid) error = ErrorResponse(Json::Value::null, -32600, "Invalid JSON-RPC request.");
    return valid;
}

bool Handler::ProcessOne(const Json::Value& root, Json::Value& response) {
    if (!Check(root, response)) return false;
    const std::string name = root["method"].asString();
    if (!name.empty()) {
        // The first entry of a name wins, so a later duplicate is reached only once DeleteMethod
        // has removed the earlier one.
        for (const auto& method : m_methods) {
            if (method->GetName() == name) return method->Call(root, response);
        }
    }
    response =
        ErrorResponse(root.isMember("id") ? root["id"] : Json::Value::null, -32601, "Method not found.");
    return false;
}

bool Handler::Process(const std::string& msg, Json::Value& response) {
    Json::Value root;
    if (!ParseLenient(msg, root)) {
        response = ErrorResponse(Json::Value::null, -32700, "Parse error.");
        return false;
    }
    if (!root.isArray()) return ProcessOne(root, response);

    // A batch reports true even when elements fail; their errors are in the array. An empty batch
    // gives an empty array, which is not null.
    response = Json::Value(Json::arrayValue);
    for (const Json::Value& element : root) {
        Json::Value one;
        ProcessOne(element, one);
        if (!one.isNull()) response.append(one);
    }
    return true;
}

bool Handler::Process(const char* msg, Json::Value& response) {
    // Building a std::string from a null pointer is undefined, so null is taken as empty text.
    return Process(std::string(msg ? msg : ""), response);
}

}  // namespace Rpc
}  // namespace Json
