// The engine's log. Lines go to standard error unless a sink is installed
// (the desktop host and tests capture them through engine/LogCapture.h).
#pragma once

namespace engine {

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace engine
