// The speech bubble: title and description from the model's list of texts
// (missing ones empty), every layout button reporting "OkBtn" to the delegate,
// and nothing reported without one.
#include "framework/ui/widgets/SpeechBubbleView.h"

#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::SpeechBubbleView;
using TextsModel = zobrin::KSGenericWidgetModel<std::vector<std::string>>;

constexpr const char* kLayout = "widgets/SpeechBubble_layout_widget";
constexpr const char* kFonts = "widgets/SpeechBubbleFontConfig.json";

class Listener : public zobrin::SpeechBubbleDelegate {
public:
    // Names are kept in arrival order, repeats included, so a test can check both how many reports
    // came and what each one said.
    void OnSpeechBubbleButtonClick(std::string name) override { clicks.push_back(name); }
    std::vector<std::string> clicks;
};

class SpeechBubbleViewTest : public zbrtest::UITestScene {
protected:
    void SetUp() override {
        UITestScene::SetUp();
        SetHD(false);
    }
    void TearDown() override {
        // A test that destroys its own view must null the pointer, otherwise this would destroy it
        // a second time.
        if (view) view->Destroy();
        UITestScene::TearDown();
    }
    // Each call overwrites the view pointer without destroying the previous view, so a test that
    // builds twice has to call Destroy in between.
    void Build(const std::vector<std::string>& texts) {
        view = new SpeechBubbleView("BonusGameReward", kFonts);
        auto* model = new TextsModel(texts);
        model->AddLayout(kLayout, 1);
        view->initWithModel(model);
    }
    // A label that can't be found gives a marker text instead of an empty string, so a missing
    // label can't pass for one that is present but empty.
    std::string LabelText(const std::string& name) const {
        auto* label = view->GetLayoutObjectByName<zobrin::ZBRBMFontLabel>(name);
        return label ? label->GetText() : "<no label>";
    }
    // The ASSERT returns from this helper only: when the button is missing the test is marked
    // failed, but its remaining lines still run.
    void Tap(const std::string& button) {
        auto* b = view->GetLayoutObjectByName<zobrin::KSButton>(button);
        ASSERT_NE(b, nullptr) << button;
        int x = static_cast<int>(b->GetCenterX());
        int y = static_cast<int>(b->GetCenterY());
        // Press and release land on the same point, the button's centre cut to whole pixels.
        view->HandleTouchAtX(x, y);
        view->HandleTouchEndAtX(x, y);
    }

    SpeechBubbleView* view = nullptr;
};

TEST_F(SpeechBubbleViewTest, ShowsTheTitleAndTheDescriptionFromTheModel) {
    Build({"Bonus!", "Three free daubs"});
    EXPECT_EQ(view->GetFontConfigName(), kFonts);
    EXPECT_EQ(view->GetFontConfigFileName(), kFonts) << "loaded at construction";
    EXPECT_EQ(LabelText("Title"), "Bonus!");
    EXPECT_EQ(LabelText("Description"), "Three free daubs");
    EXPECT_EQ(view->GetLayoutObjectCount(), 4) << "two labels and two buttons; the decoration is not built";
}

TEST_F(SpeechBubbleViewTest, MissingTextsShowEmptyLabels) {
    struct Case {
        std::vector<std::string> texts;
        const char* title;
        const char* description;
    };
    // One text fills the title and leaves the description empty; no texts at all leave both empty.
    for (const Case& c : {Case{{"Only a title"}, "Only a title", ""}, Case{{}, "", ""}}) {
        Build(c.texts);
        EXPECT_EQ(LabelText("Title"), c.title);
        EXPECT_EQ(LabelText("Description"), c.description);
        view->Destroy();
        view = nullptr;
    }
}

TEST_F(SpeechBubbleViewTest, EveryButtonReportsOkToTheDelegate) {
    Build({"t", "d"});
    Listener listener;
    view->SetDelegate(&listener);
    Tap("OkBtn");
    Tap("CloseBtn");
    // The tap on CloseBtn is also reported as OkBtn, hence two equal entries.
    EXPECT_EQ(listener.clicks, (std::vector<std::string>{"OkBtn", "OkBtn"}));
}

TEST_F(SpeechBubbleViewTest, WithoutADelegateATapDoesNothing) {
    Build({"t", "d"});
    Tap("OkBtn");  // must not crash
    Listener listener;
    view->SetDelegate(&listener);
    // The first tap covers a delegate never set, the second one set and then cleared; the listener
    // must hear neither.
    view->SetDelegate(nullptr);
    Tap("OkBtn");
    EXPECT_TRUE(listener.clicks.empty());
}

}  // namespace
