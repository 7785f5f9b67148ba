// Sprite animations' frame look-up by name, in small and large animations: the
// first of equal names, frames added later, renamed frames and a frame put in
// another's place through the frames array.
#include "framework/display/ZBRSpriteFrame.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::ZBRSpriteAnimation;
using zobrin::ZBRSpriteFrame;

ZBRSpriteFrame* Frame(const std::string& name) {
    auto* frame = new ZBRSpriteFrame();
    frame->setName(name);
    return frame;
}

class FrameLookUp : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        animation = new ZBRSpriteAnimation();
        for (int i = 0; i < GetParam(); ++i) animation->AddFramesToAnimation(Frame("f" + std::to_string(i)));
    }
    void TearDown() override { animation->release(); }
    ZBRSpriteAnimation* animation = nullptr;
};

TEST_P(FrameLookUp, FindsTheFirstFrameOfANameAsFramesComeAndChange) {
    const int count = GetParam();
    for (int i = 0; i < count; ++i) EXPECT_EQ(animation->FrameIndexWithName("f" + std::to_string(i)), i);
    EXPECT_EQ(animation->FrameIndexWithName("missing"), -1);
    EXPECT_EQ(animation->FrameIndexWithName(""), -1);

    // Added after a look-up; a second frame of an existing name does not take over.
    animation->AddFramesToAnimation(Frame("late"));
    animation->AddFramesToAnimation(Frame("f0"));
    EXPECT_EQ(animation->FrameIndexWithName("late"), count);
    EXPECT_EQ(animation->FrameIndexWithName("f0"), 0);

    // Renamed after a look-up.
    animation->FrameAtIndex(0)->setName("renamed");
    EXPECT_EQ(animation->FrameIndexWithName("renamed"), 0);
    EXPECT_EQ(animation->FrameIndexWithName("f0"), count + 1);

    // Put in another's place through the array, which the count does not show.
    ZBRSpriteFrame* replacement = Frame("replacement");
    animation->getFrames()->removeObjectAtIndex(1);
    animation->getFrames()->insertObject(replacement, 1);
    replacement->release();
    EXPECT_EQ(animation->FrameIndexWithName("replacement"), count > 1 ? 1 : -1);
    EXPECT_EQ(animation->FrameIndexWithName("late"), count);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FrameLookUp, testing::Values(3, 40));

}  // namespace
