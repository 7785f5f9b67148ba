// One frame of a full screen: 500 sprite drawables of one sprite sheet in a
// display list (stills, frame animations, and turned, scaled, flipped and
// tinted sprites) drawn by the director's frame on an HD display, into the
// GL stand-in's recorder. Aim: under 0.25 ms per frame.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/NativeEntryControl.h"
#include "engine/Scene.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The running scene's one layer: it draws the screen on each visit.
class ScreenLayer : public engine::Layer {
public:
    // Keeps a bare pointer and takes no ownership, so the container must outlive every visit of
    // the layer. The benchmark keeps to this by deleting the screen only after the engine has been
    // reset.
    explicit ScreenLayer(zobrin::DisplayContainer* screen) : screen(screen) {}
    void draw() override { screen->Draw(); }

private:
    zobrin::DisplayContainer* screen;
};

// The same text as the name of the function registered with BENCHMARK below; main hands it to the
// reporter, so the two change together.
constexpr char kName[] = "BM_DrawScreenOneFrame";
constexpr int kSprites = 500;
constexpr char kSheet[] = "Bench_00";

// A 512 × 512 HD sheet cut into 64 frames of 64 × 64 pixels: 56 stills in the
// sheet's root folder and one 8-frame animation "Bench_00/spin".
bool WriteSheet(const std::string& folder) {
    std::vector<unsigned char> rgba(512 * 512 * 4, 200);
    engine::Image image;
    if (!image.initWithRawData(rgba.data(), 512, 512)) return false;
    if (!image.saveToFile(folder + "/" + kSheet + "-hd.png")) return false;
    std::string json = "{\"frames\": [";
    for (int i = 0; i < 64; ++i) {
        char name[64];
        // Indexes 0 to 55 become still00 to still55, and 56 to 63 become the animation's frames,
        // numbered from one: i = 56 gives spin/0001.png and i = 63 gives spin/0008.png.
        if (i < 56) {
            snprintf(name, sizeof name, "%s/still%02d.png", kSheet, i);
        } else {
            snprintf(name, sizeof name, "%s/spin/%04d.png", kSheet, i - 55);
        }
        char frame[256];
        // The index runs row by row over an 8 × 8 grid: i = 13 is column 5, row 1, so x = 320 and
        // y = 64. Every seventh frame, from the first, is marked rotated, which puts turned frames
        // among both the stills and the animation. The separator is left out for i = 0 so that the
        // array has no leading comma.
        snprintf(frame, sizeof frame,
                 "%s{\"filename\": \"%s\", \"frame\": {\"x\": %d, \"y\": %d, \"w\": 64, \"h\": 64}, "
                 "\"rotated\": %s, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}, \"sourceSize\": {\"w\": 64, "
                 "\"h\": 64}}",
                 i ? ", " : "", name, (i % 8) * 64, (i / 8) * 64, i % 7 == 0 ? "true" : "false");
        json += frame;
    }
    json += std::string("], \"meta\": {\"image\": \"") + kSheet + "-hd.png\"}}";
    std::ofstream out(folder + "/" + kSheet + "-hd.json");
    out << json;
    return static_cast<bool>(out);
}

void BM_DrawScreenOneFrame(benchmark::State& state) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/zbr-display-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    // The folder and the HD setting come before the sheet is loaded, because the sheet exists only
    // in this folder and only under "-hd" file names.
    engine::hosttest::setDocumentsPath(folder);
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->setIsHDDisplay(true);
    if (!WriteSheet(folder)) {
        state.SkipWithError("sheet not written");
        return;
    }
    zobrin::ZBRTexture2D* texture = zobrin::ZBRTextureCache::LoadTexture(kSheet, false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(kSheet, false);
    if (!texture || !texture->getTexture()) {
        state.SkipWithError("sheet not loaded");
        return;
    }

    auto* screen = new zobrin::DisplayContainer();
    for (int i = 0; i < kSprites; ++i) {
        auto* sprite = new zobrin::ZBRBasicObject();
        // One sprite in five animates, 100 of the 500. The other 400 take stills, where i % 56
        // keeps the number within the 56 that exist: sprite 56 shows still00 again.
        if (i % 5 == 4) {
            sprite->PlayAnimationWithName(std::string(kSheet) + "/spin", 0.5f, -1);
        } else {
            char frame[64];
            snprintf(frame, sizeof frame, "%s/still%02d", kSheet, i % 56);
            sprite->LoadFrameWithName(frame);
        }
        sprite->SetTexture(texture);
        // Spreads the centres over 568 × 320 without random numbers, so every run draws the same
        // picture: i = 20 gives (172, 140).
        sprite->SetCenter(static_cast<float>((i * 37) % 568), static_cast<float>((i * 23) % 320));
        // These tests are independent and their effects add up: sprite 60 is turned, scaled,
        // flipped and tinted, while sprite 1 stays plain.
        if (i % 3 == 0) sprite->SetRotation(static_cast<float>(i % 360));
        if (i % 4 == 0) sprite->SetScaleFromCenter(1.5f);
        if (i % 6 == 0) sprite->SetFlipHorizontal(true);
        if (i % 10 == 0) sprite->SetColor(1, 0.5f, 0.5f, 0.8f);
        screen->addDisplayChild(sprite);
    }
    engine::Director& director = engine::Director::getInstance();
    auto* scene = new engine::Scene();
    auto* layer = new ScreenLayer(screen);
    scene->addChild(layer);
    layer->release();
    director.runWithScene(scene);
    scene->release();

    for (auto _ : state) director.drawFrame();

    // Expects one draw call for each sprite in the recorder once the loop ends; any other count
    // turns the run into an error, but the clean-up below still happens.
    if (gl::hosttest::DrawCalls().size() != static_cast<size_t>(kSprites))
        state.SkipWithError("a sprite was not drawn");
    engine::hosttest::resetEngine();  // the scene and its layer go
    delete screen;
    // The function runs again for each repetition with the same sheet name in a new folder, so
    // both caches are emptied for the next run to load its own files.
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_DrawScreenOneFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in microseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        printf("%d sprites, one frame: median %.3f ms (best %.3f) (aim: under 0.25 ms)\n", kSprites,
               median / 1000.0, best / 1000.0);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
