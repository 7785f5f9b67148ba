// Test support: whole-file reads for checks on what the library, the tools or
// the stand-ins wrote, and for loading fixtures.
#pragma once

#include <string>

namespace zbrtest {

// The file's bytes as they are; "" when it cannot be opened.
std::string ReadFile(const std::string& path);

}  // namespace zbrtest
