// Particle emitters as drawables: the system made from "<name>.plist", the
// forwarded scale, angle and activity, pausing, the parallax zoom, auto fade,
// particle frames from a sprite sheet, drawing inside the drawable's
// transform, and emitters whose definition is missing.
#include "framework/display/ZBRParticleEmitter.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "engine/ParticleSystemProbe.h"
#include "framework/core/EngineUtils.h"
#include "framework/display/ZBRTextureCache.h"
#include "gl/GLRecorder.h"
#include "support/AnalyticsTestKit.h"
#include "support/DisplayTestScene.h"
#include "support/ParticleFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using engine::hosttest::livingParticles;
using zobrin::ZBRParticleEmitter;
namespace glt = gl::hosttest;

// One step at 60 frames a second, in seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Emitters built by Make are kept in a list and destroyed in TearDown, so a test may leave them
// alone and even a failed assertion does not leak them.
class ZBRParticleEmitterTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        zbrtest::PackageParticleFixtures(folders);
        // A fixed seed makes values drawn from rand the same in each run, so that a failure can be
        // repeated.
        srand(3);
    }
    void TearDown() override {
        // The emitters go first, while the scene that the base class takes down is still standing.
        for (ZBRParticleEmitter* emitter : emitters) emitter->Destroy();
        DisplayTestScene::TearDown();
    }
    ZBRParticleEmitter* Make(const char* name) {
        auto* emitter = new ZBRParticleEmitter(engine::String::create(name));
        emitters.push_back(emitter);
        return emitter;
    }
    // Moves the particles on by whole frames without drawing; 30 frames are half a second.
    static void Run(ZBRParticleEmitter* emitter, int frames) {
        for (int i = 0; i < frames; ++i) emitter->updateWithDelta(kFrame);
    }
    static std::vector<engine::Point> Positions(ZBRParticleEmitter* emitter) {
        std::vector<engine::Point> points;
        for (const auto& p : livingParticles(*emitter->getParticleSystem())) points.push_back(p.position);
        return points;
    }
    // Compares exactly, without a tolerance: a paused particle must not be recomputed at all, so
    // even a tiny difference counts as movement.
    static bool Same(const std::vector<engine::Point>& a, const std::vector<engine::Point>& b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
        return true;
    }
    std::vector<ZBRParticleEmitter*> emitters;
};

TEST_F(ZBRParticleEmitterTest, MadeFromItsDefinitionAndPlacedWithTheSourceOnItsPosition) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    engine::ParticleSystemQuad* system = emitter->getParticleSystem();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10u);
    EXPECT_FLOAT_EQ(emitter->GetX(), 100);
    EXPECT_FLOAT_EQ(emitter->GetY(), 100);
    // Half the system's (empty) extent: the source sits on the drawable's position.
    EXPECT_FLOAT_EQ(system->getPosition().x, 0);
    EXPECT_FLOAT_EQ(system->getPosition().y, 0);
    EXPECT_TRUE(emitter->getCustomTextureName().empty());

    // With true as the second argument the emitter is not placed: it stays at 0 and its system
    // keeps the position from the definition.
    auto* unplaced = new ZBRParticleEmitter(engine::String::create("Sparkle"), true);
    emitters.push_back(unplaced);
    EXPECT_FLOAT_EQ(unplaced->GetX(), 0);
    EXPECT_FLOAT_EQ(unplaced->getParticleSystem()->getPosition().x, 160);  // as the file says

    emitter->SetScalingFactor(2);
    EXPECT_FLOAT_EQ(system->getScaleX(), 2);
    EXPECT_FLOAT_EQ(system->getScaleY(), 2);
    emitter->SetScaleX(3);
    emitter->SetScaleY(0.5f);
    EXPECT_FLOAT_EQ(system->getScaleX(), 3);
    EXPECT_FLOAT_EQ(system->getScaleY(), 0.5f);
    EXPECT_FLOAT_EQ(emitter->GetXScale(), 3);
    emitter->SetAngle(45);
    EXPECT_FLOAT_EQ(system->getAngle(), 45);
    // setLayer does not change the object layer, which stays at 1. The parallax zoom goes by the
    // object layer, set through SetObjectLayer.
    emitter->setLayer(7);
    EXPECT_FLOAT_EQ(emitter->getObjectLayer(), 1);
}

TEST_F(ZBRParticleEmitterTest, ActivityStartsEmissionAfreshAndStopsIt) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->setActive(true);
    EXPECT_TRUE(emitter->getActive());
    Run(emitter, 30);
    EXPECT_EQ(emitter->getParticleSystem()->getParticleCount(), 4u);
    emitter->setActive(false);
    EXPECT_FALSE(emitter->getActive());
    Run(emitter, 30);
    // Stopping ends emission but does not remove living particles. They may die off during these
    // 30 frames, so the count can fall below 4 but not rise.
    EXPECT_LE(emitter->getParticleSystem()->getParticleCount(), 4u);
    emitter->setActive(true);
    // Activating again clears what was left, so the particle counted after the next 7 frames is a
    // new one.
    EXPECT_EQ(emitter->getParticleSystem()->getParticleCount(), 0u);
    Run(emitter, 7);
    EXPECT_EQ(emitter->getParticleSystem()->getParticleCount(), 1u);
    emitter->stopParticleEmitter();
    EXPECT_FALSE(emitter->getParticleSystem()->isActive());
    // stopParticleEmitter halts the system below but leaves the emitter's own flag, so getActive
    // does not tell whether particles are being emitted.
    EXPECT_TRUE(emitter->getActive());
}

TEST_F(ZBRParticleEmitterTest, PausedEmitterStillDrawsButDoesNotMove) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->setActive(true);
    Run(emitter, 30);
    emitter->SetPausedState(true);
    // Taken after the pause, so any difference later would mean that one of the two update paths
    // ignores it.
    const auto before = Positions(emitter);
    Run(emitter, 10);
    emitter->Update(1);
    EXPECT_TRUE(Same(Positions(emitter), before));
    glt::BeginFrame();
    emitter->Draw();
    ASSERT_EQ(glt::DrawCalls().size(), 1u);
    // Each particle is a quad of two triangles, hence 6 vertices; the count shows that all living
    // particles are drawn while paused.
    EXPECT_EQ(glt::DrawCalls()[0].vertexCount, before.size() * 6);
    emitter->SetPausedState(false);
    Run(emitter, 1);
    EXPECT_FALSE(Same(Positions(emitter), before));
}

TEST_F(ZBRParticleEmitterTest, DrawsInsideTheDrawablesTransformAndRestoresAlphaBlending) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->setActive(true);
    Run(emitter, 14);
    glt::BeginFrame();
    emitter->Draw();
    // The drawable's own quad is never drawn: only the particles.
    const auto& calls = glt::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    // Source alpha with one adds the particles to what is behind them. The pair checked after the
    // drawing is the usual one for premultiplied alpha, which later sprites need.
    EXPECT_EQ(calls[0].blendSource, gl::kSrcAlpha);
    EXPECT_EQ(calls[0].blendDestination, gl::kOne);
    EXPECT_EQ(glt::BlendFunction(), std::make_pair(gl::GLenum(gl::kOne), gl::GLenum(gl::kOneMinusSrcAlpha)));
    // HD: the position (100, 100) doubled.
    const auto& p = livingParticles(*emitter->getParticleSystem())[0];
    // The emitter's position is doubled to 200, while the particle's offset is added as it is.
    // Taking off 4, half of an 8-pixel particle, gives the lower-left corner.
    EXPECT_NEAR(glt::Corner(calls[0], 0).x, 200 + p.position.x - 4, 1e-3);
    EXPECT_NEAR(glt::Corner(calls[0], 0).y, 200 + p.position.y - 4, 1e-3);
    // The particles were drawn although the drawable itself says that it is not visible, so
    // IsVisible cannot be used to ask whether an emitter shows.
    EXPECT_FALSE(emitter->IsVisible());
}

TEST_F(ZBRParticleEmitterTest, ParallaxEmittersScaleTheirParticlesByTheZoom) {
    zobrin::EngineUtils::GetInstance()->setScreenZoomFactor(1.5f);
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->SetScaleX(1);
    emitter->SetScaleY(2);
    // The zoom is applied while drawing, so Draw has to run before the system's scale is read. On
    // layer 1 the scale stays 1; on layer 2 it becomes 1 × 1.5 and 2 × 1.5 = 3.
    emitter->Draw();
    EXPECT_FLOAT_EQ(emitter->getParticleSystem()->getScaleX(), 1);
    emitter->SetObjectLayer(2);
    emitter->Draw();
    EXPECT_FLOAT_EQ(emitter->getParticleSystem()->getScaleX(), 1.5f);
    EXPECT_FLOAT_EQ(emitter->getParticleSystem()->getScaleY(), 3);
}

TEST_F(ZBRParticleEmitterTest, AutoFadeEndsEveryParticleFullyTransparent) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->setActive(true);
    Run(emitter, 20);
    // The definition ends its particles opaque.
    for (const auto& p : livingParticles(*emitter->getParticleSystem()))
        EXPECT_NEAR(p.color.a + p.deltaColor.a * p.timeToLive, 1, 1e-4);
    // Enabled while particles are alive: their fade rates were already set for an opaque end, so
    // they have to be corrected along with those born later.
    emitter->EnableAutoFade();
    // Two seconds of updates, so new particles are born during the loop. Alpha now, plus its
    // change per second times the seconds left, is the alpha at the moment of death, and that must
    // be 0.
    for (int frame = 0; frame < 120; ++frame) {
        emitter->updateWithDelta(kFrame);
        emitter->Draw();
        for (const auto& p : livingParticles(*emitter->getParticleSystem()))
            ASSERT_NEAR(p.color.a + p.deltaColor.a * p.timeToLive, 0, 1e-4) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(emitter->getParticleSystem()->getEndColor().a, 0);
}

TEST_F(ZBRParticleEmitterTest, CustomSheetFramesTakeTheQuadSlotsInTurn) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->LoadCustomTexture("Sparks");
    EXPECT_EQ(emitter->getCustomTextureName(), "Sparks");
    zobrin::ZBRTexture2D* sheet = zobrin::ZBRTextureCache::GetTextureWithName("Sparks");
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(emitter->getParticleSystem()->getTexture(), sheet->getTexture());
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Sparks"), 1);

    emitter->setActive(true);
    // 63 frames are 1.05 seconds, enough to fill all 10 slots.
    Run(emitter, 63);
    ASSERT_EQ(emitter->getParticleSystem()->getParticleCount(), 10u);
    glt::BeginFrame();
    emitter->Draw();
    const auto& call = glt::DrawCalls().at(0);
    // Frames at x 0, 16 and 32 pixels of a 64-pixel-wide sheet; 0, 3, 6 and
    // 9 show the first, 1, 4 and 7 the second, 2, 5 and 8 the third.
    const float left[3] = {0, 0.25f, 0.5f};
    const float bottom[3] = {0.5f, 0.5f, 1};
    // Particle 7, for example, starts at vertex 7 × 6 = 42 and shows frame 7 % 3 = 1, whose left
    // edge is at 16 / 64 = 0.25.
    for (size_t particle = 0; particle < 10; ++particle) {
        SCOPED_TRACE(particle);
        EXPECT_FLOAT_EQ(glt::Corner(call, particle * 6).u, left[particle % 3]);
        EXPECT_FLOAT_EQ(glt::Corner(call, particle * 6).v, bottom[particle % 3]);
    }

    // Another sheet gives the first one's use back; destruction the second's.
    emitter->LoadCustomTexture("Blank");
    // 0 and not -1: the sheet stays in the cache without a user.
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Sparks"), 0);
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Blank"), 1);
    // A sheet without frames: the texture shows whole in every slot.
    glt::BeginFrame();
    emitter->Draw();
    // Slot 4 showed the second frame of the previous sheet, starting at 0.25. Reading 0 and 1 at
    // two corners proves that the old frame coordinates were replaced.
    EXPECT_FLOAT_EQ(glt::Corner(glt::DrawCalls().at(0), 6 * 4).u, 0);
    EXPECT_FLOAT_EQ(glt::Corner(glt::DrawCalls().at(0), 6 * 4 + 4).u, 1);
    // Taken off the list first, since TearDown would otherwise destroy the emitter a second time.
    emitters.clear();
    emitter->Destroy();
    EXPECT_EQ(zobrin::ZBRTextureCache::GetInstance()->getUseCount("Blank"), 0);
}

TEST_F(ZBRParticleEmitterTest, HiddenEmitterIsTransparentButItsParticlesGoOn) {
    ZBRParticleEmitter* emitter = Make("Sparkle");
    emitter->setActive(true);
    Run(emitter, 20);
    emitter->SetVisible(false);
    EXPECT_FLOAT_EQ(emitter->GetAlpha(), 0);
    const auto before = Positions(emitter);
    Run(emitter, 10);
    EXPECT_FALSE(Same(Positions(emitter), before));
    // Hiding sets the alpha to 0 but stops neither movement nor emission, so the effect is further
    // on when it is shown again.
    EXPECT_GT(emitter->getParticleSystem()->getParticleCount(), before.size());
    emitter->SetVisible(true);
    EXPECT_FLOAT_EQ(emitter->GetAlpha(), 1);
}

TEST_F(ZBRParticleEmitterTest, MissingDefinitionIsReportedAndTheEmitterDoesNothing) {
    // Empties the queue first, so that the single report counted below belongs to this emitter.
    zbrtest::ClearErrorReports();
    ZBRParticleEmitter* emitter = Make("NoSuchEffect");
    EXPECT_EQ(emitter->getParticleSystem(), nullptr);
    auto reports = zbrtest::QueuedErrorReports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].message.find("NoSuchEffect.plist"), std::string::npos);
    // There is no system behind the emitter now, so each of these calls has to cope with a null
    // one. Activating comes first, so the updates and the drawing are tried on an active emitter.
    emitter->setActive(true);
    emitter->updateWithDelta(1);
    emitter->SetScalingFactor(2);
    emitter->SetAngle(3);
    emitter->EnableAutoFade();
    emitter->LoadCustomTexture("Sparks");
    glt::BeginFrame();
    emitter->Draw();
    EXPECT_TRUE(glt::DrawCalls().empty());
}

}  // namespace
