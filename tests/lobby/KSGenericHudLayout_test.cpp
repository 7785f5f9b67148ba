// The HUD built from a test "TopHUD" layout: its objects, number formatting,
// the count-up, the meters, the refresh from the player record, the negative
// balance and what every change sends to the Java HUD.
#include "lobby/KSGenericHud.h"

#include "casino/KSCasinoManager.h"
#include "engine/Director.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "net/assets/KSProfilePicLoader.h"
#include "support/CasinoTestKit.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace java = jni::hosttest;
using kestova::KSGenericHud;
using zobrin::KSNumberIncrementerLabel;

const char kUtils[] = "com/zobrin/zbrjavalib/KSGenericUtils";
const char kWebGame[] = "com/zobrin/zbrjavalib/NativeWebGameScreen";
const char kFacebook[] = "com/zobrin/zbrjavalib/KSFacebookManager";

void AddFolder(const std::string& folder, const std::string& prefix,
               std::vector<std::pair<std::string, std::string>>* assets) {
    // Subfolders are not entered. Only the file name is kept from the path, so the prefix has to
    // supply any folder the game expects, such as "fonts/". The read is binary because images and
    // fonts must arrive byte for byte.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream data;
        data << in.rdbuf();
        assets->emplace_back(prefix + entry.path().filename().string(), data.str());
    }
}

std::string Text(const jni::Value& value) {
    // Int and Long print alike, so an expected line does not show which of the two was passed.
    // Types without a case of their own are read as strings.
    switch (value.type()) {
        case jni::Value::Type::Bool:
            return value.asBool() ? "true" : "false";
        case jni::Value::Type::Int:
        case jni::Value::Type::Long:
            return std::to_string(value.asLong());
        default:
            return value.asString();
    }
}

class TopHudTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
        AddFolder(std::string(ZBR_FIXTURES_DIR) + "/hud", "", &assets);
        AddFolder(std::string(ZBR_FIXTURES_DIR) + "/ui/fonts", "fonts/", &assets);
        folders.SetPackagedAssets(assets);
        // The Java side is installed before the HUD is built. Whatever the building sends is
        // cleared at the end of SetUp, so each test starts from an empty record.
        java::installJavaHUD();
        top = Build();
        engine::safeRelease(hud);  // the kit's HUD would answer the notifications too
        java::clearRecordedCalls();
    }
    void TearDown() override {
        // The fixture's own reference keeps top alive through the base teardown.
        // TheCartControllerGoesWithTheHud has released top by then, so the call after this one
        // relies on safeRelease having cleared the pointer.
        CasinoTest::TearDown();
        engine::safeRelease(top);
    }

    KSGenericHud* Build() {
        // The caller owns the reference from new, and the manager is given the HUD as well. Each
        // call replaces the manager's HUD, so a test that builds a second one must either put top
        // back or let the new one take its place.
        auto* built = new KSGenericHud(delegate, "TopHUD", true, 4);
        kestova::KSCasinoManager::GetInstance()->setHUD(built);
        built->setCurrencyFormatThreshold(1000000);
        built->setDefaultFormatThreshold(1000000);
        return built;
    }

    KSNumberIncrementerLabel* Label(const std::string& name) const { return top->GetHudLabel(name); }
    // The label is used without a null check, so the name must be one that the layout has.
    std::string Shown(const std::string& name) const { return Label(name)->GetText(); }

    // Every call to the Java HUD as "Method arg arg ...".
    static std::vector<std::string> JavaHud() {
        std::vector<std::string> calls;
        for (const java::RecordedCall& call : java::recordedCalls()) {
            // Whole lists are compared, so calls to other classes, such as the Facebook login
            // question, are left out. The network question skipped below is no change to the HUD
            // either. A kept call reads like "UpdateLabel InboxCount 3 0".
            if (call.className != kUtils && call.className != kWebGame) continue;
            if (call.methodName == "IsConnectedToNetwork") continue;
            std::string line = call.methodName;
            for (const jni::Value& arg : call.args) line += " " + Text(arg);
            calls.push_back(line);
        }
        return calls;
    }
    // The texts mirrored for one label, oldest first.
    static std::vector<std::string> Mirrored(const std::string& name) {
        std::vector<std::string> texts;
        // The first argument is the label and the second its text. Filtering by label matters
        // because one counting label makes the HUD send the other numbers again too.
        for (const java::RecordedCall& call : java::recordedCallsTo(kUtils, "UpdateLabel"))
            if (call.args[0].asString() == name) texts.push_back(call.args[1].asString());
        return texts;
    }
    // Frames until no number counts any more (at most `limit`).
    int FramesToSettle(int limit = 400) {
        int frames = 0;
        // Frames are driven straight into top. The result is 0 when nothing counts, and equals the
        // limit when a count does not end, so a caller that depends on the end has to check for
        // it.
        while (top->getRollupStarted() && frames < limit) {
            top->Update(16);
            ++frames;
        }
        return frames;
    }

    KSGenericHud* top = nullptr;
};

TEST_F(TopHudTest, TheLayoutBuildsEachKindIntoItsPlace) {
    for (const char* name :
         {"PrimaryCurrency", "SecondaryCurrency", "PowerupsCount", "Level", "InboxCount"}) {
        ASSERT_NE(Label(name), nullptr) << name;
        EXPECT_EQ(Shown(name), "0") << name;
        EXPECT_TRUE(Label(name)->incrementer->TweeningStatus() == false) << name;
    }
    EXPECT_FLOAT_EQ(Label("PrimaryCurrency")->GetScaleFromCenter(), 1.5f) << "from its font record";
    ASSERT_NE(Label("Unstyled"), nullptr) << "a label without a font record is still kept";
    for (const char* name : {"XPMeter", "XPBlastMeter", "LevelProgression"}) {
        auto* meter = top->GetLayoutObjectByName<zobrin::KSMeterObject>(name);
        ASSERT_NE(meter, nullptr) << name;
        EXPECT_EQ(meter->getMeterType(), zobrin::kMeterSlideLeftToRight) << name;
        // Zero also shows that the meter is known, since an unknown name answers -1.
        EXPECT_EQ(top->GetMetreProgression(name), 0.0f) << name;
    }
    EXPECT_NE(top->GetLayoutObjectByName<zobrin::KSProfilePicLoader>("Profile"), nullptr);
    EXPECT_EQ(top->GetLayoutObjectByName<zobrin::ZBRDrawable>("Sparkle"), nullptr)
        << "unknown kinds make nothing";
    EXPECT_EQ(top->GetLayoutObjectByName<zobrin::ZBRDrawable>("CoinPos_primary"), nullptr);

    const std::map<std::string, engine::Point> positions = top->GetHUDCurrencyPos();
    // The size is asserted first because at() throws on a missing key.
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_FLOAT_EQ(positions.at("tertiary").x, 420);

    kestova::KSCartButtonController* cart = top->getCartButtonController();
    ASSERT_NE(cart, nullptr);
    // The controller is registered under its own name, and the lookup must give back this HUD's
    // instance.
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(cart->GetControllerName()), cart);
    EXPECT_EQ(top->GetInteractionList().size(), 4u) << "three buttons and the cart widget";
}

TEST_F(TopHudTest, FacebookButtonsStartHiddenByTheLoginState) {
    const struct {
        bool loggedIn;
        const char* hidden;
        const char* shown;
    } cases[] = {{false, "FacebookInvite", "FacebookLogin"}, {true, "FacebookLogin", "FacebookInvite"}};
    for (const auto& c : cases) {
        // The login state is read while the HUD is built, so the answer has to be registered
        // before Build.
        java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(c.loggedIn));
        KSGenericHud* hud = Build();
        auto* hidden = hud->GetLayoutObjectByName<zobrin::KSButton>(c.hidden);
        auto* shown = hud->GetLayoutObjectByName<zobrin::KSButton>(c.shown);
        ASSERT_TRUE(hidden && shown) << c.loggedIn;
        EXPECT_FALSE(hidden->IsVisible()) << c.loggedIn;
        // Hiding is not enough by itself: the button is disabled as well, so both properties are
        // checked.
        EXPECT_EQ(hidden->getCurrentState(), zobrin::kButtonStateDisabled) << c.loggedIn;
        EXPECT_TRUE(shown->IsVisible()) << c.loggedIn;
        EXPECT_NE(shown->getCurrentState(), zobrin::kButtonStateDisabled) << c.loggedIn;
        // Build made this HUD the manager's. Putting top back drops that reference, and the
        // release below gives up the one from new.
        kestova::KSCasinoManager::GetInstance()->setHUD(top);
        hud->release();
    }
}

TEST_F(TopHudTest, NumbersAreAbbreviatedByTheThresholdInUse) {
    const struct {
        int64_t threshold;
        int64_t value;
        const char* text;
    } cases[] = {
        {1000000, 999999, "999,999"},       {1000000, 1000000, "1.000M"},
        {1000000, 1234567, "1.234M"},       {1000000, 1999999, "1.999M"},
        {1000000, 2500000000, "2.500B"},    {1000000, 12345678901, "12.345B"},
        {1000000000, 1234567, "1,234,567"}, {1000000000, 1234567890, "1.234B"},
    };
    // A value equal to the threshold is already abbreviated: 999999 stays in full and 1000000
    // becomes 1.000M. Further digits are cut off and not rounded, so 1999999 gives 1.999M.
    for (const auto& c : cases) {
        // Only the default threshold changes here while the currency one stays at 1000000. The row
        // that shows 1,234,567 in full proves that this path goes by the default one.
        top->setDefaultFormatThreshold(c.threshold);
        java::clearRecordedCalls();
        top->UpdateHudLabel("PrimaryCurrency", c.value, false);
        EXPECT_EQ(Shown("PrimaryCurrency"), c.text) << c.value;
        EXPECT_EQ(Mirrored("PrimaryCurrency"), std::vector<std::string>{c.text}) << c.value;
    }
}

TEST_F(TopHudTest, AnIncreaseCountsUpOverThreeSecondsMirroringEveryValue) {
    // 1800 over 180 frames makes a step of exactly 10, which keeps every expected text below a
    // round number.
    top->SetPrimaryCurrencyInHUD(1800);
    // The getter gives the new balance at once, while the label still shows the old one.
    EXPECT_EQ(top->GetPrimaryCurrencyInHUD(), 1800);
    EXPECT_TRUE(top->getRollupStarted());
    EXPECT_EQ(Mirrored("PrimaryCurrency"), std::vector<std::string>{""}) << "an empty text starts the count";
    EXPECT_EQ(Shown("PrimaryCurrency"), "0");

    top->Update(16);
    EXPECT_EQ(Shown("PrimaryCurrency"), "10");
    EXPECT_EQ(Mirrored("SecondaryCurrency"), std::vector<std::string>{"0"}) << "every number is re-shown";
    // The 1 is the Update call above. The remaining 179 counting steps, from 20 to 1,800, and the
    // closing frame come from FramesToSettle.
    const int frames = 1 + FramesToSettle();
    EXPECT_EQ(frames, 181) << "180 counting frames and the one that finds them done";
    EXPECT_EQ(Shown("PrimaryCurrency"), "1,800");
    const std::vector<std::string> mirrored = Mirrored("PrimaryCurrency");
    // The list holds the empty text at index 0, the 180 counted values at 1 to 180, and the final
    // value once more at 181. Index n is therefore 10 * n during the count.
    ASSERT_EQ(mirrored.size(), 182u);
    EXPECT_EQ(mirrored[1], "10");
    EXPECT_EQ(mirrored[90], "900");
    EXPECT_EQ(mirrored[180], "1,800");
    EXPECT_EQ(mirrored[181], "1,800");

    java::clearRecordedCalls();
    top->Update(16);
    EXPECT_TRUE(Mirrored("PrimaryCurrency").empty()) << "nothing counts, nothing is sent";
}

TEST_F(TopHudTest, ACountUpToTheTopOfTheRangeEndsOnIt) {
    constexpr int64_t kTop = std::numeric_limits<int64_t>::max();
    // The three starts cover the widest distance, a start above zero, and a distance of 5, which
    // is shorter than the number of frames in a count.
    for (int64_t from : {int64_t{0}, int64_t{10000}, kTop - 5}) {
        // Set without animation, so this is where the count starts. From the second round on it
        // also brings the label back down from the top of the range.
        top->UpdateHudLabel("PrimaryCurrency", from, false);
        java::clearRecordedCalls();
        top->SetPrimaryCurrencyInHUD(kTop);
        FramesToSettle();
        EXPECT_FALSE(top->getRollupStarted()) << from;
        // The raw value is compared because the abbreviated text would hide a difference in the
        // low digits.
        EXPECT_EQ(Label("PrimaryCurrency")->incrementer->Value(), kTop) << from;
        // Every value shown on the way is a balance between the two, never one
        // past the end of the range.
        for (const std::string& text : Mirrored("PrimaryCurrency"))
            EXPECT_EQ(text.find('-'), std::string::npos) << from << ": " << text;
    }
}

TEST_F(TopHudTest, ADecreaseShowsTheNewValueAtOnce) {
    top->UpdateHudLabel("SecondaryCurrency", 500, false);
    java::clearRecordedCalls();
    top->SetSecondaryCurrencyInHUD(200);
    // A single text, with no empty one before it, shows that no count was started.
    EXPECT_EQ(Mirrored("SecondaryCurrency"), std::vector<std::string>{"200"});
    EXPECT_EQ(Label("SecondaryCurrency")->incrementer->Value(), 200);
    EXPECT_FALSE(top->getRollupStarted());
    EXPECT_EQ(top->GetSecondaryCurrencyInHUD(), 200);
}

TEST_F(TopHudTest, TheValueACountIsHeadingForDoesNotCutItShort) {
    top->UpdateHudLabel("PrimaryCurrency", 1000, true);
    top->Update(16);
    java::clearRecordedCalls();
    // The count is one frame old and already heading for 1000. Asking for that same value without
    // animation must neither stop it nor send anything.
    top->UpdateHudLabel("PrimaryCurrency", 1000, false);
    EXPECT_TRUE(Mirrored("PrimaryCurrency").empty());
    EXPECT_TRUE(top->getRollupStarted());
    EXPECT_NE(Shown("PrimaryCurrency"), "1,000");

    FramesToSettle();
    // With the count over, the same call is carried out and sends its text. It is looked for at
    // the back of the list because the counted values come before it.
    top->UpdateHudLabel("PrimaryCurrency", 1000, false);
    EXPECT_EQ(Mirrored("PrimaryCurrency").back(), "1,000");

    // Animated to the value already shown: a count that ends on the next frame.
    java::clearRecordedCalls();
    top->UpdateHudLabel("PrimaryCurrency", 1000, true);
    EXPECT_EQ(Mirrored("PrimaryCurrency"), std::vector<std::string>{""});
    FramesToSettle();
    EXPECT_EQ(Mirrored("PrimaryCurrency").at(1), "1,000");
}

TEST_F(TopHudTest, TheSlowerOfTwoCountsKeepsTheRollupGoing) {
    top->UpdateHudLabel("PrimaryCurrency", 1800, true);  // 10 a frame
    top->UpdateHudLabel("PowerupsCount", 5, true);       // 1 a frame
    // Five spread over 180 frames would be less than 1 a frame, so the step is 1 and this count is
    // done after five frames. The other one has reached only 100 after ten, and the rollup flag
    // covers both.
    for (int frame = 0; frame < 10; ++frame) top->Update(16);
    EXPECT_EQ(Shown("PowerupsCount"), "5");
    EXPECT_TRUE(top->getRollupStarted());
    java::clearRecordedCalls();
    top->Update(16);
    EXPECT_EQ(Mirrored("PowerupsCount"), std::vector<std::string>{"5"}) << "the finished one is re-shown";
    FramesToSettle();
    EXPECT_EQ(Shown("PrimaryCurrency"), "1,800");
}

TEST_F(TopHudTest, TextLabelsAreLeftAloneByTheCount) {
    // The string overload stores the text as it is. Although it looks like a number, it does not
    // make Level one of the labels that a running count sends again.
    top->UpdateHudLabel("Level", "1,234");
    EXPECT_EQ(Shown("Level"), "1,234");
    EXPECT_EQ(Mirrored("Level"), std::vector<std::string>{"1,234"});
    top->UpdateHudLabel("PrimaryCurrency", 50, true);
    java::clearRecordedCalls();
    FramesToSettle();
    EXPECT_TRUE(Mirrored("Level").empty());
    EXPECT_EQ(Shown("Level"), "1,234");

    // Both overloads are tried with a name that the layout lacks.
    top->UpdateHudLabel("NoSuchLabel", 7, false);
    top->UpdateHudLabel("NoSuchLabel", "seven");
    EXPECT_TRUE(Mirrored("NoSuchLabel").empty()) << "unknown labels send nothing";
}

TEST_F(TopHudTest, MetersTakeFractionsUpToOneAtTheNextFrame) {
    auto* meter = top->GetLayoutObjectByName<zobrin::KSMeterObject>("LevelProgression");
    const struct {
        const char* name;
        float fraction;
        float kept;
    } cases[] = {
        {"LevelProgression", 0.25f, 0.25f}, {"LevelProgression", 1.0f, 1.0f},
        {"LevelProgression", 1.01f, 1.0f},  {"LevelProgression", 0.0f, 0.0f},
        {"NoSuchMeter", 0.5f, 0.0f},
    };
    // The rows run in order on one meter, and "kept" is what LevelProgression holds after each of
    // them. So 1.01 leaves it at 1.0, and the unknown name leaves the 0.0 from the row before.
    for (const auto& c : cases) {
        top->SetMetreProgression(c.name, c.fraction);
        // The fraction is stored at once, but the drawn length follows only with the Update below.
        EXPECT_FLOAT_EQ(top->GetMetreProgression("LevelProgression"), c.kept) << c.name << " " << c.fraction;
        top->Update(16);
        EXPECT_FLOAT_EQ(meter->getMeterLength(), c.kept) << c.name << " " << c.fraction;
    }
    // An unknown meter answers -1, a value outside 0 to 1, so it cannot be mistaken for an empty
    // meter.
    EXPECT_EQ(top->GetMetreProgression("NoSuchMeter"), -1.0f);
}

TEST_F(TopHudTest, EachOperationSendsItsCallsToTheJavaHud) {
    const struct {
        const char* label;
        // The HUD is passed in, so the table's functions need no captures.
        std::function<void(KSGenericHud*)> run;
        std::vector<std::string> calls;
    } cases[] = {
        {"enable", [](KSGenericHud* h) { h->EnableAllButtons(); }, {"EnableAllButtons"}},
        {"disable", [](KSGenericHud* h) { h->DisableAllButtons(); }, {"DisableAllButtons"}},
        {"view",
         [](KSGenericHud* h) { h->SetViewVisiblity("Settings", false); },
         {"UpdateViewVisiblityTo Settings false"}},
        {"absent view",
         [](KSGenericHud* h) { h->SetViewVisiblity("Nowhere", true); },
         {"UpdateViewVisiblityTo Nowhere true"}},
        {"show", [](KSGenericHud* h) { h->ShowWebGameHUD(); }, {"ShowHUD"}},
        {"hide", [](KSGenericHud* h) { h->HideWebGameHUD(); }, {"HideHUD"}},
        {"level up",
         [](KSGenericHud* h) { h->ShowLevelUpAnim(); },
         {"OnUserLevelUp", "UpdatePendingXPProgress"}},
        {"xp", [](KSGenericHud* h) { h->SetXPInHUD(77); }, {"UpdateMeterTo XPMeter 0 true 0 0"}},
        {"xp named",
         [](KSGenericHud* h) { h->SetXPInHUD("XPMeter", 0, false); },
         {"UpdateMeterTo XPMeter 0 false 0 0"}},
        {"text",
         [](KSGenericHud* h) { h->UpdateHudLabel("InboxCount", "9+"); },
         {"UpdateLabel InboxCount 9+ 0"}},
        {"number",
         [](KSGenericHud* h) { h->UpdateHudLabel("InboxCount", 3, false); },
         {"UpdateLabel InboxCount 3 0"}},
        {"web view loaded",
         [](KSGenericHud*) {
             // Posting only queues the notification; the observers run when the next line delivers
             // it.
             zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification("NATIVE_HUD_LOADED");
             zbrtest::DeliverNotifications();
         },
         {"UpdateMeterTo XPMeter 0 true 0 0", "UpdateViewVisiblityTo FacebookLogin true",
          "UpdateViewVisiblityTo FacebookInvite false"}},
    };
    // All rows act on the same HUD, and the checks after the loop read what they leave behind:
    // "hide" has to come after "show", and "disable" after "enable".
    for (const auto& c : cases) {
        java::clearRecordedCalls();
        c.run(top);
        EXPECT_EQ(JavaHud(), c.calls) << c.label;
    }
    EXPECT_FALSE(top->GetLayoutObjectByName<zobrin::KSButton>("Settings")->IsVisible());
    EXPECT_TRUE(top->getIsHUDHidden());
    EXPECT_FALSE(top->getIsHUDEnabled());
}

TEST_F(TopHudTest, ARefreshShowsTheRecordAndMirrorsThePictureAndSaleButtons) {
    // Four digits, so that the level's thousands separator shows in the text.
    record->SetUserLevel(1234);
    const int64_t coins = record->GetPrimaryCurrency();
    const struct {
        bool loggedIn;
        const char* userId;
        bool pictureSent;
        const char* hidden;
    } cases[] = {
        {false, "KS_guest1", false, "FacebookInvite"},
        {true, "1015", true, "FacebookLogin"},
        {false, "1015", true, "FacebookLogin"},
    };
    for (const auto& c : cases) {
        java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(c.loggedIn));
        kestova::KSUserDataManager::GetInstance()->KSIDAdvancedFetchCompleted(c.userId);
        // Events and calls are cleared only after the login answer and the user id are set, so the
        // lists hold what RefreshHUD itself causes.
        delegate->events.clear();
        java::clearRecordedCalls();
        top->RefreshHUD(false);
        EXPECT_EQ(Shown("PrimaryCurrency"), zobrin::ZBRUtils::FormatNumberWithSigns(coins, 4)) << c.userId;
        EXPECT_EQ(Shown("Level"), "1,234");
        EXPECT_EQ(Shown("InboxCount"), "") << "no unread messages";
        const std::vector<std::string> calls = JavaHud();
        auto has = [&calls](const std::string& call) {
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        };
        EXPECT_TRUE(has("UpdateViewVisiblityTo InfoBubble false"));
        EXPECT_TRUE(has(std::string("UpdateViewVisiblityTo ") + c.hidden + " false")) << c.userId;
        const auto pictures = java::recordedCallsTo(kUtils, "SetUserProfilePicture");
        ASSERT_EQ(pictures.size(), 1u);
        // The picture goes by the user id and the hidden button by the login state. The guest id
        // sends an empty address, while 1015 sends a real one even when logged out. The call is
        // made once in each case.
        EXPECT_EQ(pictures[0].args[0].asString().empty(), !c.pictureSent) << c.userId;
        if (c.pictureSent) {
            EXPECT_NE(pictures[0].args[0].asString().find(c.userId), std::string::npos);
            EXPECT_NE(pictures[0].args[0].asString().find("width=150"), std::string::npos);
        }
        EXPECT_EQ(pictures[0].args[1], jni::Value(1)) << "the mask flag's mode";
        EXPECT_TRUE(has("UpdateViewVisiblityTo BuyButton true"));
        EXPECT_TRUE(has("UpdateViewVisiblityTo SaleButton false"));
        EXPECT_EQ(calls.back(), "UpdateViewVisiblityTo SaleButton false") << "the sale status comes last";
        EXPECT_EQ(std::count(delegate->events.begin(), delegate->events.end(), "REFRESH_HUD"), 1);
    }

    // The flag stops the full refresh and also each of the three setters, so a value of 5 reaches
    // neither side.
    top->setDisableUpdate(true);
    java::clearRecordedCalls();
    top->RefreshHUD(true);
    top->SetPrimaryCurrencyInHUD(5);
    top->SetSecondaryCurrencyInHUD(5);
    top->SetPowerupsCountInHUD(5);
    EXPECT_TRUE(JavaHud().empty()) << "updates disabled";
}

TEST_F(TopHudTest, ANegativeBalanceAsksTheServerAndRefreshesWhenTheAnswerComes) {
    top->UpdateHudLabel("PrimaryCurrency", 300, false);
    java::clearRecordedCalls();
    // The count is taken beforehand and compared by difference, because earlier refreshes are
    // included in it.
    const int refreshes = top->GetRefreshCount();
    top->SetPrimaryCurrencyInHUD(-40);
    EXPECT_EQ(Shown("PrimaryCurrency"), "300") << "never shown";
    EXPECT_TRUE(Mirrored("PrimaryCurrency").empty());
    // The spinner blocks touches for the whole game through the dispatcher, so this flag shows
    // whether it is up.
    EXPECT_FALSE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents())
        << "the spinner is up";

    // Sent after a failed refresh too: the spinner goes either way.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSUserDataManager::kRefreshUserDataSuccessNotification);
    zbrtest::DeliverNotifications();
    EXPECT_TRUE(engine::Director::getInstance().getTouchDispatcher()->isDispatchEvents());
    EXPECT_EQ(top->GetRefreshCount(), refreshes + 1);
    EXPECT_EQ(Shown("PrimaryCurrency"),
              zobrin::ZBRUtils::FormatNumberWithSigns(record->GetPrimaryCurrency(), 4));

    // The same notification a second time must change nothing, because the HUD stopped observing
    // after the first answer.
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(
        kestova::KSUserDataManager::kRefreshUserDataSuccessNotification);
    zbrtest::DeliverNotifications();
    EXPECT_EQ(top->GetRefreshCount(), refreshes + 1) << "observed once";
}

TEST_F(TopHudTest, ThePictureIsCachedUnderPlainUserIdsOnly) {
    auto* loader = top->GetLayoutObjectByName<zobrin::KSProfilePicLoader>("Profile");
    ASSERT_NE(loader, nullptr);
    const struct {
        const char* userId;
        bool cached;
    } cases[] = {
        {"1015", true}, {"fb_user-7", true}, {"../escape", false}, {"a/b", false}, {"name with space", false},
        {"..", false},  {"x%2e", false},
    };
    java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(true));
    // Letters, digits, underscore and hyphen pass in these rows; dots, slashes, spaces and percent
    // signs do not. The id becomes part of a file name, so "../escape" would otherwise lead out of
    // the Assets folder.
    for (const auto& c : cases) {
        // Already cached, so nothing is fetched.
        if (c.cached) folders.WriteDocument(std::string("Assets/") + c.userId + "-hd.jpeg", "not a picture");
        kestova::KSUserDataManager::GetInstance()->KSIDAdvancedFetchCompleted(c.userId);
        top->ReSetProfilePicture();
        const std::string expected = c.cached ? zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(
                                                    std::string("Assets/") + c.userId + "-hd.jpeg")
                                              : "";
        // A refused id leaves the local path empty. The address is still set, as the last check in
        // the loop shows.
        EXPECT_EQ(loader->GetLocalPath(), expected) << c.userId;
        EXPECT_FALSE(loader->IsDownloading()) << c.userId << ": nothing fetched to write";
        EXPECT_NE(loader->GetURL().find("width=150"), std::string::npos) << c.userId;
    }

    java::registerAnswer(kFacebook, "IsLoggedIn", "()Z", jni::Value(false));
    top->SetProfilePicture();
    EXPECT_EQ(loader->GetLocalPath(), "") << "not logged in: the last picture is only hidden";
}

TEST_F(TopHudTest, ButtonsReachTheDelegateOnlyWhileTheHudIsVisible) {
    auto* settings = top->GetLayoutObjectByName<zobrin::KSButton>("Settings");
    top->ButtonCallBack(settings);
    EXPECT_EQ(delegate->hudButtons, std::vector<std::string>{"Settings"});
    top->setIsHudVisible(false);
    top->ButtonCallBack(settings);
    // The size is still 1 from the first press, so the second one did not reach the delegate.
    EXPECT_EQ(delegate->hudButtons.size(), 1u);
}

TEST_F(TopHudTest, TheCartControllerGoesWithTheHud) {
    kestova::KSCartButtonController* cart = top->getCartButtonController();
    ASSERT_NE(cart, nullptr);
    // The name is copied now because the controller cannot be asked once the HUD is gone.
    const std::string name = cart->GetControllerName();
    // The manager's reference goes first, so that the release below is the one that destroys the
    // HUD.
    kestova::KSCasinoManager::GetInstance()->setHUD(nullptr);
    engine::safeRelease(top);  // the cart view unloads after its controller was removed
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(name), nullptr);
}

TEST_F(TopHudTest, AReloadsOldHudLeavesTheNewCartControllerRegistered) {
    KSGenericHud* next = Build();  // a reload builds the new HUD before the old one goes
    kestova::KSCartButtonController* cart = next->getCartButtonController();
    ASSERT_NE(cart, nullptr);
    ASSERT_NE(cart, top->getCartButtonController());
    // Build has already given the manager the new HUD, so this release destroys the old one. Its
    // cleanup must leave the new controller's registration alone.
    engine::safeRelease(top);
    EXPECT_EQ(zobrin::KSWidgetsManager::GetController(cart->GetControllerName()), cart);
    // From here TearDown releases the new HUD in place of the old one.
    top = next;
}

}  // namespace
