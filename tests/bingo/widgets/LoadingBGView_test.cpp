// The login and loading background: the random pick among its layouts, the animation file named after the
// pick, "S1" reset once and then repeated from where it left the objects, and the loop ending with the view.
#include "bingo/widgets/LoadingBGView.h"

#include "framework/display/KSAnimationSequenceV2.h"
#include "framework/display/Tweener.h"
#include "framework/ui/widgets/KSLayoutOnlyWidgetView.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "support/DisplayTestScene.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using whitelabel::LoadingBGView;
using zobrin::Tweener;
using LayoutNames = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

const std::vector<std::string> kBackgrounds = {"LoginLoadingBG", "LoginLoadingBG01", "LoginLoadingBG02",
                                               "LoginLoadingBG03"};

using zbrtest::ReadFile;

// Each background's layout holds the sheet's "bg"; its "S1" moves it right by its own step in 5 frames, after
// an initial shift of 100 points.
float StepOf(size_t index) {
    return 10.0f * static_cast<float>(index + 1);
}

class LoadingBGViewTest : public zbrtest::DisplayTestScene {
protected:
    void SetUp() override {
        DisplayTestScene::SetUp();
        Tweener::RemoveAllTweens();
        std::vector<std::pair<std::string, std::string>> assets;
        for (const char* sheet : {"Reward_00-hd.json", "Reward_00-hd.png"})
            assets.emplace_back(sheet, ReadFile(ScreensPath() + "/" + sheet));
        const std::string layout =
            R"({"screenName": "Reward", "objects": [{"name": "bg", "type": "bo", "x": 240, "y": 160, "w": 96, "h": 64}]})";
        for (size_t i = 0; i < kBackgrounds.size(); ++i) {
            assets.emplace_back(kBackgrounds[i] + "_layout_iPhone4.json", layout);
            assets.emplace_back(
                kBackgrounds[i] + "AnimConfig.json",
                R"({"action": {"start": {"x": 100, "v": true}, "step": {"x": )" +
                    std::to_string(static_cast<int>(StepOf(i))) +
                    R"(, "v": true}}, "init": {"bg": ["start"]}, "S1": [{"bg": {"step": 5}}]})");
        }
        // A background whose animation has nothing to play ends at once.
        assets.emplace_back("Blank_layout_iPhone4.json", layout);
        assets.emplace_back("BlankAnimConfig.json", R"({"action": {}, "S1": []})");
        folders.SetPackagedAssets(assets);
        parent = new zobrin::KSLayoutOnlyWidgetView("LoginPanel");
    }
    void TearDown() override {
        parent->Destroy();
        Tweener::RemoveAllTweens();
        DisplayTestScene::TearDown();
    }

    static LoadingBGView* Create(const std::vector<std::string>& names) {
        auto* view = new LoadingBGView();
        view->initWithModel(new LayoutNames(names));
        return view;
    }
    static float BackgroundX(LoadingBGView* view) {
        zobrin::ZBRDrawable* bg = view->GetLayoutObjectByName<zobrin::ZBRDrawable>("bg");
        return bg ? bg->GetCenterX() : -1;
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Tweener::UpdateTweens();
    }

    zobrin::KSLayoutOnlyWidgetView* parent = nullptr;
};

TEST_F(LoadingBGViewTest, EveryCreationDrawsOneOfItsLayoutsAndEachIsDrawn) {
    std::map<std::string, int> drawn;
    for (int i = 0; i < 200; ++i) {
        LoadingBGView* view = Create(kBackgrounds);
        ASSERT_GE(view->GetChosenLayout(), 0);
        ASSERT_LT(view->GetChosenLayout(), 4);
        // The layout of the drawn name is loaded.
        ASSERT_NE(view->GetLayoutObjectByName<zobrin::ZBRDrawable>("bg"), nullptr);
        ++drawn[view->GetChosenLayoutName()];
        view->Destroy();
    }
    EXPECT_EQ(drawn.size(), 4u);
    for (const std::string& name : kBackgrounds) EXPECT_GT(drawn[name], 0) << name;

    for (int i = 0; i < 20; ++i) {
        LoadingBGView* view = Create({"LoginLoadingBG02"});
        EXPECT_EQ(view->GetChosenLayout(), 0);
        EXPECT_EQ(view->GetChosenLayoutName(), "LoginLoadingBG02");
        view->Destroy();
    }
    // Without names nothing is loaded and nothing plays.
    LoadingBGView* empty = Create({});
    EXPECT_EQ(empty->GetWidgetId(), "LoadingBG");
    EXPECT_EQ(empty->GetChosenLayoutName(), "");
    parent->AddWidget(empty);
    EXPECT_EQ(empty->GetAnimationSequencer(), nullptr);
    parent->RemoveWidget(empty);
}

TEST_F(LoadingBGViewTest, TheAnimationIsResetOnceThenRepeatsFromWhereItLeftTheObjects) {
    for (size_t index = 0; index < kBackgrounds.size(); ++index) {
        SCOPED_TRACE(kBackgrounds[index]);
        LoadingBGView* view = Create({kBackgrounds[index]});
        EXPECT_EQ(view->GetAnimationSequencer(), nullptr);
        const float x = BackgroundX(view);
        parent->AddWidget(view);  // loads it
        ASSERT_NE(view->GetAnimationSequencer(), nullptr);
        // Its own file's animation, from the initial shift.
        EXPECT_EQ(view->GetAnimationSequencer()->getAnimationName(), "S1");
        EXPECT_FLOAT_EQ(BackgroundX(view), x + 100);

        // A run takes 6 frames (5 of movement, then its group ends): 140 frames are 23 runs and a third, each
        // one step on from the last. Shifted again before each run, it would be 110 points a run.
        Frames(140);
        const float moved = BackgroundX(view) - x - 100;
        EXPECT_GE(moved, 23 * StepOf(index));
        EXPECT_LT(moved, 24 * StepOf(index));
        EXPECT_EQ(view->GetAnimationSequencer()->getAnimationName(), "S1");
        parent->RemoveWidget(view);
    }
}

TEST_F(LoadingBGViewTest, UnloadingStopsTheLoop) {
    LoadingBGView* view = Create({"LoginLoadingBG"});
    parent->AddWidget(view);
    Frames(12);
    view->OnViewUnload();
    EXPECT_EQ(view->GetAnimationSequencer(), nullptr);
    const float x = BackgroundX(view);
    Frames(40);
    EXPECT_FLOAT_EQ(BackgroundX(view), x);
    // Unloaded again by its removal, and nothing runs after it has gone.
    parent->RemoveWidget(view);
    Frames(40);
}

TEST_F(LoadingBGViewTest, AnAnimationThatEndsAtOnceIsNotRepeatedWithoutEnd) {
    LoadingBGView* view = Create({"Blank"});
    parent->AddWidget(view);
    ASSERT_NE(view->GetAnimationSequencer(), nullptr);
    EXPECT_EQ(view->GetAnimationSequencer()->getRemainingGroups(), 0);
    Frames(10);
    parent->RemoveWidget(view);
}

}  // namespace
