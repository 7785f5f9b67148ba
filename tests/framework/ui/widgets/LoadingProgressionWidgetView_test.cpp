// The loading progress bar: the bar, glow and version label built from the
// "LoadingScreen" layout, the shown progress easing a thirtieth of the way
// towards the loading flow's each update with the glow on the bar's filled
// end, and the end of the loading asked of the hub only while the bar is
// within 0.05 of full, loading has completed and auto-complete is on (again
// on every such update).
#include "framework/ui/widgets/LoadingProgressionWidgetView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "game/hub/KSGame.h"
#include "java/JavaSideControl.h"
#include "support/LoadingScreenTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

using zobrin::KSMeterObject;
using zobrin::LoadingProgressionWidgetView;
using zobrin::ZBRBasicObject;

// A "Loading" entry of the layout at (x, 40).
zobrin::layoutData Entry(const std::string& name, float x) {
    // The position is passed through unchanged, so a test that feeds an entry straight to
    // CreateCustomObject knows where the object was laid out.
    zobrin::layoutData entry;
    entry.type = "Loading";
    entry.name = name;
    entry.x = x;
    entry.y = 40;
    return entry;
}

// Widgets are ended with Destroy() rather than with a plain delete, so the unique_ptr below needs
// a deleter of its own.
struct HolderDeleter {
    void operator()(zobrin::KSWidgetHolder* holder) const { holder->Destroy(); }
};

class LoadingProgressionWidgetTest : public zbrtest::LoadingScreenTest {
protected:
    void SetUp() override {
        LoadingScreenTest::SetUp();
        // The version label takes its text from this Java answer: "4.7.1" here is shown as
        // "v4.7.1". It has to be registered before a view loads, because the label is built during
        // loading.
        jni::hosttest::registerAnswer("com/zobrin/zbrjavalib/KSGenericUtils", "GetVersionName",
                                      "()Ljava/lang/String;", jni::Value("4.7.1"));
        root.reset(new zobrin::KSWidgetHolder("Root"));
    }
    void TearDown() override {
        // The holder goes before the base fixture is taken down, so the views it owns are
        // destroyed while the fixture's environment still stands.
        root.reset();
        LoadingScreenTest::TearDown();
    }
    // A loaded view in the root holder, which owns it.
    LoadingProgressionWidgetView* Loaded(bool autoComplete) {
        auto* view = new LoadingProgressionWidgetView(autoComplete);
        // Adding the view to the holder is what loads it; until then it has no bar and no glow.
        // The caller gets a borrowed pointer, valid until root is reset.
        root->AddWidget(view);
        return view;
    }
    static void Update(LoadingProgressionWidgetView* view, int times) {
        for (int i = 0; i < times; ++i) view->UpdateWidgets();
    }
    // Where the filled part of the bar ends: the left edge plus the filled share of the width. A
    // bar centred at 240 and 200 wide at progress 0.25 gives 240 - 100 + 50 = 190.
    static float GlowX(const KSMeterObject* barConst, float progress) {
        auto* bar = const_cast<KSMeterObject*>(barConst);
        return bar->GetCenterX() - bar->GetWidth() / 2 + bar->GetWidth() * progress;
    }

    std::unique_ptr<zobrin::KSWidgetHolder, HolderDeleter> root;
};

TEST_F(LoadingProgressionWidgetTest, LoadingBuildsTheBarTheGlowAtItsLeftEndAndTheVersion) {
    Install();
    auto* view = new LoadingProgressionWidgetView(true);
    EXPECT_EQ(view->GetWidgetId(), "LoadingProgressWidget");
    EXPECT_TRUE(view->GetAutoComplete());
    EXPECT_FLOAT_EQ(view->GetDisplayedProgress(), 0);
    EXPECT_EQ(view->GetBar(), nullptr);
    EXPECT_EQ(view->GetGlow(), nullptr);

    // Set before the view is added, since loading decides whether a version label is built, and
    // without a font configuration there is none.
    LoadingProgressionWidgetView::SetFontConfigFileName("LoadingScreenFontConfig.json");
    root->AddWidget(view);
    EXPECT_EQ(view->GetFontConfigFileName(), "LoadingScreenFontConfig.json");
    KSMeterObject* bar = view->GetBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->getMeterType(), zobrin::kMeterFillLeftToRight);
    EXPECT_FLOAT_EQ(bar->getMeterLength(), 0);
    // With a width of 0, GlowX would give the bar's centre for any progress and the glow checks
    // would prove nothing.
    ASSERT_GT(bar->GetWidth(), 0) << "the bar's frame comes from the layout's sheet";
    ZBRBasicObject* glow = view->GetGlow();
    ASSERT_NE(glow, nullptr);
    EXPECT_FLOAT_EQ(glow->GetCenterX(), GlowX(bar, 0));
    EXPECT_FLOAT_EQ(glow->GetCenterY(), 40);

    // The bar, the glow and the version; "Tip" and the other "Loading" entry build nothing.
    ASSERT_EQ(view->getNumberOfChildren(), 3);
    // Children stand in drawing order, with the label after the bar and the glow. The cast gives
    // null for any other class, which the next check catches.
    auto* label = dynamic_cast<zobrin::KSBMFontLabel*>(view->getChildren()[2]);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "v4.7.1");
    EXPECT_EQ(view->GetLayoutObjectCount(), 0) << "the view answers no object to the layouter";
}

TEST_F(LoadingProgressionWidgetTest, WithoutAFontConfigurationThereIsNoVersionLabel) {
    Install();
    LoadingProgressionWidgetView* view = Loaded(true);
    EXPECT_EQ(view->GetFontConfigFileName(), "");
    // Only the bar and the glow are left.
    EXPECT_EQ(view->getNumberOfChildren(), 2);
}

TEST_F(LoadingProgressionWidgetTest, TheShownProgressClosesAThirtiethOfTheGapAndTheGlowRidesTheBar) {
    Install();
    Flow()->progression = 1.0f;
    LoadingProgressionWidgetView* view = Loaded(false);
    KSMeterObject* bar = view->GetBar();
    ZBRBasicObject* glow = view->GetGlow();
    const float barY = bar->GetCenterY();
    for (int n = 1; n <= 120; ++n) {
        Update(view, 1);
        // Each update leaves 29/30 of the gap to the target. From 0 towards 1 that gives 0.0333
        // after one update, 0.0656 after two and about 0.983 after 120. The tolerance covers the
        // rounding that float steps gather along the way.
        const double expected = 1.0 - std::pow(29.0 / 30.0, n);
        ASSERT_NEAR(view->GetDisplayedProgress(), expected, 1e-5) << "update " << n;
        ASSERT_FLOAT_EQ(bar->getMeterLength(), view->GetDisplayedProgress());
        ASSERT_FLOAT_EQ(glow->GetCenterX(), GlowX(bar, view->GetDisplayedProgress()));
        ASSERT_FLOAT_EQ(glow->GetCenterY(), barY);
    }
    // The flow's progress going back pulls the bar back the same way.
    Flow()->progression = 0.5f;
    // About 0.983 at this point, so the gap to 0.5 is negative and one update takes off about
    // 0.016.
    const float before = view->GetDisplayedProgress();
    Update(view, 1);
    EXPECT_FLOAT_EQ(view->GetDisplayedProgress(), before + (0.5f - before) / 30);
}

// One row of the table below. A negative endsExpected means at least one end, for rows where the
// exact update is not pinned down.
struct EndCase {
    const char* name;
    bool autoComplete;
    bool loadingCompleted;
    float target;
    int updates;
    int endsExpected;
};

TEST_F(LoadingProgressionWidgetTest, TheLoadingEndsOnlyNearlyFullCompletedAndWithAutoComplete) {
    // Towards 1.0 the bar shows about 0.9494 after 88 updates and 0.9511 after 89, so ends come
    // from the 89th on: 95 updates give 95 - 88 = 7. A target of 0.9 can never bring the bar to
    // 0.95. A target of 0.96 does, but only after about 135 updates, well inside the 400 run here.
    const EndCase cases[] = {
        {"88 updates stay short of 0.95", true, true, 1.0f, 88, 0},
        {"the 89th update passes 0.95", true, true, 1.0f, 89, 1},
        {"every later update ends it again", true, true, 1.0f, 95, 7},
        {"auto-complete off never ends it", false, true, 1.0f, 300, 0},
        {"a loading not completed waits", true, false, 1.0f, 300, 0},
        {"a full bar needs the flow near full", true, true, 0.9f, 400, 0},
        {"within 0.05 of full is enough", true, true, 0.96f, 400, -1},
    };
    bool first = true;
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row uses the fixture gtest has already set up. Later rows rebuild it, so that
        // the bar and the count of ends start from zero, and the last row is left to gtest's own
        // TearDown.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Install();
        Flow()->progression = c.target;
        kestova::KSGame::GetInstance()->setGameLoadingCompleted(c.loadingCompleted);
        LoadingProgressionWidgetView* view = Loaded(c.autoComplete);
        Update(view, c.updates);
        if (c.endsExpected >= 0)
            EXPECT_EQ(LoadingsCompletedSeen(), c.endsExpected);
        else
            EXPECT_GT(LoadingsCompletedSeen(), 0);
    }
}

TEST_F(LoadingProgressionWidgetTest, ALayoutWithoutGlowMovesOnlyTheBar) {
    Install();
    Flow()->progression = 1.0f;
    // This view is never added to a holder and so never loads its layout; the sheet with its
    // frames has to be loaded by hand.
    zobrin::ZBRTextureCache::LoadTexture("LoadingScreen_00", false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile("LoadingScreen_00", false);
    // A view fed only the glow keeps it where it was laid out.
    auto* lone = new LoadingProgressionWidgetView(true);
    // The null result does not mean failure: the view keeps the glow itself and hands the layouter
    // nothing, as the next check shows.
    EXPECT_EQ(
        lone->CreateCustomObject(engine::String::create("LoadingScreen_00/Glow"), Entry("Glow", 20), false),
        nullptr);
    ASSERT_NE(lone->GetGlow(), nullptr);
    lone->UpdateWidgets();
    // The progress moves on, but without a bar there is no filled end to follow.
    EXPECT_FLOAT_EQ(lone->GetGlow()->GetCenterX(), 20);
    EXPECT_GT(lone->GetDisplayedProgress(), 0);
    // No holder owns this view, so the test has to destroy it.
    lone->Destroy();

    // A view fed only the bar fills it and has no glow to move.
    auto* barOnly = new LoadingProgressionWidgetView(true);
    barOnly->CreateCustomObject(engine::String::create("LoadingScreen_00/Bar"), Entry("Bar", 240), false);
    ASSERT_NE(barOnly->GetBar(), nullptr);
    EXPECT_EQ(barOnly->GetGlow(), nullptr);
    barOnly->UpdateWidgets();
    // The first step from 0 towards 1.0.
    EXPECT_FLOAT_EQ(barOnly->GetBar()->getMeterLength(), 1.0f / 30);
    barOnly->Destroy();
}

TEST_F(LoadingProgressionWidgetTest, WithoutALoadingFlowTheBarStays) {
    // No delegate: the hub has no loading flow.
    LoadingProgressionWidgetView* view = Loaded(true);
    // Completion alone must not fill the bar: with no flow to read progress from, the update
    // leaves it at 0.
    kestova::KSGame::GetInstance()->setGameLoadingCompleted(true);
    view->UpdateWidgets();
    EXPECT_FLOAT_EQ(view->GetDisplayedProgress(), 0);
    EXPECT_FLOAT_EQ(view->GetBar()->getMeterLength(), 0);
}

TEST_F(LoadingProgressionWidgetTest, TheBaseDelegateBuildsABarThatEndsTheLoading) {
    zbrtest::ProgressDelegate* installed = Install();
    // The qualified name turns virtual dispatch off, so the base class's version runs whatever the
    // installed delegate overrides. The caller owns the widget it gets.
    zobrin::KSWidgetView* made = installed->KSGameDelegate::CreateLoadingWidget();
    auto* view = dynamic_cast<LoadingProgressionWidgetView*>(made);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->GetAutoComplete());
    made->Destroy();
}

}  // namespace
