// The poker loader: the game and machine type by category, the launch
// parameters and screen of each route (in-house, plain, external), the
// builders' arguments, launches without a record or without the external
// settings, the poker event table with its statistics, the purchase of the
// in-game packs, the unload and the way out of the external game.
#include "casino/loaders/PokerMachineLoader.h"

#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "casino/loaders/MachineLoader.h"
#include "casino/poker/MPPDataManager.h"
#include "engine/LogCapture.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRBase64.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineManager.h"
#include "game/hub/KSGame.h"
#include "leaderboards/KSLeaderboardManager.h"
#include "marketing/KSPlatformEventManager.h"
#include "platform/KSGenericUtils.h"
#include "store/KSInAppManager.h"
#include "support/AnalyticsTestKit.h"
#include "support/CasinoTestKit.h"
#include "support/FixedLevel.h"
#include "support/GameDataFixtures.h"
#include "support/LaunchURLKit.h"
#include "support/WebGamePageKit.h"
#include "webgames/bridge/WebviewBaseScreen.h"
#include "webgames/screen/FennicBaseScreen.h"
#include "webgames/service/FennicManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using whitelabel::MPPDataManager;
using whitelabel::PokerMachineLoader;

// Gives null when the text parses to something other than a dictionary, an array for instance,
// because the pointer cast fails without throwing. Callers that need the result check it
// themselves.
engine::Dictionary* Parse(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
}

std::string Text(engine::Dictionary* dictionary, const char* key) {
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : "<none>";
}

// The casino interface with a record of the events the poker loader hands it
// and the hand count the poker data had by then.
class RecordingCasino : public whitelabel::WLCasinoInterface {
public:
    // The hand count is read at the moment of the call, which makes the order visible: with a
    // count of 3 and a button that sets 5, "button_click hands 5" means the loader had already
    // done its share, "button_click hands 3" that it had not.
    void ProcessKVHTMLEvents(engine::Dictionary* event) override {
        seen.push_back(Text(event, "event") + " hands " +
                       std::to_string(MPPDataManager::GetInstance()->GetNumberOfActiveHands()));
    }
    std::vector<std::string> seen;
};

// The "param1" of a purchase event: Base64 of the percent-encoded JSON.
std::string PurchaseData(const std::string& json) {
    // The JSON is percent-encoded first and the result goes into Base64, so a reader has to undo
    // Base64 before the percent-encoding. The named string also keeps the bytes alive while the
    // encoder reads them through a raw pointer.
    const std::string encoded = zobrin::ZBRUtils::urlEncode(json);
    return zobrin::base64_encode(reinterpret_cast<const unsigned char*>(encoded.data()),
                                 static_cast<unsigned>(encoded.size()));
}

// Everything under test hangs on shared singletons, so SetUp puts them into a known state and
// TearDown takes the same settings back. A test adds its machines with SetMachines, launches with
// Launch and reads the outcome from the screen's parameters, the delegate, the player record or
// the recording interface.
class PokerMachineLoaderTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the lines below already use the record and the
        // delegate, which this class does not declare itself.
        CasinoTest::SetUp();
        kestova::KSCasinoManager::GetInstance()->SetCasinoInterface(&recording);
        // Both statistics start at "0" and there is no "pokerroom_deals" table, so the first round
        // result has to set the first-played time and create the table.
        record->SetUserDataVariables(Parse(
            R"({"pokerStats": {"first_played": "0", "highest_win": "0"}, "lastPlayedMachineDetails": {}})"));
        // Adds the difference, so the balance ends at 1000 whatever it was: from 250 this adds
        // 750, from 1500 it adds -500. The launch address and the bet limits are worked out from
        // these 1000 coins.
        record->AddCoins(1000 - record->GetPrimaryCurrency());
        player.level = 1;
        // The level manager gets a pointer to a fixture member. Tests change player.level
        // afterwards, and TearDown passes null before the member is destroyed.
        kestova::KSLevelManager::GetInstance()->Initialize(&player);
        delegate->setCasinoName("Lorvane Casino");
        delegate->setCasinoNameShort("lorvane");
        delegate->setActiveScreenName("poker_lobby");
        delegate->setNeedsNativeHUDInAndroid(true);
        // A fatal failure here makes the test framework skip the test body, while TearDown still
        // runs. That is why the cleanup has to cope with an empty loader list.
        ASSERT_NE(zbrtest::InstallGameDataFixture("poker_sheets.json"), nullptr);
        // The in-house base ends in a slash and the external one does not. The external launch
        // test expects an address with the slash, so the difference matters.
        data()->setGameConfig(
            Parse(R"({"HtmlBaseUrl": "https://games.test/", "DoDBaseUrl": "https://dod.test"})"));
        data()->setPurchaseEnabled(true);
    }
    void TearDown() override {
        // The screen is fetched through its loader, so it has to be unloaded and released before
        // the loader is deleted. A launch that failed has no screen, and then just the loader
        // goes.
        for (PokerMachineLoader* loader : loaders) {
            if (fennics::FennicBaseScreen* screen = loader->GetScreen()) {
                // A test may have unloaded the screen already, as the unload test does; the check
                // keeps the content from being taken down a second time.
                if (!screen->getContentUnloaded()) screen->UnloadContent();
                screen->release();  // never shown: no stack holds it
            }
            delete loader;
        }
        // The audio switches and the device flags below live in singletons that outlast the test,
        // and some tests turn them. Left as they were, they would change the volume, layout and
        // HUD height seen by the next test.
        zobrin::ZBRUserDefaults* settings = zobrin::ZBRUserDefaults::standardUserDefaults();
        settings->setBool(true, "AudioMusic");
        settings->setBool(true, "AudioEffects");
        zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
        utils->setIsIPad(false);
        utils->setIsIPhoneX(false);
        kestova::KSInAppManager::GetInstance()->ClearPurchasesAsked();
        // Drops the pointer to the player member before the fixture, and the member with it, is
        // destroyed.
        kestova::KSLevelManager::GetInstance()->Initialize(nullptr);
        whitelabel::WLUtility::GetInstance()->setPayMultiplier(1);
        whitelabel::WLUtility::GetInstance()->setCurrentMachineBetList(nullptr);
        MPPDataManager::GetInstance()->SetNumberOfActiveHands(0);
        delegate->setActiveMachine(nullptr);
        data()->setGameData(nullptr);
        data()->setMachineData(nullptr);
        data()->setGameConfig(nullptr);
        CasinoTest::TearDown();
    }
    static kestova::KSGameDataManager* data() { return kestova::KSGameDataManager::GetInstance(); }
    // The catalogue keeps every record it built: each test names its own machines.
    static void SetMachines(const std::string& rows) {
        // The rows go between the brackets as they are, so the caller has to put the commas
        // between them. The call replaces the whole machine table, and a test with several
        // machines therefore passes them together.
        data()->setMachineData(Parse("{\"PokerMachineConfig\":[" + rows + "]}"));
    }
    // Builds one machine row with its numbers written as texts, as in "machine_type":"4". The name
    // is the id plus "_name", so "trio" becomes "trio_name", and the three hands are the same for
    // all machines.
    static std::string Row(const std::string& id, const std::string& category, int type,
                           const std::string& extra = "") {
        // The extra text comes last and has to bring its own leading comma. It may repeat a key
        // from above: the falling-bets test gives "machine_betStructure" a second time and counts
        // on the later value being used instead of "pokerBetsLevels".
        return "{\"machine_identifier\":\"" + id + "\",\"machine_name\":\"" + id +
               "_name\",\"machine_type\":\"4\",\"machine_category\":\"" + category +
               "\",\"machine_jsGameType\":\"" + std::to_string(type) +
               "\",\"machine_betStructure\":\"pokerBetsLevels\",\"machine_payTable\":\"pokerPayTable\","
               "\"machine_freeRideProbability\":\"pokerFreeRide\",\"machine_numHands\":\"3\","
               "\"machine_loadingBg\":\"bg.jpg\",\"machine_loadingScreenFolder\":\"lf\","
               "\"machine_useNativeAndroidWebView\":\"1\"" +
               extra + "}";
    }
    // A deferred launch: the screen is made but not handed to the loading screen.
    PokerMachineLoader* Launch(const std::string& id, bool portrait = false) {
        // The loader is put in the list before it launches anything, so TearDown finds it even
        // when the test stops early on a failed assertion.
        auto* loader = new PokerMachineLoader();
        loaders.push_back(loader);
        // The answer is the machine id after a successful launch and empty after a failed one. The
        // next launch overwrites it, so it has to be checked before launching again.
        answer = loader->LoadMachine(id, true, portrait, "lobby_icon");
        return loader;
    }
    // Takes the screen for granted: after a launch that opened nothing this would go through a
    // null pointer. Tests of failed launches ask for GetScreen instead.
    static const fennics::FNMachineParams& Params(PokerMachineLoader* loader) {
        return loader->GetScreen()->GetMachineParams();
    }
    // Hands the event straight to the given loader, without going through MachineLoader; the last
    // test covers that way.
    static void Handle(PokerMachineLoader* loader, const std::string& json) {
        loader->HandleMachineEvent(Event(json));
    }
    engine::Dictionary* Stats() { return record->GetPokerStats(); }

    RecordingCasino recording;
    zbrtest::FixedLevel player;
    // The fixture owns these raw pointers and TearDown deletes them. A loader made by
    // MachineLoader must not be added, since it is let go there.
    std::vector<PokerMachineLoader*> loaders;
    std::string answer;
};

struct CategoryCase {
    const char* id;
    const char* category;
    int jsGameType;
    whitelabel::CurrentHTMLGameType gameType;
    // What the delegate reports, which is not the "machine_type" of the record: that one is 4 in
    // each row and is checked separately in the screen's parameters.
    int machineType;
    int payMultiplier;   // after the launch
    size_t screenBets;   // the bet list the screen gets
    bool namesMachine;   // in-house route
    bool buildsAddress;  // a launch URL
};

// Two choices are checked in one table: the category picks the game, and the js type picks the
// route. "dodhere" and the external games of later tests share the category DOD, but js type 2
// keeps it in-house and 8 sends the others outside.
TEST_F(PokerMachineLoaderTest, TheCategoryChoosesTheGameAndTheJsTypeTheRoute) {
    // The plain case comes last on purpose worth keeping: the case before it leaves a pay
    // multiplier of 4, so the expected 1 shows that the launch itself sets it back. An unlisted
    // category such as "VP" gets the multi-strike game but the machine type -1.
    const CategoryCase cases[] = {
        {"trio", "XMSPTX", 2, whitelabel::kHTMLGameMultiStrikeTrio, 7, 12, 3, true, true},
        {"strike", "MSP", 6, whitelabel::kHTMLGameMultiStrike, 8, 4, 3, true, true},
        {"play", "MPP", 2, whitelabel::kHTMLGameMultiPlay, 6, 3, 3, true, true},
        // The classic list is the ante range the address was built from, emptied.
        {"classic", "CP", 6, whitelabel::kHTMLGameClassicPoker, 5, 3, 0, true, true},
        {"dodhere", "DOD", 2, whitelabel::kHTMLGameDoD, 9, 3, 3, true, false},
        {"other", "VP", 2, whitelabel::kHTMLGameMultiStrike, -1, 4, 3, true, true},
        // Any other js type: the plain route, no address and the poker data untouched.
        {"plain", "MSP", 3, whitelabel::kHTMLGameMultiStrike, 8, 1, 3, false, false},
    };
    std::string rows;
    for (const CategoryCase& c : cases)
        rows += (rows.empty() ? "" : ",") + Row(c.id, c.category, c.jsGameType);
    SetMachines(rows);
    player.level = 4;
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.id);
        // A marker for the common name. The in-house route replaces it with the machine id, while
        // the plain route has to leave "before" standing.
        MPPDataManager::GetInstance()->SetCommonNameVoForMachine("before");
        PokerMachineLoader* loader = Launch(c.id);
        EXPECT_EQ(answer, c.id);
        // A failed assertion ends the whole test and not just this case, which is needed because
        // the lines below go through the screen pointer.
        ASSERT_NE(loader->GetScreen(), nullptr);
        EXPECT_EQ(loader->GetGameType(), c.gameType);
        EXPECT_EQ(delegate->getCurrentMachineType(), c.machineType);
        EXPECT_EQ(delegate->getActiveMachine()->machine_identifier, c.id);
        fennics::FennicBaseScreen* screen = loader->GetScreen();
        EXPECT_EQ(screen->GetGameFolder(), "FENNICS");
        EXPECT_EQ(screen->GetEnvironment(), 1);
        EXPECT_EQ(screen->GetGameType(), fennics::kGameTypePoker);
        EXPECT_EQ(screen->GetHudHeight(), 0);
        EXPECT_EQ(screen->GetLoadingImage(), "Logo.jpg");
        const fennics::FNMachineParams& params = Params(loader);
        EXPECT_EQ(params.machineId, c.id);
        EXPECT_EQ(params.machineType, 4);
        EXPECT_EQ(params.webGameType, c.jsGameType);
        EXPECT_EQ(params.casinoName, "lorvane");
        EXPECT_EQ(params.defaultBet, 100);
        EXPECT_FALSE(params.cheat);
        EXPECT_TRUE(params.volumeOn);
        EXPECT_TRUE(params.needsNativeHud);
        EXPECT_TRUE(params.useNativeAndroidWebView);
        EXPECT_FALSE(params.orientationAware);
        ASSERT_NE(params.betList, nullptr);
        EXPECT_EQ(params.betList->count(), c.screenBets);
        EXPECT_EQ(params.machineName, c.namesMachine ? std::string(c.id) + "_name" : "");
        EXPECT_EQ(params.launchUrl.empty(), !c.buildsAddress);
        EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getPayMultiplier(), c.payMultiplier);
        EXPECT_EQ(MPPDataManager::GetInstance()->GetCommonName(), c.namesMachine ? c.id : "before");
    }
    // The records are not cleared between launches, so the count covers the whole table: seven
    // cases, one session start for each. A new case needs a new total here.
    const auto names = zbrtest::AnalyticsEventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "player_action|session_start|poker_lobby"), 7);
}

// The members of a launch address after its machine name ("&key=value").
std::map<std::string, std::string> Members(const std::string& address, std::string* head) {
    // Splits without decoding, so values come out as they stand in the address. From
    // "name&coins=1000&hudHeight=0" the head is "name" and the map holds coins and hudHeight; a
    // key that occurs twice keeps its later value.
    std::map<std::string, std::string> result;
    // Without an ampersand the position is npos: the head becomes the whole address, the loop does
    // not run and the map stays empty.
    size_t at = address.find('&');
    *head = address.substr(0, at);
    while (at != std::string::npos) {
        const size_t end = address.find('&', at + 1);
        // The last pair has no ampersand after it, and a length of npos takes the rest of the
        // text. In "&coins=1000&h=0" the first ampersand is at 0 and the next at 11, so 10
        // characters are taken: "coins=1000".
        const std::string pair = address.substr(at + 1, end == std::string::npos ? end : end - at - 1);
        // The split is at the first equals sign, so the padding at the end of a Base64 value such
        // as the volume stays part of the value.
        const size_t equals = pair.find('=');
        result[pair.substr(0, equals)] = equals == std::string::npos ? "" : pair.substr(equals + 1);
        at = end;
    }
    return result;
}

struct AddressCase {
    const char* id;
    const char* category;
    int jsGameType;
    const char* extra;
    bool portraitRequested;
    // For js type 6 this is the complete head. For js type 2 it is the machine name alone, and the
    // test puts the local base in front.
    const char* head;  // base and machine name
    const char* machineType;
    const char* layout;
    const char* orientation;  // "" when not portrait
    const char* dual;         // "" when not dual
};

// Launches one machine of each in-house game and takes its address apart. The cases differ in one
// record flag each, so a flag that reached the wrong builder would show up in layout, orientation
// or dualOrientation.
TEST_F(PokerMachineLoaderTest, EachBuilderGetsTheMachinesLaunchArguments) {
    const char* local = "http://127.0.0.1:8080/KVHTML/index.html?machineName=";
    const AddressCase cases[] = {
        {"u_trio", "MSPT", 6, ",\"machine_enableDualOrientation\":\"1\"", false,
         "https://games.test/u_trio_name", "MSPT", "iPhone4", "", ""},
        {"u_strike", "MSP", 2, ",\"machine_isPortraitGame\":\"1\"", false, "u_strike_name", "MSP", "iPhone4",
         "Portrait", ""},
        {"u_play", "MPP", 2, ",\"machine_useWideScreenLayout\":\"1\"", false, "u_play_name", "MPP", "iPhoneX",
         "", ""},
        // Only classic poker passes the machine's dual orientation on; a portrait
        // request turns the screen, not the address.
        {"u_classic", "CP", 2, ",\"machine_enableDualOrientation\":\"1\"", true, "u_classic_name", "CP",
         "iPhone4", "", "true"},
    };
    std::string rows;
    for (const AddressCase& c : cases)
        rows += (rows.empty() ? "" : ",") + Row(c.id, c.category, c.jsGameType, c.extra);
    SetMachines(rows);
    // Set for all four cases, yet three of them still expect the iPhone4 layout. The device alone
    // does not choose the wide layout: "u_play" gets iPhoneX because its record asks for it as
    // well.
    zobrin::EngineUtils::GetInstance()->setIsIPhoneX(true);
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioMusic");
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.id);
        std::string head;
        const std::string url = Params(Launch(c.id, c.portraitRequested)).launchUrl;
        // The map is not const because the index operator inserts an empty text for a missing key.
        // An expected "" below therefore accepts a member that is absent as well as one that is
        // empty.
        auto members = Members(url, &head);
        // The game's own settings arrive whole in the machine data.
        const std::string machineData = zbrtest::LaunchMachineData(url);
        auto* data = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(machineData));
        ASSERT_NE(data, nullptr) << machineData;
        auto* payTable = dynamic_cast<engine::Array*>(data->objectForKey("payTable"));
        ASSERT_NE(payTable, nullptr) << machineData;
        EXPECT_EQ(payTable->count(), 2u);
        EXPECT_NE(dynamic_cast<engine::Array*>(data->objectForKey("betStructure")), nullptr) << machineData;
        // Classic poker is the one game here whose machine data carries the in-game packs; for the
        // other three the key has to be absent, not just empty.
        EXPECT_EQ(data->objectForKey("donPacks") != nullptr, std::string(c.machineType) == "CP")
            << machineData;
        EXPECT_EQ(head, c.jsGameType == 6 ? std::string(c.head) : local + std::string(c.head));
        EXPECT_EQ(members["machineType"], c.machineType);
        EXPECT_EQ(members["coins"], "1000");
        EXPECT_EQ(members["hudHeight"], "0");
        EXPECT_EQ(members["layout"], c.layout);
        EXPECT_EQ(members["loadingAssetFolder"], "lf");
        // The address carries the casino's long name, while the screen's parameters for in-house
        // games carry the short one, "lorvane".
        EXPECT_EQ(members["casino"], "Lorvane Casino");
        EXPECT_EQ(members["orientation"], c.orientation);
        EXPECT_EQ(members["dualOrientation"], c.dual);
        // Music off, effects on.
        const std::string volume = zobrin::base64_decode(members["volume"]);
        EXPECT_NE(volume.find("\"music\":0"), std::string::npos) << volume;
        EXPECT_NE(volume.find("\"effect\":1"), std::string::npos) << volume;
    }
    // The portrait launch of "u_classic" hides the HUD and turns the device, as its record allows
    // dual orientation. Both are put back here because the fixture's own TearDown does not do it.
    hud->setIsHudVisible(true);
    kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
}

TEST_F(PokerMachineLoaderTest, ADefaultAboveTheMaxBetIsClampedAndSoundNeedsBothSwitches) {
    // A row's limit is the balance times its upper bound. With 1000 coins the bet of 100 may go up
    // to 1000 and passes, while the bet of 50 has a limit of 10 and does not. This replaces the
    // whole game data, so the external settings must be included or "fall_dod" would not launch.
    data()->setGameData(Parse(R"({"falling": [
        {"id": "1", "upperBound": "1", "level": "1", "value": "100"},
        {"id": "2", "upperBound": "0.01", "level": "1", "value": "50"}],
        "externalGamesConfig": [{"DoDImageURL": "i", "DoDUserName": "u"}]})"));
    SetMachines(Row("fall", "MSP", 2, ",\"machine_betStructure\":\"falling\"") + "," +
                Row("fall_dod", "DOD", 8, ",\"machine_betStructure\":\"falling\""));
    // The default walk keeps 100 (50's limit is 10); the max bet is the last open row, 50.
    EXPECT_EQ(Params(Launch("fall")).defaultBet, 50);

    // Music alone is turned off first. An in-house game counts as silent as soon as one of the two
    // switches is off, which is what tells it apart from the external game below.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioMusic");
    EXPECT_FALSE(Params(Launch("fall")).volumeOn);
    // The external game goes by the effects switch alone.
    EXPECT_TRUE(Params(Launch("fall_dod")).volumeOn);
    // Now both switches are off, and the external game goes silent too. It is launched again
    // because the sound setting is read at launch.
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false, "AudioEffects");
    EXPECT_FALSE(Params(Launch("fall_dod")).volumeOn);
}

// The external route shares game and machine type with the in-house DOD machine, but has its own
// folder, loading image, address and player settings. The first half checks a landscape launch,
// the second a portrait machine on three devices.
TEST_F(PokerMachineLoaderTest, TheExternalGameLaunchesFromItsOwnAddressAndSettings) {
    SetMachines(Row("dod", "DOD", 8, ",\"machine_enableDualOrientation\":\"1\"") + "," +
                Row("dod_portrait", "DOD", 8, ",\"machine_isPortraitGame\":\"1\""));
    // Effects and music get opposite values, so a mix-up of the two parameters would show. These
    // are the game's own status flags, not the saved audio switches used in the tests above.
    kestova::KSGame::GetInstance()->setStatusEffects(false);
    kestova::KSGame::GetInstance()->setStatusMusic(true);
    auto* poker = MPPDataManager::GetInstance();
    // Portrait is requested on a dual-orientation machine, the combination that turns an in-house
    // game. Here it must have no effect: the HUD stays visible and the screen is not orientation
    // aware.
    PokerMachineLoader* loader = Launch("dod", true);
    EXPECT_EQ(answer, "dod");
    EXPECT_EQ(poker->getMachineConfigVo(), nullptr);
    EXPECT_EQ(loader->GetGameType(), whitelabel::kHTMLGameDoD);
    EXPECT_EQ(delegate->getCurrentMachineType(), 9);
    fennics::FennicBaseScreen* screen = loader->GetScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->GetGameFolder(), "DoD");
    EXPECT_EQ(screen->GetEnvironment(), 1);
    EXPECT_EQ(screen->GetGameType(), fennics::kGameTypePoker);
    EXPECT_EQ(screen->GetHudHeight(), 0);
    EXPECT_EQ(screen->GetLoadingImage(), "Logo.png");
    const fennics::FNMachineParams& params = Params(loader);
    EXPECT_EQ(params.machineId, "dod");
    EXPECT_EQ(params.machineType, 4);
    EXPECT_EQ(params.webGameType, 8);
    // The configured base has no slash at its end, so the launch has to add it.
    EXPECT_EQ(params.launchUrl, "https://dod.test/");
    // This is the long casino name in lower case, "Lorvane Casino" turned into "lorvane casino",
    // and not the short name the in-house games get.
    EXPECT_EQ(params.casinoName, "lorvane casino");
    EXPECT_EQ(params.imageUrl, "https://dod.test/me.png");
    EXPECT_EQ(params.displayName, "Lorvane Player");
    EXPECT_FALSE(params.effectsOn);
    EXPECT_TRUE(params.musicOn);
    EXPECT_EQ(params.viewOption, 1);
    EXPECT_TRUE(params.needsNativeHud);
    EXPECT_TRUE(params.useNativeAndroidWebView);
    EXPECT_TRUE(params.autoRotate);
    // The portrait request is for the in-house games only.
    EXPECT_FALSE(params.orientationAware);
    EXPECT_TRUE(hud->getIsHudVisible());
    // The external game gets neither a default bet nor a machine name, although the bet list is
    // still passed on with its three entries.
    EXPECT_EQ(params.defaultBet, 0);
    EXPECT_EQ(params.machineName, "");
    ASSERT_NE(params.betList, nullptr);
    EXPECT_EQ(params.betList->count(), 3u);
    kestova::KSGame::GetInstance()->setStatusEffects(true);

    // A portrait game hides the HUD; its height follows the device.
    zobrin::EngineUtils* utils = zobrin::EngineUtils::GetInstance();
    const struct {
        const char* device;
        bool iPad;
        bool iPhoneX;
        int height;
    } devices[] = {{"plain", false, false, 34}, {"iPhone X", false, true, 32}, {"iPad", true, false, 64}};
    for (const auto& d : devices) {
        SCOPED_TRACE(d.device);
        // Both flags are written in each round, so the iPhone X flag of the second round is off
        // again when the iPad is tested.
        utils->setIsIPad(d.iPad);
        utils->setIsIPhoneX(d.iPhoneX);
        // The launch before has hidden the HUD. Without showing it again, the check at the end of
        // the round would pass even if this launch did nothing to it.
        hud->setIsHudVisible(true);
        PokerMachineLoader* portrait = Launch("dod_portrait");
        EXPECT_EQ(portrait->GetScreen()->GetHudHeight(), d.height);
        EXPECT_TRUE(Params(portrait).orientationAware);
        EXPECT_FALSE(hud->getIsHudVisible());
    }
    hud->setIsHudVisible(true);
    kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
}

TEST_F(PokerMachineLoaderTest, ALaunchWithoutItsRecordOrExternalSettingsOpensNothingAndIsReported) {
    SetMachines(Row("dod_bare", "DOD", 8));
    // Replaces the game data with a bet table alone. "dod_bare" then has its machine record but no
    // external settings, while "nowhere" has no record at all, which gives two different reasons
    // for the same outcome.
    data()->setGameData(
        Parse(R"({"pokerBetsLevels": [{"id": "1", "upperBound": "1", "level": "1", "value": "5"}]})"));
    const struct {
        const char* id;
        const char* tag;
    } cases[] = {{"nowhere", PokerMachineLoader::kMachineNotFoundTag},
                 {"dod_bare", PokerMachineLoader::kExternalConfigMissingTag}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        zbrtest::ClearErrorReports();
        // A known start value: had the failed launch of "dod_bare" got as far as setting the
        // machine type, this would read 9 afterwards.
        delegate->setCurrentMachineType(-1);
        PokerMachineLoader* loader = Launch(c.id);
        EXPECT_EQ(answer, "");
        EXPECT_EQ(loader->GetScreen(), nullptr);
        EXPECT_FALSE(loader->HasMachineScreen());
        EXPECT_EQ(delegate->getActiveMachine(), nullptr);
        EXPECT_EQ(delegate->getCurrentMachineType(), -1);
        // Showing and unloading have to cope with a loader that has no screen. The reports are
        // read after these two calls, so the single expected report also means that neither call
        // added one.
        loader->ShowWebView();
        loader->UnloadMachine();
        const auto reports = zbrtest::QueuedErrorReports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].tag, c.tag);
    }
}

// The portrait request counts only together with the record's dual-orientation flag. "fixed" goes
// first, while the HUD is still visible, because the launch of "dual" hides it.
TEST_F(PokerMachineLoaderTest, APortraitRequestTurnsADualOrientationMachineOnly) {
    SetMachines(Row("dual", "MSP", 2, ",\"machine_enableDualOrientation\":\"1\"") + "," +
                Row("fixed", "MSP", 2));
    EXPECT_FALSE(Params(Launch("fixed", true)).orientationAware);
    EXPECT_TRUE(hud->getIsHudVisible());
    PokerMachineLoader* dual = Launch("dual", true);
    EXPECT_TRUE(Params(dual).orientationAware);
    EXPECT_TRUE(Params(dual).autoRotate);
    // An in-house game keeps a HUD height of 0 in portrait as well, unlike the external portrait
    // game, whose height depends on the device.
    EXPECT_EQ(dual->GetScreen()->GetHudHeight(), 0);
    EXPECT_FALSE(hud->getIsHudVisible());
    hud->setIsHudVisible(true);
    kestova::KSGenericUtils::GetInstance()->ResetDeviceAfterPotraitGame();
}

// ---- Events ----------------------------------------------------------------------------------

struct EventCase {
    const char* name;
    const char* event;
    std::vector<std::string> analytics;  // "category|action|label" of the records made
    // The count carries over from one case to the next, so the cases depend on their order: the
    // button sets 5, the cases after it must leave 5 alone, and the multi-play event raises it to
    // 10.
    int hands;                           // the hand count afterwards
};

// Runs the same events through the in-house route (js type 2), the plain one (3) and the external
// one (8). Hand counts are accepted from "MPP_x" but not from "MSP", and a missing count leaves
// the old one in place.
TEST_F(PokerMachineLoaderTest, EveryEventDoesItsShareBeforeTheCasinoInterfaceOnEveryRoute) {
    SetMachines(Row("MPP_room", "MPP", 2) + "," + Row("MPP_plain", "MPP", 3) + "," +
                Row("DOD_events", "DOD", 8));
    const EventCase cases[] = {
        {"max bet",
         R"({"event":"button_click","type":"6","param":"500"})",
         {"poker_game_action|max_bet|"},
         3},
        {"turbo", R"({"event":"button_click","type":"12","param":"1"})", {"poker_game_action|turbo|3"}, 3},
        {"hand count", R"({"event":"button_click","type":"13","param":"5"})", {}, 5},
        {"hand count without param", R"({"event":"button_click","type":"13"})", {}, 5},
        {"other button", R"({"event":"button_click","type":"8","param":"2"})", {}, 5},
        {"don win",
         R"({"event":"analytics_primary_source","origin":"don_game","value":"40","param":"p"})",
         {"poker_game_action|don_win|"},
         5},
        {"don lost",
         R"({"event":"machine_event","name":"DON_LOST","param1":"70"})",
         {"poker_game_action|don_lost|"},
         5},
        {"hands of another game",
         R"({"event":"machine_event","name":"ACTIVE_POKER_HANDS","param1":"MSP",
           "param2":"9"})",
         {},
         5},
        {"hands of multi-play",
         R"({"event":"machine_event","name":"ACTIVE_POKER_HANDS","param1":"MPP_x",
           "param2":"10"})",
         {},
         10},
        {"hands without a count",
         R"({"event":"machine_event","name":"ACTIVE_POKER_HANDS","param1":"MPP"})",
         {},
         10},
        {"unknown sub-event", R"({"event":"machine_event","name":"SOMETHING"})", {}, 10},
        {"unknown event", R"({"event":"whatever_else"})", {}, 10},
    };
    for (const char* machine : {"MPP_room", "MPP_plain", "DOD_events"}) {
        SCOPED_TRACE(machine);
        PokerMachineLoader* loader = Launch(machine);
        // Set after the launch, so the three routes start the table from 3 whatever count the
        // launch left behind.
        MPPDataManager::GetInstance()->SetNumberOfActiveHands(3);
        // Cleared once per machine and not per case, because the list is compared after the whole
        // table has run: the events together must produce exactly one popup entry.
        kestova::KSPlatformEventManager::GetInstance()->ClearGameEvents();
        for (const EventCase& c : cases) {
            SCOPED_TRACE(c.name);
            zbrtest::ClearAnalyticsRecords();
            recording.seen.clear();
            Handle(loader, c.event);
            EXPECT_EQ(zbrtest::AnalyticsEventNames(), c.analytics);
            EXPECT_EQ(MPPDataManager::GetInstance()->GetNumberOfActiveHands(), c.hands);
            // The pay multiplier has to follow the hand count, so after the button with 5 both
            // read 5 and after the multi-play event both read 10.
            EXPECT_EQ(whitelabel::WLUtility::GetInstance()->getPayMultiplier(), c.hands);
            // The casino interface sees the event once, after the loader's share.
            ASSERT_EQ(recording.seen.size(), 1u);
            EXPECT_EQ(recording.seen[0], Text(Event(c.event), "event") + " hands " + std::to_string(c.hands));
        }
        EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents(),
                  std::vector<std::string>{"Event|PopupClose|DONSecondChance"});
    }
}

TEST_F(PokerMachineLoaderTest, DoNReportsCarryTheirAmountsAndWhere) {
    SetMachines(Row("CP_don", "CP", 2));
    PokerMachineLoader* loader = Launch("CP_don");
    // The loss report names the place where it happened. With the active screen set to the
    // machine, the second record must carry "CP_don".
    delegate->setActiveScreenName("CP_don");
    zbrtest::ClearAnalyticsRecords();
    Handle(loader,
           R"({"event":"analytics_primary_source","origin":"don_game","value":"40","param":"round7"})");
    Handle(loader, R"({"event":"machine_event","name":"DON_LOST","param1":"70"})");
    const auto records = zbrtest::AnalyticsRecords();
    ASSERT_EQ(records.size(), 2u);
    // Looks for the value under any member, so the check does not depend on the member names of a
    // record. Reading a member as text would throw for an array or object, so the records have to
    // be flat.
    auto carries = [](const Json::Value& entry, const std::string& value) {
        for (const std::string& member : entry.getMemberNames())
            if (entry[member].asString() == value) return true;
        return false;
    };
    EXPECT_TRUE(carries(records[0], "40"));
    EXPECT_TRUE(carries(records[0], "round7"));
    EXPECT_TRUE(carries(records[1], "70"));
    EXPECT_TRUE(carries(records[1], "CP_don"));
}

// Covers the bookkeeping of a round: deals per machine, first and last play, highest win,
// leaderboard and one analytics record per hand won. Malformed results still count as a round but
// add nothing else.
TEST_F(PokerMachineLoaderTest, RoundResultsCountPerMachineAndTrackTheirHands) {
    SetMachines(Row("CP_room", "CP", 2) + "," + Row("MSP_room", "MSP", 2) + "," +
                Row("MSPT_room", "MSPT", 2) + "," + Row("MPP_deal", "MPP", 2));
    PokerMachineLoader* classic = Launch("CP_room");
    Handle(classic, R"({"event":"machine_result","param":{"_machineAnalyticsID":"CP_room",
        "_gameResult":{"_handAnalyticsName":"royal_flush"}}})");
    const int64_t first = std::stoll(Text(Stats(), "first_played"));
    EXPECT_GT(first, 0);
    // The hand without a name still counts as a deal, hence "2" below, and the first-played time
    // set by the round before must not move.
    Handle(classic, R"({"event":"machine_result","param":{"_machineAnalyticsID":"CP_room",
        "_gameResult":{"_handAnalyticsName":""}}})");
    EXPECT_EQ(std::stoll(Text(Stats(), "first_played")), first);
    // This pointer is used through the rest of the test, so later rounds have to update the same
    // dictionary and not put a new one in its place.
    auto* deals = dynamic_cast<engine::Dictionary*>(Stats()->objectForKey("pokerroom_deals"));
    ASSERT_NE(deals, nullptr);
    EXPECT_EQ(Text(deals, "CP_room"), "2");
    EXPECT_EQ(Text(record->GetLastPlayedMachineDetails(), "poker"), "CP_room");
    EXPECT_EQ(Text(record->GetLastPlayedMachineDetails(), "lastPlayed"), "CP_room");

    struct ResultCase {
        const char* name;
        const char* machine;
        const char* result;
        std::vector<std::string> analytics;
        // The highest win stored after the case, not the win of the case itself. The trio wins 200
        // and still expects "300", because the multi-strike round before it won more.
        const char* highestWin;
        std::vector<int64_t> leaderboard;
    };
    // In multi-strike the second entry has no hand name but a free ride, so it gives "2X" and no
    // win, and the plain text is skipped. In the trio the hands sit in groups: the first group
    // gives "1X", the bare dictionary and the empty group give nothing, the fourth counts and the
    // fifth is left out.
    const ResultCase cases[] = {
        {"classic",
         "CP_room",
         R"({"_machineAnalyticsID":"CP_room","_gameResult":{"_handAnalyticsName":"flush"}})",
         {"poker_game_action|hands_won|"},
         "0",
         {}},
        {"multi-play",
         "MPP_deal",
         R"({"_machineAnalyticsID":"MPP_deal","_gameResult":[{"a":1},{"a":2},{"a":3}],"_totalWinAmount":"90"})",
         {"poker_game_action|hands_won|3"},
         "0",
         {}},
        {"multi-strike",
         "MSP_room",
         R"({"_machineAnalyticsID":"MSP_room","_totalWinAmount":"300",
            "_totalBetAmount":"20","_gameResult":[{"_handAnalyticsName":"pair"},
            {"_handAnalyticsName":"","_freeRide":true},"not a hand",{"_handAnalyticsName":"trips"}]})",
         {"poker_game_action|hands_won|", "poker_game_action|free_ride|2X", "poker_game_action|hands_won|"},
         "300",
         {300}},
        {"trio",
         "MSPT_room",
         R"({"_machineAnalyticsID":"MSPT_room","_totalWinAmount":"200",
            "_gameResult":[[{"_handAnalyticsName":"pair"},"x",{"_handAnalyticsName":"flush","_freeRide":true}],
            {"_handAnalyticsName":"skipped"},[],[{"_handAnalyticsName":"four"}],[{"_handAnalyticsName":"fifth"}]]})",
         {"poker_game_action|hands_won|", "poker_game_action|hands_won|", "poker_game_action|free_ride|1X",
          "poker_game_action|hands_won|"},
         "300",
         {200}},
        {"no entries",
         "MSP_room",
         R"({"_machineAnalyticsID":"MSP_room","_gameResult":[],"_totalWinAmount":"900"})",
         {},
         "300",
         {}},
        {"not an array",
         "MSP_room",
         R"({"_machineAnalyticsID":"MSP_room","_gameResult":"x","_totalWinAmount":"900"})",
         {},
         "300",
         {}},
        {"classic result not a dictionary",
         "CP_room",
         R"({"_machineAnalyticsID":"CP_room","_gameResult":[1]})",
         {},
         "300",
         {}},
    };
    // There may be no leaderboard manager, so the leaderboard checks are made only when one
    // exists.
    kestova::KSLeaderboardManager* boards = kestova::KSGame::GetLeaderboardManager();
    for (const ResultCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The events go to the loader launched for "CP_room" throughout. The active machine is
        // switched here, and the result names the same machine, so the handling must follow these
        // and not the loader's own launch.
        ActivateMachine(c.machine);
        zbrtest::ClearAnalyticsRecords();
        if (boards) boards->ClearReportedWins();
        const std::string before = Text(deals, c.machine);
        Handle(classic, std::string(R"({"event":"machine_result","param":)") + c.result + "}");
        EXPECT_EQ(zbrtest::AnalyticsEventNames(), c.analytics);
        EXPECT_EQ(Text(Stats(), "highest_win"), c.highestWin);
        if (boards) {
            EXPECT_EQ(boards->GetReportedWins(), c.leaderboard);
        }
        // A machine without an entry starts at 1; otherwise the old count goes up by one, "2" to 3
        // for example. This holds for the malformed results too.
        EXPECT_EQ(std::stoll(Text(deals, c.machine)), before == "<none>" ? 1 : std::stoll(before) + 1);
    }
    // A result without its parameters still counts the round.
    Handle(classic, R"({"event":"machine_result","param":"none"})");
    // "CP_room" had two deals before the table and got two more from its classic cases, and the
    // last event makes five. That event names no machine, so it relies on the final case having
    // left "CP_room" active.
    EXPECT_EQ(Text(deals, "CP_room"), "5");
}

TEST_F(PokerMachineLoaderTest, CoinWinsRaiseTheHighestWinExceptOnMultiStrike) {
    SetMachines(Row("CP_wins", "CP", 2));
    PokerMachineLoader* loader = Launch("CP_wins");
    // The second win of 300 is lower and must not replace the 700. On a multi-strike machine even
    // 900 is ignored here, since there the highest win comes from the total in the round result.
    Handle(loader, R"({"event":"analytics_primary_source","origin":"win","value":"700"})");
    Handle(loader, R"({"event":"analytics_primary_source","origin":"win","value":"300"})");
    EXPECT_EQ(Text(Stats(), "highest_win"), "700");
    ActivateMachine("MSP_active");
    Handle(loader, R"({"event":"analytics_primary_source","origin":"win","value":"900"})");
    EXPECT_EQ(Text(Stats(), "highest_win"), "700");
}

// ---- Purchases -------------------------------------------------------------------------------

struct PurchaseCase {
    const char* name;
    const char* machine;  // the launched machine
    // A string object and not a plain pointer, because PurchaseData builds the text at run time
    // and the case has to own it.
    std::string param1;
    const char* bought;  // "" when nothing is bought
};

// A purchase needs two things: the classic game and a pack that was offered to it. The cases break
// one step at a time, from the Base64 through the JSON to the type and value of the id, and the
// last two send a valid pack from the wrong game.
TEST_F(PokerMachineLoaderTest, OnlyAnOfferedPackOfTheClassicGameIsBought) {
    SetMachines(Row("CP_shop", "CP", 2) + "," + Row("MSP_shop", "MSP", 2) + "," + Row("DOD_shop", "DOD", 8));
    const PurchaseCase cases[] = {
        {"offered pack", "CP_shop", PurchaseData(R"({"id":"mega_don_pack"})"), "mega_don_pack|DoN"},
        {"pack the game was not offered", "CP_shop", PurchaseData(R"({"id":"coins_pack_1"})"), ""},
        {"unknown pack", "CP_shop", PurchaseData(R"({"id":"don_fake"})"), ""},
        {"id not a text", "CP_shop", PurchaseData(R"({"id":{"x":"don_pack_small"}})"), ""},
        {"no id", "CP_shop", PurchaseData(R"({"pack":"don_pack_small"})"), ""},
        {"not JSON", "CP_shop", PurchaseData("don_pack_small"), ""},
        {"JSON but no object", "CP_shop", PurchaseData(R"(["don_pack_small"])"), ""},
        {"not Base64", "CP_shop", "%%not base64%%", ""},
        {"no data", "CP_shop", "", ""},
        {"multi-strike", "MSP_shop", PurchaseData(R"({"id":"mega_don_pack"})"), ""},
        {"external game", "DOD_shop", PurchaseData(R"({"id":"mega_don_pack"})"), ""},
    };
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    for (const PurchaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        PokerMachineLoader* loader = Launch(c.machine);
        store->ClearPurchasesAsked();
        // Cleared after the launch, so the reports counted below come from the purchase event
        // alone.
        zbrtest::ClearErrorReports();
        recording.seen.clear();
        engine::Dictionary* event =
            Event(R"({"event":"machine_event","name":"KS_POKER_DON_INITIATE_PURCHASE"})");
        // The data is set on the parsed event and not written into the JSON text, so that odd
        // input such as "%%not base64%%" arrives unchanged and needs no escaping.
        event->setObject(zobrin::ZBRString::createWithString(c.param1), "param1");
        loader->HandleMachineEvent(event);
        const auto reports = zbrtest::QueuedErrorReports();
        // Each case ends in one of two ways: the pack is bought and nothing is reported, or
        // nothing is bought and exactly one report says so.
        if (*c.bought) {
            EXPECT_EQ(store->GetPurchasesAsked(), std::vector<std::string>{c.bought});
            EXPECT_TRUE(reports.empty());
        } else {
            EXPECT_TRUE(store->GetPurchasesAsked().empty());
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_EQ(reports[0].tag, PokerMachineLoader::kPurchaseIgnoredTag);
        }
        EXPECT_EQ(recording.seen.size(), 1u);  // the casino interface still gets it
    }
}

TEST_F(PokerMachineLoaderTest, WithoutPurchasesOrWithThePackageGoneNothingIsBought) {
    SetMachines(Row("CP_closed", "CP", 2) + "," + Row("CP_gone", "CP", 2));
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    // The launch in the argument runs before the body, so its own reports are cleared and the
    // returned number belongs to the purchase event. The pack is the same both times; what changes
    // is the state around it.
    auto purchase = [&](PokerMachineLoader* loader) {
        zbrtest::ClearErrorReports();
        engine::Dictionary* event =
            Event(R"({"event":"machine_event","name":"KS_POKER_DON_INITIATE_PURCHASE"})");
        event->setObject(zobrin::ZBRString::createWithString(PurchaseData(R"({"id":"don_pack_small"})")),
                         "param1");
        loader->HandleMachineEvent(event);
        return zbrtest::QueuedErrorReports().size();
    };
    data()->setPurchaseEnabled(false);
    EXPECT_EQ(purchase(Launch("CP_closed")), 1u);
    data()->setPurchaseEnabled(true);
    PokerMachineLoader* gone = Launch("CP_gone");
    // The pack table is emptied after the launch, so the game still offers a pack that the store
    // data no longer has. The lookup at the time of purchase has to notice this and buy nothing.
    data()->setGameData(Parse(R"({"inAppPurchase": []})"));
    EXPECT_EQ(purchase(gone), 1u);
    EXPECT_TRUE(store->GetPurchasesAsked().empty());
}

TEST_F(PokerMachineLoaderTest, ThePurchaseEventIsLoggedOnlyAsAnArgument) {
    SetMachines(Row("CP_log", "CP", 2));
    PokerMachineLoader* loader = Launch("CP_log");
    engine::hosttest::LogCapture log;
    // The data holds format conversions on purpose. They appear unchanged in the log only if the
    // text is passed as an argument; used as the format itself, they would be interpreted.
    Handle(loader, R"({"event":"machine_event","name":"KS_POKER_DON_INITIATE_PURCHASE","param1":"%s%n%d"})");
    bool logged = false;
    for (const std::string& line : log.lines())
        if (line.find("The data is : ") == 0 && line.find("%s%n%d") != std::string::npos) logged = true;
    EXPECT_TRUE(logged);
}

// ---- Lifecycle -------------------------------------------------------------------------------

TEST_F(PokerMachineLoaderTest, AnUnloadTakesTheScreenDownOnce) {
    SetMachines(Row("unload", "MSP", 2));
    PokerMachineLoader* loader = Launch("unload");
    fennics::FennicBaseScreen* screen = loader->GetScreen();
    loader->UnloadMachine();
    EXPECT_TRUE(screen->getContentUnloaded());
    EXPECT_TRUE(screen->getExited());
    EXPECT_TRUE(kestova::KSCasinoManager::GetInstance()->getIsWebGameUnloaded());
    // The second call has nothing left to take down and must simply return. The screen itself is
    // still released by TearDown, which sees that its content is already gone.
    loader->UnloadMachine();
    EXPECT_TRUE(screen->getContentUnloaded());
}

// Goes through MachineLoader instead of the fixture's Launch. The loader therefore belongs to
// MachineLoader and not to the fixture's list, and the test releases the screen itself at the end.
TEST_F(PokerMachineLoaderTest, TheMachineLoaderLaunchesPokerAndTheExternalGameKeepsItThroughBack) {
    SetMachines(Row("DOD_back", "DOD", 8));
    whitelabel::MachineLoader* machines = whitelabel::MachineLoader::getInstance();
    whitelabel::MachineEventDelegate* made =
        machines->GetMachineLoaderDelegateFor(kestova::KSMachineCategoryPoker);
    EXPECT_NE(dynamic_cast<PokerMachineLoader*>(made), nullptr);
    // The loader made by this call was wanted just for its type and is not the current one, so the
    // test deletes it.
    delete made;

    machines->LoadMachine(kestova::KSMachineCategoryPoker, "DOD_back", true, false, "lobby");
    auto* current = dynamic_cast<PokerMachineLoader*>(machines->GetCurrentLoader());
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(delegate->getActiveScreenName(), "DOD_back");
    EXPECT_EQ(kestova::KSPlatformEventManager::GetInstance()->GetGameEvents().front(), "GameEnter|Poker");

    // Back while the page is loaded: the game is asked to end itself and the
    // player stays in it, with its loader.
    fennics::WebviewBaseScreen::SetGameLoaded(true);
    delegate->setExitGameFromConfirmationPopup(false);
    // Empties the page's inbox, so that the one event found after the press must come from the
    // press itself.
    zbrtest::Page().clearReceived();
    delegate->HandleHudButtons("BackButton");
    EXPECT_EQ(machines->GetCurrentLoader(), current);
    EXPECT_TRUE(kestova::KSMachineManager::GetInstance()->getDoDGameplayExitted());
    EXPECT_EQ(zbrtest::PostedEvents(), std::vector<std::string>{"back_button_pressed"});
    EXPECT_EQ(delegate->getCurrentMachineType(), 9);
    recording.seen.clear();
    // Sent through MachineLoader to show that the loader it kept still receives events and passes
    // them on to the casino interface.
    machines->HandleMachineEvent(Event(R"({"event":"button_click","type":"12","param":"1"})"));
    EXPECT_EQ(recording.seen.size(), 1u);

    // The game's confirmation: the same press leaves the machine and lets the loader go.
    fennics::FennicBaseScreen* screen = current->GetScreen();
    // The second press lets the loader go, but the screen is needed afterwards. This extra
    // reference keeps it alive, and the two releases at the end match it and the reference left
    // from the launch.
    screen->retain();
    delegate->setExitGameFromConfirmationPopup(true);
    delegate->HandleHudButtons("BackButton");
    EXPECT_EQ(machines->GetCurrentLoader(), nullptr);
    EXPECT_EQ(delegate->getCurrentMachineType(), -1);
    // The flag lives in a shared manager and was set by the first press, so it is cleared by hand
    // for the tests that follow.
    kestova::KSMachineManager::GetInstance()->setDoDGameplayExitted(false);
    if (!screen->getContentUnloaded()) screen->UnloadContent();
    screen->release();
    screen->release();  // never shown: no stack holds it
}

}  // namespace
