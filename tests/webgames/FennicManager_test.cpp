// Showing and hiding the web game through the service: hides nest, so the
// view comes back only when the last hide has been answered; nothing reaches
// the view before one exists; the transition overlay follows every call.
#include "webgames/service/FennicManager.h"

#include "java/JavaSideControl.h"
#include "webgames/bridge/WebviewBaseScreen.h"

#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fennics::FennicManager;
using fennics::WebviewBaseScreen;

constexpr const char* kTransitionClass = "com/zobrin/zbrjavalib/KSNativeTransitionAdapter";

class FennicManagerTest : public zbrtest::JavaBridgeTest {
protected:
    void SetUp() override {
        JavaBridgeTest::SetUp();
        for (const char* method : {"HideView", "ShowView"})
            jni::hosttest::registerAnswer(WebviewBaseScreen::kJavaClass, method, "()V", jni::Value());
        for (const char* method : {"HideTransitionView", "ShowTransitionView"})
            jni::hosttest::registerAnswer(kTransitionClass, method, "()V", jni::Value());
        WebviewBaseScreen::SetViewLoaded(true);
    }
    void TearDown() override {
        WebviewBaseScreen::SetViewLoaded(false);
        JavaBridgeTest::TearDown();
    }
    static size_t Calls(const char* className, const char* method) {
        return jni::hosttest::recordedCallsTo(className, method).size();
    }
};

TEST_F(FennicManagerTest, NestedHidesNeedAsManyShows) {
    FennicManager::HideGame(true);
    FennicManager::HideGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "HideView"), 1u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 2);
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 0u) << "one hide is still outstanding";
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 1u);
    // A show without a hide shows at once and leaves the count at 0.
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 2u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    EXPECT_EQ(Calls(kTransitionClass, "HideTransitionView"), 2u);
    EXPECT_EQ(Calls(kTransitionClass, "ShowTransitionView"), 3u);
}

TEST_F(FennicManagerTest, WithoutAViewOnlyTheOverlayFollows) {
    WebviewBaseScreen::SetViewLoaded(false);
    FennicManager::HideGame(true);
    FennicManager::ShowGame(true);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "HideView"), 0u);
    EXPECT_EQ(Calls(WebviewBaseScreen::kJavaClass, "ShowView"), 0u);
    EXPECT_EQ(WebviewBaseScreen::GetHiddenCount(), 0);
    EXPECT_EQ(Calls(kTransitionClass, "HideTransitionView"), 1u);
    EXPECT_EQ(FennicManager::sharedManager(), FennicManager::sharedManager());
}

}  // namespace
