// The MD5 digest of a whole file for the custom screen packs. Stateless.
#pragma once

#include <string>

namespace zobrin {

class MD5 {
public:
    // 32 lower-case hexadecimal digits; a file that cannot be read digests
    // as empty input. Logs "hex_output %s".
    static std::string digestFile(const std::string& path);
};

}  // namespace zobrin
