// The drawable and updatable interfaces: their starting name, type and layer, and the
// operations they default.
#include "framework/display/ZBRDrawable.h"

#include <gtest/gtest.h>

namespace {

// Overrides only what the interface leaves pure.
class PlainDrawable : public zobrin::ZBRDrawable {
public:
    // Counts calls, so a test that draws through a base reference can tell that this override ran.
    void Draw() override { ++draws; }
    void Destroy() override {}
    int draws = 0;
};

// Leaves out Pause and Resume, so calls to them run the interface's own bodies.
class PlainUpdatable : public zobrin::ZBRUpdatable {
public:
    void Draw() override {}
    void Destroy() override {}
    void Load() override { ++loads; }
    void Update() override {}
    void UnLoad() override {}
    int loads = 0;
};

}  // namespace

TEST(ZBRDrawable, NewDrawableHasEmptyNameAndTypeAndNoLayer) {
    PlainDrawable d;
    EXPECT_EQ(d.getName(), "");
    EXPECT_EQ(d.getType(), "");
    EXPECT_EQ(d.getObjectLayer(), 0.0f);
    d.setName("bg");
    d.setType("bo");
    d.setObjectLayer(2);
    EXPECT_EQ(d.getName(), "bg");
    EXPECT_EQ(d.getType(), "bo");
    EXPECT_EQ(d.getObjectLayer(), 2.0f);
}

TEST(ZBRDrawable, DefaultedOperationsDoNothingAndAnswerZero) {
    PlainDrawable d;
    zobrin::ZBRDrawable& i = d;
    // PlainDrawable overrides none of these setters, so the calls through the base reference run
    // the interface's defaults. The arguments are nonzero on purpose: had SetCenterX(5) or
    // SetCenter(3, 4) stored anything, GetCenterX below would not answer 0.
    i.SetColor(1, 1, 1, 1);
    i.SetAlpha(1);
    i.SetCenterX(5);
    i.SetCenterY(5);
    i.SetCenter(3, 4);
    i.SetRotation(90);
    i.SetScaleFromCenter(2);
    i.SetXScaleFromCenter(2);
    i.SetYScaleFromCenter(2);
    i.SetVisible(false);
    i.SetAnimated(true);
    i.SetAnimSpeed(1);
    i.SetAnimationLoopCount(3);
    i.SetFrame(2);
    i.SetFlipHorizontal(true);
    i.SetFlipVertical(true);
    i.SetAnimReverse(true);
    EXPECT_EQ(i.GetCenterX(), 0.0f);
    EXPECT_EQ(i.GetCenterY(), 0.0f);
    EXPECT_EQ(i.GetScaleFromCenter(), 0.0f);
    EXPECT_EQ(i.GetXScale(), 0.0f);
    EXPECT_EQ(i.GetYScale(), 0.0f);
    EXPECT_EQ(i.GetScale(), 0.0f);
    EXPECT_EQ(i.GetRotation(), 0.0f);
    EXPECT_EQ(i.GetMaxFrames(), 0);
    engine::Color4F c = i.GetColor();
    // A stored SetColor(1, 1, 1, 1) would make this sum 4.
    EXPECT_EQ(c.r + c.g + c.b + c.a, 0.0f);
    i.Draw();
    EXPECT_EQ(d.draws, 1);
}

TEST(ZBRUpdatable, HoldsOneDrawableAndDefaultsPauseAndResume) {
    PlainUpdatable u;
    u.Pause();
    u.Resume();
    u.Load();
    EXPECT_EQ(u.loads, 1);
    // Compiles only while an updatable converts implicitly to a drawable. The name is set through
    // the base pointer and read back through the derived object, so both must reach the same
    // stored name.
    zobrin::ZBRDrawable* d = &u;
    d->setName("spinner");
    EXPECT_EQ(u.getName(), "spinner");
}
