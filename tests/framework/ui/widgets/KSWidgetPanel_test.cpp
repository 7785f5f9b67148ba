// Widget panels: the default clip over the design area and its margins, the
// local clip of a panel built from a layout entry, the fixed screen clip of
// SetClipRect against the moving local one, no clip while hidden, nested
// panels, and the plain base panel and holder.
#include "framework/ui/widgets/KSWidgetPanel.h"

#include "framework/core/EngineUtils.h"
#include "framework/display/GLUtils.h"
#include "framework/display/ZBRDrawable.h"
#include "gl/GLRecorder.h"

#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::EngineUtils;
using zobrin::KSWidgetPanel;

// Records the scissor state it is drawn under.
class ClipProbe final : public zobrin::ZBRDrawable {
public:
    // The state has to be read during the draw itself, because the panel pops its clip before its
    // own Draw returns.
    void Draw() override {
        ++draws;
        scissor = gl::hosttest::IsCapabilityEnabled(gl::kScissorTest);
        box = gl::hosttest::ScissorBox();
        depth = zobrin::GLUtils::GetClipCounter();
    }
    // Probes live on the test's stack, so there is nothing to free here. Each test still takes its
    // probe out of the panel before destroying the panel.
    void Destroy() override {}
    int draws = 0;
    bool scissor = false;
    std::vector<gl::GLint> box;
    // The clip counter reads -1 when no clip is pushed, so -2 marks a probe that was never drawn.
    int depth = -2;
};

class KSWidgetPanelTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        // Without HD one design point is one pixel, so scissor boxes can be compared with clip
        // rectangles after adding only the margins.
        SetHD(false);
        EngineUtils* u = EngineUtils::GetInstance();
        m_heightOffset = u->getscreenHeightOffset();
        u->setscreenWidthOffset(20);
        u->setscreenHeightOffset(10);
    }
    void TearDown() override {
        // The height margin goes back to its saved value because EngineUtils is shared and would
        // carry the 10 into later tests.
        EngineUtils::GetInstance()->setscreenHeightOffset(m_heightOffset);
        DisplayTestScene::TearDown();
    }
    static void ExpectRect(engine::Rect r, float x, float y, float w, float h) {
        EXPECT_FLOAT_EQ(r.origin.x, x);
        EXPECT_FLOAT_EQ(r.origin.y, y);
        EXPECT_FLOAT_EQ(r.size.width, w);
        EXPECT_FLOAT_EQ(r.size.height, h);
    }

private:
    int m_heightOffset = 0;
};

// The margins of 20 and 10 widen a design area of 480 by 320 on both sides: 480 + 2 * 20 = 520 and
// 320 + 2 * 10 = 340, starting at (-20, -10).
TEST_F(KSWidgetPanelTest, ABarePanelClipsToTheDesignAreaAndItsMargins) {
    auto* panel = new KSWidgetPanel("Panel");
    ClipProbe probe;
    panel->addDisplayChild(&probe);
    ExpectRect(panel->GetScreenClipRect(), -20, -10, 520, 340);
    panel->Draw();
    EXPECT_TRUE(probe.scissor);
    // Design points to pixels: shifted by the margins.
    EXPECT_EQ(probe.box, (std::vector<gl::GLint>{0, 0, 520, 340}));
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), -1) << "popped after drawing";
    EXPECT_FALSE(gl::hosttest::IsCapabilityEnabled(gl::kScissorTest));
    panel->removeDisplayChild(&probe);
    panel->Destroy();
}

TEST_F(KSWidgetPanelTest, APanelFromALayoutEntryClipsToItsOwnBounds) {
    auto* panel = new KSWidgetPanel("Panel");
    zobrin::layoutData entry;
    entry.name = "Holder";
    entry.x = 60;  // local origin (60 − 200/4, 30 − 100/4) = (10, 5)
    entry.y = 30;
    entry.w = 200;
    entry.h = 100;
    // An explicit screen clip is set first to show that InitWithLayoutData replaces it and goes
    // back to a local clip. The entry's 200 by 100 becomes 100 by 50 points, and the world origin
    // (30, 40) plus the local origin (10, 5) puts the clip at (40, 45).
    panel->SetClipRect(engine::Rect{{1, 1}, {1, 1}});
    panel->InitWithLayoutData(entry);
    panel->SetWorldOrigin(30, 40);
    EXPECT_TRUE(panel->GetUsesDefaultClipRect());
    ExpectRect(panel->GetScreenClipRect(), 40, 45, 100, 50);
    panel->Destroy();
}

TEST_F(KSWidgetPanelTest, AScreenClipStaysWhileALocalClipFollowsThePanel) {
    auto* panel = new KSWidgetPanel("Panel");
    const engine::Rect rect{{10, 20}, {50, 60}};
    panel->SetClipRect(rect);
    panel->SetOrigin(100, 100);
    ExpectRect(panel->GetScreenClipRect(), 10, 20, 50, 60);
    // The same rectangle is now taken as local, so the panel's origin is added: 100 + 10 = 110 and
    // 100 + 20 = 120. Moving the panel back to (0, 0) brings the clip back to (10, 20).
    panel->UpdateDefaultClipRect(rect);
    ExpectRect(panel->GetScreenClipRect(), 110, 120, 50, 60);
    panel->SetOrigin(0, 0);
    ExpectRect(panel->GetScreenClipRect(), 10, 20, 50, 60);
    panel->Destroy();
}

TEST_F(KSWidgetPanelTest, AHiddenPanelPushesNoClipAndNestedPanelsNestTheirClips) {
    auto* outer = new KSWidgetPanel("Outer");
    auto* inner = new KSWidgetPanel("Inner");
    inner->SetClipRect(engine::Rect{{5, 5}, {10, 10}});
    ClipProbe probe;
    inner->addDisplayChild(&probe);
    outer->AddWidget(inner);
    outer->Draw();
    // The counter starts at -1, the outer panel's clip raises it to 0 and the inner one to 1. The
    // box is the inner clip (5, 5) shifted by the margins 20 and 10, which gives (25, 15).
    EXPECT_EQ(probe.depth, 1);
    EXPECT_EQ(probe.box, (std::vector<gl::GLint>{25, 15, 10, 10}));
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), -1);

    outer->SetVisibility(false);
    gl::hosttest::BeginFrame();
    outer->Draw();
    outer->PostDraw();
    // The single draw is the one made while the panel was visible; the hidden Draw and PostDraw
    // add none.
    EXPECT_EQ(probe.draws, 1);
    EXPECT_TRUE(gl::hosttest::DrawCalls().empty());
    EXPECT_EQ(zobrin::GLUtils::GetClipCounter(), -1);
    inner->removeDisplayChild(&probe);
    outer->Destroy();
}

TEST_F(KSWidgetPanelTest, PlainPanelsBuildOnlyTheBasicObjectsOfALayout) {
    auto* base = new zobrin::KSWidgetBasePanel("Base");
    auto* holder = new zobrin::KSWidgetHolder("Holder");
    base->LoadLayout("Reward", 1);
    holder->LoadLayout("Reward", 1);
    // The casts give both pointers one common type, which the braced list needs before the loop
    // can deduce its element type.
    for (zobrin::KSWidgetView* view :
         {static_cast<zobrin::KSWidgetView*>(base), static_cast<zobrin::KSWidgetView*>(holder)}) {
        EXPECT_NE(view->GetLayoutObjectByName("bg"), nullptr);
        EXPECT_EQ(view->GetLayoutObjectByName("okButton"), nullptr) << "not a basic object";
    }
    base->Destroy();
    holder->Destroy();
}

}  // namespace
