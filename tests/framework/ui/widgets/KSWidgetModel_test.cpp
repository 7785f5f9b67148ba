// Widget models: layouts loaded in the order added with their sheet counts,
// the copied fields, the generic one-value models and the destruction log.
#include "framework/ui/widgets/KSWidgetModel.h"

#include "engine/LogCapture.h"
#include "support/UITestScene.h"
#include "support/WidgetTestViews.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zbrtest::EventLog;
using zbrtest::TestModel;
using zbrtest::TestView;
using zobrin::KSGenericWidgetModel;

class KSWidgetModelTest : public zbrtest::UITestScene {};

// The second argument of AddLayout is the number of sheets to load: 1 for the first layout gives
// WidgetA_00 alone, 2 for the second gives WidgetB_00 and WidgetB_01, numbered from zero. Both
// lists keep the order of the AddLayout calls.
TEST_F(KSWidgetModelTest, LayoutsLoadInTheOrderAddedWithTheirSheets) {
    EventLog log;
    auto* view = new TestView("Panel", &log);
    auto* model = new TestModel(&log);
    model->AddLayout(zbrtest::kWidgetLayoutA, 1);
    model->AddLayout(zbrtest::kWidgetLayoutB, 2);
    view->initWithModel(model);
    EXPECT_EQ(view->created, (std::vector<std::string>{"Title", "Icon", "Badge", "Unstyled"}));
    EXPECT_EQ(view->GetSheetNames(), (std::vector<std::string>{"WidgetA_00", "WidgetB_00", "WidgetB_01"}));

    // The same name twice loads it twice.
    auto* twice = new TestView("Twice", &log);
    auto* again = new TestModel(&log);
    again->AddLayout(zbrtest::kWidgetLayoutB, 1);
    again->AddLayout(zbrtest::kWidgetLayoutB, 1);
    twice->initWithModel(again);
    EXPECT_EQ(twice->created, (std::vector<std::string>{"Badge", "Unstyled", "Badge", "Unstyled"}));
    view->Destroy();
    twice->Destroy();
}

TEST_F(KSWidgetModelTest, WithoutLayoutsNothingIsBuilt) {
    EventLog log;
    auto* view = new TestView("Empty", &log);
    // The test keeps no pointer to the model: the view takes it over and releases it in its own
    // Destroy.
    view->initWithModel(new TestModel(&log));
    EXPECT_TRUE(view->created.empty());
    EXPECT_EQ(view->getNumberOfChildren(), 0);
    EXPECT_TRUE(view->GetinitLoadCompletedStatus());
    view->Destroy();
}

TEST_F(KSWidgetModelTest, CopiesCarryEveryFieldAndDestructionIsLogged) {
    EventLog log;
    TestModel model(&log);
    model.AddLayout("A", 1);
    model.fullScreenTouchBlocker = true;
    model.fontConfigFile = "HUDFontConfig.json";
    model.fontConfigCustomPath = "/downloads";
    {
        // The capture opens before the inner scope, so it is listening when the copy dies at the
        // inner brace. The original model lives until the end of the test, after the capture is
        // gone, so the message can only come from the copy.
        engine::hosttest::LogCapture capture;
        {
            TestModel copy(model);
            // The size is asserted first, because indexing an empty list in the next checks would
            // be undefined behaviour.
            ASSERT_EQ(copy.GetLayouts().size(), 1u);
            EXPECT_EQ(copy.GetLayouts()[0].layoutName, "A");
            EXPECT_EQ(copy.GetLayouts()[0].atlasCount, 1);
            EXPECT_TRUE(copy.fullScreenTouchBlocker);
            EXPECT_EQ(copy.fontConfigFile, "HUDFontConfig.json");
            EXPECT_EQ(copy.fontConfigCustomPath, "/downloads");
        }
        EXPECT_TRUE(capture.contains("Destroying KSWidgetModel!"));
    }
    zobrin::LayoutData data("B", 2);
    zobrin::LayoutData other = data;
    // Assigning over the copy must leave its source alone, so data still holds 2 afterwards.
    other = zobrin::LayoutData("C", 3);
    EXPECT_EQ(other.layoutName, "C");
    EXPECT_EQ(data.atlasCount, 2);
}

TEST_F(KSWidgetModelTest, GenericModelsHoldACopyOfTheirValue) {
    KSGenericWidgetModel<bool> flag(true);
    EXPECT_TRUE(flag.value);
    std::string text = "hello";
    KSGenericWidgetModel<std::string> label(text);
    // Changing the source after construction tells a copy from a reference: label must still read
    // "hello".
    text = "changed";
    EXPECT_EQ(label.value, "hello");
    std::vector<std::string> texts{"Title", "Description"};
    // The vector form takes a pointer but copies what it points to, so clearing texts does not
    // empty the model.
    KSGenericWidgetModel<std::vector<std::string>> bubble(&texts);
    texts.clear();
    EXPECT_EQ(bubble.value, (std::vector<std::string>{"Title", "Description"}));
    // A typed null pointer is accepted and leaves the value empty.
    KSGenericWidgetModel<std::vector<std::string>> none(
        static_cast<const std::vector<std::string>*>(nullptr));
    EXPECT_TRUE(none.value.empty());
    int sale = 7;
    // For a pointer type the copied value is the address itself, so the model refers to sale and
    // does not own it.
    KSGenericWidgetModel<int*> pointer(&sale);
    EXPECT_EQ(pointer.value, &sale);
    // Their hooks do nothing.
    flag.OnModelLoad();
    flag.OnModelUnload();
}

}  // namespace
