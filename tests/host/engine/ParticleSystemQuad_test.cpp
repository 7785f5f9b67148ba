// The engine's quad particle system stand-in: definitions read from property
// lists, emission rate, life, duration, stop and reset, gravity and radius
// motion, repeatable runs from the C library's seed, end-colour changes, quad
// slots' texture rectangles, embedded textures, and the recorded draw.
#include "engine/ParticleSystemQuad.h"

#include "engine/AutoreleasePool.h"
#include "engine/MatrixStack.h"
#include "engine/ParticleSystemProbe.h"
#include "engine/TextureCache.h"
#include "framework/core/ZBRBase64.h"
#include "gl/GLRecorder.h"
#include "support/ParticleFixtures.h"
#include "support/TestImages.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using engine::ParticleSystemQuad;
using engine::hosttest::livingParticles;
namespace glt = gl::hosttest;

// The tests count time in frames of this length, so changing it shifts every expected particle
// count and place.
constexpr float kFrame = 1.0f / 60.0f;

// Packs the data in gzip form: the 16 added to the window size of 15 asks zlib for a gzip header
// and trailer in place of its own.
std::string Gzip(const std::string& data) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // The output must hold everything at once, because deflate is called a single time with
    // Z_FINISH; anything but Z_STREAM_END would mean the room ran out. The unused tail is cut off
    // by the resize below.
    std::string out(deflateBound(&stream, data.size()) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(&out[0]);
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

class EngineParticles : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        // The base class comes first, since the fixtures are packaged into its folders. The
        // recorder, the matrix stacks and the random seed are then set afresh, so no test depends
        // on the one before it.
        TempAppFoldersTest::SetUp();
        zbrtest::PackageParticleFixtures(folders);
        engine::resetMatrixStacks();
        glt::BeginFrame();
        srand(7);
    }
    void TearDown() override {
        // Tests never release the systems they create; draining the pool does it. The texture
        // cache is emptied afterwards, once those systems have given up their textures.
        engine::AutoreleasePool::shared().drain();
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    static void Run(ParticleSystemQuad* system, int frames) {
        for (int i = 0; i < frames; ++i) system->update(kFrame);
    }
};

TEST_F(EngineParticles, DefinitionGivesSizeTextureAndStartingPlace) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Sparkle.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), 10u);  // the nested dictionary's value is not the system's
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_FLOAT_EQ(system->getDuration(), -1);
    EXPECT_FLOAT_EQ(system->getAngle(), 90);
    EXPECT_FLOAT_EQ(system->getPosition().x, 160);
    EXPECT_FLOAT_EQ(system->getPosition().y, 240);
    EXPECT_FLOAT_EQ(system->getStartColor().g, 0.5f);
    EXPECT_FLOAT_EQ(system->getEndColor().a, 1);
    ASSERT_NE(system->getTexture(), nullptr);
    // The texture is the one cached under its file name, not a private copy.
    EXPECT_EQ(system->getTexture(), engine::TextureCache::getInstance()->textureForKey("spark.png"));
    EXPECT_TRUE(system->isActive());
    EXPECT_FLOAT_EQ(system->getContentSize().width, 0);
}

TEST_F(EngineParticles, UnreadableOrEmptyDefinitionsMakeNoSystem) {
    for (const char* file : {"Missing.plist", "Truncated.plist", "Empty.plist", "Sparks-hd.json"}) {
        SCOPED_TRACE(file);
        EXPECT_EQ(ParticleSystemQuad::create(file), nullptr);
    }
    // A definition without a usable texture still runs.
    ParticleSystemQuad* scatter = ParticleSystemQuad::create("Scatter.plist");
    ASSERT_NE(scatter, nullptr);
    EXPECT_EQ(scatter->getTexture(), nullptr);
    // An absurd size is cut down.
    ParticleSystemQuad* huge = ParticleSystemQuad::create("Huge.plist");
    ASSERT_NE(huge, nullptr);
    // The size is limited to 10000 and the definition is still accepted.
    EXPECT_EQ(huge->getTotalParticles(), 10000u);
}

TEST_F(EngineParticles, EmitsTotalOverLifeAndEachParticleLivesItsLife) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Sparkle.plist");
    // Ten particles over a life of 1.03 s: one every 0.103 s.
    Run(system, 6);
    EXPECT_EQ(system->getParticleCount(), 0u);
    Run(system, 1);
    EXPECT_EQ(system->getParticleCount(), 1u);
    Run(system, 53);
    EXPECT_EQ(system->getParticleCount(), 9u);
    // Straight up at 60 points a second, no gravity; moved in each of the 54
    // frames since (and including) its emission.
    const auto& first = livingParticles(*system)[0];
    EXPECT_NEAR(first.position.x, 0, 1e-4);
    EXPECT_NEAR(first.position.y, 54, 1e-3);
    Run(system, 30);
    // The first particles have died and been replaced.
    EXPECT_GE(system->getParticleCount(), 9u);
    for (const auto& p : livingParticles(*system)) {
        EXPECT_GT(p.timeToLive, 0);
        EXPECT_LE(p.timeToLive, 1.03f);
        // Orange to white over the life.
        EXPECT_NEAR(p.color.g, 0.5f + 0.5f * (1.03f - p.timeToLive) / 1.03f, 1e-3);
    }
}

TEST_F(EngineParticles, DurationStopsEmissionAndStoppedSystemsEmptyOut) {
    ParticleSystemQuad* scatter = ParticleSystemQuad::create("Scatter.plist");
    // 29 frames are about 0.483 s and 31 about 0.517 s, so the duration must run out between them.
    // The gap keeps rounding in the summed frame times from deciding the result.
    Run(scatter, 29);
    EXPECT_TRUE(scatter->isActive());
    Run(scatter, 2);
    EXPECT_FALSE(scatter->isActive());
    const unsigned left = scatter->getParticleCount();
    EXPECT_GT(left, 0u);
    Run(scatter, 60);
    EXPECT_EQ(scatter->getParticleCount(), 0u);

    ParticleSystemQuad* sparkle = ParticleSystemQuad::create("Sparkle.plist");
    Run(sparkle, 30);
    // Stopping ends emission only; the living particles finish their lives. Four are out after 30
    // frames, the newest since frame 25, so 61 frames later that one too is past its 1.03 s.
    sparkle->stopSystem();
    const unsigned living = sparkle->getParticleCount();
    Run(sparkle, 1);
    EXPECT_LE(sparkle->getParticleCount(), living);
    Run(sparkle, 60);
    EXPECT_EQ(sparkle->getParticleCount(), 0u);
    // A reset also clears the time gathered towards the next emission, so the first particle again
    // takes seven frames.
    sparkle->resetSystem();
    EXPECT_TRUE(sparkle->isActive());
    Run(sparkle, 7);
    EXPECT_EQ(sparkle->getParticleCount(), 1u);
    Run(sparkle, 10);
    // After 17 frames two particles are alive, and the reset removes them at once instead of
    // letting them live out.
    sparkle->resetSystem();
    EXPECT_EQ(sparkle->getParticleCount(), 0u);
}

TEST_F(EngineParticles, RunsRepeatFromTheSameSeed) {
    // The seed is set before the system is created, so every random draw of the run follows it.
    // The particles are returned as a copy, so the three results can be compared side by side.
    auto run = [](unsigned seed) {
        srand(seed);
        ParticleSystemQuad* system = ParticleSystemQuad::create("Scatter.plist");
        for (int i = 0; i < 20; ++i) system->update(kFrame);
        return livingParticles(*system);
    };
    auto a = run(11);
    auto b = run(11);
    auto c = run(12);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Another seed may change the number of particles or only their places; either counts as a
    // difference. The loop checks c's size because that run may have made fewer.
    bool differs = a.size() != c.size();
    for (size_t i = 0; i < a.size(); ++i) {
        // Compared exactly, without a tolerance: the same seed has to give the very same values.
        EXPECT_EQ(a[i].position.x, b[i].position.x);
        EXPECT_EQ(a[i].position.y, b[i].position.y);
        EXPECT_EQ(a[i].color.r, b[i].color.r);
        EXPECT_EQ(a[i].size, b[i].size);
        if (i < c.size() && a[i].position.x != c[i].position.x) differs = true;
    }
    EXPECT_TRUE(differs);
    // Variances stay inside their ranges.
    for (const auto& p : a) {
        EXPECT_GE(p.color.a, 0);
        EXPECT_LE(p.color.a, 1);
        EXPECT_GE(p.size, 0);
    }
}

TEST_F(EngineParticles, RadiusModeCirclesInwardsFromTheMaximumToTheMinimumRadius) {
    ParticleSystemQuad* swirl = ParticleSystemQuad::create("Swirl.plist");
    // Four particles over a life of 2.1 s: the first after 0.525 s.
    Run(swirl, 40);
    ASSERT_EQ(swirl->getParticleCount(), 1u);
    const auto& p = livingParticles(*swirl)[0];
    const float lived = 2.1f - p.timeToLive;
    // The radius shrinks by 80 over the life of 2.1 s, from 100 to 20. Emitted in frame 32 and
    // moved in nine frames, the particle has lived 0.15 s, which gives a radius of about 94.3 and
    // an angle of about 0.236 radians.
    EXPECT_NEAR(p.radius, 100 - 80 / 2.1f * lived, 1e-3);
    EXPECT_NEAR(std::hypot(p.position.x, p.position.y), p.radius, 1e-3);
    // Ninety degrees a second.
    EXPECT_NEAR(p.angle, 3.14159265f / 2 * lived, 1e-4);
}

TEST_F(EngineParticles, NewEndColourAppliesToNewAndLivingParticles) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Sparkle.plist");
    Run(system, 40);
    ASSERT_GT(system->getParticleCount(), 2u);
    // Six particles are out by now and three more follow in the next 20 frames, so the loop below
    // covers both kinds. For a living particle the rate of change has to be worked out anew from
    // its present colour and remaining time, or it would still head for the old end colour.
    system->setEndColor(engine::Color4F{1, 1, 1, 0});
    Run(system, 20);
    for (const auto& p : livingParticles(*system)) {
        // Where the particle's colour will be when its life ends.
        EXPECT_NEAR(p.color.a + p.deltaColor.a * p.timeToLive, 0, 1e-4);
        EXPECT_NEAR(p.color.r + p.deltaColor.r * p.timeToLive, 1, 1e-4);
    }
}

TEST_F(EngineParticles, DrawIsOneTriangleListUnderTheCurrentMatrixWithTheDefinitionsBlend) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Sparkle.plist");
    system->visit();
    EXPECT_TRUE(glt::DrawCalls().empty());  // nothing lives yet
    Run(system, 27);
    // Four particles of two triangles each make the 24 vertices checked below, all in one call.
    ASSERT_EQ(system->getParticleCount(), 4u);
    system->setPosition(engine::Point{10, 20});
    system->setScaleX(2);
    // The outer translation stands for a parent's transform: the recorded corners must include it
    // as well as the system's own position and scale.
    engine::pushMatrix();
    engine::translate(100, 0, 0);
    system->visit();
    engine::popMatrix();
    const auto& calls = glt::DrawCalls();
    ASSERT_EQ(calls.size(), 1u);
    const auto& call = calls[0];
    EXPECT_EQ(call.mode, gl::kTriangles);
    EXPECT_EQ(call.vertexCount, 24u);
    EXPECT_EQ(call.textures[0], system->getTexture()->getName());
    EXPECT_TRUE(call.blend);
    EXPECT_EQ(call.blendSource, gl::kSrcAlpha);
    EXPECT_EQ(call.blendDestination, gl::kOne);
    // The first particle's quad: 8 points wide about its centre, doubled across.
    const auto& p = livingParticles(*system)[0];
    // Each quad takes six vertices, with the bottom-left corner at 0 and the top-right at 4.
    const auto& bl = glt::Corner(call, 0);
    const auto& tr = glt::Corner(call, 4);
    // Scaling applies about the system's origin before position and translation are added. The
    // first particle sits at x 0, so its edges at -4 and 4 become 102 and 118. It has risen 21
    // points in 21 frames, so its bottom edge is at 20 + 21 - 4 = 37.
    EXPECT_NEAR(bl.x, 100 + (10 + (p.position.x - 4) * 2), 1e-3);
    EXPECT_NEAR(bl.y, 20 + p.position.y - 4, 1e-3);
    EXPECT_NEAR(tr.x, 100 + (10 + (p.position.x + 4) * 2), 1e-3);
    EXPECT_NEAR(tr.y, 20 + p.position.y + 4, 1e-3);
    EXPECT_FLOAT_EQ(bl.u, 0);
    // v is 1 at the bottom edge and 0 at the top, as texture rows are counted downwards from the
    // top.
    EXPECT_FLOAT_EQ(bl.v, 1);
    EXPECT_FLOAT_EQ(tr.u, 1);
    EXPECT_FLOAT_EQ(tr.v, 0);
    EXPECT_NEAR(bl.g, p.color.g, 1e-6);
    EXPECT_FLOAT_EQ(bl.a, 1);
}

TEST_F(EngineParticles, QuadSlotsShowTheirOwnTextureRectangles) {
    ParticleSystemQuad* system = ParticleSystemQuad::create("Sparkle.plist");
    // The slot is given its rectangle before any particle fills it. The rectangle's left edge at 4
    // and its bottom at 0 + 4 both come out as 0.5 below, halfway across a texture 8 points each
    // way.
    system->setTextureRectForQuad(1, engine::Rect{{4, 0}, {4, 4}});
    system->setTextureRectForQuad(99, engine::Rect{{4, 0}, {4, 4}});  // ignored
    // 14 frames are 0.233 s, enough for two emissions (0.206 s), so slots 0 and 1 are both drawn.
    Run(system, 14);
    ASSERT_EQ(system->getParticleCount(), 2u);
    system->visit();
    const auto& call = glt::DrawCalls().at(0);
    EXPECT_FLOAT_EQ(glt::Corner(call, 6).u, 0.5f);  // slot 1, bottom-left
    EXPECT_FLOAT_EQ(glt::Corner(call, 6).v, 0.5f);
    EXPECT_FLOAT_EQ(glt::Corner(call, 0).u, 0);  // slot 0 shows the whole texture
    // A new texture shows whole in every slot again.
    system->setTexture(system->getTexture());
    glt::BeginFrame();
    system->visit();
    EXPECT_FLOAT_EQ(glt::Corner(glt::DrawCalls().at(0), 6).u, 0);
}

TEST_F(EngineParticles, EmbeddedTextureDataIsUsedWhenTheFileIsMissing) {
    const std::string png = zbrtest::MakePNG(4, 2);
    // The picture is packed with gzip and then written as base64 text, so loading it has to undo
    // both steps in reverse order.
    const std::string packed = Gzip(png);
    const std::string data =
        zobrin::base64_encode(reinterpret_cast<const unsigned char*>(packed.data()), packed.size());
    zbrtest::TempAppFolders::WriteDocument(
        "Embedded.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>maxParticles</key><real>2</real><key>particleLifespan</key><real>1</real>"
        "<key>textureFileName</key><string>absent.png</string>"
        "<key>textureImageData</key><string>" +
            data + "</string></dict></plist>");
    ParticleSystemQuad* system = ParticleSystemQuad::create("Embedded.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide() >= 4, true);
    // The content size is that of the picture, exactly 4 wide, while the texture holding it is
    // allowed to be wider.
    EXPECT_FLOAT_EQ(system->getTexture()->getContentSizeInPixels().width, 4);
}

}  // namespace
