// Differential target of the JSON-RPC request texts: whatever the direct compact writer takes it writes
// as the JSON library writes what its reader reads, and a request built directly (parameters split at
// 0x1f bytes, plain and signed) is byte for byte the request written from the library's tree.
#include "net/jsonrpc/CompactJson.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/RequestParam.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Fail(const char* what, const std::string& expected, const std::string& got) {
    std::fprintf(stderr, "%s\nthe tree's: %s\ndirect:     %s\n", what, expected.c_str(), got.c_str());
    std::abort();
}

// The request as it was written before the direct way: the tree of the whole request.
std::string TreeRequest(const std::string& method, const std::vector<std::string>& params,
                        const std::string* key, int64_t number) {
    Json::Value request(Json::objectValue);
    request["jsonrpc"] = "2.0";
    request["id"] = zobrin::JSONRPCClient::kRequestId;
    request["method"] = method.substr(0, method.find('|'));
    Json::Value list(Json::arrayValue);
    for (const std::string& text : params) {
        if (text == zobrin::JSONRPCClient::kParamsEnd) break;
        list.append(zobrin::RequestParam::TreeValue(text, key, number));
    }
    list.append(Json::Value::null);
    request["params"] = std::move(list);
    return Json::Rpc::WriteCompact(request);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // An exact-size copy, so that any read past the end hits a red zone.
    const std::string text(reinterpret_cast<const char*>(data), size);

    std::string direct;
    if (Json::Rpc::AppendStrictCompact(text.data(), text.data() + text.size(), direct)) {
        Json::Value value;
        if (!Json::Rpc::ParseLenient(text, value))
            Fail("the direct writer took a text the reader refuses", "", direct);
        std::string tree = Json::Rpc::WriteCompact(value);
        tree.pop_back();
        if (tree != direct) Fail("the compact texts differ", tree, direct);
    }

    std::vector<std::string> params(1);
    for (const char c : text) {
        if (c == '\x1f')
            params.emplace_back();
        else
            params.back() += c;
    }
    // The first part names the method too.
    const std::string method = params.front() + "|tag";
    const std::string key = "K3y";
    for (const std::string* signing : {static_cast<const std::string*>(nullptr), &key}) {
        const std::string tree = TreeRequest(method, params, signing, 1700000000);
        const std::string built =
            zobrin::JSONRPCClient::BuildRequestText(method, params, signing, 1700000000);
        if (tree != built) Fail("the requests differ", tree, built);
    }
    return 0;
}
