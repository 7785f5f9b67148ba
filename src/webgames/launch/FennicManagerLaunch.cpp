#include "webgames/service/FennicManager.h"

namespace fennics {

std::string FennicManager::GenerateKVSlotsHTMLURL(std::string, int64_t, std::string, int, std::string, bool, bool,
                                                  std::string, std::string, std::string, std::string,
                                                  engine::Array*, int64_t, int64_t, bool, std::string, bool,
                                                  std::string, bool, int, bool, std::string, int64_t) {
    return std::string();
}

std::string FennicManager::GenerateKVRodirizadeHTMLURL(std::string, int64_t, std::string, int, std::string, bool,
                                                       bool, std::string, std::string, std::string,
                                                       engine::Array*, int64_t, int64_t, bool, std::string,
                                                       std::string, std::string, std::string, bool, std::string,
                                                       bool, bool) {
    return std::string();
}

}  // namespace fennics
