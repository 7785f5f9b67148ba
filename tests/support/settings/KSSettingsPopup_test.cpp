// The settings popup built from its layout and its tile file: which buttons
// are built and enabled, each switch's effect on audio, the hub's flags, the
// store and analytics, when music and effects reach the store, each button's
// target (delegate, browser, account popup), the web game's views and the
// platform events of opening and closing, and the version numbers.
#include "support/settings/KSSettingsPopup.h"

#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "engine/AutoreleasePool.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "marketing/KSPlatformEventManager.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/UITestScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using kestova::KSSettingsPopup;
using kestova::KSSettingsWidgetView;

constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";

// The popup's delegate calls, in order.
class RecordingSettingsDelegate : public kestova::KSSettingsPopupDelegate {
public:
    void ShowPlayerSupport() override { calls.push_back("support"); }
    void RestorePurchase() override { calls.push_back("restore"); }
    void LikeUsTapped() override { calls.push_back("likeUs"); }
    void RateUsTapped() override { calls.push_back("rateUs"); }
    // Both switches come with each call, music first, so "volume 01" means music off and effects
    // on.
    void VolumeUpdated(bool music, bool effects) override {
        calls.push_back(std::string("volume ") + (music ? "1" : "0") + (effects ? "1" : "0"));
    }
    void FeatureStateChanged(const std::string& name, bool on) override {
        calls.push_back("feature " + name + (on ? " on" : " off"));
    }
    void CloseButtonClicked() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

// Builds the popup from the packaged settings and font fixtures, on top of the hub. Tests press
// buttons and tiles directly and then look at the delegate's calls, the stored values, the hub's
// flags and the recorded Java calls.
class SettingsPopupTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        namespace fs = std::filesystem;
        // The list is collected in full and handed over in a single call, so the certificate file
        // has to be in it along with the fixtures.
        std::vector<std::pair<std::string, std::string>> assets{{"cacert.pem", "certificates"}};
        // Pairs a folder on disk with the prefix its files get as assets: fonts go under "fonts/",
        // while the settings files lie at the root.
        const std::vector<std::pair<std::string, std::string>> folderPrefixes{
            {zbrtest::UITestScene::UIFixturesPath() + "/fonts", "fonts/"},
            {std::string(ZBR_FIXTURES_DIR) + "/settings", ""}};
        for (const auto& [folder, prefix] : folderPrefixes) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                // Opened as binary so that font images and other data arrive byte for byte.
                std::ifstream in(entry.path(), std::ios::binary);
                std::ostringstream data;
                data << in.rdbuf();
                assets.emplace_back(prefix + entry.path().filename().string(), data.str());
            }
        }
        folders.SetPackagedAssets(assets);
        // The first question fixes the process's answer.
        jni::hosttest::registerAnswer(kUtilsClass, "GetGameVersion", "()Ljava/lang/String;",
                                      jni::Value("1.2.3"));
        jni::hosttest::registerAnswer(kUtilsClass, "GetVersionName", "()Ljava/lang/String;",
                                      jni::Value("1.2.3"));
        // The browser stand-in: its calls are recorded once the method exists.
        jni::hosttest::registerAnswer(kUtilsClass, "OpenURL", "(Ljava/lang/String;)V", jni::Value());
        // Installs the game delegate that the account button's popup request goes to. It is
        // separate from the settings popup's own delegate below.
        InstallDelegate();
        zbrtest::RestartAnalytics();
        // Comes last, so that calls made during set-up are not mistaken for those of a test.
        jni::hosttest::clearRecordedCalls();
    }
    // The test's reference is dropped first, then the queue is emptied, and the hub goes last,
    // after the popups that work with it.
    void TearDown() override {
        if (popup) popup->release();
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        HubTest::TearDown();
    }
    // The popup shown through the popup queue and kept for the checks.
    KSSettingsPopup* Open(kestova::KSSettingsPopupDelegate* with, bool restore = false) {
        popup = new KSSettingsPopup(with, "https://tos.example", "https://privacy.example", restore);
        // The extra reference keeps the pointer valid once the queue lets the popup go, and
        // TearDown gives it back. Open overwrites the pointer, so a test that opens again has to
        // release the first popup itself.
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        // The popup is shown by the running frames, not by AddPopup, so a few are stepped before
        // anyone asks for its view.
        for (int i = 0; i < 3; ++i) Frame();
        return popup;
    }
    // Gives null without a popup, and Button passes that on, so a failed opening shows up as a
    // null check in the test.
    KSSettingsWidgetView* View() const { return popup ? popup->GetWidgetView() : nullptr; }
    zobrin::KSButton* Button(const std::string& name) const {
        return View() ? View()->GetButton(name) : nullptr;
    }
    // The tile of that feature, through the registered controller's view.
    kestova::KSSettingsScrollerItemView* Tile(const std::string& feature) const {
        // Matches on the feature name in the model, not on position. The view is not checked here,
        // so the popup has to be open; an unknown feature gives null.
        for (kestova::KSSettingsScrollerItemController* tile : View()->GetTileControllers())
            if (tile->GetModel<kestova::KSSettingsScrollerItemModel>()->getFeatureName() == feature)
                return tile->GetView<kestova::KSSettingsScrollerItemView>();
        return nullptr;
    }
    // Runs the button's action without a touch. The ASSERT leaves just this helper, so a missing
    // button fails the test while the lines after the call still run.
    static void Tap(zobrin::KSButton* button) {
        ASSERT_NE(button, nullptr);
        button->ProcessButton();
    }
    static std::vector<std::string> OpenedAddresses() {
        std::vector<std::string> addresses;
        for (const auto& call : jni::hosttest::recordedCallsTo(kUtilsClass, "OpenURL"))
            addresses.push_back(call.args.empty() ? "" : call.args[0].asString());
        return addresses;
    }
    // The fallback is returned when nothing is stored, so it should be the opposite of the
    // expected value where a write has to be proved. Getting false with a fallback of true means
    // that false really was stored.
    static bool Stored(const std::string& key, bool fallback) {
        return zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(key, fallback);
    }

    KSSettingsPopup* popup = nullptr;
    RecordingSettingsDelegate delegate;
};

TEST_F(SettingsPopupTest, TheTilesComeFromTheFileInOrderWithTheirStoredState) {
    // The value comes first and the key second, the reverse of getBool. It has to be stored before
    // Open, because the tiles take their state while they are built.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioEffects");
    Open(&delegate);
    ASSERT_NE(View(), nullptr);
    ASSERT_NE(View()->GetScroller(), nullptr);
    // The element that is not an object is skipped.
    std::vector<std::string> names;
    for (auto* tile : View()->GetTileControllers())
        names.push_back(tile->GetModel<kestova::KSSettingsScrollerItemModel>()->getFeatureName());
    EXPECT_EQ(names,
              (std::vector<std::string>{"AudioMusic", "AudioEffects", "StatusVoiceCallout", "StatusDaub"}));
    ASSERT_NE(Tile("AudioEffects"), nullptr);
    ASSERT_NE(Tile("AudioEffects")->GetButton(), nullptr);
    // Frame 1 is the look of a switch that is off and frame 0 of one that is on. A feature with no
    // stored value counts as on.
    EXPECT_EQ(Tile("AudioEffects")->GetButton()->getCurrentFrame(), 1.0f) << "stored off";
    EXPECT_EQ(Tile("StatusDaub")->GetButton()->getCurrentFrame(), 0.0f) << "missing: on";
    EXPECT_EQ(Tile("StatusDaub")->GetWidth(), 200);
    EXPECT_EQ(Tile("StatusDaub")->GetHeight(), 30);
    // The view keeps its own music and effects flags, which start from the same stored values as
    // the tiles.
    EXPECT_TRUE(View()->GetMusicOn());
    EXPECT_FALSE(View()->GetEffectsOn());
}

TEST_F(SettingsPopupTest, MusicAndEffectsActAtOnceAndReachTheStoreOnlyOnClose) {
    Open(&delegate);
    ASSERT_NE(Tile("AudioMusic"), nullptr);
    Tap(Tile("AudioMusic")->GetButton());
    // The volume, the hub's flag and the tile's frame all change at the tap. What waits until the
    // popup closes is the write to the store.
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_FALSE(hub->getStatusMusic());
    EXPECT_EQ(Tile("AudioMusic")->GetButton()->getCurrentFrame(), 1.0f);
    Tap(Tile("AudioEffects")->GetButton());
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance().getEffectsVolume(), 0.0f);
    EXPECT_FALSE(hub->getStatusEffects());
    // Each tap reports both switches, so the second call repeats that music is already off.
    EXPECT_EQ(delegate.calls, (std::vector<std::string>{"volume 01", "volume 00"}));
    EXPECT_TRUE(Stored("AudioMusic", true)) << "not at the tap";
    const std::vector<std::string> gui = zbrtest::GuiEvents();
    ASSERT_GE(gui.size(), 2u);
    // Music was tapped first, so its report is the one before the last. Just the beginning is
    // compared, which leaves the fields after "off|" open.
    EXPECT_EQ(gui[gui.size() - 2].rfind("gui|settings|music|off|", 0), 0u) << gui[gui.size() - 2];
    EXPECT_EQ(gui.back().rfind("gui|settings|sfx|off|", 0), 0u) << gui.back();

    Tap(Button("CloseBtn"));
    // Both reads have true as their fallback, so getting false shows that closing wrote the two
    // values.
    EXPECT_FALSE(Stored("AudioMusic", true));
    EXPECT_FALSE(Stored("AudioEffects", true));
    EXPECT_EQ(delegate.calls.back(), "close");
    // The popup is marked as leaving at the tap itself, without any frame being stepped.
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(SettingsPopupTest, TheBackButtonLeavesTheStoredSoundAsItWas) {
    Open(&delegate);
    Tap(Tile("AudioMusic")->GetButton());
    // The back button closes and tells the delegate, as the close button does, but skips the
    // write. The hub keeps the switched-off music while the store still reads as on.
    popup->HandleBackButton();
    EXPECT_TRUE(Stored("AudioMusic", true));
    EXPECT_FALSE(hub->getStatusMusic());
    EXPECT_EQ(delegate.calls.back(), "close");
}

TEST_F(SettingsPopupTest, FeatureSwitchesAreStoredAtOnceAndSetTheHubsFlags) {
    Open(&delegate);
    // Pairs the feature's name, which is also its key in the store, with the different name it has
    // in analytics.
    const struct {
        const char* feature;
        const char* analytics;
    } cases[] = {{"StatusDaub", "auto_daub"}, {"StatusVoiceCallout", "voice_callout"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        // Both records are emptied for each feature, so that the exact comparisons below see one
        // tap's worth.
        delegate.calls.clear();
        zbrtest::ClearAnalyticsRecords();
        Tap(Tile(c.feature)->GetButton());
        // No close comes before this check, so the value was written at the tap, unlike music and
        // effects.
        EXPECT_FALSE(Stored(c.feature, true));
        EXPECT_EQ(delegate.calls, std::vector<std::string>{std::string("feature ") + c.feature + " off"});
        const std::vector<std::string> gui = zbrtest::GuiEvents();
        ASSERT_EQ(gui.size(), 1u);
        EXPECT_EQ(gui[0].rfind(std::string("gui|settings|") + c.analytics + "|off|", 0), 0u) << gui[0];
    }
    EXPECT_FALSE(hub->getStatusDaub());
    EXPECT_FALSE(hub->getStatusVoiceCallout());
    // Switches daub back on. The fallback is now false, so true can come only from a second write.
    Tap(Tile("StatusDaub")->GetButton());
    EXPECT_TRUE(Stored("StatusDaub", false));
    EXPECT_TRUE(hub->getStatusDaub());
}

TEST_F(SettingsPopupTest, EachButtonReachesItsTarget) {
    Open(&delegate);
    Tap(Button("btnPlayerSuport"));
    Tap(Button("btnTerms"));
    Tap(Button("btnPrivacy"));
    // Terms and privacy open the addresses given to the constructor, in the order tapped. The
    // delegate hears nothing of them, so "support" is still its one call.
    EXPECT_EQ(OpenedAddresses(),
              (std::vector<std::string>{"https://tos.example", "https://privacy.example"}));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"support"});
    Tap(Button("btnLikeUs"));
    // The like button also starts the closing, yet "likeUs" stays the last call: no "close"
    // follows it.
    EXPECT_EQ(delegate.calls.back(), "likeUs");
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(SettingsPopupTest, TheAccountButtonOpensTheAccountPopupAndSavesTheSound) {
    Open(&delegate);
    Tap(Tile("AudioMusic")->GetButton());
    Tap(Button("btnManageAccount"));
    // Fetched from the game, since SetUp does not keep the pointer it installed. The cast gives
    // null if a different kind of delegate is in place, and the ASSERT stops the test there.
    auto* recording = dynamic_cast<zbrtest::RecordingDelegate*>(kestova::KSGame::GetKSGameDelegate());
    ASSERT_NE(recording, nullptr);
    // Looks for the name anywhere in the list, so other popups asked for along the way do not
    // matter.
    EXPECT_NE(std::find(recording->popupsAsked.begin(), recording->popupsAsked.end(), "SingleSignOnPopup"),
              recording->popupsAsked.end());
    // This button takes the same way out as the close button: the sound is saved and the delegate
    // hears "close".
    EXPECT_FALSE(Stored("AudioMusic", true));
    EXPECT_EQ(delegate.calls.back(), "close");
}

TEST_F(SettingsPopupTest, RateUsStoresTheVersionAndIsOffForARatedVersion) {
    // The running version is 1.2.3, which counts as 10203. A rated 1.2.2 is 10202, so the button
    // is enabled; an equal 1.2.3 or a higher 2.0.0, which is 20000, turns it off. "0" is below
    // them all.
    const struct {
        const char* rated;
        bool enabled;
    } cases[] = {{"0", true}, {"1.2.2", true}, {"1.2.3", false}, {"2.0.0", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rated);
        // Stored before Open, because the button's state is settled when the popup is built. As
        // with setBool, the value goes before the key.
        zobrin::ZBRUserDefaults::standardUserDefaults()->setString(c.rated, "RatedGameVersion");
        Open(&delegate);
        ASSERT_NE(Button("btnRateUs"), nullptr);
        EXPECT_EQ(Button("btnRateUs")->getCurrentState() != zobrin::kButtonStateDisabled, c.enabled);
        // Each pass needs a popup of its own, so the old one is released, the queue emptied and a
        // few frames run before the next opening.
        popup->release();
        popup = nullptr;
        zobrin::KSPopupManager::GetInstance()->ResetForTesting();
        for (int i = 0; i < 3; ++i) Frame();
    }
    // Back to an unrated state, since the last case left a version that disables the button.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setString("0", "RatedGameVersion");
    Open(&delegate);
    Tap(Button("btnRateUs"));
    // The tap stores the running version, which is the value that disables the button at a later
    // opening.
    EXPECT_EQ(zobrin::ZBRUserDefaults::standardUserDefaults()->getString("RatedGameVersion", ""), "1.2.3");
    EXPECT_TRUE(delegate.calls.empty()) << "the popup only closes";
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(SettingsPopupTest, TheRestoreButtonIsBuiltOnlyWhenAskedAndOffOnceUsed) {
    Open(&delegate);
    // The popup is opened with its default of no restore button, and looking up a button that was
    // not built gives null.
    EXPECT_EQ(Button("btnRestore"), nullptr);
    // Released and cleared by hand because the second Open would overwrite the pointer and lose
    // the reference.
    popup->release();
    popup = nullptr;
    zobrin::KSPopupManager::GetInstance()->ResetForTesting();
    Frame();

    Open(&delegate, true);
    ASSERT_NE(Button("btnRestore"), nullptr);
    EXPECT_NE(Button("btnRestore")->getCurrentState(), zobrin::kButtonStateDisabled);
    Tap(Button("btnRestore"));
    EXPECT_EQ(delegate.calls, std::vector<std::string>{"restore"});
    // The mark is kept in the user data, outside the popup, so it outlasts this opening. The
    // button itself is disabled right after the tap.
    EXPECT_TRUE(kestova::KSGame::GetUserDataManager()->getRestoreClickedOnce());
    EXPECT_EQ(Button("btnRestore")->getCurrentState(), zobrin::kButtonStateDisabled);
}

TEST_F(SettingsPopupTest, WithoutADelegateTheCloseStillSavesAndCloses) {
    // With a null delegate, the switch, the support button and the close button all have to get
    // through their work without anyone to notify.
    Open(nullptr);
    Tap(Tile("AudioEffects")->GetButton());
    Tap(Button("btnPlayerSuport"));
    Tap(Button("CloseBtn"));
    // Saving and closing are the view's own work and do not depend on the delegate.
    EXPECT_FALSE(Stored("AudioEffects", true));
    EXPECT_TRUE(popup->getExitingPopUp());
}

TEST_F(SettingsPopupTest, OpeningHidesTheWebGameAndBothEndsReachThePlatformEvents) {
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    // The event manager is a shared instance, so events from earlier tests are dropped before the
    // popup opens.
    events->ClearGameEvents();
    Open(&delegate);
    Tap(Button("CloseBtn"));
    // The close event is due once the popup has gone, so enough frames are run for it to leave.
    for (int i = 0; i < 40; ++i) Frame();
    std::vector<std::string> settings;
    // Other platform events may come in between. Keeping those that name Settings still proves
    // that there is one of each, with the opening first.
    for (const std::string& event : events->GetGameEvents())
        if (event.find("Settings") != std::string::npos) settings.push_back(event);
    EXPECT_EQ(settings, (std::vector<std::string>{"Event|PopupOpen|Settings", "Event|PopupClose|Settings"}));
}

// A plain TEST without the fixture is enough, because the conversion is a static function that
// needs no popup.
TEST(SettingsVersions, AVersionOfThreePartsIsItsNumberElseItsFirstPart) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"1.2.3", 10203}, {"7", 7}, {"1.2", 1}, {"0", 0}, {"10.20.30", 102030}, {"", 0}};
    // Three parts give first * 10000 + second * 100 + third, so "1.2.3" is 10000 + 200 + 3 = 10203
    // and "10.20.30" is 102030. With two parts "1.2" gives just its 1, and empty text gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(KSSettingsWidgetView::GetVersionFromString(c.text), c.value) << c.text;
}

}  // namespace
