#include "engine/Format.h"

#include <cstdio>

namespace engine {

std::string formatv(const char* format, va_list args) {
    // Most texts are short: formatted once into the stack, and a second time
    // only when they do not fit.
    char buffer[512];
    va_list copy;
    va_copy(copy, args);
    int needed = vsnprintf(buffer, sizeof buffer, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    if (static_cast<size_t>(needed) < sizeof buffer) return std::string(buffer, static_cast<size_t>(needed));
    std::string text;
    text.resize(static_cast<size_t>(needed) + 1);
    vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<size_t>(needed));
    return text;
}

}  // namespace engine
