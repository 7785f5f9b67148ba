// The engine's log for texts that may name the player (names, e-mail,
// gender, server replies about an account): written in debug builds only,
// release builds drop them. Never for tokens, passwords, keys or digests,
// which no build logs.
#pragma once

#include "engine/Log.h"

#include <utility>

namespace zobrin {

template <class... Args>
void ZBRDebugLog(const char* format, Args&&... args) {
#ifndef NDEBUG
    engine::log(format, std::forward<Args>(args)...);
#else
    (void)format;
    ((void)args, ...);
#endif
}

}  // namespace zobrin
