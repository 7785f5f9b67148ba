#include "net/jsonrpc/CompactJson.h"

#include <memory>

namespace Json {
namespace Rpc {

namespace {

const Json::CharReaderBuilder& lenientReader() {
    static const Json::CharReaderBuilder builder = [] {
        Json::CharReaderBuilder b;
        b["collectComments"] = true;
        b["allowComments"] = true;
        b["strictRoot"] = false;
        b["failIfExtra"] = false;
        return b;
    }();
    return builder;
}

const Json::StreamWriterBuilder& compactWriter() {
    static const Json::StreamWriterBuilder builder = [] {
        Json::StreamWriterBuilder b;
        b["indentation"] = "";
        b["commentStyle"] = "None";
        return b;
    }();
    return builder;
}

}  // namespace

bool ParseLenient(const std::string& text, Json::Value& value) {
    std::unique_ptr<Json::CharReader> reader(lenientReader().newCharReader());
    std::string errors;
    const char* begin = text.data();
    try {
        return reader->parse(begin, begin + text.size(), &value, &errors);
    } catch (const std::exception&) {
        // Too deep for the reader (or no memory for the text): no value.
        value = Json::Value();
        return false;
    }
}

std::string WriteCompact(const Json::Value& value) {
    return Json::writeString(compactWriter(), value) + "\n";
}

}  // namespace Rpc
}  // namespace Json
