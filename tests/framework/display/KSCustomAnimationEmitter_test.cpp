// Custom-animation emitters with fountain particles: the parabola and its
// step count, growth, delays, random draws from the shared generator,
// completion once per run, stopping with particles still waiting, looping,
// whole-number flights that would divide by zero, and emitters destroyed
// from their own completion callback.
#include "framework/display/KSCustomAnimationEmitter.h"

#include "framework/core/CRandomMersenne.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/KSFountainEmitterObject.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using kestova::KSCustomAnimationEmitter;
using kestova::KSEmitterParticle;
using kestova::KSEmitterParticleParams;
using kestova::KSFountainEmitterObject;
namespace glt = gl::hosttest;

// Counts completions and, when asked to, drops the emitter that is calling it. A test that sets
// destroyOnCompletion must also move the emitter into owned, or the reset has nothing to destroy.
class Listener : public kestova::KSCustomEmitterCallbackDelegate {
public:
    void EmitterCompletedCallback() override {
        ++completions;
        // The count goes up first, so the completion is still on record once the emitter is gone.
        // The reset destroys the emitter while its own Draw or StopEmitter is on the call stack,
        // so neither may touch a member after this callback returns.
        if (destroyOnCompletion) owned.reset();
    }
    int completions = 0;
    bool destroyOnCompletion = false;
    std::unique_ptr<KSCustomAnimationEmitter> owned;
};

// Holds the parameters and the listener whose addresses go to the emitters. The listener is
// declared after params and so is destroyed before it, which means an emitter still in owned goes
// while params exists.
class KSCustomAnimationEmitterTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        LoadSheet("Reward_00");
        // A fixed seed makes the random draws of each test repeat from run to run.
        zobrin::CRandomMersenne::GetSharedInstance().RandomInit(1234);
        params.animationName = "Reward_00/glow";
        params.animationSpeed = 0.5f;
        params.startPoint = {100, 50};
        params.arcHeight = 150;
        params.endOffset = {400, 0};
        // With these start, height and end values a speed of 3 gives a flight of 100 steps, and a
        // speed of 300 gives one step.
        params.speed = 3;
        params.startScale = 1;
        params.endScale = 1;
    }
    // Change params before calling this: the particles take their curve points, speed and delay
    // while the emitter is being built, before StartEmitter.
    std::unique_ptr<KSCustomAnimationEmitter> Make(
        int count, bool looping = false,
        kestova::KSCustomEmitterType type = kestova::kCustomEmitterFountain) {
        return std::make_unique<KSCustomAnimationEmitter>(&params, looping, type, count, &listener);
    }
    static KSFountainEmitterObject* Fountain(KSCustomAnimationEmitter& emitter, size_t i) {
        // The cast is unchecked and holds just for emitters made with kCustomEmitterFountain. An
        // index past the end throws from at() rather than reading outside the list.
        return static_cast<KSFountainEmitterObject*>(emitter.getParticles().at(i));
    }
    // Draws until the listener hears a completion; the number of draws, or -1.
    int DrawsUntilComplete(KSCustomAnimationEmitter& emitter, int limit) {
        // Compares against the count at entry, so it also works for a second run or after earlier
        // completions. A completion that was reported before the call does not count.
        int before = listener.completions;
        for (int i = 1; i <= limit; ++i) {
            emitter.Draw();
            // Returns without touching the emitter again. The result is 1-based: a completion
            // during the first draw gives 1.
            if (listener.completions > before) return i;
        }
        return -1;
    }

    KSEmitterParticleParams params;
    Listener listener;
};

TEST_F(KSCustomAnimationEmitterTest, FountainLandsHalfwayThroughItsFlightAndFallsOnPastIt) {
    auto emitter = Make(1);
    KSFountainEmitterObject* particle = Fountain(*emitter, 0);
    // Hidden after loading, with the animation's sheet as its texture.
    EXPECT_FALSE(particle->IsVisible());
    EXPECT_NE(particle->GetTexture(), nullptr);
    ASSERT_EQ(particle->getCurvePoints().size(), 3u);
    // The middle point lies half the end offset along and the full arc height up: 100 + 400 / 2 =
    // 300 and 50 + 150 = 200.
    EXPECT_FLOAT_EQ(particle->getCurvePoints()[1].x, 300);
    EXPECT_FLOAT_EQ(particle->getCurvePoints()[1].y, 200);
    EXPECT_FLOAT_EQ(particle->getFlightSteps(), 100);

    emitter->StartEmitter();
    EXPECT_TRUE(particle->IsVisible());
    emitter->Draw();
    // The first draw still shows the start point, so 50 steps of progress are reached on draw 51,
    // not on draw 50.
    EXPECT_FLOAT_EQ(particle->GetCenterX(), 100);
    EXPECT_FLOAT_EQ(particle->GetCenterY(), 50);
    for (int step = 2; step <= 50; ++step) emitter->Draw();
    EXPECT_LT(particle->GetCenterX(), 500);
    emitter->Draw();  // the 51st step
    EXPECT_NEAR(particle->GetCenterX(), 500, 1e-3);
    EXPECT_NEAR(particle->GetCenterY(), 50, 1e-3);
    // Landing at the end offset is not the end of the flight. The particle follows the same
    // parabola on, beyond x 500 and below y 50, for the other half of its steps.
    emitter->Draw();
    EXPECT_GT(particle->GetCenterX(), 500);
    EXPECT_LT(particle->GetCenterY(), 50);
    EXPECT_FLOAT_EQ(particle->GetScaleFromCenter(), 1);  // equal scales never change

    // Steps 53 to 100; on the 100th no steps are left, and the 101st ends the
    // flight with the particle hidden before it is drawn.
    for (int step = 53; step <= 100; ++step) emitter->Draw();
    EXPECT_EQ(listener.completions, 0);
    // No steps are left here, so a value divided by the remaining steps would be infinite or not a
    // number.
    EXPECT_TRUE(std::isfinite(particle->getCurveParameter()));
    // Starts a new frame right before the last step, so that DrawCalls covers just the draw that
    // ends the flight.
    glt::BeginFrame();
    emitter->Draw();
    EXPECT_EQ(listener.completions, 1);
    EXPECT_TRUE(glt::DrawCalls().empty());
    EXPECT_FALSE(particle->IsVisible());
    EXPECT_TRUE(std::isfinite(particle->GetCenterX()));
    EXPECT_TRUE(std::isfinite(particle->GetCenterY()));
}

// Growth per step has to rise, and the scale has to stay finite on the step where no steps are
// left.
TEST_F(KSCustomAnimationEmitterTest, GrowthSpeedsUpAndStaysFiniteThroughAWholeNumberFlight) {
    params.endScale = 2;
    auto emitter = Make(1);
    KSFountainEmitterObject* particle = Fountain(*emitter, 0);
    emitter->StartEmitter();
    EXPECT_TRUE(particle->isGrowing());
    // Read before the first draw, so the growth of step 1 is measured as well.
    float previous = particle->GetScaleFromCenter();
    float previousGrowth = 0;
    for (int step = 1; step <= 100; ++step) {
        emitter->Draw();
        const float scale = particle->GetScaleFromCenter();
        ASSERT_TRUE(std::isfinite(scale)) << "step " << step;
        ASSERT_TRUE(std::isfinite(particle->GetCenterX())) << "step " << step;
        // Step 100 is left out of the growth comparison because no steps remain to divide by. Its
        // scale must still be finite.
        if (step < 100) {
            // The slack of 1e-6 absorbs float rounding between two nearly equal growths.
            EXPECT_GT(scale - previous, previousGrowth - 1e-6f) << "step " << step;
            previousGrowth = scale - previous;
        }
        previous = scale;
    }
    // The divisor shrinks, so the growth passes the end scale.
    EXPECT_GT(particle->GetScaleFromCenter(), 2);
    emitter->Draw();
    EXPECT_EQ(listener.completions, 1);
}

// A looping emitter with a one-step flight, so that the whole cycle of waiting, flying and
// relaunching fits into eight draws.
TEST_F(KSCustomAnimationEmitterTest, DelayedParticleShowsInTheStepAfterItsDelayAndRelaunchesAtOnce) {
    params.delay = 5;
    params.speed = 300;  // a flight of one step
    auto emitter = Make(1, true);
    KSEmitterParticle* particle = emitter->getParticles()[0];
    emitter->StartEmitter();
    EXPECT_TRUE(particle->isWaiting());
    // Draws 1 to 5 use up the delay with the particle hidden, and draw 6 is the first to show it.
    for (int step = 1; step <= 5; ++step) {
        emitter->Draw();
        EXPECT_FALSE(particle->IsVisible()) << "step " << step;
    }
    emitter->Draw();
    EXPECT_TRUE(particle->IsVisible());
    EXPECT_FALSE(particle->isWaiting());
    // Steps: 1 left, 0 left, then the flight ends and the particle relaunches
    // without a delay.
    emitter->Draw();
    // Draw 6 left one step and draw 7 none. Draw 8 ends the flight and relaunches within the same
    // draw, so the particle is never seen hidden in between.
    emitter->Draw();
    EXPECT_TRUE(particle->IsVisible());
    // The delay of 5 applies to the first launch alone. If it came back on each relaunch, the
    // particle would be hidden here.
    EXPECT_FLOAT_EQ(particle->getDelay(), 0);
    EXPECT_FLOAT_EQ(particle->GetCenterX(), 100);
    // A landing that leads to a relaunch is not a completion.
    EXPECT_EQ(listener.completions, 0);
}

// Builds two emitters from the same seed. Equal values show that the particles draw from the
// shared generator and nowhere else, since another source would not restart with it.
TEST_F(KSCustomAnimationEmitterTest, EveryValueIsDrawnAroundItsBaseFromTheSharedGenerator) {
    params.startPointVariance = {50, 20};
    params.arcHeightVariance = 40;
    params.speedVariance = 1;
    params.startScaleVariance = 0.5f;
    params.delayVariance = 10;
    // Set before the emitters are built, because the particle speeds are scaled during
    // construction.
    zobrin::EngineUtils::GetInstance()->setResolutionHandler(2);
    zobrin::CRandomMersenne::GetSharedInstance().RandomInit(99);
    auto first = Make(20);
    // The first emitter must be complete before this reseeding, or the two would share one
    // sequence instead of each starting at its beginning.
    zobrin::CRandomMersenne::GetSharedInstance().RandomInit(99);
    auto second = Make(20);
    bool varied = false;
    for (size_t i = 0; i < 20; ++i) {
        KSFountainEmitterObject* a = Fountain(*first, i);
        KSFountainEmitterObject* b = Fountain(*second, i);
        EXPECT_EQ(a->getCurvePoints()[0].x, b->getCurvePoints()[0].x);
        EXPECT_EQ(a->getSpeed(), b->getSpeed());
        EXPECT_EQ(a->getDelay(), b->getDelay());
        // A base of 100 with a variance of 50 gives values strictly between 50 and 150, as the
        // variance factor never reaches -1 or 1.
        EXPECT_GT(a->getCurvePoints()[0].x, 50);
        EXPECT_LT(a->getCurvePoints()[0].x, 150);
        // Speeds are scaled by the resolution scale: (3 ± 1) × 2.
        EXPECT_GT(a->getSpeed(), 4);
        EXPECT_LT(a->getSpeed(), 8);
        // The base delay is 0, so about half of the delays come out negative. Such a particle
        // starts at once.
        EXPECT_GT(a->getDelay(), -10);
        EXPECT_LT(a->getDelay(), 10);
        // Equal emitters alone would also pass if the variance were ignored, so at least one speed
        // has to differ from that of particle 0.
        if (i > 0 && a->getSpeed() != Fountain(*first, 0)->getSpeed()) varied = true;
    }
    EXPECT_TRUE(varied);

    KSEmitterParticle probe(0, &params, nullptr);
    bool negative = false, positive = false;
    // In 200 draws both signs are all but certain to turn up, so a generator that gives one sign
    // only is noticed.
    for (int i = 0; i < 200; ++i) {
        float v = probe.GetVariance();
        ASSERT_GT(v, -1);
        ASSERT_LT(v, 1);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

// Delays run from 0 to 80 and speeds from 2 to 4, so the particles land at widely different times
// and the completion has to wait for the last.
TEST_F(KSCustomAnimationEmitterTest, SeventyParticlesReportCompletionOnceAfterTheLastFlight) {
    params.delayVariance = 40;
    params.delay = 40;
    params.speedVariance = 1;
    auto emitter = Make(70);
    ASSERT_EQ(emitter->getParticles().size(), 70u);
    emitter->StartEmitter();
    int draws = DrawsUntilComplete(*emitter, 1000);
    EXPECT_GT(draws, 100);
    EXPECT_EQ(emitter->getFinishedCount(), 70);
    for (KSEmitterParticle* particle : emitter->getParticles()) EXPECT_FALSE(particle->IsVisible());
    // Drawing on after the end must not report the same run again.
    for (int i = 0; i < 200; ++i) emitter->Draw();
    EXPECT_EQ(listener.completions, 1);
    // A second run counts afresh.
    emitter->StartEmitter();
    EXPECT_EQ(emitter->getFinishedCount(), 0);
    EXPECT_GT(DrawsUntilComplete(*emitter, 1000), 0);
    EXPECT_EQ(listener.completions, 2);
}

TEST_F(KSCustomAnimationEmitterTest, StoppingFinishesWaitingParticlesAtOnceAndFlyingOnesWhenTheyLand) {
    params.delay = 0;
    params.delayVariance = 30;  // about half start at once, half wait
    auto emitter = Make(10);
    emitter->StartEmitter();
    emitter->Draw();
    int waiting = 0;
    // Each isWaiting result adds 0 or 1, which gives the number of waiting particles.
    for (KSEmitterParticle* particle : emitter->getParticles()) waiting += particle->isWaiting();
    // Both groups have to be present, or the test would cover just one of the two ways a particle
    // finishes on stopping.
    ASSERT_GT(waiting, 0);
    ASSERT_LT(waiting, 10);
    emitter->StopEmitter();
    EXPECT_EQ(emitter->getFinishedCount(), waiting);
    for (KSEmitterParticle* particle : emitter->getParticles()) EXPECT_FALSE(particle->isWaiting());
    EXPECT_EQ(listener.completions, 0);
    // All speeds are equal, so a flight takes 101 draws to finish. One was used before stopping,
    // which leaves exactly 100.
    EXPECT_EQ(DrawsUntilComplete(*emitter, 500), 100);
    EXPECT_EQ(emitter->getFinishedCount(), 10);
}

TEST_F(KSCustomAnimationEmitterTest, LoopingEmittersCompleteOnlyAfterStopAndTheLastLanding) {
    params.speedVariance = 1;
    auto emitter = Make(5, true);
    emitter->StartEmitter();
    // The slowest speed is 2, about 150 steps, so in 400 draws each particle has landed at least
    // twice.
    for (int i = 0; i < 400; ++i) emitter->Draw();
    EXPECT_EQ(listener.completions, 0);
    int visible = 0;
    for (KSEmitterParticle* particle : emitter->getParticles()) visible += particle->IsVisible();
    EXPECT_EQ(visible, 5);  // relaunched each time they landed
    emitter->StopEmitter();
    // No particle has a delay, so none is waiting and stopping cannot finish the run by itself.
    EXPECT_EQ(listener.completions, 0);
    int draws = DrawsUntilComplete(*emitter, 500);
    EXPECT_GT(draws, 0);
    // A particle that had just relaunched at speed 2 needs about 150 more draws, and the limit
    // leaves a little room above that.
    EXPECT_LE(draws, 160);
    for (KSEmitterParticle* particle : emitter->getParticles()) EXPECT_FALSE(particle->IsVisible());
}

// With no particles, a finished count of 0 equals the particle count from the start. That must not
// pass for a completed run, in Draw or in StopEmitter.
TEST_F(KSCustomAnimationEmitterTest, OtherEmitterTypesMakeNoParticlesAndNeverComplete) {
    auto emitter = Make(10, false, static_cast<kestova::KSCustomEmitterType>(2));
    EXPECT_TRUE(emitter->getParticles().empty());
    EXPECT_EQ(emitter->getNumberOfChildren(), 0);
    emitter->StartEmitter();
    for (int i = 0; i < 10; ++i) emitter->Draw();
    emitter->StopEmitter();
    EXPECT_EQ(listener.completions, 0);
}

TEST_F(KSCustomAnimationEmitterTest, ZeroSpeedEndsTheFlightInsteadOfDividingByZero) {
    params.speed = 0;
    auto emitter = Make(1);
    emitter->StartEmitter();
    // The number of steps comes from dividing by the speed, so at 0 there is no usable flight. The
    // first draw finishes the particle and reports completion.
    EXPECT_EQ(DrawsUntilComplete(*emitter, 10), 1);
    EXPECT_TRUE(std::isfinite(emitter->getParticles()[0]->GetCenterX()));
}

TEST_F(KSCustomAnimationEmitterTest, TheCompletionCallbackMayDestroyTheEmitter) {
    params.delayVariance = 20;
    // The listener becomes the sole owner, so its reset destroys the emitter in the middle of the
    // call.
    listener.owned = Make(8);
    listener.destroyOnCompletion = true;
    listener.owned->StartEmitter();
    int draws = 0;
    // Reads owned anew on each pass because Draw may have emptied it. A reference kept from before
    // the loop would dangle.
    while (listener.owned && draws < 500) {
        listener.owned->Draw();
        ++draws;
    }
    EXPECT_EQ(listener.completions, 1);
    EXPECT_EQ(listener.owned, nullptr);

    // From StopEmitter, with every particle still waiting.
    params.delay = 50;
    params.delayVariance = 0;
    listener.owned = Make(3);
    listener.owned->StartEmitter();
    listener.owned->StopEmitter();
    // The count carries on from the first half of the test: one completion from Draw and one from
    // StopEmitter.
    EXPECT_EQ(listener.completions, 2);
    EXPECT_EQ(listener.owned, nullptr);
}

}  // namespace
