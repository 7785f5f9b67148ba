// The trivia loader: the launch whatever its arguments (parameters, builder
// arguments, the trivia service's deployment settings, the nickname), the
// trivia event table that never reaches the casino interface, and the back
// button that leaves the running game with its loader in place.
#include "casino/loaders/TriviaMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/loaders/MachineLoader.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "support/AnalyticsTestKit.h"
#include "support/JsonRpcTestKit.h"
#include "support/MachineLoaderTestKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/screen/FennicBaseScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using whitelabel::TriviaMachineLoader;

// Fixture that owns the loaders it launches until TearDown, so one test can launch several times
// and still read the screens of earlier launches. record and delegate come from the base fixture.
class TriviaMachineLoaderTest : public zbrtest::MachineLoaderTest {
protected:
    // The base runs first because the lines after it already write to record.
    void SetUp() override {
        MachineLoaderTest::SetUp();
        // The stats start at the text "0", the count from which the event table's expected wins go
        // up.
        record->SetUserDataVariables(Parse(R"({"triviaStats": {"number_of_wins": "0", "points": "0"}})"));
        // AddCoins takes a difference, so the present balance is subtracted to land on exactly
        // 4000 whatever the base left: from 1000 it would add 3000. The launch address is later
        // expected to carry "4000".
        record->AddCoins(4000 - record->GetPrimaryCurrency());
        // One fact but two analytics rows: the differing counts let the nickname test tell the two
        // lists apart.
        SetGameData(R"({"triviaFacts": [{"fact": "Owls cannot move their eyes."}],
                        "triviaAnalytics": [{"id": "1", "name": "round"}, {"id": "2", "name": "streak"}]})");
        // The launch address must begin with this base followed directly by the game folder, so
        // the closing slash matters.
        SetGameConfig(R"({"HtmlBaseUrl": "https://games.test/"})");
    }
    void TearDown() override {
        // The screens are read from the loaders here, which is why the vector is cleared last,
        // after the base has torn down.
        for (auto& loader : loaders) Keep(loader->GetScreen());
        MachineLoaderTest::TearDown();
        loaders.clear();
    }
    // Makes a new loader on each call and returns a borrowed pointer. It stays valid while further
    // launches grow the vector, because growth moves the unique_ptrs and not the loaders they
    // point to.
    TriviaMachineLoader* Launch(const std::string& id = "trivia") {
        zbrtest::ForgetMachineData();
        loaders.push_back(std::make_unique<TriviaMachineLoader>());
        answer = loaders.back()->LoadMachine(id, true, true, "trivia_icon");
        return loaders.back().get();
    }
    // Needs a loader that has been launched, since its screen is dereferenced without a check.
    static zbrtest::LaunchAddress Address(TriviaMachineLoader* loader) {
        return zbrtest::ReadLaunchAddress(loader->GetScreen()->GetMachineParams().launchUrl);
    }
    // The machine data the game will ask for; the test is skipped while the builder keeps none.
    static engine::Dictionary* Data(TriviaMachineLoader* loader) {
        // Looked up by the loader's own launch URL, so the loader must have a screen. Callers test
        // the result for null before they rely on it.
        return zbrtest::LaunchMachineDataDictionary(loader->GetScreen()->GetMachineParams().launchUrl);
    }

    std::vector<std::unique_ptr<TriviaMachineLoader>> loaders;
    // What LoadMachine returned for the latest Launch(); an earlier answer is overwritten.
    std::string answer;
};

// Empty text gives false here, whereas std::all_of alone would accept it. The cast to unsigned
// char is needed because the <cctype> functions are undefined for negative char values.
bool AllOf(const std::string& text, int (*test)(int)) {
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [test](char c) { return test(static_cast<unsigned char>(c)); });
}

TEST_F(TriviaMachineLoaderTest, TheGameLaunchesWithItsParametersWhateverItIsAsked) {
    // Activated before the launches, so that the loop can compare the active machine with this
    // same pointer after each of them.
    kestova::KSMachineVO* slot = ActivateMachine("slot_before");
    // Music on and effects off: with opposite values, the volume map checked below shows which
    // switch feeds which entry.
    kestova::KSGame::GetInstance()->setStatusMusic(true);
    kestova::KSGame::GetInstance()->setStatusEffects(false);
    // The usual id, an empty one and an unrelated one must all give the same answer and the same
    // parameters.
    for (const char* id : {"trivia", "", "anything"}) {
        SCOPED_TRACE(id);
        TriviaMachineLoader* loader = Launch(id);
        EXPECT_EQ(answer, "trivia_lobby");
        fennics::FennicBaseScreen* screen = loader->GetScreen();
        // Fatal on purpose: the parameters are read through this pointer on the next line.
        ASSERT_NE(screen, nullptr);
        const fennics::FNMachineParams& params = screen->GetMachineParams();
        EXPECT_EQ(params.machineId, "Trivia");
        EXPECT_EQ(params.webGameType, 6);
        EXPECT_FALSE(params.wideScreenLayout);
        EXPECT_EQ(params.defaultBet, 0);
        // A launch without bets still has a list, which is empty rather than null.
        ASSERT_NE(params.betList, nullptr);
        EXPECT_EQ(params.betList->count(), 0u);
        EXPECT_FALSE(params.orientationAware);
        EXPECT_EQ(screen->GetGameFolder(), "Trivia");
        EXPECT_EQ(screen->GetEnvironment(), 1);
        // The screen counts as a slot game while the delegate's machine type is trivia. The two
        // are separate values, and both are pinned here.
        EXPECT_EQ(screen->GetGameType(), fennics::kGameTypeSlot);
        EXPECT_EQ(screen->GetHudHeight(), 0);
        EXPECT_EQ(delegate->getCurrentMachineType(), whitelabel::kMachineTypeTrivia);
        // The active machine is left as it was.
        EXPECT_EQ(delegate->getActiveMachine(), slot);
    }
    // The last launch was asked for as "anything", yet its address is the trivia game's.
    zbrtest::LaunchAddress address = Address(loaders.back().get());
    EXPECT_EQ(address.head, "https://games.test/Trivia");
    EXPECT_EQ(address.values["machineType"], "TRIVIA");
    EXPECT_EQ(address.values["coins"], "4000");
    EXPECT_EQ(address.values["hudHeight"], "0");
    EXPECT_EQ(address.values["layout"], "iPhone4");
    EXPECT_EQ(address.values["loadingAssetFolder"], "");
    EXPECT_EQ(address.values["casino"], "Lorvane Casino");
    // count() tells an argument that is absent from one that is present but empty, such as
    // "loadingAssetFolder" above.
    EXPECT_EQ(address.values.count("orientation"), 0u);
    EXPECT_EQ(address.values.count("dualOrientation"), 0u);
    // The game always asks for its machine data.
    EXPECT_EQ(address.values.count("machineData"), 0u);
    // Music and effects follow the hub's switches, not the settings.
    EXPECT_EQ(address.volume,
              (std::map<std::string, std::string>{{"effect", "0"}, {"music", "1"}, {"vo", "0"}}));
    // The launch reports no game entry.
    const auto names = zbrtest::AnalyticsEventNames();
    // Matched as a substring, so a session start counts with any prefix or suffix around it.
    EXPECT_EQ(std::count_if(
                  names.begin(), names.end(),
                  [](const std::string& name) { return name.find("session_start") != std::string::npos; }),
              0);
}

// Works in two halves: first the form of the configured values, then that a launch hands exactly
// those values to the game, including after the settings are replaced.
TEST_F(TriviaMachineLoaderTest, TheTriviaServiceSettingsComeFromTheDeploymentInTheirServicesForms) {
    // Pairs the name under which the game receives a value with the deployment key it is read
    // from.
    const struct {
        const char* argument;
        const char* setting;
    } settings[] = {
        {"qStackURL", TriviaMachineLoader::kQuestionStackURLSetting},
        {"socketURL", TriviaMachineLoader::kSocketURLSetting},
        {"pusherAppKey", TriviaMachineLoader::kMessagingAppKeySetting},
        {"appId", TriviaMachineLoader::kMessagingAppIdSetting},
        {"appKey", TriviaMachineLoader::kServiceAppKeySetting},
        {"gameName", TriviaMachineLoader::kGameNameSetting},
    };
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    for (const char* address :
         {TriviaMachineLoader::kQuestionStackURLSetting, TriviaMachineLoader::kSocketURLSetting})
        EXPECT_EQ(zobrin::ZBRDeploymentSettings::GetString(address).rfind("https://", 0), 0u) << address;
    const std::string messagingKey =
        zobrin::ZBRDeploymentSettings::GetString(TriviaMachineLoader::kMessagingAppKeySetting);
    EXPECT_EQ(messagingKey.size(), 20u);
    // Lower-case hexadecimal only. An empty key would pass all_of, but the size check above has
    // already caught it.
    EXPECT_TRUE(std::all_of(messagingKey.begin(), messagingKey.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
    }));
    const std::string appId =
        zobrin::ZBRDeploymentSettings::GetString(TriviaMachineLoader::kMessagingAppIdSetting);
    EXPECT_EQ(appId.size(), 9u);
    // The function-pointer parameter of AllOf picks the <cctype> overload of std::isdigit.
    EXPECT_TRUE(AllOf(appId, std::isdigit));
    const std::string serviceKey =
        zobrin::ZBRDeploymentSettings::GetString(TriviaMachineLoader::kServiceAppKeySetting);
    EXPECT_EQ(serviceKey.size(), 12u);
    EXPECT_TRUE(std::all_of(serviceKey.begin(), serviceKey.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    }));

    // The game gets them, and another deployment's: nothing of the service is built in.
    engine::Dictionary* data = Data(Launch());
    ASSERT_NE(data, nullptr);
    for (const auto& s : settings) {
        SCOPED_TRACE(s.argument);
        const std::string value = zobrin::ZBRDeploymentSettings::GetString(s.setting);
        // Without this check a setting missing on both sides could pass, as two empty texts
        // compare equal.
        EXPECT_FALSE(value.empty());
        EXPECT_EQ(zbrtest::TextOf(data, s.argument), value);
    }
    // This replaces the whole set of settings rather than merging into it. Only two keys are
    // given, so the others are absent for the next launch.
    zobrin::ZBRDeploymentSettings::LoadFromText(
        R"({"triviaQuestionStackURL": "https://q.other.test", "triviaGameName": "otherGame"})");
    engine::Dictionary* other = Data(Launch());
    // The real settings are put back before any assertion, because a failing ASSERT leaves the
    // test at once and later tests would then run with the two-key set.
    zobrin::ZBRDeploymentSettings::LoadFromFile(zbrtest::DeploymentSettingsPath());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(zbrtest::TextOf(other, "qStackURL"), "https://q.other.test");
    EXPECT_EQ(zbrtest::TextOf(other, "gameName"), "otherGame");
    // Not among the two keys loaded above: neither the earlier settings nor a built-in default
    // fills the gap.
    EXPECT_EQ(zbrtest::TextOf(other, "appKey"), "");
}

TEST_F(TriviaMachineLoaderTest, ANicknameSetInTheGameIsThePlayerNameOfTheNextLaunch) {
    zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
    TriviaMachineLoader* loader = Launch();
    // Taken before the event, so it describes a launch made without a nickname.
    engine::Dictionary* before = Data(loader);
    loader->HandleMachineEvent(
        Event(R"({"event":"machine_event","name":"TRIVIA_NICKNAME_SET","param1":"Quizzer"})"));
    EXPECT_EQ(settings->getString(TriviaMachineLoader::kNickNameKey), "Quizzer");
    ASSERT_NE(before, nullptr);
    // Read after the event and still empty: the nickname does not change data already built for a
    // launch, it reaches the next one through the user defaults.
    EXPECT_EQ(zbrtest::TextOf(before, "playerName"), "");
    EXPECT_EQ(zbrtest::TextOf(Data(Launch()), "playerName"), "Quizzer");
    // The rest of the game's data.
    EXPECT_EQ(zbrtest::TextOf(before, "playerImage"), "");
    EXPECT_EQ(zbrtest::TextOf(before, "cheat"), "0");
    // The cast gives null for a missing key as well as for a value of another type, and the
    // assertions below stop on either.
    auto* facts = dynamic_cast<engine::Array*>(before->objectForKey("facts"));
    auto* analytics = dynamic_cast<engine::Array*>(before->objectForKey("analytics"));
    ASSERT_NE(facts, nullptr);
    ASSERT_NE(analytics, nullptr);
    EXPECT_EQ(facts->count(), 1u);
    EXPECT_EQ(analytics->count(), 2u);
}

// One row of the event table. Rows share a loader and the player's stats, so wins is a running
// total and not the effect of a single event.
struct EventCase {
    const char* label;
    const char* event;
    std::vector<std::string> seen;  // by the casino interface
    const char* message;            // the "TRIVIA_XP" message the game gets, or null for none
    const char* wins;               // "number_of_wins" afterwards
    // Whether an analytics event whose name starts with "trivia_game_action|" is recorded.
    bool tracked;
};

// The order of the rows matters: the expected wins run 0, 0, 1, 2, 2, 2, 2. A new win row raises
// the total in all rows after it.
TEST_F(TriviaMachineLoaderTest, TheTriviaEventsNeverReachTheCasinoInterface) {
    TriviaMachineLoader* loader = Launch();
    engine::Dictionary* stats = record->GetTriviaStats();
    // A name holding both words counts as a game action alone. The win messages fit one point per
    // full hundred coins: 250 / 100 gives "2" and 99 / 100 gives "0", yet both raise the win
    // count. The coins arrive once as a number and once as text.
    const EventCase cases[] = {
        {"a game action",
         R"({"event":"machine_event","name":"trivia_game_action","param1":"answer",
                              "param3":"correct","param4":"q7"})",
         {},
         nullptr,
         "0",
         true},
        {"a game action that also names the win",
         R"({"event":"machine_event","name":"trivia_game_action TRIVIA_XP","param1":"250"})",
         {},
         nullptr,
         "0",
         true},
        {"a win of 250 coins",
         R"({"event":"anything","name":"TRIVIA_XP","param1":250})",
         {"xp 250"},
         "2",
         "1",
         false},
        {"a win of 99 coins",
         R"({"event":"machine_event","name":"TRIVIA_XP","param1":"99"})",
         {"xp 99"},
         "0",
         "2",
         false},
        {"a machine event without exit",
         R"({"event":"machine_event","param1":"main_lobby","param2":"stay"})",
         {},
         nullptr,
         "2",
         false},
        {"the game loaded", R"({"event":"machine_loaded"})", {}, nullptr, "2", false},
        {"an event of no row", R"({"event":"button_click","type":"6"})", {}, nullptr, "2", false},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.label);
        // The recorders are emptied per row, while the stats are deliberately left to add up.
        recording.seen.clear();
        zbrtest::ClearAnalyticsRecords();
        zbrtest::Page().clearReceived();
        loader->HandleMachineEvent(Event(c.event));
        EXPECT_EQ(recording.seen, c.seen);
        EXPECT_EQ(Stat(stats, "number_of_wins"), c.wins);
        // A null message means that the page got no posted event at all, not merely no
        // "TRIVIA_XP".
        if (c.message)
            EXPECT_TRUE(zbrtest::PageReceivedPostMessage("TRIVIA_XP", c.message));
        else
            EXPECT_TRUE(zbrtest::PostedEvents().empty());
        // The separator is part of the prefix, so a longer action name that merely starts alike
        // does not count.
        const auto names = zbrtest::AnalyticsEventNames();
        EXPECT_EQ(
            std::any_of(names.begin(), names.end(),
                        [](const std::string& name) { return name.rfind("trivia_game_action|", 0) == 0; }),
            c.tracked);
    }
    EXPECT_EQ(delegate->getActiveScreenName(), "main_lobby");
}

// Goes through the shared MachineLoader instead of Launch(), since the test is about the current
// loader held there. That loader is not in the fixture's vector, so its screen is passed to Keep
// by hand.
TEST_F(TriviaMachineLoaderTest, TheBackButtonLeavesTheRunningGameWithItsLoaderInPlace) {
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    machines->LoadMachine(kestova::KSMachineCategoryTrivia, "trivia", true, false, "trivia_icon");
    // The cast also proves that the trivia category picked this loader type.
    auto* current = dynamic_cast<TriviaMachineLoader*>(machines->GetCurrentLoader());
    ASSERT_NE(current, nullptr);
    Keep(current->GetScreen());
    EXPECT_EQ(delegate->getActiveScreenName(), "trivia_lobby");

    // The HUD's back button only tells the game.
    zbrtest::Page().clearReceived();
    // Emptied so that the list shows just the screens asked for from the first tap on.
    delegate->screensAsked.clear();
    delegate->HandleHudButtons("BackButton");
    EXPECT_TRUE(zbrtest::PageReceivedPostMessage("KS_BACK_BUTTON_TAP", ""));
    EXPECT_EQ(machines->GetCurrentLoader(), current);
    EXPECT_EQ(delegate->getActiveScreenName(), "trivia_lobby");
    EXPECT_TRUE(delegate->screensAsked.empty());

    // The game asks to leave: the back button then takes the player on from the screen it names.
    recording.seen.clear();
    // "do_exit" in param2 is what makes this an exit, with param1 naming the screen. The event
    // table sends "stay" there and nothing happens.
    machines->HandleMachineEvent(
        Event(R"({"event":"machine_event","param1":"slots_lobby","param2":"do_exit"})"));
    EXPECT_EQ(delegate->getActiveScreenName(), "slots_lobby");
    // A single entry for the whole test: the first tap asked for no screen, and the exit asked for
    // one.
    EXPECT_EQ(delegate->screensAsked, std::vector<std::string>{"main_lobby"});
    EXPECT_TRUE(recording.seen.empty());
    // The shared loader outlives the test, so the running game is reset before the fixture goes.
    machines->ResetMachine();
}

}  // namespace
