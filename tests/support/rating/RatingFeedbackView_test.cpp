// The rating-feedback page: its answers from the "ratingFeedback" sheet by
// slot (keys compared as text, the later row winning), the texts it shows,
// choosing and unchoosing answers with the submit button following, the
// lists it submits in slot order, closing, and a slot without an indicator.
#include "support/rating/RatingFeedbackView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/BMFontNodeLabel.h"
#include "support/RateUsTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::RatingFeedbackView;

// Stands in for the page's container and writes each call down as text, so that a test can compare
// content and order at once.
class RecordingContainer : public zobrin::RatingFeedbackViewDelegate {
public:
    virtual ~RecordingContainer() = default;
    // The two arrays run in parallel: entry i of both describes one answer, written as "slot=id"
    // with a space between pairs. The elements are cast to String unchecked, so the page must fill
    // both with strings and give as many slots as ids.
    void NotifyRatingFeedback(engine::Array* ids, engine::Array* slots) override {
        std::string text;
        for (size_t i = 0; i < ids->count(); ++i)
            text += (text.empty() ? "" : " ") +
                    static_cast<engine::String*>(slots->objectAtIndex(i))->getString() + "=" +
                    static_cast<engine::String*>(ids->objectAtIndex(i))->getString();
        calls.push_back("submit " + text);
    }
    void NotifyCloseBtnPressed() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

class RatingFeedbackViewTest : public zbrtest::RateUsTest {
protected:
    // The page holds a pointer to the container, which is a member of the fixture and so outlives
    // the page destroyed here.
    void TearDown() override {
        if (page) page->Destroy();
        RateUsTest::TearDown();
    }
    // A test that needs its own sheet or layout must put it in place before calling this, because
    // the page reads both while it is initialised.
    void Build(const std::string& layout = "RateUsFeedbackPopup") {
        page = new RatingFeedbackView("RatingFeedbackView", &container, "MediumPopupBG");
        auto* model = new zobrin::RatingFeedbackModel();
        model->AddLayout(layout, 1);
        page->initWithModel(model);
    }
    // "<no label>" tells a label missing from the layout apart from one that is there with empty
    // text.
    std::string Text(const std::string& label) const {
        auto* found = page->GetLayoutObjectByName<zobrin::BMFontNodeLabel>(label);
        return found ? found->GetText() : "<no label>";
    }
    // Every state other than disabled counts as enabled, a pressed button included.
    bool SubmitEnabled() const {
        return page->GetSubmitButton()->getCurrentState() != zobrin::kButtonStateDisabled;
    }

    RecordingContainer container;
    RatingFeedbackView* page = nullptr;
};

TEST_F(RatingFeedbackViewTest, EnabledAnswersShowTheirTextsUnderTheTitle) {
    Build();
    EXPECT_EQ(Text("Title"), "Tell us why");
    // Label names count from 1 and slots from 0, so "SubTitle1" is the text of slot 0 and
    // "SubTitle5" that of slot 4.
    EXPECT_EQ(Text("SubTitle1"), "Too hard");
    EXPECT_EQ(Text("SubTitle5"), "Crashes");
    EXPECT_EQ(Text("SubTitle4"), "SubTitle4") << "a disabled answer keeps the text it was made with";
    for (int slot = 0; slot < RatingFeedbackView::kSlots; ++slot) {
        EXPECT_NE(page->GetAnswerButton(slot), nullptr) << slot;
        ASSERT_NE(page->GetIndicator(slot), nullptr) << slot;
    }
    ASSERT_NE(page->GetSubmitButton(), nullptr);
    EXPECT_FALSE(SubmitEnabled());
}

TEST_F(RatingFeedbackViewTest, SubmitFollowsTheChoicesAndReportsThemInSlotOrder) {
    Build();
    // A tap toggles the answer. The second tap on the same slot takes away the last choice, and
    // the submit button goes back to disabled.
    Tap(page->GetAnswerButton(2));
    EXPECT_TRUE(page->IsChosen(2));
    EXPECT_TRUE(SubmitEnabled());
    Tap(page->GetAnswerButton(2));
    EXPECT_FALSE(page->IsChosen(2));
    EXPECT_FALSE(SubmitEnabled()) << "chosen and unchosen again";
    // The disabled answer can still be chosen and submits its id.
    for (int slot : {5, 3, 0}) Tap(page->GetAnswerButton(slot));
    EXPECT_TRUE(SubmitEnabled());
    Tap(page->GetSubmitButton());
    // Slots 5, 3 and 0 were tapped in that order and come out as 1, 4 and 6: ascending, each one
    // higher than its index.
    EXPECT_EQ(container.calls, std::vector<std::string>{"submit 1=too_hard 4=hidden 6=other"});
    page->OnCloseBtnPressed(nullptr);
    EXPECT_EQ(container.calls.back(), "close");
}

TEST_F(RatingFeedbackViewTest, KeysAreTheTextOfThePriorityAndTheLaterRowWins) {
    // Two rows share priority 1, so the later one replaces the first. The number 1 matches slot 0
    // because it becomes the text "1", while the text "02" differs from "2" and leaves slot 1
    // without a row.
    Sheets(R"([
        {"priority": 1, "option": "First", "analytics_id": "first", "enabled": true},
        {"priority": 1, "option": "Later", "analytics_id": "later", "enabled": true},
        {"priority": "02", "option": "Padded", "analytics_id": "padded", "enabled": true}])");
    Build();
    EXPECT_EQ(Text("SubTitle1"), "Later");
    EXPECT_EQ(Text("SubTitle2"), "SubTitle2") << "\"02\" is not the slot 2";
    Tap(page->GetAnswerButton(0));
    // Slot 1 has no row but can still be chosen. It is submitted with an empty id, which gives
    // "2=" in the recorded text.
    Tap(page->GetAnswerButton(1));
    Tap(page->GetSubmitButton());
    EXPECT_EQ(container.calls, std::vector<std::string>{"submit 1=later 2="})
        << "a slot without a row has no id";
}

TEST_F(RatingFeedbackViewTest, ASlotWithoutAnIndicatorCannotBeChosen) {
    // A "RadioBtn" entry is the answer's button and the "RadioButton" entry with the same number
    // its indicator. Here number 1 has both and number 2 has just the button.
    Package({{"RateUsFeedbackPopupLean_layout_iPhone4.json", R"({"screenName": "RateUsFeedbackPopupLean",
        "objects": [
          {"name": "RadioBtn1", "type": "Button", "x": 100, "y": 100, "w": 30, "h": 30},
          {"name": "RadioButton1", "type": "Animation", "x": 100, "y": 100, "w": 30, "h": 30},
          {"name": "RadioBtn2", "type": "Button", "x": 100, "y": 140, "w": 30, "h": 30},
          {"name": "RadioBtn9", "type": "Button", "x": 100, "y": 180, "w": 30, "h": 30},
          {"name": "ThanksBtn", "type": "Button", "x": 200, "y": 40, "w": 100, "h": 40}]})"}});
    Build("RateUsFeedbackPopupLean");
    ASSERT_NE(page->GetAnswerButton(1), nullptr);
    EXPECT_EQ(page->GetIndicator(1), nullptr);
    // The button exists and takes the tap, but without an indicator the choice is not recorded, so
    // the submit button stays disabled.
    Tap(page->GetAnswerButton(1));
    EXPECT_FALSE(page->IsChosen(1));
    EXPECT_FALSE(SubmitEnabled());
    Tap(page->GetAnswerButton(0));
    // Frame 1 is the chosen look of the indicator. The complete slot still works next to the
    // incomplete one.
    EXPECT_EQ(page->GetIndicator(0)->GetFrame(), 1);
    EXPECT_TRUE(SubmitEnabled());
}

}  // namespace
