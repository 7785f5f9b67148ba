// The native transition adapter's Java calls and its completion notifications.
#include "platform/KSNativeTransitionAdapter.h"

#include "engine/AutoreleasePool.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using jni::Value;
using kestova::KSNativeTransitionAdapter;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// Slashes, as JNI writes class names. The same constant registers an answer and is compared with
// the recorded className, so both sides must keep this form.
const char kTransition[] = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";
const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";

using KSNativeTransitionAdapterTest = zbrtest::JavaBridgeTest;
using KSNativeTransitionAdapterThreads = zbrtest::JavaBridgeTest;

// One adapter call paired with the single Java call it should cause. The label only tags failure
// messages, so a broken row can be found inside the loop.
struct Case {
    const char* label;
    std::function<void()> call;
    const char* method;
    // JNI descriptor: "()V" takes nothing and returns void, "(Ljava/lang/String;)V" takes one
    // string. It must agree with args, since both are compared with the recorded call.
    const char* signature;
    std::vector<Value> args;
};

// Only operations that make exactly one Java call belong here, because the test that walks the
// table with answers registered asserts a count of one. AddTransitionViewToWindow makes three
// calls and has its own test.
std::vector<Case> Cases() {
    return {
        {"show", [] { KSNativeTransitionAdapter::Show(); }, "ShowTransitionView", "()V", {}},
        {"hide", [] { KSNativeTransitionAdapter::Hide(); }, "HideTransitionView", "()V", {}},
        {"front",
         [] { KSNativeTransitionAdapter::PushCustomViewToFront(); },
         "PushCustomViewToFront",
         "()V",
         {}},
        {"remove",
         [] { KSNativeTransitionAdapter::RemoveTransitionView(); },
         "RemoveTransitionView",
         "()V",
         {}},
        {"tip",
         [] { KSNativeTransitionAdapter::UpdateLoadingText("Tip: daub fast"); },
         "UpdateLoadingTipsText",
         "(Ljava/lang/String;)V",
         {Value("Tip: daub fast")}},
        // One space is how the tip is cleared; it passes unchanged.
        {"clear tip",
         [] { KSNativeTransitionAdapter::UpdateLoadingText(" "); },
         "UpdateLoadingTipsText",
         "(Ljava/lang/String;)V",
         {Value(" ")}},
        {"in", [] { KSNativeTransitionAdapter::StartInTransition(); }, "StartInTransition", "()V", {}},
        {"out", [] { KSNativeTransitionAdapter::StartOutTransition(); }, "StartOutTransition", "()V", {}},
    };
}

TEST_F(KSNativeTransitionAdapterTest, EachOperationCallsItsJavaMethod) {
    for (const Case& c : Cases()) {
        // The answer has to exist before the call: with none registered, the adapter records no
        // call at all. The empty Value stands for a void return.
        control::registerAnswer(kTransition, c.method, c.signature, Value());
        // Recorded calls accumulate, so without this reset the second row would see two calls, its
        // own and the one from "show".
        control::clearRecordedCalls();
        c.call();
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        // Fatal on purpose: with an empty list, reading calls[0] below would be out of bounds.
        ASSERT_EQ(calls.size(), 1u) << c.label;
        EXPECT_EQ(calls[0].className, kTransition) << c.label;
        EXPECT_EQ(calls[0].methodName, c.method) << c.label;
        EXPECT_EQ(calls[0].signature, c.signature) << c.label;
        EXPECT_EQ(calls[0].args, c.args) << c.label;
    }
}

// No answer is registered here, and every operation must then return quietly without a recorded
// call. The adding operation is run separately because it isn't in the table.
TEST_F(KSNativeTransitionAdapterTest, WithoutTheJavaViewNothingIsCalled) {
    for (const Case& c : Cases()) c.call();
    KSNativeTransitionAdapter::AddTransitionViewToWindow("CloudsView");
    EXPECT_EQ(control::recordedCalls().size(), 0u);
}

TEST_F(KSNativeTransitionAdapterTest, AddingAViewNamesItsClassInThePackageThenStartsTheInTransition) {
    // The package id comes from a different Java class than the transition calls, so three answers
    // are needed for the whole sequence to run.
    control::registerAnswer(kUtils, "GetPackageId", "()Ljava/lang/String;", Value("com.zobrin.bingo"));
    control::registerAnswer(kTransition, "AddTransitionViewToWindow", "(Ljava/lang/String;)V", Value());
    control::registerAnswer(kTransition, "StartInTransition", "()V", Value());
    KSNativeTransitionAdapter::AddTransitionViewToWindow("CloudsView");
    std::vector<control::RecordedCall> calls = control::recordedCalls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].methodName, "GetPackageId");
    EXPECT_EQ(calls[1].methodName, "AddTransitionViewToWindow");
    // The package id and the short name are joined with a dot: "com.zobrin.bingo" and "CloudsView"
    // give "com.zobrin.bingo.CloudsView". This name is dotted, unlike the slashed JNI names above.
    EXPECT_EQ(calls[1].args, std::vector<Value>{Value("com.zobrin.bingo.CloudsView")});
    // The transition starts last, after the view has been added.
    EXPECT_EQ(calls[2].methodName, "StartInTransition");
}

TEST_F(KSNativeTransitionAdapterThreads, CompletionsArriveAsNotificationsWithoutPayload) {
    // These strings are the names the log subscribes to below, so a renamed notification fails
    // here as well as in the delivery check.
    EXPECT_STREQ(KSNativeTransitionAdapter::KSNativeInTransitionCompleted(), "KSNativeInTransitionCompleted");
    EXPECT_STREQ(KSNativeTransitionAdapter::KSNativeOutTransitionCompleted(),
                 "KSNativeOutTransitionCompleted");
    // Created before the native calls so that it is already listening when the notifications go
    // out.
    NotificationLog log({"KSNativeInTransitionCompleted", "KSNativeOutTransitionCompleted"});
    // An out-transition without an in-transition before it is still reported.
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeOutTransitionCompleted);
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeInTransitionCompleted);
    // A repeated completion must be reported again, not merged with the previous one.
    control::callNativeOnJavaThread(
        &Java_com_zobrin_zbrjavalib_KSNativeTransitionAdapter_nativeInTransitionCompleted);
    // The native calls only queue their notifications; nothing reaches a listener until
    // DeliverNotifications runs.
    EXPECT_TRUE(log.deliveries().empty());
    zbrtest::DeliverNotifications();
    // Delivery keeps the order of the native calls, out, in, in, with the duplicate intact.
    EXPECT_EQ(log.names(),
              (std::vector<std::string>{"KSNativeOutTransitionCompleted", "KSNativeInTransitionCompleted",
                                        "KSNativeInTransitionCompleted"}));
    // This loop would pass on an empty log; the comparison of names above is what proves that
    // three deliveries arrived.
    for (const NotificationLog::Delivery& delivery : log.deliveries()) EXPECT_EQ(delivery.payload, nullptr);
}

}  // namespace
