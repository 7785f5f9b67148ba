// The page indicator: what it keeps from its layout entries, where the dots
// and the marker go for a number of pages, what it does without its entries,
// what it draws and what it gives up on unload.
#include "framework/ui/controls/PageIndicatorWidget.h"

#include "engine/LogCapture.h"
#include "engine/String.h"
#include "gl/GLRecorder.h"
#include "support/DisplayTestScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zobrin::PageIndicatorWidget;
using zobrin::ZBRBasicObject;

// The height is set from w, so each entry is square; the fields not named here keep the defaults
// of layoutData.
zobrin::layoutData Entry(const std::string& type, const std::string& name, float x, float y, float w) {
    zobrin::layoutData entry;
    entry.type = type;
    entry.name = name;
    entry.x = x;
    entry.y = y;
    entry.w = w;
    entry.h = w;
    return entry;
}

// The sheet is loaded in SetUp because Make names two of its frames, Reward_00/flag for the dots
// and Reward_00/bg for the marker.
class PageIndicatorWidgetTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        SetHD(false);
        LoadSheet("Reward_00");
    }
    // A view given the two entries as its layout would give them.
    static PageIndicatorWidget* Make(bool holder = true, bool marker = true) {
        // The view goes to the autorelease pool, so the tests use the pointer without releasing
        // it.
        auto* view = new PageIndicatorWidget("PageDots");
        view->autorelease();
        if (holder) {
            // The call returns null even though the entry is accepted: the widget keeps it as a
            // pattern for later dots. Its centre (100, 40) and width 20 are the numbers behind the
            // positions expected below.
            EXPECT_EQ(view->CreateCustomObject(engine::String::create("Reward_00/flag"),
                                               Entry("PageIndicator", "Holder", 100, 40, 20), false),
                      nullptr);
        }
        if (marker) {
            // This also returns null, yet GetCurrentPageSpot is set afterwards. The entry's own
            // position 0, 0 does not matter, since showing a page moves the marker.
            EXPECT_EQ(view->CreateCustomObject(engine::String::create("Reward_00/bg"),
                                               Entry("PageIndicator", "CurrentPageSpot", 0, 0, 10), false),
                      nullptr);
        }
        return view;
    }
    // Centres are listed in the order of GetDots, so a comparison checks the count, the order and
    // the positions together.
    static std::vector<float> DotsX(PageIndicatorWidget* view) {
        std::vector<float> xs;
        for (ZBRBasicObject* dot : view->GetDots()) xs.push_back(dot->GetCenterX());
        return xs;
    }
};

TEST_F(PageIndicatorWidgetTest, DotsAreCentredOnTheHolderOneWidthApart) {
    engine::hosttest::LogCapture log;
    PageIndicatorWidget* view = Make();
    ASSERT_NE(view->GetCurrentPageSpot(), nullptr);
    EXPECT_FALSE(view->GetCurrentPageSpot()->IsVisible());
    view->SetTotalPages(3);
    EXPECT_EQ(view->GetTotalPages(), 3);
    // Three dots of width 20 take 60, so the first centre is 100 - 30 + 10 = 80 and the others
    // follow at steps of 20.
    EXPECT_EQ(DotsX(view), (std::vector<float>{80, 100, 120}));
    for (ZBRBasicObject* dot : view->GetDots()) EXPECT_FLOAT_EQ(dot->GetCenterY(), 40);
    EXPECT_TRUE(log.contains("totalLength : 60"));
    EXPECT_TRUE(log.contains("startPos : 80"));
    // Page 0 is shown.
    EXPECT_TRUE(view->GetCurrentPageSpot()->IsVisible());
    // SetTotalPages puts the marker on the first dot itself; the test makes no call to
    // UpdateCurrentPage.
    EXPECT_FLOAT_EQ(view->GetCurrentPageSpot()->GetCenterX(), 80);
    EXPECT_EQ(view->GetCurrentPage(), 0);
}

TEST_F(PageIndicatorWidgetTest, TheMarkerFollowsThePage) {
    PageIndicatorWidget* view = Make();
    view->SetTotalPages(3);
    // Pages count from zero, so page 2 is the third dot: 80 + 2 * 20 = 120.
    view->UpdateCurrentPage(2);
    EXPECT_EQ(view->GetCurrentPage(), 2);
    EXPECT_TRUE(view->GetCurrentPageSpot()->IsVisible());
    EXPECT_FLOAT_EQ(view->GetCurrentPageSpot()->GetCenterX(), 120);
    EXPECT_FLOAT_EQ(view->GetCurrentPageSpot()->GetCenterY(), 40);
    view->UpdateCurrentPage(1);
    EXPECT_FLOAT_EQ(view->GetCurrentPageSpot()->GetCenterX(), 100);
}

TEST_F(PageIndicatorWidgetTest, ExistingDotsStayWhenThePageCountChanges) {
    PageIndicatorWidget* view = Make();
    view->SetTotalPages(3);
    // Two pages laid out afresh would start at 100 - 20 + 10 = 90, but the three dots already made
    // are neither moved nor removed.
    view->SetTotalPages(2);
    EXPECT_EQ(DotsX(view), (std::vector<float>{80, 100, 120}));
    // A fourth dot is placed for four pages: start 100 - 40 + 10.
    view->SetTotalPages(4);
    // The new dot has index 3 and lands at 70 + 3 * 20 = 130, while the first three keep the
    // places worked out for three pages.
    EXPECT_EQ(DotsX(view), (std::vector<float>{80, 100, 120, 130}));
    // GetPosForHolder works from the present page count, so it answers 70 for index 0 although the
    // dot there still stands at 80.
    EXPECT_FLOAT_EQ(view->GetPosForHolder(0).x, 70);
}

TEST_F(PageIndicatorWidgetTest, WithoutTheLayoutEntriesItOnlyLogs) {
    engine::hosttest::LogCapture log;
    PageIndicatorWidget* bare = Make(false, false);
    // Without the holder entry the request is refused as a whole: no dots are made and the page
    // count stays 0.
    bare->SetTotalPages(3);
    EXPECT_TRUE(bare->GetDots().empty());
    EXPECT_EQ(bare->GetTotalPages(), 0);
    EXPECT_TRUE(log.contains("Holder layout Data hasn't been defined!"));
    EXPECT_FLOAT_EQ(bare->GetPosForHolder(1).x, 0);
    // Both cases log the same text, so the log is emptied here; otherwise the later check would
    // pass on the message from the bare view.
    log.clear();
    // Dots but no marker: the page cannot be shown.
    PageIndicatorWidget* noMarker = Make(true, false);
    noMarker->SetTotalPages(2);
    EXPECT_EQ(noMarker->GetDots().size(), 2u);
    EXPECT_TRUE(log.contains("Holder layout Data hasn't been defined!"));
    // Entries of other types or names make nothing.
    PageIndicatorWidget* other = Make(false, false);
    // Type and name must both match. This entry has a known name with another type, the next one a
    // known type with another name.
    EXPECT_EQ(other->CreateCustomObject(engine::String::create("Reward_00/flag"),
                                        Entry("bo", "Holder", 1, 1, 1), false),
              nullptr);
    EXPECT_EQ(other->CreateCustomObject(engine::String::create("Reward_00/flag"),
                                        Entry("PageIndicator", "Other", 1, 1, 1), false),
              nullptr);
    other->SetTotalPages(1);
    EXPECT_TRUE(other->GetDots().empty());
    EXPECT_EQ(other->GetCurrentPageSpot(), nullptr);
}

TEST_F(PageIndicatorWidgetTest, DrawsTheDotsThenTheMarker) {
    PageIndicatorWidget* view = Make();
    gl::hosttest::BeginFrame();
    view->Draw();
    // No dots: not even the marker.
    EXPECT_TRUE(gl::hosttest::DrawCalls().empty());
    view->SetTotalPages(3);
    gl::hosttest::BeginFrame();
    view->Draw();
    // Three dots and one marker make four draw calls, one for each object. The count is what is
    // checked here, not the order.
    EXPECT_EQ(gl::hosttest::DrawCalls().size(), 4u);
}

TEST_F(PageIndicatorWidgetTest, UnloadGivesUpTheDotsAndTheMarker) {
    PageIndicatorWidget* view = Make();
    view->SetTotalPages(3);
    ZBRBasicObject* dot = view->GetDots()[0];
    // The extra reference keeps the dot alive past the unload, so that its count can still be read
    // once the view has let go.
    dot->retain();
    // One reference belongs to the view and one to the test; after the unload only the test's is
    // left, and the release below gives it up.
    EXPECT_EQ(dot->retainCount(), 2u);
    view->OnViewUnload();
    EXPECT_TRUE(view->GetDots().empty());
    EXPECT_EQ(view->GetCurrentPageSpot(), nullptr);
    EXPECT_EQ(dot->retainCount(), 1u);
    dot->release();
    gl::hosttest::BeginFrame();
    // Drawing after an unload has to cope with an empty dot list and a null marker.
    view->Draw();
    EXPECT_TRUE(gl::hosttest::DrawCalls().empty());
}

}  // namespace
