// The product's side of the settings popup, the help desk and the music: the
// FAQ opened with the player's metadata, tags and contact rule as the Java
// side receives it, the switches and the voice call-out as the web game
// receives them, the like-us and rate-us pages, the close report, the
// settings popup handing its choices on, and the music fade with its
// follow-up file under the "AudioMusic" switch.
#include "audio/AudioEngine.h"
#include "audio/AudioRecorder.h"
#include "casino/KSCasinoManager.h"
#include "engine/LogCapture.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/Tweener.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "java/JavaSideControl.h"
#include "product/LVBGameDelegate.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/WebGamePageKit.h"
#include "support/helpdesk/HelpShiftHSTagsVO.h"
#include "support/helpdesk/HelpShiftManager.h"
#include "support/settings/KSSettingsPopup.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

namespace control = jni::hosttest;
using jni::Value;

// Answers are registered and recorded calls are looked up under these names, so both sides must
// use the same constant.
constexpr const char* kHelpDeskClass = "com/zobrin/zbrjavalib/KSHelpShiftManager";
constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";
constexpr const char* kFacebookClass = "com/zobrin/zbrjavalib/KSFacebookManager";
// Given to the help desk at start and expected back, unchanged, as the page shown on old devices.
constexpr const char* kFaqAddress = "https://support.example/faq?han=1&hpn=1&p=android";

// Text whose top level is not a JSON object fails the cast. That marks the test as failed and
// prints the text, but the test goes on and the caller receives null.
engine::Dictionary* Parse(const std::string& text) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(text));
    EXPECT_NE(dictionary, nullptr) << text;
    return dictionary;
}

// A map entry of a recorded Java value; a void value when it is missing.
Value Member(const Value& map, const std::string& key) {
    for (const auto& entry : map.asMap())
        if (entry.first == key) return entry.second;
    return Value();
}

// Keeps the order of the list, so comparing the result also checks the order of the tags.
std::vector<std::string> Texts(const Value& list) {
    std::vector<std::string> texts;
    for (const Value& item : list.asList()) texts.push_back(item.asString());
    return texts;
}

// The web game's "set_volume" messages as "music effect vo".
std::vector<std::string> VolumeMessages() {
    std::vector<std::string> messages;
    for (const webview::ReceivedText& text : zbrtest::PostedToPage()) {
        // Other events are skipped, so an empty result means that no volume was sent, not that the
        // page received nothing.
        if (text.event != "set_volume") continue;
        Json::Value parsed;
        std::istringstream(text.text) >> parsed;
        // JsonCpp reads a missing field as 0, which looks the same here as a switch turned off.
        messages.push_back(std::to_string(parsed["music"].asInt()) + " " +
                           std::to_string(parsed["effect"].asInt()) + " " +
                           std::to_string(parsed["vo"].asInt()));
    }
    return messages;
}

// Calls to the Java side are answered from registered values and recorded, and messages to the web
// game are kept by the page, so the tests judge the product by what leaves it.
class SettingsDelegateTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        // Once per process; later calls keep these settings.
        kestova::HelpShiftManager::GetInstance()->Initialize("key", "support.example", "app_1", kFaqAddress);
        control::registerAnswer(kHelpDeskClass, "ShowFAQs", "(Ljava/util/HashMap;)V", Value());
        control::registerAnswer(kUtilsClass, "OpenURL", "(Ljava/lang/String;)V", Value());
        control::registerAnswer(kUtilsClass, "ShowWebView", "(Ljava/lang/String;Z)V", Value());
        // The usual case is a newer device without Facebook; tests that need otherwise register
        // another answer after this.
        SetApiLevelBelow21(false);
        SetFacebookLoggedIn(false);
        // Sets the two limits used by the tag tests: a factor of 2 makes a monetizer and a factor
        // of 10 also a whale. The page address is the one like-us opens.
        SetGameData(R"({"mobileDefaults": [{"spender": 2, "whaleMonetizationFactor": 10,
                                            "fbPageURL": "https://facebook.example/lorvane"}]})");
        // Done last, so that anything sent or called during the setup is not counted by the tests.
        zbrtest::Page().clearReceived();
        control::clearRecordedCalls();
    }
    // Undoes changes to state that outlives a test: pending tweens, the music switch and the game
    // data held by singletons.
    void TearDown() override {
        zobrin::Tweener::RemoveAllTweens();
        // A fade test turns this switch off, and the setting would otherwise carry over to the
        // tests that follow. The value comes before the key in this call.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(true, "AudioMusic");
        kestova::KSGameDataManager::GetInstance()->setGameData(nullptr);
        kestova::KSGameDataManager::GetInstance()->setGameConfig(nullptr);
        CasinoTest::TearDown();
    }
    // Replaces the whole game data, so a test that passes its own text loses the defaults row of
    // the setup.
    static void SetGameData(const std::string& json) {
        kestova::KSGameDataManager::GetInstance()->setGameData(Parse(json));
    }
    // The answer belongs to the method and not to its argument, so the level the product asks
    // about is not checked here.
    static void SetApiLevelBelow21(bool below) {
        control::registerAnswer(kUtilsClass, "IsOSVersionLessThan", "(I)Z", Value(below));
    }
    static void SetFacebookLoggedIn(bool loggedIn) {
        control::registerAnswer(kFacebookClass, "IsLoggedIn", "()Z", Value(loggedIn));
    }
    // A record past every migration step, so its values stand as given.
    static void SetRecord(const std::string& json) {
        engine::Dictionary* blob = Parse(json);
        // Written after parsing, so a version or first name in the given text is overwritten.
        blob->setObject(engine::String::create("68"), "blobVersion");
        blob->setObject(engine::String::create("Ana"), "firstName");
        kestova::KSUserData* user = kestova::KSGame::GetUserData();
        user->InitWithDictionary(blob);
        // Skipped for a user that is already initialised.
        if (!user->IsInitialised()) user->InitUserData();
    }
    // The one FAQ request's configuration, as the Java side received it.
    static Value OnlyFaqConfig() {
        // Counts the calls since the last clearing, so a test that makes several requests must
        // clear the records between them. With no recorded call it fails the test and returns a
        // void value instead of reading past the end.
        const auto calls = control::recordedCallsTo(kHelpDeskClass, "ShowFAQs");
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() || calls[0].args.empty() ? Value() : calls[0].args[0];
    }
    static std::vector<std::string> OpenedURLs() {
        std::vector<std::string> urls;
        for (const auto& call : control::recordedCallsTo(kUtilsClass, "OpenURL"))
            urls.push_back(call.args[0].asString());
        return urls;
    }
    // Builds the part of a report that holds the balances, in the order primary currency, XP,
    // secondary currency. The values are read when the check runs, so no test depends on fixed
    // amounts.
    static std::string Balances() {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        return std::to_string(casino->GetPrimaryCurrency()) + "|" + std::to_string(casino->GetXP()) + "|" +
               std::to_string(casino->GetSecondaryCurrency());
    }
};

TEST_F(SettingsDelegateTest, SupportOpensTheFaqWithTheMetadataTagsAndContactRule) {
    // The contact rule goes with purchases: none gives "AFTER_VIEWING_FAQS", one or more gives
    // "ALWAYS". The tags go with the factor, so 0, 2 and 10 give no monetizer, a monetizer, and a
    // monetizer who is also a whale. An empty last login must arrive as "0".
    const struct {
        const char* record;
        const char* contact;
        const char* purchases;
        const char* lastLogin;
        std::vector<std::string> tags;
    } cases[] = {
        {R"({"monetization_count": "0", "monetization_factor": "0", "lastLogin": "", "joiningDate": "1690000000"})",
         "AFTER_VIEWING_FAQS",
         "0",
         "0",
         {"non-monetizer", "vip-tier0"}},
        {R"({"monetization_count": "1", "monetization_factor": "2", "lastLogin": "1700000000"})",
         "ALWAYS",
         "1",
         "1700000000",
         {"monetizer", "vip-tier0"}},
        {R"({"monetization_count": "3", "monetization_factor": "10", "lastLogin": "1700000001"})",
         "ALWAYS",
         "3",
         "1700000001",
         {"monetizer", "whale", "vip-tier0"}},
    };
    for (const auto& c : cases) {
        SetRecord(c.record);
        // Each round makes one request, and OnlyFaqConfig fails if the one from the round before
        // is still recorded.
        control::clearRecordedCalls();
        delegate->ShowPlayerSupport();
        const Value config = OnlyFaqConfig();
        EXPECT_EQ(Member(config, "enableContactUs").asString(), c.contact) << c.record;
        EXPECT_EQ(Member(config, "requireEmail").asString(), "yes") << c.record;
        const Value metadata = Member(config, "customMetadata");
        EXPECT_EQ(Member(metadata, "numberOfPurchases").asString(), c.purchases) << c.record;
        EXPECT_EQ(Member(metadata, "lastLogin").asString(), c.lastLogin) << c.record;
        EXPECT_EQ(Texts(Member(metadata, "hs-tags")), c.tags) << c.record;
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        // The records give neither level nor coins, so the expected values come from the casino
        // manager.
        EXPECT_EQ(Member(metadata, "level").asString(), std::to_string(casino->GetCurrentLevel()));
        EXPECT_EQ(Member(metadata, "coins").asString(), std::to_string(casino->GetPrimaryCurrency()));
        // The entry point tells the ways into the FAQ apart: this one leaves "settings", while the
        // support link further down leaves "loading_screen".
        EXPECT_EQ(kestova::HelpShiftManager::GetInstance()->GetEntryPoint(), "settings");
    }
    // The joining date of the first case, read as a number.
    SetRecord(cases[0].record);
    // The loop ended on the third record, which has no joining date, so the first is loaded again
    // and its request is counted afresh.
    control::clearRecordedCalls();
    delegate->HandleSupportLinkAction();
    EXPECT_EQ(Member(Member(OnlyFaqConfig(), "customMetadata"), "joiningDate").asString(), "1690000000");
    EXPECT_EQ(kestova::HelpShiftManager::GetInstance()->GetEntryPoint(), "loading_screen");
}

TEST_F(SettingsDelegateTest, AConnectedPlayerIsTaggedSoAndOldDevicesGetTheWebPageOnly) {
    SetRecord(R"({"monetization_count": "0"})");
    SetFacebookLoggedIn(true);
    delegate->OpenHelpShift("purchase_cancel_popup");
    // The Facebook tag stands between the spending tag and the VIP tier, and the order is part of
    // the check.
    EXPECT_EQ(Texts(Member(Member(OnlyFaqConfig(), "customMetadata"), "hs-tags")),
              (std::vector<std::string>{"non-monetizer", "facebook connected", "vip-tier0"}));

    // The request above is already recorded and would break the check that the old device gets no
    // FAQ call.
    control::clearRecordedCalls();
    SetApiLevelBelow21(true);
    delegate->ShowPlayerSupport();
    EXPECT_TRUE(control::recordedCallsTo(kHelpDeskClass, "ShowFAQs").empty());
    const auto pages = control::recordedCallsTo(kUtilsClass, "ShowWebView");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].args[0].asString(), kFaqAddress);
    // The name is still the one passed to OpenHelpShift. On a newer device ShowPlayerSupport would
    // have changed it to "settings".
    EXPECT_EQ(kestova::HelpShiftManager::GetInstance()->GetEntryPoint(), "purchase_cancel_popup")
        << "the web page leaves the entry point as it was";
}

// Both limits are inclusive and the factor keeps its fraction: 2 and 10 reach their flags, while
// 1.5 and 9.5 do not. Rounding up would make 1.5 a monetizer and 9.5 a whale.
TEST_F(SettingsDelegateTest, TagFlagsFollowTheFactorAgainstTheDefaults) {
    const struct {
        const char* factor;
        bool monetizer;
        bool whale;
    } cases[] = {{"1.5", false, false}, {"2", true, false}, {"9.5", true, false}, {"10", true, true}};
    for (const auto& c : cases) {
        // The raw strings close around the factor, so the first row gives {"monetization_factor":
        // "1.5"}.
        SetRecord(std::string(R"({"monetization_factor": ")") + c.factor + R"("})");
        kestova::HelpShiftHSTagsVO* flags = delegate->GetUserHSTag();
        EXPECT_EQ(flags->isMonetizer, c.monetizer) << c.factor;
        EXPECT_EQ(flags->isWhale, c.whale) << c.factor;
        EXPECT_EQ(flags->vipTier, 0);
    }
}

// Mended: without a defaults row neither flag is set and like-us opens nothing.
TEST_F(SettingsDelegateTest, WithoutADefaultsRowThePlayerIsNoSpenderAndLikeUsOpensNothing) {
    // A factor of 50 is far above both limits of the usual defaults row, so only the missing row
    // can keep the flags off.
    SetRecord(R"({"monetization_factor": "50", "monetization_count": "4"})");
    // An empty list and a missing key must behave alike.
    for (const char* data : {R"({"mobileDefaults": []})", R"({})"}) {
        SetGameData(data);
        control::clearRecordedCalls();
        kestova::HelpShiftHSTagsVO* flags = delegate->GetUserHSTag();
        EXPECT_FALSE(flags->isMonetizer) << data;
        EXPECT_FALSE(flags->isWhale) << data;
        delegate->LikeUsTapped();
        EXPECT_TRUE(OpenedURLs().empty()) << data;
        // The tags must agree with the flags: the record counts four purchases, yet the player is
        // still tagged "non-monetizer" because the tag does not follow the purchase count.
        delegate->ShowPlayerSupport();
        EXPECT_EQ(Texts(Member(Member(OnlyFaqConfig(), "customMetadata"), "hs-tags")),
                  (std::vector<std::string>{"non-monetizer", "vip-tier0"}))
            << data;
    }
}

TEST_F(SettingsDelegateTest, LikeUsAndRateUsOpenTheirPages) {
    // The rate-us address comes from the game config, the like-us address from the defaults row in
    // the game data. The setup does not fill the config, so this test does.
    kestova::KSGameDataManager::GetInstance()->setGameConfig(
        Parse(R"({"rateFeedbackURL": "market://details?id=lorvane"})"));
    delegate->LikeUsTapped();
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://facebook.example/lorvane"});

    control::clearRecordedCalls();
    zbrtest::ClearAnalyticsRecords();
    delegate->RateUsTapped();
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"market://details?id=lorvane"});
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // whatever follows the balances is left unchecked.
    EXPECT_EQ(gui[0].rfind("gui|rate_us|click||" + Balances() + "|", 0), 0u) << gui[0];
}

TEST_F(SettingsDelegateTest, ClosingTheSettingsIsReportedWithTheBalances) {
    zbrtest::ClearAnalyticsRecords();
    // Called directly on the product, without a popup; the back button test further down expects
    // the same report through one.
    delegate->CloseButtonClicked();
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    EXPECT_EQ(gui[0].rfind("gui|hud|settings|close|" + Balances() + "|", 0), 0u) << gui[0];
}

// The product keeps its own copies of the music and effects switches. One call sends both new
// values to the web game but updates at most one copy, the music first, so a double change needs a
// second call.
TEST_F(SettingsDelegateTest, VolumeChangesReachTheWebGameAndMoveOneCopyAtATime) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    hub->setStatusVoiceCallout(true);
    // Both copies must start on; otherwise the calls below would not be changes and the order of
    // the updates could not be seen.
    ASSERT_TRUE(delegate->GetMusicOn());
    ASSERT_TRUE(delegate->GetEffectsOn());

    // Both switches changed: the web game gets both, only the music copy moves.
    delegate->VolumeUpdated(false, false);
    // Music and effects come from the arguments, while the last digit is the hub's voice call-out,
    // still on.
    EXPECT_EQ(VolumeMessages(), std::vector<std::string>{"0 0 1"});
    EXPECT_FALSE(delegate->GetMusicOn());
    EXPECT_TRUE(delegate->GetEffectsOn());

    // The music as the copy has it: now the effects copy follows.
    zbrtest::Page().clearReceived();
    // VolumeUpdated has no argument for the voice, so the last digit can turn to 0 only through
    // the hub.
    hub->setStatusVoiceCallout(false);
    delegate->VolumeUpdated(false, false);
    EXPECT_EQ(VolumeMessages(), std::vector<std::string>{"0 0 0"});
    EXPECT_FALSE(delegate->GetEffectsOn());
}

TEST_F(SettingsDelegateTest, OnlyTheVoiceCalloutSwitchReachesTheWebGame) {
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    // Music on and effects off, so that the expected "1 0 0" shows each value in its own place.
    hub->setStatusMusic(true);
    hub->setStatusEffects(false);
    // Neither of these two switches sends a message; the check below would catch one from either.
    delegate->FeatureStateChanged("StatusMusic", false);
    delegate->FeatureStateChanged("StatusDaub", false);
    EXPECT_TRUE(VolumeMessages().empty());
    delegate->FeatureStateChanged("StatusVoiceCallout", false);
    EXPECT_EQ(VolumeMessages(), std::vector<std::string>{"1 0 0"});
}

// The settings popup hands the player's choices to the product, which passes
// them on: the voice call-out switch reaches the hub and the web game.
TEST_F(SettingsDelegateTest, TheSettingsPopupHandsItsChoicesToTheProduct) {
    // One purchase, so that the FAQ opened through the popup has the contact rule "ALWAYS".
    SetRecord(R"({"monetization_count": "1"})");
    auto* popup =
        new kestova::KSSettingsPopup(delegate, "https://tos.example", "https://privacy.example", false);
    kestova::KSGame* hub = kestova::KSGame::GetInstance();
    hub->setStatusVoiceCallout(true);

    popup->FeatureUpdated("StatusVoiceCallout", false);
    EXPECT_FALSE(hub->getStatusVoiceCallout());
    // Reaches the hub but sends nothing to the web game, which is why two messages are expected
    // below and not three.
    popup->FeatureUpdated("StatusDaub", false);
    EXPECT_FALSE(hub->getStatusDaub());
    popup->VolumeUpdated(false, true);
    EXPECT_FALSE(delegate->GetMusicOn());
    // The first message takes music and effects from the hub. This test does not set those
    // switches, so the expected text is built from their present values. The second message, "0 1
    // 0", takes them from VolumeUpdated, with the voice already off.
    const std::string music = hub->getStatusMusic() ? "1" : "0";
    const std::string effects = hub->getStatusEffects() ? "1" : "0";
    EXPECT_EQ(VolumeMessages(), (std::vector<std::string>{music + " " + effects + " 0", "0 1 0"}));

    popup->OpenPlayerSupport();
    EXPECT_EQ(Member(OnlyFaqConfig(), "enableContactUs").asString(), "ALWAYS");
    popup->LikeUsTapped();
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://facebook.example/lorvane"});
    delete popup;

    // Without a delegate only the hub's switches follow.
    control::clearRecordedCalls();
    // The popup with a delegate has sent messages and opened the FAQ, which would spoil the empty
    // checks below.
    zbrtest::Page().clearReceived();
    auto* bare = new kestova::KSSettingsPopup(nullptr, "", "", false);
    // The first popup left this switch off, so finding it on proves that this popup changed the
    // hub by itself.
    bare->FeatureUpdated("StatusDaub", true);
    bare->OpenPlayerSupport();
    bare->VolumeUpdated(true, true);
    EXPECT_TRUE(hub->getStatusDaub());
    EXPECT_TRUE(control::recordedCallsTo(kHelpDeskClass, "ShowFAQs").empty());
    EXPECT_TRUE(VolumeMessages().empty());
    delete bare;
}

// The back button closes as the close button does, and only once while the
// popup tweens out.
TEST_F(SettingsDelegateTest, TheBackButtonReportsTheCloseOnce) {
    auto* popup = new kestova::KSSettingsPopup(delegate, "", "", false);
    popup->setStackIndex(0);  // the bottom visible popup: it tweens out
    zbrtest::ClearAnalyticsRecords();
    // The first press reports the close and starts the exit. The second finds the popup already
    // leaving and must add no report.
    popup->HandleBackButton();
    popup->HandleBackButton();
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_EQ(gui.size(), 1u);
    EXPECT_EQ(gui[0].rfind("gui|hud|settings|close|", 0), 0u) << gui[0];
    EXPECT_TRUE(popup->getExitingPopUp());
    // The exit tween is still pending and has to go before the popup is deleted, so that no later
    // step works on freed memory.
    zobrin::Tweener::RemoveAllTweens();
    delete popup;
}

class MusicFadeTest : public SettingsDelegateTest {
protected:
    void SetUp() override {
        SettingsDelegateTest::SetUp();
        // The recorded music file and volume belong to the whole process, so a file started by an
        // earlier test could otherwise pass for this one's.
        engine::hosttest::resetAudio();
    }
    // Tweens move only when updated, so the tests choose the exact frame to look at and do not
    // depend on real time.
    static void Step(int frames) {
        for (int i = 0; i < frames; ++i) zobrin::Tweener::UpdateTweens();
    }
    static float Volume() { return engine::AudioEngine::getInstance().getBackgroundMusicVolume(); }
};

TEST_F(MusicFadeTest, TheFadeFollowsTheTweenAndStartsTheNextFileFadingIn) {
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(1.0f);
    // Set before the fade, which starts this file when it ends and then empties the name.
    delegate->setNextMusicFile("map.mp3");
    delegate->FadeBGM(0.0f, 10);
    EXPECT_TRUE(delegate->getMusicFadeInProgress());
    Step(5);
    // Five of ten frames: the volume must lie strictly between its start of 1 and its target of 0.
    EXPECT_GT(Volume(), 0.0f);
    EXPECT_LT(Volume(), 1.0f);
    // Eleven frames in all, one past the length of the fade, so its end has been handled and the
    // next file is playing.
    Step(6);
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "map.mp3");
    EXPECT_TRUE(engine::hosttest::backgroundMusic().loop);
    EXPECT_TRUE(delegate->getNextMusicFile().empty());
    EXPECT_TRUE(delegate->getMusicFadeInProgress()) << "the next file fades in";
    EXPECT_LT(Volume(), 0.1f) << "from silence";
    // Enough frames for the fade-in to finish; the volume is then back at the full level it had
    // before the fade-out.
    Step(31);
    EXPECT_FALSE(delegate->getMusicFadeInProgress());
    EXPECT_FLOAT_EQ(Volume(), 1.0f);
}

TEST_F(MusicFadeTest, WithTheMusicSwitchedOffTheVolumeStaysAndEndsAtZero) {
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioMusic");
    // Neither 0 nor the target of 1, so an untouched volume cannot be mistaken for either end of
    // the fade.
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(0.6f);
    delegate->setNextMusicFile("map.mp3");
    delegate->FadeBGM(1.0f, 10);
    Step(5);
    EXPECT_FLOAT_EQ(Volume(), 0.6f) << "the volume does not follow the tween";
    // The fade still runs its ten frames and starts the next file. The volume then goes to 0
    // although the target was 1, and no fade-in follows.
    Step(6);
    EXPECT_FALSE(delegate->getMusicFadeInProgress());
    EXPECT_FLOAT_EQ(Volume(), 0.0f);
    EXPECT_EQ(engine::hosttest::backgroundMusic().path, "map.mp3") << "started silently";
    EXPECT_FALSE(zobrin::Tweener::IsTweenerActive()) << "without a fade";
}

}  // namespace

namespace {

// The overlay belongs to the shared screen manager, so what a test adds to it stays until it is
// removed.
zobrin::ZBROverlayScreen* Overlay() {
    return zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
}

class SupportHooksTest : public zbrtest::CasinoTest {
protected:
    void TearDown() override {
        // A test may end with the spinner still listed, and the next one would then find it before
        // showing its own.
        Overlay()->RemoveZBRUpdatable("LoadingSpinner", false);
        CasinoTest::TearDown();
    }
    // The product's own spinner hooks (the recording delegate shows the Java loader).
    void Show(const std::string& tag) { delegate->LVBGameDelegate::OnShowLoadSpinner(tag); }
    // The qualified name skips virtual dispatch and runs the product's own version, not the
    // override of the recording delegate.
    void Hide(const std::string& tag) { delegate->LVBGameDelegate::OnHideLoadSpinner(tag); }
};

TEST_F(SupportHooksTest, OneSpinnerShowsAndOnlyAPurchaseOfAMachineKeepsItOnHide) {
    Show("BonusGame");
    // The spinner is kept under one fixed name, whatever tag showed it. Comparing this pointer
    // after the second Show proves that no new spinner took its place.
    zobrin::ZBRUpdatable* first = Overlay()->GetZBRUpdatable("LoadingSpinner");
    ASSERT_NE(first, nullptr);
    Show("ActionSheetShare");
    EXPECT_EQ(Overlay()->GetZBRUpdatable("LoadingSpinner"), first) << "the one shown stays";
    Hide("PurchaseMachine");
    EXPECT_EQ(Overlay()->GetZBRUpdatable("LoadingSpinner"), first);
    // The pool is checked as well as the lookup, because a hide marks the spinner for removal
    // there and the lookup alone might not show it.
    EXPECT_FALSE(Overlay()->IsInRemovePool("LoadingSpinner"));
    // Matches neither tag used to show the spinner, so a hide does not depend on who asked for it.
    Hide("SomethingElse");
    EXPECT_TRUE(Overlay()->IsInRemovePool("LoadingSpinner")) << "whichever tag showed it";
}

TEST_F(SupportHooksTest, AQuestObjectiveSavesTheModifiedRecord) {
    // The save is seen only through its log line, so the capture has to exist before the call.
    engine::hosttest::LogCapture log;
    // The save must happen even when no quest is passed.
    delegate->KSQuestObjectiveCountUpdate(nullptr);
    EXPECT_TRUE(log.contains("[KSUserDataManager] SaveModifiedUserData"));
}

}  // namespace
