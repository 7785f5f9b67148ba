// Counting labels: the incrementer kind each one owns, counting only while
// updating, the owner's formatting fields, labels made from a widget's font
// configuration, and the incrementer given up with the label.
#include "framework/ui/controls/KSIncrementerLabel.h"

#include "support/UITestScene.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

namespace {

using zobrin::KSDigitIncrementer;
using zobrin::KSDigitIncrementerLabel;
using zobrin::KSIncrementerLabel;
using zobrin::KSNumberIncrementer;
using zobrin::KSNumberIncrementerLabel;

// Labels are built directly, or by a widget's templated loaders, and the tests reach through the
// label's public incrementer to set a target and read the value. A count needs both a target given
// to the incrementer and a label that has been started, since the label's Update() is what drives
// it. The last test follows ownership by reference count.
class KSIncrementerLabelTest : public zbrtest::UITestScene {};

TEST_F(KSIncrementerLabelTest, EachKindOwnsItsIncrementerAndStartsIdle) {
    KSNumberIncrementerLabel number;
    KSDigitIncrementerLabel digit;
    EXPECT_NE(dynamic_cast<KSNumberIncrementer*>(number.incrementer), nullptr);
    EXPECT_NE(dynamic_cast<KSDigitIncrementer*>(digit.incrementer), nullptr);
    EXPECT_FALSE(number.IsUpdating());
    EXPECT_FALSE(number.getContainsHardText());
    EXPECT_EQ(number.getFormattingSignSize(), 3);
    number.setContainsHardText(true);
    number.setFormattingSignSize(4);
    EXPECT_TRUE(number.getContainsHardText());
    EXPECT_EQ(number.getFormattingSignSize(), 4);
}

TEST_F(KSIncrementerLabelTest, CountsOnlyWhileUpdating) {
    KSNumberIncrementerLabel label;
    // 100 over 10 frames is 10 per step, so the two updates after StartUpdate() show 20. The
    // update before it must not count, or the value would be 30.
    label.incrementer->UpdateTo(100, 10);
    label.Update();
    EXPECT_EQ(label.incrementer->Value(), 0);
    label.StartUpdate();
    label.Update();
    label.Update();
    EXPECT_EQ(label.incrementer->Value(), 20);
    label.PauseUpdate();
    label.Update();
    EXPECT_EQ(label.incrementer->Value(), 20);
    label.StartUpdate();
    // Eight steps remain from 20 to 100. The limit of 20 frames keeps a stalled count from looping
    // forever.
    for (int frame = 0; frame < 20 && !label.incrementer->TweeningStatus(); ++frame) label.Update();
    EXPECT_EQ(label.incrementer->Value(), 100);
    EXPECT_TRUE(label.incrementer->TweeningStatus());
}

TEST_F(KSIncrementerLabelTest, WidgetsLayThemOutFromTheirFontConfiguration) {
    zbrtest::EventLog log;
    auto* view = new zbrtest::TestView("Hud", &log);
    view->LoadFontConfig(zbrtest::kWidgetFontConfig, "");
    zobrin::layoutData entry;
    entry.name = "Title";
    entry.x = 100;
    entry.y = 50;
    entry.w = 200;
    entry.h = 40;
    auto* coins = view->LoadAndAddLabelFromConfig<KSNumberIncrementerLabel>("1,000", nullptr, entry);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->GetText(), "1,000");
    EXPECT_EQ(view->getNumberOfChildren(), 1);
    KSDigitIncrementerLabel* energy = view->LoadLabelFromConfig<KSDigitIncrementerLabel>("7", nullptr, entry);
    ASSERT_NE(energy, nullptr);
    EXPECT_NE(dynamic_cast<KSDigitIncrementer*>(energy->incrementer), nullptr);
    // The test gives this label up itself, while coins is left to the view.
    energy->Destroy();
    view->Destroy();
}

TEST_F(KSIncrementerLabelTest, DestroyingTheLabelGivesUpItsIncrementer) {
    auto* label = new KSDigitIncrementerLabel();
    zobrin::KSIncrementer* incrementer = label->incrementer;
    // This extra reference keeps the incrementer alive past Destroy(), so its count can still be
    // read: two holders before, one after.
    incrementer->retain();
    EXPECT_EQ(incrementer->retainCount(), 2u);
    label->Destroy();
    EXPECT_EQ(incrementer->retainCount(), 1u);
    incrementer->release();
}

}  // namespace
