// The main loop's frame as the settings store sees it: while one is open on
// the main thread, the store's saves wait for its end, so the saves asked for
// during one frame make one write of the values as the frame left them. The
// frame's owner (the game layer's draw) holds it on the stack. Saves that
// must reach the file at once (Purge, the mode switches) do not wait.
#pragma once

namespace zobrin {

class ZBRSettingsFrame {
public:
    ZBRSettingsFrame();
    // The frame's one save, when one was asked for and no frame is open around this one.
    ~ZBRSettingsFrame();
    ZBRSettingsFrame(const ZBRSettingsFrame&) = delete;
    ZBRSettingsFrame& operator=(const ZBRSettingsFrame&) = delete;
};

}  // namespace zobrin
