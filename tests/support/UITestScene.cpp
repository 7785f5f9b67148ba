/*
 * Turns fixture folders into a list of named file contents for the app package, and measures text
 * from the draw calls the GL recorder holds. SetUp runs the base scene first, then hands over the
 * assets and clears audio and tweens; TearDown clears them again while the base scene still
 * stands. Both measuring helpers read triangle-list draws alone, so other primitive modes don't
 * count.
 */
#include "support/UITestScene.h"

#include "audio/AudioRecorder.h"
#include "framework/display/Tweener.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace zbrtest {

namespace fs = std::filesystem;

void UITestScene::SetUp() {
    DisplayTestScene::SetUp();
    folders.SetPackagedAssets(UIAssets());
    engine::hosttest::resetAudio();
    zobrin::Tweener::RemoveAllTweens();
}

void UITestScene::TearDown() {
    zobrin::Tweener::RemoveAllTweens();
    engine::hosttest::resetAudio();
    DisplayTestScene::TearDown();
}

void UITestScene::AddFolderAssets(const std::string& folder, PackagedAssets* assets) {
    // A folder that doesn't exist throws here, because no error code is passed.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        // generic_string keeps forward slashes in the name on every platform.
        assets->emplace_back(fs::relative(entry.path(), folder).generic_string(), data.str());
    }
}

UITestScene::PackagedAssets UITestScene::UIAssets() {
    PackagedAssets assets;
    AddFolderAssets(ScreensPath(), &assets);
    AddFolderAssets(UIFixturesPath(), &assets);
    return assets;
}

std::string UITestScene::UIFixturesPath() {
    return std::string(ZBR_FIXTURES_DIR) + "/ui";
}

DrawnBounds UITestScene::TextBounds() {
    DrawnBounds bounds;
    for (const gl::hosttest::DrawCall& call : gl::hosttest::DrawCalls()) {
        if (call.mode != gl::kTriangles) continue;
        const gl::hosttest::RecordedVertex* vertices = gl::hosttest::Vertices(call);
        for (size_t i = 0; i < call.vertexCount; ++i) {
            const auto& v = vertices[i];
            // The first vertex seeds the box. Starting from the zero defaults would stretch glyphs
            // at x 100 to 108 into a box from 0 to 108.
            if (!bounds.drawn) {
                bounds = DrawnBounds{true, v.x, v.x, v.y, v.y};
                continue;
            }
            bounds.left = std::min(bounds.left, v.x);
            bounds.right = std::max(bounds.right, v.x);
            bounds.bottom = std::min(bounds.bottom, v.y);
            bounds.top = std::max(bounds.top, v.y);
        }
    }
    return bounds;
}

size_t UITestScene::GlyphsDrawn() {
    size_t vertices = 0;
    for (const gl::hosttest::DrawCall& call : gl::hosttest::DrawCalls()) {
        if (call.mode == gl::kTriangles) vertices += call.vertexCount;
    }
    // A glyph is two triangles of three vertices, so 12 vertices make 2 glyphs.
    return vertices / 6;
}

}  // namespace zbrtest
