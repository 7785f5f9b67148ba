// Test support for the launch URLs of the web games: the values of a URL's
// query, and the machine data of a launch as the game gets it, from the URL
// or from the service's kept text.
#pragma once

#include <map>
#include <string>

namespace zbrtest {

// The value after "?name=" or "&name=", as it stands; "" when absent.
std::string LaunchValue(const std::string& url, const std::string& name);
// Standard Base64 with "=" padding.
std::string DecodeBase64(const std::string& text);
// The service's kept machine data decoded (Base64, then percent-decoding).
std::string KeptMachineData();
// The launch's machine data text: the URL's "machineData" decoded, or the
// kept text when the URL carries none.
std::string LaunchMachineData(const std::string& url);
// Every query value of the URL and every top-level member of its machine
// data (texts without quotes, anything else as compact JSON), one map.
std::map<std::string, std::string> LaunchFields(const std::string& url);

}  // namespace zbrtest
