// The reveal's turning sprite: its X and Y turns start at 0 and reach the
// recorded quad about the rotation centre, the X turn applied to the matrix
// before the Y turn, on top of the sprite's own turn about Z.
#include "lobby/RotateObject.h"

#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kestova::RotateObject;
namespace hosttest = gl::hosttest;

class RotateObjectTest : public zbrtest::DisplayTestScene {
protected:
    void TearDown() override {
        zobrin::ZBRTextureCache::GetInstance()->forceRemoveAllTextures();
        zobrin::ZBRSpriteFrameCache::PurgeCachedData();
        zbrtest::DisplayTestScene::TearDown();
    }
    // The 100 × 50 fixture frame centred at (240, 160), turning about its centre.
    RotateObject* Card() {
        LoadSheet("Reward_00");
        auto* object = new RotateObject();
        object->autorelease();
        object->LoadFrameWithName("Reward_00/bg");
        object->SetTexture(zobrin::ZBRTextureCache::GetTextureWithName("Reward_00"));
        object->SetCenter(240, 160);
        object->SetRotationCenter(50, 25);
        return object;
    }
};

TEST_F(RotateObjectTest, StartsUnturned) {
    RotateObject object;
    EXPECT_EQ(object.getXRotation(), 0);
    EXPECT_EQ(object.getYRotation(), 0);
    object.setXRotation(30);
    object.setYRotation(345);
    EXPECT_EQ(object.getXRotation(), 30);
    EXPECT_EQ(object.getYRotation(), 345);
}

TEST_F(RotateObjectTest, TurnsAboutXThenYReachTheQuadAboutTheRotationCentre) {
    struct Corner {
        float x, y;
    };
    struct Case {
        const char* label;
        float x, y, z;
        Corner leftBottom, rightTop;
    } cases[] = {
        // HD: 200 × 100 pixels centred on (480, 320).
        {"none", 0, 0, 0, {380, 270}, {580, 370}},
        {"a full turn", 360, 360, 0, {380, 270}, {580, 370}},
        // About Y the card narrows to cos 60 of its width, about X to cos 60 of its height.
        {"about Y", 0, 60, 0, {430, 270}, {530, 370}},
        {"about X", 60, 0, 0, {380, 295}, {580, 345}},
        {"half a turn about Y", 0, 180, 0, {580, 270}, {380, 370}},
        // The Y turn acts on the corner first: (-100, -50) -> (-50, -50, 86.6), then
        // the X turn lifts the depth into y: -25 - 75.
        {"about X and Y", 60, 60, 0, {430, 220}, {530, 420}},
        // The sprite's own quarter turn about Z comes first in the matrix: the Y
        // turn narrows the card's own width, which now stands upright.
        {"about Z and Y", 0, 60, 90, {530, 270}, {430, 370}},
    };
    for (const Case& c : cases) {
        RotateObject* card = Card();
        card->setXRotation(c.x);
        card->setYRotation(c.y);
        card->SetRotation(c.z);
        hosttest::BeginFrame();
        card->Draw();
        ASSERT_EQ(hosttest::DrawCalls().size(), 1u) << c.label;
        const hosttest::DrawCall& call = hosttest::DrawCalls().back();
        ASSERT_EQ(call.vertexCount, 4u) << c.label;
        EXPECT_NEAR(hosttest::Corner(call, 0).x, c.leftBottom.x, 1e-2) << c.label;
        EXPECT_NEAR(hosttest::Corner(call, 0).y, c.leftBottom.y, 1e-2) << c.label;
        EXPECT_NEAR(hosttest::Corner(call, 3).x, c.rightTop.x, 1e-2) << c.label;
        EXPECT_NEAR(hosttest::Corner(call, 3).y, c.rightTop.y, 1e-2) << c.label;
    }
}

}  // namespace
