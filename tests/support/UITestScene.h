// Test support for the label, font and control tests: the display test scene
// with the app package holding the display fixtures (sheets and layouts, see
// DisplayTestScene) and tests/fixtures/ui (fonts under "fonts/", font
// configurations under "configs/"), the audio recorder and the value tweens
// reset before and after, and helpers that measure the drawn text.
#pragma once

#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <string>
#include <utility>
#include <vector>

namespace zbrtest {

// The fixture font: every glyph of " " to "~" advances 10 pixels (20 on HD),
// glyphs are 8 × 16 pixels drawn 1 right of the pen and 2 below the line's top
// (all doubled on HD), lines are 20 high (40), and "AV" kerns by -2 (-4).
constexpr const char* kTestFont = "fonts/TestFont";

struct DrawnBounds {
    bool drawn = false;
    float left = 0, right = 0, bottom = 0, top = 0;
    float MidX() const { return (left + right) / 2; }
    float MidY() const { return (bottom + top) / 2; }
};

class UITestScene : public DisplayTestScene {
public:
    // tests/fixtures/ui, the source of the app package.
    static std::string UIFixturesPath();

protected:
    using PackagedAssets = std::vector<std::pair<std::string, std::string>>;

    void SetUp() override;
    void TearDown() override;

    // Every file below `folder`, named by its path relative to the folder.
    static void AddFolderAssets(const std::string& folder, PackagedAssets* assets);
    // What the scene packages: the display fixtures' sheets and layouts at
    // the root, the fonts and font configurations in their own folders.
    static PackagedAssets UIAssets();

    // The window-pixel box of every triangle-list draw recorded since the
    // last BeginFrame (the text nodes' glyphs).
    static DrawnBounds TextBounds();
    // Number of glyphs drawn since the last BeginFrame.
    static size_t GlyphsDrawn();
};

}  // namespace zbrtest
