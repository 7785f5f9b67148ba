// Masked sprites: the mask program installed on the sprite's texture, the
// quad drawn through the mask on unit 1, the mask's use in the texture cache
// given back, nothing drawn without a mask, and scaling to a layout entry.
#include "framework/display/ZBRMaskedObject.h"

#include "engine/GLStateCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/display/layoutData.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using zobrin::ZBRBasicObject;
using zobrin::ZBRMaskedObject;
using zobrin::ZBRTextureCache;
namespace hosttest = gl::hosttest;

// Works with two sheets: "Reward_00" is the sprite's texture and is loaded by the fixture, while
// "Reward_01" is the mask and is left for LoadMask, so its use count shows what the masked object
// itself takes.
class ZBRMaskedObjectTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        // Both fixture sheets have HD images; the second serves as the mask.
        SetHD(true);
        LoadSheet("Reward_00");
    }
    static zobrin::ZBRTexture2D* Sheet() { return ZBRTextureCache::GetTextureWithName("Reward_00"); }
    // A 40 × 20 still of the sheet with its lower-left corner at (10, 30).
    static ZBRMaskedObject* Make() {
        // Handed to the autorelease pool, so callers must not release it. A test that needs the
        // destruction at a set moment makes its own object instead.
        auto* object = new ZBRMaskedObject();
        object->autorelease();
        object->InitializeSimple(0, 0, 40, 20, Sheet());
        object->SetPosition(10, 30);
        return object;
    }
    static int UseCount(const std::string& name) { return ZBRTextureCache::GetInstance()->getUseCount(name); }
};

TEST_F(ZBRMaskedObjectTest, LoadingAMaskGivesTheSpriteTextureTheMaskProgram) {
    ZBRMaskedObject* object = Make();
    object->LoadMask("Reward_01", nullptr);
    EXPECT_EQ(object->GetMaskName(), "Reward_01");
    ASSERT_NE(object->GetMaskTexture(), nullptr);
    EXPECT_EQ(object->GetMaskTexture(), ZBRTextureCache::GetTextureWithName("Reward_01"));
    // Nothing else in this test loads the sheet, so the single use is the one taken by LoadMask.
    EXPECT_EQ(UseCount("Reward_01"), 1);
    // A null texture keeps the current one.
    EXPECT_EQ(object->GetTexture(), Sheet());

    // The program is read from the texture and not from the object, so it is the shared sheet that
    // changes when a mask is loaded.
    engine::GLProgram* program = Sheet()->getTexture()->getShaderProgram();
    ASSERT_NE(program, nullptr);
    hosttest::ProgramInfo info = hosttest::Program(program->getProgram());
    EXPECT_TRUE(info.linked);
    EXPECT_EQ(info.vertexSource, zobrin::ZBRMask_vert);
    EXPECT_EQ(info.fragmentSource, zobrin::ZBRMask_frag);
    EXPECT_EQ(info.attributes,
              (std::vector<std::pair<std::string, gl::GLuint>>{
                  {"a_position", 0}, {"a_color", 1}, {"a_texCoord", 2}, {"m_a_texCoord", 3}}));
    // The texel times the colour times the mask's alpha.
    EXPECT_NE(info.fragmentSource.find("texel * v_fragmentColor * mask.a"), std::string::npos);
    // OpenGL gives -1 for a uniform that is not active in the linked program, so 0 or more means
    // that the mask sampler is really in use.
    EXPECT_GE(program->getUniformLocationForName("u_clearTexture"), 0);
}

TEST_F(ZBRMaskedObjectTest, DrawsItsQuadThroughTheMaskOnUnitOne) {
    // The plain sprite is drawn before any mask is loaded, because loading one replaces the
    // program on the texture that both sprites share.
    auto* plain = new ZBRBasicObject();
    plain->autorelease();
    plain->InitializeSimple(0, 0, 40, 20, Sheet());
    plain->SetPosition(10, 30);
    hosttest::BeginFrame();
    plain->Draw();
    ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
    // Copied, and the vertices below as well, because the next BeginFrame starts a new recording
    // and the earlier one cannot be relied on after that.
    const hosttest::DrawCall reference = hosttest::DrawCalls()[0];
    std::vector<hosttest::RecordedVertex> corners(hosttest::Vertices(reference),
                                                  hosttest::Vertices(reference) + 4);

    ZBRMaskedObject* object = Make();
    object->LoadMask("Reward_01", nullptr);
    hosttest::BeginFrame();
    object->Draw();
    ASSERT_EQ(hosttest::DrawCalls().size(), 1u);
    const hosttest::DrawCall& call = hosttest::DrawCalls()[0];
    EXPECT_EQ(call.program, Sheet()->getTexture()->getShaderProgram()->getProgram());
    EXPECT_EQ(call.textures[0], Sheet()->getTexture()->getName());
    EXPECT_EQ(call.textures[1], object->GetMaskTexture()->getTexture()->getName());
    // Bit 3 stands for attribute 3, bound to m_a_texCoord; without it the mask coordinates would
    // not be read per vertex.
    EXPECT_TRUE(call.enabledAttribs & (1u << 3));
    // Same quad as the plain sprite; the mask spans it corner to corner.
    const float mask[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).x, corners[i].x) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).y, corners[i].y) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).u, corners[i].u) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).mu, mask[i][0]) << i;
        EXPECT_FLOAT_EQ(hosttest::Corner(call, i).mv, mask[i][1]) << i;
    }
    // A sampler uniform holds a texture unit, not a texture name: unit 1 for the mask, unit 0 for
    // the sprite.
    EXPECT_EQ(hosttest::UniformInt(call.program, "u_clearTexture"), 1);
    EXPECT_EQ(hosttest::UniformInt(call.program, "u_texture"), 0);
    // The mask array is not left on for later drawings.
    EXPECT_FALSE(hosttest::IsAttribArrayEnabled(3));
}

TEST_F(ZBRMaskedObjectTest, WithoutALoadedMaskNothingIsDrawn) {
    // Two ways to be without a mask, never asking for one and asking for one that does not exist;
    // both must draw nothing and not fall back to the unmasked sprite.
    ZBRMaskedObject* never = Make();
    hosttest::BeginFrame();
    never->Draw();
    EXPECT_TRUE(hosttest::DrawCalls().empty());

    ZBRMaskedObject* missing = Make();
    missing->LoadMask("NoSuchMask", nullptr);
    hosttest::BeginFrame();
    missing->Draw();
    EXPECT_TRUE(hosttest::DrawCalls().empty());
}

TEST_F(ZBRMaskedObjectTest, GivesBackItsMaskUseWhenReloadedAndWhenDestroyed) {
    // The test takes a use of its own first, so the sheet stays cached and the counts can be
    // compared with base after the object gives its use back.
    LoadSheet("Reward_01");
    const int base = UseCount("Reward_01");
    // Not autoreleased, so that the release further down is the last one and destroys the object
    // on the spot.
    auto* object = new ZBRMaskedObject();
    object->InitializeSimple(0, 0, 40, 20, Sheet());
    object->LoadMask("Reward_01", nullptr);
    EXPECT_EQ(UseCount("Reward_01"), base + 1);
    // Loading the same mask again must not pile up uses: one is taken and one is returned, leaving
    // base + 1.
    object->LoadMask("Reward_01", nullptr);
    EXPECT_EQ(UseCount("Reward_01"), base + 1);
    // The new mask is the sheet that the sprite itself draws from. Its count is read after this,
    // so the drop by 1 on release is the mask's use.
    object->LoadMask("Reward_00", Sheet());
    EXPECT_EQ(UseCount("Reward_01"), base);
    const int sheetUses = UseCount("Reward_00");
    object->release();
    EXPECT_EQ(UseCount("Reward_00"), sheetUses - 1);
}

TEST_F(ZBRMaskedObjectTest, AutoScaleMatchesTheEntryWidth) {
    // The object is 40 wide. On a plain display the scale is 80 / 40 = 2; on HD the result is
    // halved, so 80 gives 1 and 40 gives 0.5.
    struct Case {
        bool hd;
        float entryWidth;
        float scale;
    } cases[] = {{false, 80, 2}, {true, 80, 1}, {true, 40, 0.5f}};
    for (const Case& c : cases) {
        SetHD(c.hd);
        ZBRMaskedObject* object = Make();
        zobrin::layoutData entry;
        entry.w = c.entryWidth;
        object->AutoScale(entry);
        EXPECT_FLOAT_EQ(object->GetScaleFromCenter(), c.scale) << c.hd << " " << c.entryWidth;
    }
    // An object of no width is left alone.
    auto* empty = new ZBRMaskedObject();
    empty->autorelease();
    zobrin::layoutData entry;
    entry.w = 10;
    empty->AutoScale(entry);
    EXPECT_FLOAT_EQ(empty->GetScaleFromCenter(), 1);
}

}  // namespace
