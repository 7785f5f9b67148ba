// The activity's home and back keys and native button taps reaching the game.
#include "platform/ZBRActivityJni.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRString.h"
#include "framework/ui/ZBRScreenManager.h"
#include "java/JavaSideControl.h"
#include "support/JavaBridgeTest.h"
#include "support/ScreenTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using zbrtest::NotificationLog;
using zbrtest::RecordingScreen;
namespace control = jni::hosttest;

namespace {

// Calls the activity's native entry points as Java would and watches what reaches the screens and
// the notification listeners. Home acts on the top screen during the call itself, while back and
// the native button taps are queued and take effect once a frame or a delivery runs. The fixture
// resets the Java side before each test and afterwards checks that no JNI local reference was left
// over or misused.
class ZBRActivityJniTest : public zbrtest::ScreenTestScene {
protected:
    void SetUp() override {
        zbrtest::ScreenTestScene::SetUp();
        control::resetJavaSide();
    }
    // The reference checks come before the base clean-up, so they reflect what the test itself
    // left behind.
    void TearDown() override {
        EXPECT_EQ(control::liveLocalReferences(), 0u);
        EXPECT_EQ(control::referenceErrors(), 0u);
        zbrtest::ScreenTestScene::TearDown();
    }
    // The screen is handed to the manager and not deleted here. Clearing the log drops whatever
    // adding the screen recorded, along with all earlier lines, so a test should push its screens
    // before the events it wants to count.
    RecordingScreen* Push(const std::string& name) {
        auto* screen = new RecordingScreen(name, &log);
        manager->AddScreen(screen);
        log.clear();
        return screen;
    }
};
using ZBRActivityJniThreads = ZBRActivityJniTest;

TEST_F(ZBRActivityJniTest, HomeReachesTheTopScreenAtOnce) {
    Push("lobby");
    Push("machine");
    control::callNative(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleHomeButton);
    // Before any frame has run.
    EXPECT_EQ(Matching("machine:Home").size(), 1u);
    EXPECT_TRUE(Matching("lobby:Home").empty());
}

TEST_F(ZBRActivityJniTest, HomeWithNoScreenDoesNothing) {
    control::callNative(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleHomeButton);
    // A frame is run so that a home press wrongly put in the queue would show up too.
    Frame();
    EXPECT_TRUE(Matching("").empty());
}

TEST_F(ZBRActivityJniThreads, BackAlwaysAnswersTrueAndReachesTheScreenAtTheNextFrame) {
    NotificationLog posted({zobrin::ZBRScreenManager::kBackButtonNotification});
    // Must exist before the key press, or the line logged by the entry point would be missed.
    engine::hosttest::LogCapture lines;
    // No screen yet: still true, still posted.
    EXPECT_TRUE(
        control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleBackButton));
    EXPECT_TRUE(lines.contains("back : nativeHandleBackButton"));
    Frame();
    // The notification is posted even with no screen to receive it. The log keeps counting, so the
    // second press below brings it to 2.
    EXPECT_EQ(posted.names().size(), 1u);

    Push("popup");
    EXPECT_TRUE(
        control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeHandleBackButton));
    EXPECT_TRUE(Matching("popup:Back").empty());  // not before the frame
    Frame();
    EXPECT_EQ(Matching("popup:Back").size(), 1u);
    EXPECT_EQ(posted.names().size(), 2u);
    EXPECT_EQ(posted.deliveries()[1].payload, nullptr);
}

// An empty name and a null one end up alike: both post a ZBRString with empty text, so listeners
// get a payload object in either case.
TEST_F(ZBRActivityJniThreads, NativeButtonTapsPostTheirNames) {
    NotificationLog posted({"kNativeAndroidButtonHit"});
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeButtonHitCallback,
                                    "closeGame");
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeButtonHitCallback, "");
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_ZBRActivity_nativeButtonHitCallback, nullptr);
    EXPECT_TRUE(posted.deliveries().empty());
    zbrtest::DeliverNotifications();
    // Three deliveries also show that the two taps with empty text are not merged into one.
    ASSERT_EQ(posted.deliveries().size(), 3u);
    const char* expected[] = {"closeGame", "", ""};
    for (size_t i = 0; i < 3; ++i) {
        auto* typed = dynamic_cast<zobrin::ZBRString*>(posted.deliveries()[i].payload);
        ASSERT_NE(typed, nullptr);
        EXPECT_TRUE(typed->isString());
        EXPECT_EQ(typed->getString(), expected[i]);
        EXPECT_EQ(typed->retainCount(), 1u);
    }
}

}  // namespace
