// Which of the game's blocking loaders stop touch dispatch right now: the
// delegate's load spinner and the platform's custom loader each block on
// their own, so touches come back only when neither is left showing (a hide of
// one must not let the player tap through the other: a second purchase or
// claim). Each loader is one on/off state here, as each is one on screen.
// Process-wide, main thread; the engine owns the dispatcher.
#pragma once

namespace kestova {

class KSTouchBlock {
public:
    enum class Loader { kLoadSpinner, kCustomLoader };

    // Stops the engine's touch dispatch.
    static void Show(Loader loader);
    // Restarts touch dispatch once no loader blocks any more; a hide of a
    // loader that was not shown counts as that loader gone.
    static void Hide(Loader loader);
    // Whether the loader blocks touches now.
    static bool IsShown(Loader loader);
};

}  // namespace kestova
