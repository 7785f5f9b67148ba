// 600 frames of a 500-tile scroller being scrolled, on an HD display, by the
// director's frame loop: each frame advances the value tweens, updates the
// widget tree (the scroller's motion) and draws it into the GL stand-in's
// recorder. Tiles are two-sprite widgets of one sprite sheet, in two rows,
// built lazily as their pages come into view; the finger drags and flicks
// the list back and forth through engine touches. Aim: under 0.2 ms per frame.
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtilsControl.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/NativeEntry.h"
#include "engine/NativeEntryControl.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSTile.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "gl/GLRecorder.h"

#include "BestRunReporter.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr char kName[] = "BM_ScrollTileScroller600Frames";
constexpr int kTiles = 500;
constexpr int kFrames = 600;
constexpr char kSheet[] = "TileBench_00";
// Used twice: as the engine's design height and to turn touch y values over in BenchLayer, so the
// two can't drift apart.
constexpr int kDesignHeight = 320;

// A 256 × 128 HD sheet with a card and a badge frame.
bool WriteSheet(const std::string& folder) {
    std::vector<unsigned char> rgba(256 * 128 * 4, 180);
    engine::Image image;
    if (!image.initWithRawData(rgba.data(), 256, 128)) return false;
    if (!image.saveToFile(folder + "/" + kSheet + "-hd.png")) return false;
    // snprintf cuts the text at 1024 bytes instead of overrunning, which would leave broken JSON;
    // kSheet goes in three times, so a much longer name needs a bigger buffer.
    char json[1024];
    // Frames are in sheet pixels and must stay inside 256 × 128: the card covers x 0 to 180, the
    // badge x 180 to 220.
    snprintf(json, sizeof json,
             "{\"frames\": ["
             "{\"filename\": \"%s/card.png\", \"frame\": {\"x\": 0, \"y\": 0, \"w\": 180, \"h\": 100}, "
             "\"rotated\": false, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}, \"sourceSize\": {\"w\": 180, "
             "\"h\": 100}}, "
             "{\"filename\": \"%s/badge.png\", \"frame\": {\"x\": 180, \"y\": 0, \"w\": 40, \"h\": 40}, "
             "\"rotated\": false, \"spriteSourceSize\": {\"x\": 0, \"y\": 0}, \"sourceSize\": {\"w\": 40, "
             "\"h\": 40}}], \"meta\": {\"image\": \"%s-hd.png\"}}",
             kSheet, kSheet, kSheet);
    std::ofstream out(folder + "/" + kSheet + "-hd.json");
    out << json;
    return static_cast<bool>(out);
}

// A lobby-icon-like tile: a card and a badge, made when its page builds it.
class BenchTile : public zobrin::KSWidgetView, public zobrin::KSTile {
public:
    // "Icon" is the tile type that BuildScroller registers its offsets under, so the two strings
    // must match. The texture is shared by all the tiles and stays loaded until the benchmark's
    // final cleanup.
    BenchTile(const std::string& id, zobrin::ZBRTexture2D* texture)
        : KSWidgetView(id), KSTile("Icon"), m_texture(texture) {}
    int32_t GetWidth() override { return 0; }
    int32_t GetHeight() override { return 0; }
    void OnInitcompleted() override {
        AddSprite("card", 45, 25);
        AddSprite("badge", 80, 45);
    }
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String*, const zobrin::layoutData&, bool) override {
        return nullptr;
    }

private:
    // Asks for "TileBench_00/card", without the ".png" that the sheet's JSON has. The sheet's
    // frames are loaded before any tile is built.
    void AddSprite(const char* frame, float x, float y) {
        auto* sprite = new zobrin::ZBRBasicObject();
        sprite->LoadFrameWithName(std::string(kSheet) + "/" + frame);
        sprite->SetTexture(m_texture);
        sprite->SetCenter(x, y);
        addDisplayChild(sprite);
    }
    zobrin::ZBRTexture2D* m_texture;
};

// The screen: a layer of the running scene that runs one game frame per
// visit and hands engine touches to its widget tree.
class BenchLayer : public engine::Layer {
public:
    // The layer holds the widget tree from here until its destructor, which ends it with Destroy
    // rather than delete.
    BenchLayer() : root(new zobrin::KSWidgetHolder("Root")) { setTouchEnabled(true); }
    ~BenchLayer() override { root->Destroy(); }
    // Tweens step first so that the values they set are seen by this frame's update, and the
    // update comes before Draw so that the motion is drawn in the same frame.
    void draw() override {
        zobrin::Tweener::UpdateTweens();
        root->UpdateWidgets();
        root->Draw();
    }
    void touchesBegan(engine::Array* touches, engine::Event*) override {
        Each(touches, &zobrin::KSWidgetView::HandleTouchAtX);
    }
    void touchesMoved(engine::Array* touches, engine::Event*) override {
        Each(touches, &zobrin::KSWidgetView::HandleTouchMoveAtX);
    }
    void touchesEnded(engine::Array* touches, engine::Event*) override {
        Each(touches, &zobrin::KSWidgetView::HandleTouchEndAtX);
    }
    zobrin::KSWidgetHolder* root;

private:
    // The three touch callbacks differ just in the widget method they pass, so the conversion is
    // kept here. Fractions are dropped, and y is turned over: y 20 becomes 320 - 20 = 300, while
    // the 160 used by ScrollFrames stays 160. The handler's result is ignored.
    void Each(engine::Array* touches, bool (zobrin::KSWidgetView::*handler)(int, int)) {
        for (engine::Object* object : *touches) {
            const engine::Point p = static_cast<engine::Touch*>(object)->getLocationInView();
            (root->*handler)(static_cast<int>(p.x), kDesignHeight - static_cast<int>(p.y));
        }
    }
};

zobrin::KSTileScroller* BuildScroller(BenchLayer* layer, zobrin::ZBRTexture2D* texture) {
    auto* scroller = new zobrin::KSTileScroller("BenchTiles", zobrin::kTileScrollerHorizontal);
    // 480 × 260 at (0, 30): two rows of 100 × 120 tiles.
    scroller->InitWithLayoutData(zobrin::layoutData{"TileScroller", "BenchTiles", 240, 160, 960, 520});
    // Row centres are 10 + 60 = 70 and 135 + 60 = 195. With tiles 120 high the rows span 10 to 130
    // and 135 to 255, which fits the height of 260 with a gap of 5.
    for (float row : {10.0f, 135.0f})
        scroller->AddOffsets("Icon", zobrin::layoutData{"TileType", "IconSType", 50, row + 60, 200, 240});
    scroller->SetValidTouchArea(0, 0, 480, 260, nullptr, nullptr);
    scroller->SetMinMaxTweeningState(true);
    layer->root->AddWidget(scroller);
    layer->root->AddToInteractiveList(scroller);
    for (int i = 0; i < kTiles; ++i) {
        // Starting at 10000 gives ids of equal length, Tile10000 to Tile10499, so their text order
        // is also their number order.
        auto* tile = new BenchTile("Tile" + std::to_string(10000 + i), texture);
        // The model is just the tile's index. No sprite exists yet: they are added in
        // OnInitcompleted.
        tile->LazyInitWithModel(new zobrin::KSGenericWidgetModel<int>(i));
        scroller->AddTileToscroller(tile, false, nullptr);
    }
    return scroller;
}

// Drags of 15 points a frame for 20 frames, a flick, 20 frames of momentum;
// back and forth as the list runs out.
void ScrollFrames(zobrin::KSTileScroller* scroller) {
    // 600 frames make 15 gestures of 40. The finger goes down in phase 0, moves in phases 1 to 19
    // and lifts in phase 20. That is 19 × 15 = 285 points, from 400 to 115 or from 80 to 365, so
    // it stays on the 480-wide screen.
    float x = 240;
    int direction = -1;
    for (int frame = 0; frame < kFrames; ++frame) {
        const int phase = frame % 40;
        if (phase == 0) {
            // The direction is looked at only as a gesture starts, so a drag never turns midway.
            // Between the two limits the last direction is kept.
            if (scroller->GetScrollProgression() > 0.95f) direction = 1;
            if (scroller->GetScrollProgression() < 0.05f) direction = -1;
            x = direction < 0 ? 400.0f : 80.0f;
            engine::native::touchesBegin(1, x, 160);
        } else if (phase < 20) {
            x += static_cast<float>(15 * direction);
            engine::native::touchesMove({1}, {x}, {160});
        } else if (phase == 20) {
            engine::native::touchesEnd(1, x, 160);
        }
        // Touches are sent before the frame is rendered, so each frame already reacts to its own
        // input.
        engine::native::render();
    }
}

void BM_ScrollTileScroller600Frames(benchmark::State& state) {
    // An array and not a pointer to a literal, because mkdtemp writes the folder's name over the X
    // characters.
    char pattern[] = "/tmp/zbr-tile-bench-XXXXXX";
    if (!mkdtemp(pattern)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string folder = pattern;
    // The folder and the HD flag are set before the loads below, which pass the bare sheet name
    // while the files written carry "-hd".
    engine::hosttest::setDocumentsPath(folder);
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    utils->setIsHDDisplay(true);
    utils->designWidth = 480;
    utils->designHeight = kDesignHeight;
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

    size_t draws = 0;
    float travelled = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto* scene = new engine::Scene();
        auto* layer = new BenchLayer();
        scene->addChild(layer);
        // The scene keeps its child, so the reference from new is given up here, and likewise for
        // the scene once the director runs it.
        layer->release();
        engine::Director::getInstance().runWithScene(scene);
        scene->release();
        zobrin::KSTileScroller* scroller = BuildScroller(layer, texture);
        state.ResumeTiming();

        ScrollFrames(scroller);

        state.PauseTiming();
        // Both figures are read before resetEngine, as the scroller is gone after it. Each
        // iteration overwrites them, so the counters show the last one.
        draws = gl::hosttest::DrawCalls().size();
        travelled = scroller->GetScrollProgression();
        engine::hosttest::resetEngine();  // the scene, the layer and the tree go
        // Tweens live outside the scene, so leftovers would otherwise step in the next iteration's
        // frames.
        zobrin::Tweener::RemoveAllTweens();
        engine::AutoreleasePool::shared().drain();
        state.ResumeTiming();
    }
    state.counters["frames"] = kFrames;
    state.counters["draws_last_frame"] = static_cast<double>(draws);
    state.counters["progression_at_end"] = travelled;
    // A run that draws nothing would look very fast, so it is reported as an error.
    if (draws == 0) state.SkipWithError("nothing was drawn");

    // Textures and frames are dropped after the loop and not in it, since every iteration shares
    // the one sheet.
    zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
    zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    engine::AutoreleasePool::shared().drain();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_ScrollTileScroller600Frames)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    // Adjusted times are in milliseconds here.
    zbrbench::BestRunReporter reporter(kName, [](double median, double best) {
        // One iteration is all 600 frames, so the times are divided: 60 ms would print as 0.1 ms
        // per frame.
        printf("%d tiles scrolled for %d frames: median %.4f ms per frame (best %.4f) (aim: under 0.2 ms)\n",
               kTiles, kFrames, median / kFrames, best / kFrames);
    });
    return zbrbench::RunBenchmarks(argc, argv, reporter);
}
