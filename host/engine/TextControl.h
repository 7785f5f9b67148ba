// Test and desktop-host hook of the engine's text stand-ins: the state of the
// on-screen keyboard and how often a TrueType node has rendered its texture.
// Never used from the library's own code; typed text is sent through the
// input-method service (engine/IMEDispatcher.h) as the keyboard does.
#pragma once

#include "engine/LabelTTF.h"

namespace engine {

// Whether the game last asked for the keyboard to be open, and how many
// requests it made since the last reset.
bool IsKeyboardOpen();
int KeyboardRequests();
void ResetKeyboard();

// Renderings of the node's texture since it was made (creation counts one).
int LabelTTFRenderCount(const LabelTTF* label);

}  // namespace engine
