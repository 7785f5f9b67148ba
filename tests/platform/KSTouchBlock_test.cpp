// The touch block shared by the delegate's load spinner and the platform's
// custom loader: touches come back only when neither still shows.
#include "platform/KSTouchBlock.h"

#include "engine/Director.h"
#include "java/JavaSideControl.h"
#include "platform/KSGenericUtils.h"
#include "support/HubTestKit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

namespace control = jni::hosttest;

// Plays short scripts of loader shows and hides and checks after each step whether the touch
// dispatcher still delivers events. A script is a Sequence of Steps, each pairing one operation
// with the expected touch state. The fixture turns an operation into a call on the delegate for
// the spinner or on KSGenericUtils for the custom loader. Both act on the same dispatcher, so the
// scripts overlap them in either order and also hide loaders that were never shown.
enum class Op { kShowSpinner, kHideSpinner, kShowCustom, kHideCustom };

struct Step {
    Op op;
    bool touchesAfter;
};

// The name becomes the suffix of the generated test name, so it must be unique in the list and
// hold only characters that GoogleTest accepts there.
struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Sequence; without it a failure would print the parameter as raw bytes.
void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.name;
}

class TouchBlockTest : public zbrtest::HubTest, public ::testing::WithParamInterface<Sequence> {
protected:
    // Registers the four loader methods with the Java side, so that the custom loader's calls have
    // something to reach.
    void SetUp() override {
        zbrtest::HubTest::SetUp();
        delegate = InstallDelegate();
        const char* utils = "com/zobrin/zbrjavalib/KSGenericUtils";
        for (const char* method : {"ShowLoader", "HideLoader", "ShowCustomLoader", "HideCustomLoader"})
            control::registerAnswer(utils, method, "()V", jni::Value());
    }
    // Goes through the callers' own entry points rather than the touch block itself, so the
    // scripts also cover how each loader is wired to it.
    void Run(Op op) {
        kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
        switch (op) {
            case Op::kShowSpinner:
                delegate->ShowLoadSpinner("PurchaseDauber");
                break;
            case Op::kHideSpinner:
                delegate->HideLoadSpinner("HUDRefresh");
                break;
            case Op::kShowCustom:
                utils->ShowCustomLoader("ProgressSpinner");
                break;
            case Op::kHideCustom:
                utils->HideCustomLoader();
                break;
        }
    }
    zbrtest::RecordingDelegate* delegate = nullptr;
};

// Shows are not counted: show, show, hide gives off, off, on, where a counter would still stand at
// 1 and keep touches off. A hide for one loader must not release the block the other still holds.
TEST_P(TouchBlockTest, TouchesStayOffWhileEitherLoaderShows) {
    engine::TouchDispatcher* dispatcher = engine::Director::getInstance().getTouchDispatcher();
    const std::vector<Step>& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        Run(steps[i].op);
        // A failed expectation does not stop the loop, so the remaining steps still run; the
        // reported step counts from 0.
        EXPECT_EQ(dispatcher->isDispatchEvents(), steps[i].touchesAfter) << "after step " << i;
    }
}

// The spinner's hide uses another name than its show: it is one spinner, and
// any name hides it.
INSTANTIATE_TEST_SUITE_P(
    Loaders, TouchBlockTest,
    ::testing::Values(
        Sequence{"SpinnerHiddenUnderTheCustomLoader",
                 {{Op::kShowCustom, false},
                  {Op::kShowSpinner, false},
                  {Op::kHideSpinner, false},
                  {Op::kHideCustom, true}}},
        Sequence{"CustomLoaderHiddenUnderTheSpinner",
                 {{Op::kShowSpinner, false},
                  {Op::kShowCustom, false},
                  {Op::kHideCustom, false},
                  {Op::kHideSpinner, true}}},
        Sequence{"CustomLoaderNeverShownHiddenUnderTheSpinner",
                 {{Op::kShowSpinner, false}, {Op::kHideCustom, false}, {Op::kHideSpinner, true}}},
        Sequence{"SpinnerNeverShownHiddenUnderTheCustomLoader",
                 {{Op::kShowCustom, false}, {Op::kHideSpinner, false}, {Op::kHideCustom, true}}},
        Sequence{"SpinnerShownTwiceGoesWithOneHide",
                 {{Op::kShowSpinner, false}, {Op::kShowSpinner, false}, {Op::kHideSpinner, true}}},
        Sequence{"HidesWithNothingShownLeaveTouchesOn", {{Op::kHideSpinner, true}, {Op::kHideCustom, true}}}),
    [](const ::testing::TestParamInfo<Sequence>& info) { return std::string(info.param.name); });

}  // namespace
