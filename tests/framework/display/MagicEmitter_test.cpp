// The general sprite-element emitter: a constant population while running,
// elements that move, accelerate, scale within their bounds and age two a
// frame, start delays (none without a start variance), random start frames,
// and stopping.
#include "framework/display/MagicEmitter.h"

#include "support/DisplayTestScene.h"
#include "support/ParticleFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using lvb::MagicEmitter;
using lvb::MagicEmitterElement;

// Puts the particle fixtures in place and fixes the seed of rand before each test, so the random
// delays and frames repeat.
class MagicEmitterTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        zbrtest::PackageParticleFixtures(folders);
        srand(17);
    }
    static MagicEmitterElement* Element(MagicEmitter* emitter, size_t i) {
        // The cast is unchecked. An index names a place in the list and not a lasting element,
        // since elements are replaced as they age out.
        return static_cast<MagicEmitterElement*>(emitter->getElements()->objectAtIndex(i));
    }
};

TEST_F(MagicEmitterTest, KeepsItsPopulationAsElementsLiveOutHalfTheirLifeInFrames) {
    auto* emitter = new MagicEmitter("Coins", "Coins/0002.png", false, false, 0);
    emitter->setNumberOfElements(5);
    emitter->setLifeTime(10);
    emitter->setVelocityX(2);
    emitter->setAccelerationY(1);
    emitter->setScaleSpeed(0.25f);
    emitter->setMinimumScale(0.5f);
    emitter->setMaximumScale(1);
    // The elements are created in this call, so the setters have to come before it.
    emitter->StartEmitter(100, 50, nullptr, "");
    ASSERT_EQ(emitter->getElements()->count(), 5u);
    MagicEmitterElement* first = Element(emitter, 0);
    first->retain();                        // so that its address stays its own once it is replaced
    EXPECT_FLOAT_EQ(first->startDelay, 0);  // no start variance, no delay
    EXPECT_FLOAT_EQ(first->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(first->GetScaleFromCenter(), 0.5f);
    EXPECT_NE(first->GetTexture(), nullptr);

    emitter->Update();
    EXPECT_FLOAT_EQ(first->GetCenterX(), 102);
    // The position moves by the old velocity before the acceleration is added. Y therefore stays
    // at 50 in the first update while the velocity rises to 1, and reaches 51 in the second.
    EXPECT_FLOAT_EQ(first->GetCenterY(), 50);
    EXPECT_FLOAT_EQ(first->velocityY, 1);
    EXPECT_FLOAT_EQ(first->GetScaleFromCenter(), 0.75f);
    EXPECT_EQ(first->age, 2);
    emitter->Update();
    EXPECT_FLOAT_EQ(first->GetCenterY(), 51);
    EXPECT_FLOAT_EQ(first->GetScaleFromCenter(), 1);  // held at the maximum
    // Age grows by 2 per update, so after five updates it equals the life time of 10 and the
    // element is still in the list. The sixth update replaces it.
    for (int frame = 3; frame <= 5; ++frame) emitter->Update();
    EXPECT_EQ(emitter->getElements()->indexOfObject(first), 0);
    // Ten frames of life pass in the sixth frame.
    emitter->Update();
    EXPECT_EQ(emitter->getElements()->indexOfObject(first), -1);
    // Gives back the test's own reference, after the last lookup by address.
    first->release();
    EXPECT_EQ(emitter->getElements()->count(), 5u);
    // Fifty updates cover several generations of elements, and the count is checked after each
    // one, so a gap of a single frame would show.
    for (int frame = 0; frame < 50; ++frame) {
        emitter->Update();
        ASSERT_EQ(emitter->getElements()->count(), 5u);
    }

    emitter->StopEmitter();
    MagicEmitterElement* still = Element(emitter, 0);
    // Taken after stopping. With a velocity of 2, one more working update would move the element
    // to x + 2.
    const float x = still->GetCenterX();
    emitter->Update();
    EXPECT_FLOAT_EQ(still->GetCenterX(), x);
    emitter->release();
}

// Uses 40 elements so that equal delays or equal start frames throughout cannot be put down to
// chance.
TEST_F(MagicEmitterTest, StartDelaysAndStartFramesAreDrawnAtRandom) {
    auto* emitter = new MagicEmitter("Coins", "Coins/0001.png", true, true, 0.5f);
    emitter->setNumberOfElements(40);
    emitter->setLifeTime(100);
    emitter->setStartVariance(6);
    emitter->setOrginXVariance(10);
    emitter->StartEmitter(0, 0, nullptr, "");
    std::set<int> frames;
    std::set<float> delays;
    for (size_t i = 0; i < 40; ++i) {
        MagicEmitterElement* element = Element(emitter, i);
        EXPECT_TRUE(element->IsAnimated());
        EXPECT_GE(element->startDelay, 0);
        // The start variance of 6 is an upper bound that is not reached: delays lie from 0 up to
        // just below 6.
        EXPECT_LT(element->startDelay, 6);
        EXPECT_LE(std::abs(element->GetCenterX()), 9.0f + 1e-4f);
        frames.insert(element->GetFrame());
        delays.insert(element->startDelay);
    }
    EXPECT_GT(frames.size(), 1u);
    EXPECT_GT(delays.size(), 1u);
    // Elements still waiting neither move nor age.
    MagicEmitterElement* waiting = nullptr;
    // Takes the first element with a delay of at least 2, enough for it to be still waiting after
    // the single update below.
    for (size_t i = 0; i < 40 && !waiting; ++i)
        if (Element(emitter, i)->startDelay >= 2) waiting = Element(emitter, i);
    ASSERT_NE(waiting, nullptr);
    emitter->Update();
    EXPECT_EQ(waiting->age, 0);
    emitter->release();
}

}  // namespace
