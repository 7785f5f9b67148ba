// The native HUD bridge: its Java calls, the meter percentage, the height and the button taps.
#include "platform/NativeHUDBridge.h"

#include "framework/core/ZBRString.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using jni::Value;
using kestova::NativeHUDBridge;
using zbrtest::NotificationLog;
namespace control = jni::hosttest;

namespace {

// Checks what the HUD bridge sends to Java and what it brings back. A table pairs each bridge call
// with the Java class, method, signature and arguments expected, and is run once with the methods
// registered and once without them. Separate tests cover the meter's conversion to a percentage,
// the height returned by Java, and button taps, which travel the other way: from Java threads into
// a queue and out as notifications when that queue is delivered.
const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
// In the table this class receives just the show and hide of the web-game HUD; setting that HUD up
// goes to the utilities class instead.
const char kWebGame[] = "com/zobrin/zbrjavalib/NativeWebGameScreen";

using NativeHUDBridgeTest = zbrtest::JavaBridgeTest;
using NativeHUDBridgeThreads = zbrtest::JavaBridgeTest;

// Fetched anew on each use, so the lambdas in the table need no captures.
NativeHUDBridge* Hud() {
    return NativeHUDBridge::getInstance();
}

// Each row names its own class because the bridge's calls are spread over two Java classes; the
// label tells the rows apart in failure messages.
struct HudCase {
    const char* label;
    std::function<void()> call;
    const char* className;
    const char* method;
    const char* signature;
    // Listed in the order of the Java parameters, which is also the order of the types in the
    // signature; empty for methods that take nothing.
    std::vector<Value> args;
};

// Some rows hold converted values rather than the ones passed in: the meter fraction 0.5 arrives
// as the integer 50, and the picture flag arrives as 1 for true and 2 for false, not as a Java
// boolean. The height row ignores the result, which has its own test.
std::vector<HudCase> HudCases() {
    return {
        {"label",
         [] { Hud()->UpdateHudLabel("PrimaryCurrency", "1.2M", 3); },
         kUtils,
         "UpdateLabel",
         "(Ljava/lang/String;Ljava/lang/String;I)V",
         {Value("PrimaryCurrency"), Value("1.2M"), Value(3)}},
        {"meter",
         [] { Hud()->SetMetreProgression("XPMeter", 0.5f, true, 41, 42); },
         kUtils,
         "UpdateMeterTo",
         "(Ljava/lang/String;IZJJ)V",
         {Value("XPMeter"), Value(50), Value(true), Value(41LL), Value(42LL)}},
        {"visibility",
         [] { Hud()->SetViewVisiblity("FacebookLogin", false); },
         kUtils,
         "UpdateViewVisiblityTo",
         "(Ljava/lang/String;Z)V",
         {Value("FacebookLogin"), Value(false)}},
        // Only the name and the flag, whatever the other three are.
        {"animated",
         [] { Hud()->SetViewAnimated("PiggyCoin", 7, -3, 2.5f, true); },
         kUtils,
         "SetViewAnimated",
         "(Ljava/lang/String;Z)V",
         {Value("PiggyCoin"), Value(true)}},
        {"picture shown",
         [] { Hud()->UpdateUserProfilePicture("/d/pic.png", true); },
         kUtils,
         "SetUserProfilePicture",
         "(Ljava/lang/String;I)V",
         {Value("/d/pic.png"), Value(1)}},
        {"picture placeholder",
         [] { Hud()->UpdateUserProfilePicture("", false); },
         kUtils,
         "SetUserProfilePicture",
         "(Ljava/lang/String;I)V",
         {Value(""), Value(2)}},
        {"enable", [] { Hud()->EnableAllButtons(); }, kUtils, "EnableAllButtons", "()V", {}},
        {"disable", [] { Hud()->DisableAllButtons(); }, kUtils, "DisableAllButtons", "()V", {}},
        {"level up", [] { Hud()->OnUserLevelUp(); }, kUtils, "OnUserLevelUp", "()V", {}},
        {"pending xp",
         [] { Hud()->UpdatePendingXPProgress(); },
         kUtils,
         "UpdatePendingXPProgress",
         "()V",
         {}},
        {"height", [] { Hud()->GetNativeHUDHeight(); }, kUtils, "ReturnNativeHUDHeight", "()I", {}},
        {"show", [] { Hud()->ShowWebGameHUD(); }, kWebGame, "ShowHUD", "()V", {}},
        {"hide", [] { Hud()->HideWebGameHUD(); }, kWebGame, "HideHUD", "()V", {}},
        // The set-up steps: the app's Java side has none of them.
        {"native huds",
         [] { Hud()->InitializeNativeHUDS("hud.json"); },
         kUtils,
         "InitializeNativeHUDS",
         "(Ljava/lang/String;)V",
         {Value("hud.json")}},
        {"web-game hud",
         [] { Hud()->InitializeWebGameHUD("SpinHUDViewController"); },
         kUtils,
         "InitializeWebGameHUD",
         "(Ljava/lang/String;)V",
         {Value("SpinHUDViewController")}},
        {"partner hud",
         [] { Hud()->InitializeRodirizadeGameHUD("RodHUD"); },
         kUtils,
         "InitializeRodirizadeGameHUD",
         "(Ljava/lang/String;)V",
         {Value("RodHUD")}},
        {"portrait hud",
         [] { Hud()->InitializePortraitGameHUD("PortraitHUD"); },
         kUtils,
         "InitializePortraitGameHUD",
         "(Ljava/lang/String;)V",
         {Value("PortraitHUD")}},
        {"view animation",
         [] { Hud()->InitializeViewAnimation("PiggyCoin", 42); },
         kUtils,
         "InitializeViewAnimation",
         "(Ljava/lang/String;I)V",
         {Value("PiggyCoin"), Value(42)}},
        {"level-up animation",
         [] { Hud()->ShowLevelUpAnimation("LevelupAnim", 7, 2.5f); },
         kUtils,
         "ShowLevelUpAnimation",
         "(Ljava/lang/String;IF)V",
         {Value("LevelupAnim"), Value(7), Value(2.5f)}},
        {"sale active", [] { Hud()->OnSaleActive(); }, kUtils, "OnSaleActive", "()V", {}},
        {"custom function",
         [] { Hud()->PerformCustomFunctionInHUD("Blink", "Coins"); },
         kUtils,
         "PerformCustomFunctionInHUD",
         "(Ljava/lang/String;Ljava/lang/String;)V",
         {Value("Blink"), Value("Coins")}},
        {"portrait hud gone",
         [] { Hud()->DestroyPortraitGameHUD(); },
         kUtils,
         "DestroyPortraitGameHUD",
         "()V",
         {}},
    };
}

TEST_F(NativeHUDBridgeTest, EachOperationCallsItsJavaMethod) {
    EXPECT_EQ(Hud(), NativeHUDBridge::getInstance());
    for (const HudCase& c : HudCases()) {
        // Registered row by row just before the call; the empty answer is enough because this test
        // looks at the call and not at what it returns.
        control::registerAnswer(c.className, c.method, c.signature, Value());
        // Without this the calls of earlier rows would still be in the record and the count of one
        // would fail from the second row on.
        control::clearRecordedCalls();
        c.call();
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        // Guards the indexing below. Being an assertion it ends the whole test, so rows after a
        // wrong count are not run, while a mismatch in the later checks lets the loop go on.
        ASSERT_EQ(calls.size(), 1u) << c.label;
        EXPECT_EQ(calls[0].className, c.className) << c.label;
        EXPECT_EQ(calls[0].methodName, c.method) << c.label;
        EXPECT_EQ(calls[0].signature, c.signature) << c.label;
        EXPECT_EQ(calls[0].args, c.args) << c.label;
    }
}

// Nothing is registered here, so the bridge must cope with absent methods for every row, and again
// for three of the set-up and tear-down calls.
TEST_F(NativeHUDBridgeTest, WithoutAJavaHUDNothingHappens) {
    for (const HudCase& c : HudCases()) c.call();
    Hud()->InitializeNativeHUDS("hud.json");
    Hud()->ShowLevelUpAnimation("LevelupAnim", 1, 2.0f);
    Hud()->DestroyPortraitGameHUD();
    EXPECT_TRUE(control::recordedCalls().empty());
    // Zero is the fallback height when Java cannot answer, so a caller cannot tell a missing HUD
    // from one that reports 0.
    EXPECT_EQ(Hud()->GetNativeHUDHeight(), 0.0f);
}

TEST_F(NativeHUDBridgeTest, MeterPercentIsTruncated) {
    control::registerAnswer(kUtils, "UpdateMeterTo", "(Ljava/lang/String;IZJJ)V", Value());
    const struct {
        float fraction;
        int percent;
    } cases[] = {{0.5f, 50}, {0.0f, 0}, {0.999f, 99}, {1.0f, 100}, {0.0049f, 0}, {0.07f, 7}};
    for (const auto& c : cases) {
        control::clearRecordedCalls();
        Hud()->SetMetreProgression("XPMeter", c.fraction, false, 0, 0);
        // Index 1 is the percentage; index 0 holds the meter's name.
        EXPECT_EQ(OnlyCall(kUtils, "UpdateMeterTo").args[1], Value(c.percent)) << c.fraction;
    }
}

// The Java method returns an int, and 144 must come back as 144.0 with no screen or density factor
// applied by the bridge.
TEST_F(NativeHUDBridgeTest, HeightComesFromTheJavaHUDUnscaled) {
    control::registerAnswer(kUtils, "ReturnNativeHUDHeight", "()I", Value(144));
    EXPECT_FLOAT_EQ(Hud()->GetNativeHUDHeight(), 144.0f);
}

// The entry point only queues the tap, because it runs on a Java thread; listeners hear of it when
// the notifications are delivered. A null name is still a tap and arrives as an empty text.
TEST_F(NativeHUDBridgeThreads, ButtonTapsArriveAsNotificationsInOrder) {
    NotificationLog log({"EventHUDButtonHit"});
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSGenericHUD_nativeHUDButtonHit, "BuyCoins");
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSGenericHUD_nativeHUDButtonHit, "Home");
    control::callNativeOnJavaThread(&Java_com_zobrin_zbrjavalib_KSGenericHUD_nativeHUDButtonHit, nullptr);
    // Checked before delivery, to show that no listener ran on the Java thread.
    EXPECT_TRUE(log.deliveries().empty());
    zbrtest::DeliverNotifications();
    ASSERT_EQ(log.deliveries().size(), 3u);
    EXPECT_EQ(NotificationLog::TextOf(log.deliveries()[0]), "BuyCoins");
    EXPECT_EQ(NotificationLog::TextOf(log.deliveries()[1]), "Home");
    EXPECT_EQ(NotificationLog::TextOf(log.deliveries()[2]), "");
    // The payload has to be a ZBRString and not just some object with text, since the cast gives
    // null for another type.
    auto* typed = dynamic_cast<zobrin::ZBRString*>(log.deliveries()[0].payload);
    ASSERT_NE(typed, nullptr);
    EXPECT_TRUE(typed->isString());
    // One reference is left after delivery; an extra retain kept by the queue would show here as
    // 2.
    EXPECT_EQ(typed->retainCount(), 1u);
}

}  // namespace
