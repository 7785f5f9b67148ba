#include "net/assets/MD5.h"

#include "framework/core/ZBRUtils.h"

namespace zobrin {

std::string MD5::digestFile(const std::string& path) {
    return ZBRUtils::digestFile(path);
}

}  // namespace zobrin
