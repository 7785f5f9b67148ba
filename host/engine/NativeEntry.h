// The engine's entry points, as the platform calls them: renderer start, one
// frame, touches, keys, accelerometer readings, pause and resume, focus. On the device the Java side
// calls them; the desktop host and tests call them directly. Main thread
// (the rendering thread) only.
//
// The game's glue creates the application object: the library hands the
// engine its init function (setApplicationInit) and the first renderer start
// runs it, then reports that launching has finished.
#pragma once

#include <vector>

namespace engine {

using ApplicationInit = void (*)();
void setApplicationInit(ApplicationInit init);

namespace native {

// Platform key codes the engine reacts to.
constexpr int kKeyCodeBack = 4;
constexpr int kKeyCodeMenu = 82;

// The renderer has a surface of this size. The first time: the view takes the
// size, the director takes the view, the application init runs and launching
// is reported finished. Later (a lost graphics context): only the engine's own
// shaders and textures are restored; no second application object.
void rendererInit(int width, int height);
// One frame.
void render();

// Touches by pointer id at view points. A move or cancel carries every
// pointer on the screen; ids not down are ignored.
void touchesBegin(int id, float x, float y);
void touchesEnd(int id, float x, float y);
void touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);
void touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys);

// True when the engine handled the key (back and menu), false otherwise.
bool keyDown(int keyCode);

// The device's accelerometer reading (in g, the sensor's timestamp in
// seconds): to the director's accelerometer and its delegate.
void accelerometerChanged(float x, float y, float z, double timestamp);

// The activity pauses and resumes: background and foreground.
void pause();
void resume();
// The window's input focus: lost is "will resign active", regained "did become active".
void focusChanged(bool hasFocus);

// Renderer starts seen, and how many of them restored the graphics state.
int rendererStarts();
int graphicsRestores();

}  // namespace native
}  // namespace engine
