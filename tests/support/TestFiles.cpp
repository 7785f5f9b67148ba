/*
 * Copies a file's whole stream buffer into a string, keeping embedded zero bytes.
 */
#include "support/TestFiles.h"

#include <fstream>
#include <sstream>

namespace zbrtest {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

}  // namespace zbrtest
