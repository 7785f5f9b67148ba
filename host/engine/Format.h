// printf-style formatting into a std::string, shared by the engine's string
// and log stand-ins.
#pragma once

#include <cstdarg>
#include <string>

namespace engine {

std::string formatv(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace engine
