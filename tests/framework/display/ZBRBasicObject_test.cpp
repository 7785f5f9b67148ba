// The base sprite drawable: grid and sheet frames, the quad it records (HD
// doubling, flips, rotation, scale, tint, alpha, turned frames), the debug
// overlay, frame animation, hit tests, drags and motion tweens played while
// drawn.
#include "framework/display/ZBRBasicObject.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRVector2.h"
#include "framework/display/ZBRMotionTween.h"
#include "framework/display/ZBRMotionTweenCache.h"
#include "framework/display/ZBRRectangle.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/ZBRTweener.h"
#include "framework/display/layoutData.h"
#include "gl/GLRecorder.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::ZBRBasicObject;
using zobrin::ZBRTextureCache;
namespace hosttest = gl::hosttest;

// An expected corner in window pixels. The y axis runs up, so a larger y is higher on the screen.
struct Point {
    float x, y;
};

// Shared fixture for the drawable's tests. Its helpers build an object, draw it into the GL
// recorder and compare the quad recorded. A quad's corners come in the order bottom left, bottom
// right, top left, top right, and the expected tables below follow it.
class ZBRBasicObjectTest : public zbrtest::DisplayTestScene {
protected:
    // A new object, released by the test's pool drain.
    static ZBRBasicObject* Make() {
        // The object must not be destroyed by the caller, because the pool holds its one
        // reference. Tests that check lifetimes use new and Destroy instead.
        auto* object = new ZBRBasicObject();
        object->autorelease();
        return object;
    }
    // The sheet's still frame, textured, centred at (cx, cy).
    ZBRBasicObject* Frame(const std::string& path, float cx, float cy) {
        // The sheet comes first because both the frame name and the texture are looked up by name.
        // The centre comes last because the position is worked out from the frame's size, which is
        // zero until a frame is loaded.
        LoadSheet("Reward_00");
        ZBRBasicObject* object = Make();
        object->LoadFrameWithName(path);
        object->SetTexture(ZBRTextureCache::GetTextureWithName("Reward_00"));
        object->SetCenter(cx, cy);
        return object;
    }
    // Draws the object alone and returns its one quad.
    static const hosttest::DrawCall& DrawOnce(ZBRBasicObject* object) {
        // Starting a recorder frame drops earlier draws, so the count covers this object alone.
        // The returned reference points into the recorder, so copy whatever must survive the next
        // call.
        hosttest::BeginFrame();
        object->Draw();
        EXPECT_EQ(hosttest::DrawCalls().size(), 1u);
        return hosttest::DrawCalls().back();
    }
    static void ExpectCorners(const hosttest::DrawCall& call, std::initializer_list<Point> corners,
                              const std::string& label) {
        // ASSERT leaves only this helper, not the calling test. It keeps the loop from reading
        // corners the call does not have.
        ASSERT_EQ(call.vertexCount, 4u) << label;
        size_t i = 0;
        for (const Point& p : corners) {
            // The tolerance absorbs the rounding that rotation brings in, so turned quads can be
            // listed with whole numbers.
            EXPECT_NEAR(hosttest::Corner(call, i).x, p.x, 1e-3) << label << " corner " << i;
            EXPECT_NEAR(hosttest::Corner(call, i).y, p.y, 1e-3) << label << " corner " << i;
            ++i;
        }
    }
    // Unlike DrawOnce this accepts any number of draws, so it suits objects expected to draw
    // nothing.
    static int DrawsThisFrame(ZBRBasicObject* object) {
        hosttest::BeginFrame();
        object->Draw();
        return static_cast<int>(hosttest::DrawCalls().size());
    }
};

TEST_F(ZBRBasicObjectTest, NewObjectIsAnEmptyStillRectangleAtTheOrigin) {
    ZBRBasicObject* object = Make();
    EXPECT_EQ(object->getName(), "");
    EXPECT_EQ(object->getType(), "");
    EXPECT_EQ(object->GetDrawRect()->width, 0);
    EXPECT_EQ(object->GetDrawRect()->height, 0);
    EXPECT_EQ(object->GetX(), 0);
    EXPECT_EQ(object->GetY(), 0);
    EXPECT_FALSE(object->IsAnimated());
    EXPECT_EQ(object->GetMaxFrames(), 1);
    EXPECT_TRUE(object->IsVisible());
    EXPECT_EQ(object->GetTextureName(), nullptr);
    // Without a texture nothing is drawn and the frame does not move.
    object->SetAnimated(true);
    // At speed 1 a drawn object would step on each draw, so a frame still at 0 shows that the
    // untextured draw stopped before the animation step.
    object->SetAnimSpeed(1);
    EXPECT_EQ(DrawsThisFrame(object), 0);
    EXPECT_EQ(object->getCurrentFrame(), 0);
}

TEST_F(ZBRBasicObjectTest, GridFramesPickTheirCellFromTheBasePoint) {
    ZBRBasicObject* object = Make();
    // Cells of 50 × 50 start at (10, 20), four to a row.
    object->InitializeAnimationWithbaseX(10, 20, 50, 50, 0, 8, 1, 4, nullptr);
    struct Case {
        // The column is frame % 4 and the row frame / 4. Frame 5 is column 1, row 1: x = 10 + 50 =
        // 60, y = 20 + 50 = 70. Frame 3 is the last of row 0 and frame 7 the last of row 1.
        int frame;
        float x, y;
    } cases[] = {{0, 10, 20}, {3, 160, 20}, {5, 60, 70}, {7, 160, 70}};
    for (const Case& c : cases) {
        object->SetFrame(c.frame);
        EXPECT_EQ(object->GetDrawRect()->x, c.x) << c.frame;
        EXPECT_EQ(object->GetDrawRect()->y, c.y) << c.frame;
        EXPECT_EQ(object->GetDrawRect()->width, 50);
    }
    // No frames per row: every frame in row 0.
    object->InitializeAnimationWithbaseX(0, 0, 10, 10, 0, 8, 1, 0, nullptr);
    // A row length of zero cannot be used as a divisor, so x simply grows with the frame: 6 × 10 =
    // 60.
    object->SetFrame(6);
    EXPECT_EQ(object->GetDrawRect()->x, 60);
    EXPECT_EQ(object->GetDrawRect()->y, 0);
}

TEST_F(ZBRBasicObjectTest, DrawsItsFrameDoubledOnHDWithSheetCoordinatesHalved) {
    // The half size is 50 × 25, so the SD quad spans 240 ± 50 by 160 ± 25, and HD doubles these to
    // 380..580 by 270..370. The frame's far edge in pixels doubles along with the sheet, so the
    // normalised value is the same in both: 200 / 256 = 100 / 128.
    struct Case {
        bool hd;
        // Texture size in pixels and the corners expected.
        float texture;
        Point corners[4];
        float u1, v1;
    } cases[] = {
        // bg is 100 × 50 design points centred at (240, 160).
        {true, 256, {{380, 270}, {580, 270}, {380, 370}, {580, 370}}, 200, 100},
        {false, 128, {{190, 135}, {290, 135}, {190, 185}, {290, 185}}, 100, 50},
    };
    for (const Case& c : cases) {
        SetHD(c.hd);
        ZBRBasicObject* object = Frame("Reward_00/bg", 240, 160);
        const hosttest::DrawCall& call = DrawOnce(object);
        std::string label = c.hd ? "HD" : "SD";
        ExpectCorners(call, {c.corners[0], c.corners[1], c.corners[2], c.corners[3]}, label);
        EXPECT_EQ(call.textures[0], object->GetTexture()->getTexture()->getName()) << label;
        // Texture rows run downwards: corner 0 (bottom left) samples the frame's last row.
        EXPECT_FLOAT_EQ(hosttest::Corner(call, 0).u, 0) << label;
        // The bottom corners take v from the frame's lower edge and the top corners take 0.
        // Swapping them would draw the image upside down.
        EXPECT_FLOAT_EQ(hosttest::Corner(call, 0).v, c.v1 / c.texture) << label;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, 3).u, c.u1 / c.texture) << label;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, 3).v, 0) << label;
        // Both caches are emptied so that the next case cannot pick up a texture or frames loaded
        // under the other HD setting.
        ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    }
}

TEST_F(ZBRBasicObjectTest, FlipsRotationScaleTintAndAlphaReachTheQuad) {
    // Positions are HD pixels. A flip shows as exchanged corner positions: with flip x, corner 0
    // lands where corner 1 was. For the rotation, corner 0 lies at (-100, -50) from the centre and
    // a quarter turn takes it to (50, -100), giving (530, 220). For the tint, each component is
    // multiplied by alpha 0.5, so 0.25 becomes 0.125.
    struct Case {
        const char* label;
        void (*apply)(ZBRBasicObject*);
        Point corners[4];
        float colour[4];
    } cases[] = {
        {"plain", [](ZBRBasicObject*) {}, {{380, 270}, {580, 270}, {380, 370}, {580, 370}}, {1, 1, 1, 1}},
        {"flip x",
         [](ZBRBasicObject* o) { o->SetFlipHorizontal(true); },
         {{580, 270}, {380, 270}, {580, 370}, {380, 370}},
         {1, 1, 1, 1}},
        {"flip y",
         [](ZBRBasicObject* o) { o->SetFlipVertical(true); },
         {{380, 370}, {580, 370}, {380, 270}, {580, 270}},
         {1, 1, 1, 1}},
        {"flip both",
         [](ZBRBasicObject* o) {
             // The two flips combine: every corner ends up diagonally opposite its plain place.
             o->SetFlipHorizontal(true);
             o->SetFlipVertical(true);
         },
         {{580, 370}, {380, 370}, {580, 270}, {380, 270}},
         {1, 1, 1, 1}},
        // A quarter turn counter-clockwise about the centre (480, 320).
        {"rotation",
         [](ZBRBasicObject* o) { o->SetRotation(90); },
         {{530, 220}, {530, 420}, {430, 220}, {430, 420}},
         {1, 1, 1, 1}},
        // Scaled about its centre: twice as large, same centre.
        {"scale",
         [](ZBRBasicObject* o) { o->SetScaleFromCenter(2); },
         {{280, 220}, {680, 220}, {280, 420}, {680, 420}},
         {1, 1, 1, 1}},
        // The colour is premultiplied by alpha.
        {"tint",
         [](ZBRBasicObject* o) { o->SetColor(0.5f, 0.25f, 1, 0.5f); },
         {{380, 270}, {580, 270}, {380, 370}, {580, 370}},
         {0.25f, 0.125f, 0.5f, 0.5f}},
        {"alpha",
         [](ZBRBasicObject* o) {
             // The alpha set after the colour still scales it: 0.5 × 0.4 = 0.2 for green, and the
             // vertex alpha is 0.4 itself.
             o->SetColorWith(1, 0.5f, 0);
             o->SetAlpha(0.4f);
         },
         {{380, 270}, {580, 270}, {380, 370}, {580, 370}},
         {0.4f, 0.2f, 0, 0.4f}},
    };
    for (const Case& c : cases) {
        ZBRBasicObject* object = Frame("Reward_00/bg", 240, 160);
        // The change is made after the frame and centre are in place, so scale and rotation work
        // about the final centre.
        c.apply(object);
        const hosttest::DrawCall& call = DrawOnce(object);
        ExpectCorners(call, {c.corners[0], c.corners[1], c.corners[2], c.corners[3]}, c.label);
        // All four corners must carry the same colour, as the tint is uniform over the quad.
        for (size_t i = 0; i < 4; ++i) {
            const hosttest::RecordedVertex& v = hosttest::Corner(call, i);
            EXPECT_FLOAT_EQ(v.r, c.colour[0]) << c.label;
            EXPECT_FLOAT_EQ(v.g, c.colour[1]) << c.label;
            EXPECT_FLOAT_EQ(v.b, c.colour[2]) << c.label;
            EXPECT_FLOAT_EQ(v.a, c.colour[3]) << c.label;
        }
    }
}

TEST_F(ZBRBasicObjectTest, EachDrawingShowsTheObjectAsItIsThen) {
    // Moved, scaled and cut by a mask since its last drawing, an object draws
    // as one made in that state.
    auto change = [](ZBRBasicObject* o) {
        // Doubled about (250, 150) the object spans x 150..350 and y 100..200. The mask ends at x
        // 220 and so cuts off the right part, while its height of 480 leaves y alone. Clip comes
        // last because it needs the final position, scale and mask.
        o->SetCenter(250, 150);
        o->SetScaleFromCenter(2);
        o->SetMaskRect(0, 0, 220, 480);
        o->Clip();
    };
    ZBRBasicObject* object = Frame("Reward_00/bg", 240, 160);
    // Drawing once before the change matters: anything the object kept from that drawing would now
    // be stale. The vertex is copied by value because the next recorder frame overwrites it.
    const hosttest::RecordedVertex before = hosttest::Corner(DrawOnce(object), 1);
    change(object);
    const hosttest::DrawCall& call = DrawOnce(object);
    ASSERT_EQ(call.vertexCount, 4u);
    // The next frame reuses the recorder's vertex store.
    std::vector<hosttest::RecordedVertex> redrawn;
    for (size_t i = 0; i < 4; ++i) redrawn.push_back(hosttest::Corner(call, i));
    ZBRBasicObject* fresh = Frame("Reward_00/bg", 240, 160);
    change(fresh);
    const hosttest::DrawCall& made = DrawOnce(fresh);
    ASSERT_EQ(made.vertexCount, 4u);
    // These two checks guard the comparison below. If the change did not move the bottom edge (270
    // to 200) and the right texture edge, a stale drawing would match as well.
    EXPECT_NE(hosttest::Corner(made, 1).y, before.y);
    EXPECT_NE(hosttest::Corner(made, 1).u, before.u);
    for (size_t i = 0; i < 4; ++i) {
        // Positions and texture coordinates are both compared, since the clip alters both and
        // either could be left over from the first drawing.
        EXPECT_FLOAT_EQ(redrawn[i].x, hosttest::Corner(made, i).x) << i;
        EXPECT_FLOAT_EQ(redrawn[i].y, hosttest::Corner(made, i).y) << i;
        EXPECT_FLOAT_EQ(redrawn[i].u, hosttest::Corner(made, i).u) << i;
        EXPECT_FLOAT_EQ(redrawn[i].v, hosttest::Corner(made, i).v) << i;
    }
}

// Calls the debug overlay where a subclass that wants it would: after the
// quad, under the draw's matrix.
class OverlaidObject : public ZBRBasicObject {
public:
    void PostDraw() override { SpecDraw(); }
};

TEST_F(ZBRBasicObjectTest, DebugOverlayFillsTheQuadsBoxScaledByTheScreenZoom) {
    // The fill keeps its lower-left corner and grows right and up. On an HD iPad 100 × 50 points
    // become 400 × 200 pixels, so 380 + 400 = 780 and 270 + 200 = 470. With zoom 1.5 they become
    // 150 × 75, so 190 + 150 = 340 and 135 + 75 = 210. In the truncated case the edges are 252.5 -
    // 62 = 190.5 and 252.5 + 62 = 314.5.
    struct Case {
        const char* label;
        bool hd, hdIPad;
        float screenZoom, scaleX;
        // Window pixels: lower-left and upper-right corners of the fill.
        float left, bottom, right, top;
    } cases[] = {
        // bg is 100 × 50 design points centred at (240, 160).
        {"SD", false, false, 1, 1, 190, 135, 290, 185},
        {"HD", true, false, 1, 1, 380, 270, 580, 370},
        {"HD iPad", true, true, 1, 1, 380, 270, 780, 470},
        // The screen zoom scales the fill but not the quad of a layer-0 object.
        {"screen zoom", false, false, 1.5f, 1, 190, 135, 340, 210},
        // Pivot offset -62.5 and far edge 62.5 are cut to -62 and 62 before the
        // translation to 252.5.
        {"truncated", false, false, 1, 1.25f, 190.5f, 135, 314.5f, 185},
    };
    EngineUtils* utils = EngineUtils::GetInstance();
    for (const Case& c : cases) {
        SetHD(c.hd);
        utils->setIsHDIpad(c.hdIPad);
        utils->setScreenZoomFactor(c.screenZoom);
        LoadSheet("Reward_00");
        auto* object = new OverlaidObject();
        object->autorelease();
        object->LoadFrameWithName("Reward_00/bg");
        object->SetTexture(ZBRTextureCache::GetTextureWithName("Reward_00"));
        object->SetCenter(240, 160);
        // The horizontal scale is set after the centre and leaves the left edge at 190. The width
        // becomes 125, so the middle moves from 240 to 190 + 62.5 = 252.5.
        object->SetScaleX(c.scaleX);

        // The overlay takes its colour from std::rand, so the sequence is seeded, read ahead for
        // the expected values and seeded again. Red, green and blue must be drawn in that order,
        // and no other call to std::rand may come between the second seeding and the fill.
        std::srand(7);
        float expected[3];
        // The remainder is at most 254, so a component stays at or below 0.254.
        for (float& component : expected) component = static_cast<float>(std::rand() % 255) / 1000;
        std::srand(7);
        hosttest::BeginFrame();
        object->Draw();
        // The textured quad is recorded first and the overlay second, since PostDraw runs after
        // the quad.
        ASSERT_EQ(hosttest::DrawCalls().size(), 2u) << c.label;
        const hosttest::DrawCall& fill = hosttest::DrawCalls()[1];
        EXPECT_EQ(fill.mode, gl::kTriangleFan) << c.label;
        // A triangle fan lists its corners around the box, so the upper right comes before the
        // upper left, unlike the order of the sprite's quad.
        ExpectCorners(fill, {{c.left, c.bottom}, {c.right, c.bottom}, {c.right, c.top}, {c.left, c.top}},
                      c.label);
        for (size_t i = 0; i < fill.vertexCount; ++i) {
            const hosttest::RecordedVertex& v = hosttest::Corner(fill, i);
            EXPECT_FLOAT_EQ(v.r, expected[0]) << c.label;
            EXPECT_FLOAT_EQ(v.g, expected[1]) << c.label;
            EXPECT_FLOAT_EQ(v.b, expected[2]) << c.label;
            EXPECT_FLOAT_EQ(v.a, 0.1f) << c.label;
        }
        ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
    }
}

TEST_F(ZBRBasicObjectTest, HiddenOrTransparentObjectsDrawNothingAndHoldTheirFrame) {
    LoadSheet("Reward_00");
    ZBRBasicObject* object = Make();
    // At speed 1 a visible draw shows the current frame and then steps once, so GetFrame reports
    // the frame for the next draw: 1 after the first.
    object->PlayAnimationWithName("Reward_00/glow", 1);
    object->SetTexture(ZBRTextureCache::GetTextureWithName("Reward_00"));
    EXPECT_EQ(DrawsThisFrame(object), 1);
    EXPECT_EQ(object->GetFrame(), 1);
    object->SetVisible(false);
    EXPECT_EQ(DrawsThisFrame(object), 0);
    EXPECT_EQ(object->GetFrame(), 1);
    object->SetVisible(true);
    // Alpha 0 holds the animation just as being hidden does. Once the alpha is back, the next draw
    // goes on from frame 1 to frame 2 and nothing is skipped.
    object->SetAlpha(0);
    EXPECT_EQ(DrawsThisFrame(object), 0);
    EXPECT_EQ(object->GetFrame(), 1);
    object->SetAlpha(1);
    EXPECT_EQ(DrawsThisFrame(object), 1);
    EXPECT_EQ(object->GetFrame(), 2);
}

TEST_F(ZBRBasicObjectTest, TurnedAndTrimmedFramesReachTheQuad) {
    // turned: 40 × 20 design points stored a quarter turn (80 × 40 HD pixels at 200, 0).
    ZBRBasicObject* turned = Frame("Reward_00/turned", 100, 100);
    const hosttest::DrawCall& call = DrawOnce(turned);
    // The stored region is 40 wide and 80 high, x 200..240 and y 0..80. Going along the quad's
    // bottom edge from corner 0 to corner 1 therefore runs down the sheet, with u fixed at 200 and
    // v going from 0 to 80.
    const float uv[4][2] = {{200, 0}, {200, 80}, {240, 0}, {240, 80}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).u, uv[i][0] / 256) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).v, uv[i][1] / 256) << i;
    }

    // flag: untrimmed 50 × 30, trimmed 30 × 20 at offset (5, 8) in the frame box.
    ZBRBasicObject* flag = Frame("Reward_00/flag", 100, 100);
    EXPECT_EQ(flag->GetOffsetX(), 5);
    EXPECT_EQ(flag->GetOffsetY(), 8);
    // The untrimmed 50 × 30 box is what gets centred at (100, 100), so its lower-left corner is
    // (75, 85). Adding the offset (5, 8) gives (80, 93), and the 30 × 20 image ends at (110, 113).
    // Doubled for HD that is 160..220 by 186..226.
    ExpectCorners(DrawOnce(flag), {{160, 186}, {220, 186}, {160, 226}, {220, 226}}, "trimmed");
    // A flip takes effect on the next frame change: the offset mirrors.
    flag->SetFlipHorizontal(true);
    flag->SetFlipVertical(true);
    // Loading the same frame again is what makes the object work out its offset with the flips in
    // force.
    flag->LoadFrameWithName("Reward_00/flag");
    // The margin on the far side becomes the offset: 50 - 30 - 5 = 15 across and 30 - 20 - 8 = 2
    // up.
    EXPECT_EQ(flag->GetOffsetX(), 15);
    EXPECT_EQ(flag->GetOffsetY(), 2);
}

TEST_F(ZBRBasicObjectTest, SheetAnimationsStepLoopAndStop) {
    LoadSheet("Reward_00");
    ZBRBasicObject* object = Make();
    object->SetTexture(ZBRTextureCache::GetTextureWithName("Reward_00"));
    object->PlayAnimationWithName("Reward_00/glow", 0.5f);
    EXPECT_TRUE(object->IsAnimated());
    EXPECT_EQ(object->GetMaxFrames(), 3);
    std::vector<int> shown;
    for (int i = 0; i < 7; ++i) {
        // The frame is noted before the draw that steps it. At speed 0.5 two draws pass for each
        // frame, so the seventh entry is already the start of the next loop.
        shown.push_back(object->GetFrame());
        object->Draw();
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 1, 1, 2, 2, 0}));

    // Loop count 0 plays the range once and stops on the last frame.
    object->PlayAnimationWithName("Reward_00/glow", 0.5f, 0);
    // Three frames at two draws each need six draws. Twelve show that a stopped animation stays
    // where it ended.
    for (int i = 0; i < 12; ++i) object->Draw();
    EXPECT_FALSE(object->IsAnimated());
    EXPECT_EQ(object->GetFrame(), 2);
    // The source rectangle must also be the last frame's, not that of the frame a loop would have
    // gone back to.
    EXPECT_EQ(object->GetDrawRect()->x, 40);

    // Backwards from frame 0 wraps to the last frame and counts a loop.
    object->PlayAnimationWithName("Reward_00/glow", 1, 1);
    object->SetAnimReverse(true);
    object->Draw();
    EXPECT_EQ(object->GetFrame(), 2);
    EXPECT_TRUE(object->IsAnimated());
    // The first backward wrap used up the one loop allowed. These draws go 2 to 1, 1 to 0, and
    // then reach a second wrap, which stops the animation.
    object->Draw();
    object->Draw();
    object->Draw();
    EXPECT_FALSE(object->IsAnimated());

    // The five-argument form plays a sub-range.
    object->PlayAnimationWithName("Reward_00/glow", 1, 1, 3, -1);
    EXPECT_EQ(object->GetFrame(), 1);
    // Reverse was switched on above, so it is switched off before stepping forwards: 1 to 2, then
    // past the end of the range back to 1 rather than 0.
    object->SetAnimReverse(false);
    object->Draw();
    object->Draw();
    EXPECT_EQ(object->GetFrame(), 1);
}

TEST_F(ZBRBasicObjectTest, UnknownNamesKeepTheObjectAsItWas) {
    LoadSheet("Reward_00");
    ZBRBasicObject* object = Make();
    object->LoadFrameWithName("Reward_00/bg");
    // Both lookups report on stderr, so capturing starts before the first and ends when the text
    // is fetched, ahead of the checks.
    testing::internal::CaptureStderr();
    object->LoadFrameWithName("Reward_00/nothing");
    object->PlayAnimationWithName("Reward_00/nothing", 1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\nframe not found Reward_00/nothing"), std::string::npos);
    EXPECT_NE(err.find("\nanimation not found Reward_00/nothing"), std::string::npos);
    // The missing animation leaves grid mode; the rectangle is still the last frame's.
    EXPECT_EQ(object->GetTextureName(), nullptr);
    EXPECT_EQ(object->GetDrawRect()->width, 100);
}

TEST_F(ZBRBasicObjectTest, BuildsFromALayoutEntry) {
    LoadSheet("Reward_00");
    zobrin::layoutData entry;
    entry.name = "glow";
    entry.type = "bo";
    entry.x = 100;
    entry.y = 50;
    ZBRBasicObject* still = Make();
    // The part of the path before the slash names the texture as well as the sheet, so one string
    // sets both. The entry's x and y become the centre, and the last argument chooses a still
    // frame or an animation.
    still->InitFromLayout(engine::String::create("Reward_00/bg"), entry, false);
    EXPECT_EQ(still->getName(), "glow");
    EXPECT_EQ(still->getType(), "bo");
    EXPECT_FLOAT_EQ(still->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(still->GetCenterY(), 50);
    EXPECT_FALSE(still->IsAnimated());
    EXPECT_EQ(still->GetTexture(), ZBRTextureCache::GetTextureWithName("Reward_00"));
    ASSERT_NE(still->GetTextureName(), nullptr);
    EXPECT_EQ(still->GetTextureName()->getString(), "Reward_00");

    ZBRBasicObject* animated = Make();
    animated->InitFromLayout(engine::String::create("Reward_00/glow"), entry, true);
    EXPECT_TRUE(animated->IsAnimated());
    animated->Draw();
    animated->Draw();
    // Two draws move it by a single frame, so an animation started from a layout runs slower than
    // one frame per draw.
    EXPECT_EQ(animated->GetFrame(), 1);
}

TEST_F(ZBRBasicObjectTest, TextureWithoutImageHidesTheObjectAndIsReported) {
    ZBRBasicObject* object = Make();
    // A failed load still yields a texture object with a name but no image. That differs from a
    // null pointer, which is tried further down.
    zobrin::ZBRTexture2D* missing = ZBRTextureCache::LoadTexture("no_such_image", false, "png", false);
    // Cleared after the load so that only what SetTexture itself reports is counted.
    zbrtest::ClearErrorReports();
    object->SetTexture(missing);
    EXPECT_FALSE(object->IsVisible());
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].tag, "Set_Texture_Error");
    EXPECT_EQ(reports[0].message, "called with null texture " + missing->getName());
    // A null texture is taken without complaint.
    ZBRBasicObject* plain = Make();
    plain->SetTexture(nullptr);
    EXPECT_TRUE(plain->IsVisible());
    // The count is still 1: the null texture added no report to the earlier one.
    EXPECT_EQ(zbrtest::QueuedErrorReports().size(), 1u);
}

TEST_F(ZBRBasicObjectTest, GeometryAboutTheCentre) {
    ZBRBasicObject* object = Make();
    object->Initialize(false, 0, 1, 1, 100, 50, 0);
    // The centre (50, 25) stays and the corner moves out: x = 50 - 200 / 2 = -50 and y = 25 - 100
    // / 2 = -25.
    object->SetScaleFromCenter(2);
    EXPECT_FLOAT_EQ(object->GetCenterX(), 50);
    EXPECT_FLOAT_EQ(object->GetCenterY(), 25);
    EXPECT_FLOAT_EQ(object->GetX(), -50);
    EXPECT_FLOAT_EQ(object->GetY(), -25);
    EXPECT_FLOAT_EQ(object->GetScaleFromCenter(), 2);
    object->SetXScaleFromCenter(1);
    EXPECT_FLOAT_EQ(object->GetCenterX(), 50);
    // With the x scale at 1 and the y scale at 2, GetScale gives their mean, 1.5. The draw sizes
    // use each axis's own scale: 100 × 1 and 50 × 2, both 100.
    EXPECT_FLOAT_EQ(object->GetScale(), 1.5f);
    EXPECT_FLOAT_EQ(object->GetDrawRectWidth(), 100);
    EXPECT_FLOAT_EQ(object->GetDrawRectHeight(), 100);
    // The integer centre of the drawable interface does nothing here.
    static_cast<zobrin::ZBRDrawable*>(object)->SetCenter(500, 500);
    EXPECT_FLOAT_EQ(object->GetCenterX(), 50);
}

TEST_F(ZBRBasicObjectTest, HandedOutVectorsAndRectangleAreTheObjectsLiveOnes) {
    // The first object made brings up the singletons it uses.
    (new ZBRBasicObject())->Destroy();
    // Counted once the singletons exist, so they do not show up as leaks. Objects here are made
    // with new and ended with Destroy, because pooled ones would still be alive when the count is
    // checked at the end.
    const long before = engine::Object::liveObjects();
    auto* object = new ZBRBasicObject();
    object->Initialize(false, 0, 1, 1, 100, 50, 0);
    object->SetPosition(10, 20);
    object->SetRotationCenter(5, 6);

    // The getters hand out the object's own instances without passing on ownership, so the test
    // releases none of them.
    zobrin::ZBRVector2* location = object->GetObjectLocation();
    zobrin::ZBRVector2* pivot = object->GetRotationCenter();
    zobrin::ZBRRectangle* source = object->GetDrawRect();
    EXPECT_EQ(object->GetObjectLocation(), location);
    EXPECT_EQ(object->GetDrawRect(), source);
    // They carry what the object held, follow its changes and change it.
    EXPECT_FLOAT_EQ(location->x, 10);
    EXPECT_FLOAT_EQ(pivot->y, 6);
    EXPECT_FLOAT_EQ(source->width, 100);
    object->SetPosition(30, 40);
    object->SetRect(1, 2, 60, 70);
    object->SetRotationCenter(7, 8);
    EXPECT_FLOAT_EQ(location->y, 40);
    EXPECT_FLOAT_EQ(source->height, 70);
    EXPECT_FLOAT_EQ(pivot->x, 7);
    // Writing through a handed-out pointer moves the object itself, so callers must not treat
    // these as copies.
    location->x = 3;
    source->width = 9;
    EXPECT_FLOAT_EQ(object->GetX(), 3);
    EXPECT_FLOAT_EQ(object->GetDrawRectWidth(), 9);

    // One given to another object is shared by both, and outlives the first.
    auto* other = new ZBRBasicObject();
    other->SetObjectLocation(location);
    other->SetDrawRect(source);
    other->SetRotationCenter(pivot);
    // The shared location goes from x = 3 to 4, and the second object reads the new value as its
    // own.
    object->MovePosition(1, 0);
    EXPECT_FLOAT_EQ(other->GetX(), 4);
    // The second object holds its own references, so the vectors and the rectangle outlive the
    // first. The pointers used below stay valid only because of that.
    object->Destroy();
    other->MoveY(2);
    EXPECT_FLOAT_EQ(location->y, 42);
    EXPECT_FLOAT_EQ(other->GetDrawRectWidth(), 9);
    EXPECT_EQ(other->GetRotationCenter(), pivot);

    // An object given its vectors before ever handing its own out.
    auto* fresh = new ZBRBasicObject();
    // The vector starts with the test's reference. After the release below, the object's reference
    // is the only one left, and destroying the object frees the vector.
    auto* given = new zobrin::ZBRVector2(11, 12);
    fresh->SetObjectLocation(given);
    given->release();
    EXPECT_FLOAT_EQ(fresh->GetY(), 12);
    EXPECT_EQ(fresh->GetObjectLocation(), given);
    fresh->Destroy();
    other->Destroy();
    EXPECT_EQ(engine::Object::liveObjects(), before);
}

TEST_F(ZBRBasicObjectTest, HitTestsWithMarginsPortraitAndRotation) {
    ZBRBasicObject* object = Make();
    object->Initialize(false, 0, 1, 1, 100, 50, 0);
    object->SetPosition(0, 0);
    EXPECT_TRUE(object->ContainsPoint(0, 0));
    // The edges count as inside, so the far corner of the 100 × 50 box is a hit. The extra offset
    // widens the box the same way: 105 is in and 106 is out.
    EXPECT_TRUE(object->ContainsPoint(100, 50));
    EXPECT_FALSE(object->ContainsPoint(105, 25));
    object->SetTouchExtraOffsetX(5);
    EXPECT_TRUE(object->ContainsPoint(105, 25));
    EXPECT_FALSE(object->ContainsPoint(106, 25));
    object->SetTouchExtraOffsetX(0);
    // Portrait mode adds a margin in both directions: 105 is 5 past the right edge and 60 is 10
    // past the top.
    EngineUtils::GetInstance()->setGameInPortraitMode(true);
    EXPECT_TRUE(object->ContainsPoint(105, 25));
    EXPECT_TRUE(object->ContainsPoint(50, 60));
    EngineUtils::GetInstance()->setGameInPortraitMode(false);
    EngineUtils::GetInstance()->setAutoRotateMode(true);
    EngineUtils::GetInstance()->setIsCurrentAutoRotateLayoutPortrait(true);
    EXPECT_TRUE(object->ContainsPoint(105, 25));
    // The turned checks below count on plain edges: (50, 80) lies only 5 beyond the edge at y 75.
    EngineUtils::GetInstance()->setAutoRotateMode(false);

    // Turned a quarter about its centre (50, 25) the box spans x 25..75, y -25..75.
    object->SetRotation(90);
    EXPECT_TRUE(object->ContainsPoint(50, 70));
    EXPECT_TRUE(object->ContainsPoint(30, -20));
    EXPECT_FALSE(object->ContainsPoint(90, 25));
    EXPECT_FALSE(object->ContainsPoint(50, 80));
    // A box of no size holds nothing, turned or not.
    ZBRBasicObject* empty = Make();
    empty->SetRotation(45);
    // With inclusive edges a box of no size at the origin would still hold the point (0, 0), so
    // emptiness needs a rule of its own.
    EXPECT_FALSE(empty->ContainsPoint(0, 0));
}

TEST_F(ZBRBasicObjectTest, MaskClipCutsTheSourceRectangle) {
    ZBRBasicObject* object = Make();
    object->InitializeSimple(0, 0, 100, 50, nullptr);
    object->SetPosition(10, 10);
    // Keep x 30..80 and y 20..40 of the object at 10..110, 10..60.
    object->SetMaskRect(30, 20, 50, 20);
    object->Clip();
    // The left edge loses 30 - 10 = 20 columns. Source rows run downwards, so the source y comes
    // from what is cut at the top: the object ends at 60 and the mask at 40, leaving 20 rows off.
    EXPECT_FLOAT_EQ(object->GetDrawRect()->x, 20);
    EXPECT_FLOAT_EQ(object->GetDrawRect()->y, 20);
    EXPECT_FLOAT_EQ(object->GetDrawRect()->width, 50);
    EXPECT_FLOAT_EQ(object->GetDrawRect()->height, 20);
    EXPECT_FLOAT_EQ(object->GetOffsetX(), 20);
    // The offset keeps the remaining part in place on the screen. It is measured from the bottom,
    // 20 - 10 = 10, and so differs from the source y of 20.
    EXPECT_FLOAT_EQ(object->GetOffsetY(), 10);
    // Entirely outside: nothing left.
    ZBRBasicObject* outside = Make();
    outside->InitializeSimple(0, 0, 10, 10, nullptr);
    // The mask starts at 50 while the object ends at 10. The size must come out as 0, not as the
    // negative difference.
    outside->SetMaskRect(50, 50, 10, 10);
    outside->Clip();
    EXPECT_FLOAT_EQ(outside->GetDrawRect()->width, 0);
    EXPECT_FLOAT_EQ(outside->GetDrawRect()->height, 0);
}

TEST_F(ZBRBasicObjectTest, StartingASecondDragSendsTheFirstObjectBack) {
    ZBRBasicObject* first = Make();
    first->Initialize(false, 0, 1, 1, 10, 10, 0);
    first->SetCenter(100, 100);
    ZBRBasicObject* second = Make();
    second->Initialize(false, 0, 1, 1, 10, 10, 0);
    // The drag notes where the object stood, here (100, 100). The later move to (200, 150) stands
    // for the finger, and the return tween goes back to the noted place.
    first->StartDrag();
    EXPECT_EQ(EngineUtils::GetInstance()->draggedObject, first);
    first->SetCenter(200, 150);
    second->StartDrag();
    EXPECT_EQ(EngineUtils::GetInstance()->draggedObject, second);
    EXPECT_TRUE(zobrin::ZBRTweener::IsTweenActiveForObject(first));
    // The tween moves only when UpdateTweens is called. The limit of 200 steps makes a tween that
    // does not finish fail the checks below rather than hang the test.
    for (int i = 0; i < 200 && zobrin::ZBRTweener::IsTweenActiveForObject(first); ++i)
        zobrin::ZBRTweener::UpdateTweens();
    EXPECT_FLOAT_EQ(first->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(first->GetCenterY(), 100);
}

TEST_F(ZBRBasicObjectTest, DestroyingAMovingOrDraggedObjectForgetsIt) {
    auto* object = new ZBRBasicObject();
    object->StartDrag();
    object->SetCenter(50, 50);
    zobrin::ZBRTweener::AddTween(object, 0, 0, 10, nullptr, nullptr, nullptr);
    // Destroy must take the object out of both the tweener and the drag slot, since each refers to
    // it by pointer.
    object->Destroy();
    EXPECT_FALSE(zobrin::ZBRTweener::IsTweenerActive());
    EXPECT_EQ(EngineUtils::GetInstance()->draggedObject, nullptr);
    // One more update would reach the freed object if its tween were still listed.
    zobrin::ZBRTweener::UpdateTweens();
}

// Adds the loaded "basic" tween, which has four frames. Frame 1 moves the centre by (20, -10) from
// frame 0. The y of a tween's source is measured from the top of the screen, so 320 - 50 = 270.
class ZBRBasicObjectMotionTest : public ZBRBasicObjectTest {
protected:
    void SetUp() override {
        ZBRBasicObjectTest::SetUp();
        SetHD(false);
        // Source at (100, 50) on a 320-point screen: centre (100, 270) at frame 0.
        ASSERT_TRUE(zobrin::ZBRMotionTweenCache::LoadMotionTween(kTweens + "basic"));
    }
    // A tween is filed under the full path it was loaded with, without the .xml ending, so tests
    // must play it by that same string. The member is initialised before SetUp runs, so it can be
    // used there.
    const std::string kTweens = std::string(ZBR_FIXTURES_DIR) + "/display/tweens/";
    ZBRBasicObject* Box() {
        ZBRBasicObject* object = Make();
        object->Initialize(false, 0, 1, 1, 20, 10, 0);
        object->SetRotation(30);
        return object;
    }
};

TEST_F(ZBRBasicObjectMotionTest, PlaysTheTracksFromAGivenCentre) {
    ZBRBasicObject* object = Box();
    // The given centre (10, 20) is where frame 0 lies, and the tracks are applied relative to it.
    // Frame 1 is therefore at (30, 10).
    object->PlayMotionTweenWithName(kTweens + "basic", -1, 10.0f, 20.0f);
    EXPECT_TRUE(object->IsMotionTweening());
    struct Step {
        float cx, cy, sx, sy, rotation, alpha;
    } steps[] = {
        // Frames 1, 2, 3 of the first pass, then 0 and 1 of the next.
        {30, 10, 1.5f, 2, -70, 0.75f}, {30, 10, 1.5f, 2, -70, 0.5f},  {50, 40, 0.5f, 3, -70, 0.5f},
        {10, 20, 1, 2, 20, 0.75f},     {30, 10, 1.5f, 2, -70, 0.75f},
    };
    for (const Step& s : steps) {
        // A draw steps the tween before applying it, which is why the first draw shows frame 1 and
        // frame 0 first appears on the fourth.
        object->Draw();
        EXPECT_FLOAT_EQ(object->GetCenterX(), s.cx);
        EXPECT_FLOAT_EQ(object->GetCenterY(), s.cy);
        EXPECT_FLOAT_EQ(object->GetXScale(), s.sx);
        EXPECT_FLOAT_EQ(object->GetYScale(), s.sy);
        EXPECT_FLOAT_EQ(object->GetRotation(), s.rotation);
        EXPECT_FLOAT_EQ(object->GetAlpha(), s.alpha);
    }
}

TEST_F(ZBRBasicObjectMotionTest, RepeatCountsEndThePlayOnTheLastFrameShown) {
    // One pass takes four draws: three reach frame 3 and the fourth finds the end. A count of 0
    // plays once, just like 1, and a count of 2 takes 2 × 4 = 8 draws.
    struct Case {
        int repeats;
        int drawsUntilStopped;
    } cases[] = {{0, 4}, {1, 4}, {2, 8}};
    for (const Case& c : cases) {
        ZBRBasicObject* object = Box();
        object->PlayMotionTweenWithName(kTweens + "basic", c.repeats, true);
        int draws = 0;
        // The limit of 100 draws ends the loop if the tween does not stop by itself.
        while (object->IsMotionTweening() && draws < 100) {
            object->Draw();
            ++draws;
        }
        EXPECT_EQ(draws, c.drawsUntilStopped) << c.repeats;
        // Frame 3 stays applied: scale y 3.
        EXPECT_FLOAT_EQ(object->GetYScale(), 3) << c.repeats;
    }
}

TEST_F(ZBRBasicObjectMotionTest, PauseUnknownNamesAndTheCentreForms) {
    ZBRBasicObject* object = Box();
    object->SetCenter(7, 8);
    // This form starts from the object's present centre (7, 8), so frame 1 lands at 7 + 20 = 27
    // and 8 - 10 = -2.
    object->PlayMotionTweenWithName(kTweens + "basic", -1, false);
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 27);
    EXPECT_FLOAT_EQ(object->GetCenterY(), -2);
    object->PauseMotionTween();
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetXScale(), 1.5f);
    EXPECT_FLOAT_EQ(object->GetCenterX(), 27);
    // An unknown tween leaves the running one alone.
    object->PlayMotionTweenWithName("NoSuchTween", 1, 0.0f, 0.0f);
    object->PlayMotionTweenWithName("NoSuchTween", 1);
    object->ResumeMotionTween();
    object->Draw();
    // Frame 2 has alpha 0.5 and frame 1 had 0.75, so the play resumed exactly one frame on.
    // Neither the paused draw nor the unknown names moved or restarted it.
    EXPECT_FLOAT_EQ(object->GetAlpha(), 0.5f);
    object->StopMotionTween();
    EXPECT_FALSE(object->IsMotionTweening());
    // Stopping leaves the last applied values in place, and a further draw does not alter them.
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetAlpha(), 0.5f);

    // The plain form keeps the origin: tracks are absolute from (0, 0).
    ZBRBasicObject* plain = Box();
    plain->PlayMotionTweenWithName(kTweens + "basic", -1);
    plain->Draw();
    // Frame 1 in absolute terms is 100 + 20 = 120 and 270 - 10 = 260.
    EXPECT_FLOAT_EQ(plain->GetCenterX(), 120);
    EXPECT_FLOAT_EQ(plain->GetCenterY(), 260);
}

TEST_F(ZBRBasicObjectMotionTest, ATweenReplacedInTheCacheKeepsPlayingUntilLetGo) {
    const std::string name = "ReplacedTween";
    // The source y of 320 is the bottom of the screen, so the centre starts at (0, 0). The
    // keyframe values are offsets from it: x is 0, 10 and 20 over the three frames.
    zbrtest::TempAppFolders::WriteDocument(
        name + ".xml",
        "<Motion duration=\"3\"><Source x=\"0\" y=\"320\" scaleX=\"1\" scaleY=\"1\"/>"
        "<Keyframe index=\"1\" x=\"10\"/><Keyframe index=\"2\" x=\"20\"/></Motion>");
    ASSERT_TRUE(zobrin::ZBRMotionTweenCache::LoadMotionTween(name));
    ZBRBasicObject* object = Box();
    object->PlayMotionTweenWithName(name, -1, 0.0f, 0.0f);
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 10);

    // Loading the same name again replaces the cache entry. The object holds on to the tween it is
    // playing, so that one must live on until the object lets it go.
    zbrtest::TempAppFolders::WriteDocument(name + ".xml", "<Motion duration=\"2\"/>");
    testing::internal::CaptureStderr();
    ASSERT_TRUE(zobrin::ZBRMotionTweenCache::LoadMotionTween(name));
    testing::internal::GetCapturedStderr();
    // Still the first tween's tracks.
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 20);
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 0);
    // Playing it again picks up the new one.
    object->PlayMotionTweenWithName(name, -1);
    object->Draw();
    // The new document has no source element, so its x scale is 0 where the first tween gave 1.
    // That tells the two apart.
    EXPECT_FLOAT_EQ(object->GetXScale(), 0);
}

// The process-state reset empties the cache: a later test finds no tween
// filed by an earlier one, while an object still playing keeps its own.
TEST_F(ZBRBasicObjectMotionTest, TheProcessStateResetEmptiesTheTweenCache) {
    ZBRBasicObject* object = Box();
    object->PlayMotionTweenWithName(kTweens + "basic", -1, 10.0f, 20.0f);
    // Box leaves its object to the pool, so this extra reference keeps it alive should the reset
    // drain that pool. The release at the end balances it.
    object->retain();
    zobrin::ZBRProcessState::Reset();
    EXPECT_EQ(zobrin::ZBRMotionTweenCache::GetMotionTweenByName(kTweens + "basic"), nullptr);
    // The name is now unknown, so this call changes nothing. Had it restarted the tween from (0,
    // 0), the next draw would give x = 20 instead of 10 + 20 = 30.
    object->PlayMotionTweenWithName(kTweens + "basic", -1, 0.0f, 0.0f);
    object->Draw();
    EXPECT_FLOAT_EQ(object->GetCenterX(), 30) << "the tween it was playing goes on";
    object->release();
}

}  // namespace
