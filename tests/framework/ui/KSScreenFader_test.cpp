// The screen fader: black over the whole window including the side margins,
// at its alpha, doubled on HD displays like every filled rectangle.
#include "framework/ui/KSScreenFader.h"

#include "framework/core/EngineUtils.h"
#include "gl/GLRecorder.h"

#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using zobrin::KSScreenFader;

class KSScreenFaderTest : public zbrtest::ScreenTestScene {
protected:
    struct Box {
        float minX, minY, maxX, maxY, alpha;
    };
    // Reduces the one expected draw call to its bounding box. The box starts inside out, so the
    // first corner sets all four sides. Callers must begin a new frame before drawing, or the
    // calls would add up and the count of 1 would fail.
    static Box Drawn() {
        const auto& calls = gl::hosttest::DrawCalls();
        EXPECT_EQ(calls.size(), 1u);
        Box box{1e9f, 1e9f, -1e9f, -1e9f, -1};
        for (size_t i = 0; i < calls.back().vertexCount; ++i) {
            const auto& v = gl::hosttest::Corner(calls.back(), i);
            box.minX = std::min(box.minX, v.x);
            box.minY = std::min(box.minY, v.y);
            box.maxX = std::max(box.maxX, v.x);
            box.maxY = std::max(box.maxY, v.y);
            EXPECT_FLOAT_EQ(v.r + v.g + v.b, 0);
            box.alpha = v.a;
        }
        return box;
    }
};

TEST_F(KSScreenFaderTest, CoversTheWindowAndItsMarginsAtItsAlpha) {
    zobrin::EngineUtils* u = zobrin::EngineUtils::GetInstance();
    // The offset moves the left edge to −60 while the width stays 960, which puts the right edge
    // at 900.
    u->setscreenWidthOffset(60);
    auto* fader = new KSScreenFader(0.4f);
    EXPECT_EQ(fader->getName(), "KSScreenFader");
    gl::hosttest::BeginFrame();
    fader->Draw();
    Box box = Drawn();
    EXPECT_FLOAT_EQ(box.minX, -60) << "the side margin is dimmed too";
    EXPECT_FLOAT_EQ(box.minY, 0);
    EXPECT_FLOAT_EQ(box.maxX, 900);
    EXPECT_FLOAT_EQ(box.maxY, 640);
    EXPECT_FLOAT_EQ(box.alpha, 0.4f);

    // Even at alpha 0 the fader issues its draw call, since Drawn expects exactly one.
    for (float alpha : {0.0f, 1.0f}) {
        fader->setAlpha(alpha);
        EXPECT_FLOAT_EQ(fader->getAlpha(), alpha);
        gl::hosttest::BeginFrame();
        fader->Draw();
        EXPECT_FLOAT_EQ(Drawn().alpha, alpha);
    }
    // The fader was never attached to a screen, so the test gives up its own reference.
    fader->release();
}

TEST_F(KSScreenFaderTest, ChangeRectReplacesTheAreaAndHDDoublesIt) {
    auto* fader = new KSScreenFader(1);
    fader->ChangeRect(10, 20, 100, 50);
    // Switched on after ChangeRect, so the doubling happens at drawing time: x runs from 10 × 2 =
    // 20 to (10 + 100) × 2 = 220, y from 20 × 2 = 40 to (20 + 50) × 2 = 140.
    SetHD(true);
    gl::hosttest::BeginFrame();
    fader->Draw();
    Box box = Drawn();
    EXPECT_FLOAT_EQ(box.minX, 20);
    EXPECT_FLOAT_EQ(box.minY, 40);
    EXPECT_FLOAT_EQ(box.maxX, 220);
    EXPECT_FLOAT_EQ(box.maxY, 140);
    fader->release();
}

}  // namespace
