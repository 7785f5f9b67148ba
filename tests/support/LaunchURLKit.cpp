/*
 * Takes a web game's launch URL apart so that tests can compare its values. LaunchValue cuts one
 * value out of the query, LaunchMachineData decodes the URL's own machine data or falls back to
 * the service's text, and LaunchFields merges both sources into one map.
 */
#include "support/LaunchURLKit.h"

#include "framework/core/ZBRBase64.h"
#include "webgames/service/FennicManager.h"

#include <curl/curl.h>
#include <json/json.h>

#include <sstream>

namespace zbrtest {

std::string LaunchValue(const std::string& url, const std::string& name) {
    for (const char* separator : {"?", "&"}) {
        const std::string key = separator + name + "=";
        size_t at = url.find(key);
        if (at == std::string::npos) continue;
        at += key.size();
        // The value runs to the next "&" or to the end: in "p?a=1&b=22", "b" is missed with "?",
        // found with "&", and gives "22".
        const size_t end = url.find('&', at);
        return url.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return std::string();
}

std::string DecodeBase64(const std::string& text) {
    return zobrin::base64_decode(text);
}

std::string KeptMachineData() {
    const std::string percent = DecodeBase64(fennics::FennicManager::sharedManager()->getMachineData());
    int length = 0;
    // The length is taken from curl, so a decoded zero byte does not cut the text short.
    char* plain = curl_easy_unescape(nullptr, percent.data(), static_cast<int>(percent.size()), &length);
    const std::string text = plain ? std::string(plain, static_cast<size_t>(length)) : std::string();
    curl_free(plain);
    return text;
}

std::string LaunchMachineData(const std::string& url) {
    const std::string inURL = LaunchValue(url, "machineData");
    return inURL.empty() ? KeptMachineData() : DecodeBase64(inURL);
}

std::map<std::string, std::string> LaunchFields(const std::string& url) {
    std::map<std::string, std::string> fields;
    const size_t query = url.find('?');
    size_t at = query == std::string::npos ? 0 : query + 1;
    while (at < url.size()) {
        size_t end = url.find('&', at);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(at, end - at);
        // Splitting at the first "=" keeps later ones, such as Base64 padding, in the value.
        const size_t equals = pair.find('=');
        if (equals != std::string::npos) fields[pair.substr(0, equals)] = pair.substr(equals + 1);
        at = end + 1;
    }
    Json::Value data;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(LaunchMachineData(url));
    if (!Json::parseFromStream(reader, in, &data, &errors) || !data.isObject()) return fields;
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    for (const std::string& name : data.getMemberNames()) {
        const Json::Value& value = data[name];
        // Machine data is written last, so its member replaces a query value of the same name.
        fields[name] = value.isString() ? value.asString() : Json::writeString(writer, value);
    }
    return fields;
}

}  // namespace zbrtest
