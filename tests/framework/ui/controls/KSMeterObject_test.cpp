// The meter: the crop of each of the five types on plain, trimmed and turned
// sheet frames, the drawn quad of the right-anchored and sliding bars, the end
// marker of the left-to-right bar, and the crop kept across frame changes.
#include "framework/ui/controls/KSMeterObject.h"

#include "engine/AutoreleasePool.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using zobrin::KSMeterObject;
using zobrin::KSMeterType;
using zobrin::ZBRBasicObject;
namespace hosttest = gl::hosttest;

// Sets a length on a meter and checks the outcome at two levels: the rectangle cut from the sheet
// with its offsets, and the vertices that Draw() sends to the GL recorder. A meter needs its sheet
// loaded before its frame and texture can be looked up, and then SetMeterTo() to fill it. Changing
// the type alone leaves the crop as it is, whereas changing the frame applies the current length
// to the new frame.
struct Box {
    float x, y, w, h;
};

// Only the horizontal range is kept, which is enough to tell where a bar sits from which part of
// the image it shows.
struct Extent {
    float left, right, uLeft, uRight;
};

class KSMeterObjectTest : public zbrtest::DisplayTestScene {
protected:
    // The pool is drained before the base fixture tears down, so autoreleased meters are released
    // while the scene is still up.
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        DisplayTestScene::TearDown();
    }
    // A meter showing a still frame of the fixture sheet, centred at (100, 100).
    KSMeterObject* Meter(KSMeterType type, const std::string& frame, ZBRBasicObject* end = nullptr) {
        // The sheet comes first because both the frame and the texture are found by name in it. No
        // length is set here, so the meter returned is still at zero.
        LoadSheet("Reward_00");
        auto* meter = new KSMeterObject(type, end);
        meter->autorelease();
        meter->LoadFrameWithName(frame);
        meter->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"));
        meter->SetCenter(100, 100);
        return meter;
    }
    // The position is in the sheet, not on the screen.
    static Box Drawn(KSMeterObject* meter) {
        const zobrin::ZBRRectangle* r = meter->GetDrawRect();
        return Box{r->x, r->y, r->width, r->height};
    }
    // Window x range and texture u range of the meter's one quad.
    static Extent DrawnExtent(KSMeterObject* meter) {
        hosttest::BeginFrame();
        meter->Draw();
        EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
        const hosttest::DrawCall& call = hosttest::DrawCalls().back();
        // The limits start inverted so that the first corner replaces them all, and the order of
        // the corners does not matter.
        Extent e{1e9f, -1e9f, 1e9f, -1e9f};
        for (size_t i = 0; i < 4; ++i) {
            const auto& v = hosttest::Corner(call, i);
            e.left = std::min(e.left, v.x);
            e.right = std::max(e.right, v.x);
            e.uLeft = std::min(e.uLeft, v.u);
            e.uRight = std::max(e.uRight, v.u);
        }
        return e;
    }
};

TEST_F(KSMeterObjectTest, EachTypeCropsTheFrameAsItFills) {
    // flag: (60, 50) 30 × 20 in the sheet, trimmed at offset (5, 8).
    // turned: (100, 0) 40 × 20, stored a quarter turn, no offset.
    struct Case {
        KSMeterType type;
        const char* frame;
        // x and y are places in the sheet, but width and height are those of the upright image. On
        // a turned frame the axes swap: skipping 30 of the image's 40 columns moves y from 0 to
        // 30, and the top-to-bottom fill moves x from 100 to 115.
        Box drawn;
        // Where the crop sits in the untrimmed image. Filling from the right at a quarter skips
        // 22.5 of 30 pixels, so 5 becomes 27.5. The vertical offset runs against the sheet's y:
        // the strip at the frame's top has 8 + 15 = 23, the bottom one keeps 8. The sliding type
        // cuts the right-hand part yet keeps offset 5, which is what makes it slide.
        float offsetX, offsetY;
    } cases[] = {
        {zobrin::kMeterFillLeftToRight, "Reward_00/flag", {60, 50, 7.5f, 20}, 5, 8},
        {zobrin::kMeterFillRightToLeft, "Reward_00/flag", {82.5f, 50, 7.5f, 20}, 27.5f, 8},
        {zobrin::kMeterFillBottomToTop, "Reward_00/flag", {60, 65, 30, 5}, 5, 8},
        {zobrin::kMeterFillTopToBottom, "Reward_00/flag", {60, 50, 30, 5}, 5, 23},
        {zobrin::kMeterSlideLeftToRight, "Reward_00/flag", {82.5f, 50, 7.5f, 20}, 5, 8},
        {zobrin::kMeterFillLeftToRight, "Reward_00/turned", {100, 0, 10, 20}, 0, 0},
        {zobrin::kMeterFillRightToLeft, "Reward_00/turned", {100, 30, 10, 20}, 30, 0},
        {zobrin::kMeterFillBottomToTop, "Reward_00/turned", {100, 0, 40, 5}, 0, 0},
        {zobrin::kMeterFillTopToBottom, "Reward_00/turned", {115, 0, 40, 5}, 0, 15},
        {zobrin::kMeterSlideLeftToRight, "Reward_00/turned", {100, 30, 10, 20}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " type " + std::to_string(c.type));
        KSMeterObject* meter = Meter(c.type, c.frame);
        meter->SetMeterTo(0.25f);
        EXPECT_FLOAT_EQ(meter->getMeterLength(), 0.25f);
        Box d = Drawn(meter);
        EXPECT_FLOAT_EQ(d.x, c.drawn.x);
        EXPECT_FLOAT_EQ(d.y, c.drawn.y);
        EXPECT_FLOAT_EQ(d.w, c.drawn.w);
        EXPECT_FLOAT_EQ(d.h, c.drawn.h);
        EXPECT_FLOAT_EQ(meter->GetOffsetX(), c.offsetX);
        EXPECT_FLOAT_EQ(meter->GetOffsetY(), c.offsetY);

        // Full again: the whole frame where it sits.
        meter->SetMeterTo(1);
        d = Drawn(meter);
        bool turned = std::string(c.frame) == "Reward_00/turned";
        EXPECT_FLOAT_EQ(d.x, turned ? 100 : 60);
        EXPECT_FLOAT_EQ(d.y, turned ? 0 : 50);
        EXPECT_FLOAT_EQ(d.w, turned ? 40 : 30);
        EXPECT_FLOAT_EQ(d.h, 20);
        EXPECT_FLOAT_EQ(meter->GetOffsetX(), turned ? 0 : 5);
        EXPECT_FLOAT_EQ(meter->GetOffsetY(), turned ? 0 : 8);
    }
}

TEST_F(KSMeterObjectTest, RightAnchoredAndSlidingBarsDrawTheImagesRightQuarterInTheirOwnPlaces) {
    KSMeterObject* meter = Meter(zobrin::kMeterFillRightToLeft, "Reward_00/bg");
    meter->SetMeterTo(1);
    // The full bar is the yardstick: later checks are fractions of it, so they do not depend on
    // the window scale or the sheet's size.
    const Extent full = DrawnExtent(meter);
    const float width = full.right - full.left;
    const float uWidth = full.uRight - full.uLeft;

    meter->SetMeterTo(0.25f);
    Extent right = DrawnExtent(meter);
    EXPECT_NEAR(right.left, full.left + 0.75f * width, 1e-3);
    EXPECT_NEAR(right.right, full.right, 1e-3);
    EXPECT_NEAR(right.uLeft, full.uLeft + 0.75f * uWidth, 1e-5);
    EXPECT_NEAR(right.uRight, full.uRight, 1e-5);

    // Type 4: the same part of the image, at the image's left edge.
    meter->setMeterType(zobrin::kMeterSlideLeftToRight);
    // The same length as before, but it must not be skipped as unchanged: this call is what
    // applies the new type.
    meter->SetMeterTo(0.25f);
    Extent slide = DrawnExtent(meter);
    EXPECT_NEAR(slide.left, full.left, 1e-3);
    EXPECT_NEAR(slide.right, full.left + 0.25f * width, 1e-3);
    EXPECT_NEAR(slide.uLeft, full.uLeft + 0.75f * uWidth, 1e-5);
    EXPECT_NEAR(slide.uRight, full.uRight, 1e-5);
}

TEST_F(KSMeterObjectTest, TheEndMarkerFollowsTheTipOfALeftToRightBar) {
    auto* marker = new ZBRBasicObject();
    marker->autorelease();
    marker->InitializeSimple(0, 0, 10, 10, nullptr);
    // An odd place and a hidden state, so that a later move or show is noticed. The y of 7 has to
    // survive, as the meter moves the marker along x only.
    marker->SetCenter(-50, 7);
    marker->SetVisible(false);
    KSMeterObject* meter = Meter(zobrin::kMeterFillLeftToRight, "Reward_00/bg", marker);
    meter->SetMeterTo(0);
    EXPECT_FLOAT_EQ(Drawn(meter).w, 0) << "nothing of the bar is drawn";
    EXPECT_FALSE(marker->IsVisible()) << "a zero length leaves the marker as it was";

    meter->SetMeterTo(0.5f);
    EXPECT_FLOAT_EQ(Drawn(meter).w, 50);
    // The frame is 100 wide, so half of it puts the tip 50 to the right of the meter's left edge.
    EXPECT_FLOAT_EQ(marker->GetCenterX(), meter->GetX() + 50);
    EXPECT_FLOAT_EQ(marker->GetCenterY(), 7);
    EXPECT_TRUE(marker->IsVisible());

    // The meter never hides it; other types leave it alone.
    meter->SetMeterTo(0);
    EXPECT_TRUE(marker->IsVisible());
    EXPECT_FLOAT_EQ(marker->GetCenterX(), meter->GetX());
    meter->setMeterType(zobrin::kMeterFillBottomToTop);
    meter->SetMeterTo(0.75f);
    EXPECT_FLOAT_EQ(marker->GetCenterX(), meter->GetX());

    // Replaced and cleared.
    meter->SetMeterEndAnim(nullptr);
    meter->setMeterType(zobrin::kMeterFillLeftToRight);
    // A full bar would carry the marker to x + 100, so finding it still at the left edge shows
    // that the meter has let go of it.
    meter->SetMeterTo(1);
    EXPECT_FLOAT_EQ(marker->GetCenterX(), meter->GetX());
}

TEST_F(KSMeterObjectTest, TheCropOutlivesFrameChangesAndATypeChangeWaitsForTheNextValue) {
    // glow: three 20 × 20 frames side by side at y 50.
    LoadSheet("Reward_00");
    auto* meter = new KSMeterObject();
    meter->autorelease();
    EXPECT_EQ(meter->getMeterType(), zobrin::kMeterFillLeftToRight);
    EXPECT_FLOAT_EQ(meter->getMeterLength(), 0);
    meter->PlayAnimationWithName("Reward_00/glow", 1);
    meter->SetMeterTo(0.5f);
    EXPECT_FLOAT_EQ(Drawn(meter).x, 0);
    EXPECT_FLOAT_EQ(Drawn(meter).w, 10);
    // Frames count from 0, so this one starts at x 2 × 20 = 40. Its width is 10 without another
    // SetMeterTo(), because the stored length is applied to the new frame.
    meter->SetFrame(2);
    EXPECT_FLOAT_EQ(Drawn(meter).x, 40);
    EXPECT_FLOAT_EQ(Drawn(meter).w, 10);

    meter->setMeterType(zobrin::kMeterFillRightToLeft);
    EXPECT_EQ(meter->getMeterType(), zobrin::kMeterFillRightToLeft);
    EXPECT_FLOAT_EQ(Drawn(meter).x, 40) << "nothing changes before SetMeterTo";
    meter->SetMeterTo(0.5f);
    // The right half of the frame at 40 starts at 40 + 10.
    EXPECT_FLOAT_EQ(Drawn(meter).x, 50);

    // A fresh meter from a frame starts empty.
    KSMeterObject* fresh = Meter(zobrin::kMeterFillLeftToRight, "Reward_00/bg");
    EXPECT_FLOAT_EQ(Drawn(fresh).w, 0);
}

TEST_F(KSMeterObjectTest, AMeterWithoutSheetFrameOrOfAnUnknownTypeOnlyStoresTheLength) {
    auto* plain = new KSMeterObject();
    plain->autorelease();
    plain->InitializeSimple(0, 0, 40, 10, nullptr);
    plain->SetMeterTo(0.5f);
    EXPECT_FLOAT_EQ(plain->getMeterLength(), 0.5f);
    // With no sheet frame there is nothing to crop: the width stays 40 instead of halving to 20.
    EXPECT_FLOAT_EQ(Drawn(plain).w, 40);

    // 7 matches none of the five types, so no crop is made at any length. A left-to-right meter
    // would be 50 wide at one half, and empty before its first value.
    KSMeterObject* odd = Meter(static_cast<KSMeterType>(7), "Reward_00/bg");
    odd->SetMeterTo(1);
    odd->SetMeterTo(0.5f);
    EXPECT_FLOAT_EQ(odd->getMeterLength(), 0.5f);
    EXPECT_FLOAT_EQ(Drawn(odd).w, 100) << "the whole frame, as the frame change left it";
}

}  // namespace
