// Test support for the daily bonus panels: the UI test scene whose app
// package also holds the daily bonus fixtures (tests/fixtures/dailybonus: the
// panel layouts, "DailyBonusFontConfig.json" and "DailyBonusAnimConfig.json")
// at its root, the marketing-automation stand-in started afresh, and frames
// that refresh a panel, step the value tweens and deliver the notifications.
#pragma once

#include "framework/ui/widgets/KSWidgetView.h"
#include "support/UITestScene.h"

#include <string>
#include <vector>

namespace zbrtest {

constexpr const char* kDailyBonusFontConfig = "DailyBonusFontConfig.json";

class DailyBonusPanelTest : public UITestScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // Rebuilds the app package, leaving out the daily bonus fixture of that name.
    void PackageFixturesWithout(const std::string& fixture);
    // Loads the font configuration, then initialises the view with the model.
    static void Build(zobrin::KSWidgetView* view, zobrin::KSWidgetModel* model);
    // Each frame: the notifications, the view's refresh, then the tweens.
    static void Frames(zobrin::KSWidgetView* view, int count = 1);
    // The text of the layout label; "<no label>" without one.
    static std::string LabelText(zobrin::KSWidgetView* view, const std::string& name);
    // A tap at the centre of the layout button, in the view's parent's coordinates.
    static void Tap(zobrin::KSWidgetView* view, const std::string& button);
    // The red share of the label's text colour (1 white, 0.5 the disabled grey); -1 without a label.
    static float LabelShade(zobrin::KSWidgetView* view, const std::string& name);
    // The marketing events logged so far, oldest first.
    static std::vector<std::string> MarketingEvents();
};

// A stage panel's test: on SD, a fresh `View` over a fresh `Model` that the
// test configures and that takes the panel's layout
// ("<view name>_layout_widget"); the panel is destroyed after the test.
template <class View, class Model>
class BonusStagePanelTest : public DailyBonusPanelTest {
protected:
    void SetUp() override {
        DailyBonusPanelTest::SetUp();
        SetHD(false);
    }
    void TearDown() override {
        if (view) view->Destroy();
        DailyBonusPanelTest::TearDown();
    }
    // Replaces the panel; `configure` sets up the new model before the build.
    template <class Configure>
    void BuildPanel(Configure configure) {
        if (view) view->Destroy();
        view = new View(View::kViewName);
        model = new Model();
        configure(model);
        model->AddLayout(std::string(View::kViewName) + "_layout_widget", 1);
        DailyBonusPanelTest::Build(view, model);
    }
    // The texts of the labels, in order, joined by "|".
    template <class Names>
    std::string LabelTexts(const Names& names) const {
        std::string texts;
        for (const char* name : names) texts += (texts.empty() ? "" : "|") + LabelText(view, name);
        return texts;
    }

    View* view = nullptr;
    Model* model = nullptr;
};

}  // namespace zbrtest
