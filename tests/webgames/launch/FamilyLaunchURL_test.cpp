// The launch URLs of the twelve families other than bingo: machine type,
// voice-over flag, orientation flags, the machine data's exact JSON (member
// order, number forms, line feeds escaped or not, empty side-bet tables),
// signed into the URL under the family's signing name or kept in the service;
// the slot tutorial's launch; and kept machine data reaching the page when
// the game asks for it.
#include "webgames/service/FennicManager.h"

#include "engine/LogCapture.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/JavaBridgeTest.h"
#include "support/LaunchURLKit.h"
#include "support/WebGameTestKit.h"
#include "support/WebViewTestKit.h"
#include "support/tutorials/KSTutorialManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

namespace {

using fennics::FennicManager;
using zbrtest::LaunchValue;
using zbrtest::Page;

// The values are held as string objects made from integers, yet the machine data must show them as
// bare numbers: Ints({100, 250}) is expected as [100,250]. Lists parsed from quoted JSON, such as
// the hand layouts, keep their quote marks.
engine::Array* Ints(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (int value : values) array->addObject(zobrin::ZBRString::createWithInt(value));
    return array;
}

engine::Object* Parsed(const std::string& json) {
    return zobrin::ZBRJSONParser::ParseData(json);
}

// The cast gives null if the text does not parse to a list, so a mistyped literal reaches the
// builder as a missing list.
engine::Array* ParsedList(const std::string& json) {
    return dynamic_cast<engine::Array*>(Parsed(json));
}

// Same rule for an object: anything else becomes null. An empty object is still a table, just one
// without entries.
engine::Dictionary* ParsedTable(const std::string& json) {
    return dynamic_cast<engine::Dictionary*>(Parsed(json));
}

// The common arguments every case passes.
constexpr const char* kMachine = "Lucky";
constexpr int64_t kCoins = 2500;
constexpr const char* kLayout = "iPhone5";
constexpr int64_t kHighBet = 5000000000LL;  // beyond 32 bits
const std::string kAnalytics = "AN\nX";     // a configured text with a line break
// What the line break looks like when a family escapes it: a backslash and the letter n, two
// characters in place of one.
const std::string kEscaped = "AN\\nX";

// Serves both as the builder's input, once parsed, and as the expected output, so member order,
// quoting and the lack of spaces must survive the round trip exactly.
constexpr const char* kPayTable = R"([{"hand":"RF","pay":"800"}])";
constexpr const char* kSideBets = R"({"perfectPairs":{"name":"PP","pays":[{"hand":"mixed","pay":"5"}]}})";

// One row of the family table. The launch is a function and not a finished address because the
// loop runs it twice, once with the machine data in the URL and once with it kept in the service.
struct FamilyCase {
    const char* what;
    // Builds the launch; the flag is "machine data in the URL".
    std::function<std::string(bool)> launch;
    const char* machineType;
    int voiceOver;
    bool turns;                 // "&dualOrientation=true" when asked for
    const char* loadingFolder;  // "&loadingAssetFolder="
    // Expected as the address's machineName and used again to recompute the machine data's
    // signature. It is the machine's name in most rows; trivia takes no machine name and uses the
    // fixed "Trivia".
    const char* signingName;
    // Empty when the family adds no such parameter. It goes with machine data in the URL; the kept
    // form of the same launch must not have it.
    const char* gameName;  // before the machine data in the URL
    std::string machineData;
};

// Holds the two builders that are called with varying arguments; the other families are written
// out in the table, where each is needed once.
class FamilyLaunchURLTest : public zbrtest::WebViewTest {
protected:
    void SetUp() override {
        WebViewTest::SetUp();
        // The first test runs at 4200100000 and each later one 100000 higher, so launches from
        // different tests do not start from the same time.
        kestova::KSGame::GetUserDataManager()->SetServerTime(4200000000LL + ++s_run * 100000);
    }
    void TearDown() override {
        kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
        tutorials->setTutorialInProgress(false);
        // The tutorial test leaves its last configuration in the shared manager; it is cleared
        // together with the flag so that a later slot launch finds neither.
        tutorials->setConfigVO(nullptr);
        WebViewTest::TearDown();
    }
    // Loads the address first and then reads the page's verdict on it, so the result belongs to
    // this address and not to an earlier load.
    static webview::LaunchCheck PageLaunch(const std::string& url) {
        zbrtest::WebViewLoad load;
        load.launchURL = url;
        load.Run();
        return Page().launch();
    }
    // The defaults give the fullest machine data. An empty math file and a trigger spin of -1 each
    // drop their member, while a gifted count of 0 is still written as 0.
    static std::string Slots(bool inURL, int gifted = 3, const std::string& mathFile = "m.json",
                             int64_t fue = 5, int64_t maxBet = kHighBet) {
        return FennicManager::GenerateKVSlotsHTMLURL(
            kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "FD", kAnalytics,
            Ints({100, 250}), 100, maxBet, false, "", inURL, "CAS", true, gifted, true, mathFile, fue);
    }
    // The factor 0.75 has an exact binary form, so its six decimals are 0.750000 with no rounding
    // to allow for. Side bets come in as JSON text so that a row can pass an empty table.
    static std::string Blackjack(bool inURL, const char* sideBets) {
        return FennicManager::GenerateKVBlackjackHTMLURL(
            kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "FD", kAnalytics,
            Ints({100, 250}), 100, kHighBet, 6, 3, 2, true, false, true, 0.75f, ParsedTable(sideBets), 700,
            false, "", inURL, "CAS", true, true);
    }
    static int s_run;
};

int FamilyLaunchURLTest::s_run = 0;

TEST_F(FamilyLaunchURLTest, EachFamilySignsOrKeepsItsMachineDataAsTabled) {
    // Shared by the families that write these three members side by side. The top bet does not fit
    // 32 bits: cut down, 5000000000 would appear as 705032704.
    const std::string bets = R"("betStructure":[100,250],"defaultBet":100,"maxBetAmount":5000000000)";
    // Rows that use this expect the line break unescaped in the machine data; those with the
    // escaped form expect backslash and n. The choice differs by family, so check the row before
    // sharing code between builders.
    const std::string raw = kAnalytics;
    // The texts are compared byte for byte, so the notation counts as well: the same kind of flag
    // is 0 or 1 in most families, but true or false in the second blackjack and in trivia's cheat.
    const FamilyCase cases[] = {
        {"slots", [](bool in) { return Slots(in); }, "SLOTS", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","bottomHUDFolder":"FD","casinoFolder":"FD","machineAnalyticsID":")" +
             kEscaped + R"(","giftedSpinCount":3,"mathFile":"m.json","fueTriggerSpin":5,)" + bets +
             R"(,"cheat":0})"},
        {"slots without math file, trigger spin or gifts", [](bool in) { return Slots(in, 0, "", -1); },
         "SLOTS", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","bottomHUDFolder":"FD","casinoFolder":"FD","machineAnalyticsID":")" +
             kEscaped + R"(","giftedSpinCount":0,)" + bets + R"(,"cheat":0})"},
        {"Rodirizade",
         [](bool in) {
             return FennicManager::GenerateKVRodirizadeHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", kAnalytics, Ints({100, 250}),
                 100, kHighBet, false, "fb1", "g9", "p7", "", in, "CAS", true, true);
         },
         "RODIRIZADE", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","machineAnalyticsID":")" + kEscaped + R"(",)" + bets +
             R"(,"cheat":0,"appID":"fb1","gameID":"g9","partnerID":"p7"})"},
        {"blackjack", [](bool in) { return Blackjack(in, kSideBets); }, "BLACKJACK", 1, true, "LF", kMachine,
         "",
         R"({"machineLoadingBG":"BG","bottomHUDFolder":"FD","casinoFolder":"FD","machineAnalyticsID":")" +
             raw + R"(",)" + bets +
             R"(,"deckCount":6,"numPlayers":3,"splitMode":2,"autoStandOn21":1,"conditionlessDoubleDown":0,)"
             R"("drawOneCardAfterAcesSplit":1,"deckShufflePercent":0.750000,"sideBetPayTable":)" +
             kSideBets + R"(,"tutorialReward":700,"cheat":0})"},
        {"blackjack without side bets", [](bool in) { return Blackjack(in, "{}"); }, "BLACKJACK", 1, true,
         "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","bottomHUDFolder":"FD","casinoFolder":"FD","machineAnalyticsID":")" +
             raw + R"(",)" + bets +
             R"(,"deckCount":6,"numPlayers":3,"splitMode":2,"autoStandOn21":1,"conditionlessDoubleDown":0,)"
             R"("drawOneCardAfterAcesSplit":1,"deckShufflePercent":0.750000,"sideBetPayTable":"",)"
             R"("tutorialReward":700,"cheat":0})"},
        {"second blackjack",
         [](bool in) {
             // The loading background, the folder, the first bet list and the player count of 3
             // must not appear in this family's machine data. They have values of their own, so
             // one that slipped in would be easy to see; the chips come from the later list.
             return FennicManager::GenerateKVBlackjackV2HTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "unused", "unused", kAnalytics,
                 Ints({1}), 100, kHighBet, 6, 3, 2, true, false, true, 0.75f, ParsedTable("{}"), true, false,
                 "", in, "CAS", 1000, true, Ints({100, 250}), true, true);
         },
         "BLACKJACK_V2", 1, false, "LF", kMachine, "",
         R"({"machineAnalyticsID":")" + raw +
             R"(","cheat":0,"defaultPlayerBet":100,"maxPlayerBet":5000000000,"maxChipUnlocked":1000,)"
             R"("enableChipScroll":true,"deckCount":6,"splitMode":2,"autoStandOn21":true,)"
             R"("conditionlessDoubleDown":false,"drawOneCardAfterAcesSplit":true,"deckShufflePercent":0.750000,)"
             R"("isTutorial":true,"sideBetPayTable":"","chipSet":[100,250]})"},
        {"classic poker",
         [](bool in) {
             // The empty list of packs is expected as [], unlike an empty side-bet table, which
             // becomes an empty text. The pay table has to come out as the same text it was parsed
             // from.
             return FennicManager::GenerateKVClassicPokerHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "TWCP", "CF", kAnalytics,
                 Ints({100, 250}), 100, kHighBet, ParsedList(kPayTable), 4000, engine::Array::create(),
                 "bg.mp3", false, "", in, "CAS", true, true);
         },
         "CP", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","machineFolder":"TWCP","commonFolder":"CF","machineAnalyticsID":")" +
             raw + R"(",)" + bets + R"(,"payTable":)" + kPayTable +
             R"(,"royalFlushSubPayout":4000,"donPacks":[],"bgMusic":"bg.mp3","cheat":0})"},
        {"multi-strike",
         [](bool in) {
             // The free-ride list stands between the bet structure and the default bet, so the
             // shared text of the three bet members cannot be used here.
             return FennicManager::GenerateKVMultiStrikeHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "CF", kAnalytics,
                 Ints({100, 250}), ParsedList(R"([{"p":"0.1"}])"), 100, kHighBet, ParsedList(kPayTable),
                 false, "", in, "CAS", true, true);
         },
         "MSP", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","commonFolder":"CF","machineAnalyticsID":")" + raw +
             R"(","betStructure":[100,250],"freeRideProbability":[{"p":"0.1"}],"defaultBet":100,)"
             R"("maxBetAmount":5000000000,"payTable":)" +
             kPayTable + R"(,"cheat":0})"},
        {"multi-strike trio",
         [](bool in) {
             // Takes the same arguments and gives the same machine data as multi-strike; the
             // machine type, MSPT instead of MSP, is what sets the two launches apart.
             return FennicManager::GenerateKVMultiStrikeTrioHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "CF", kAnalytics,
                 Ints({100, 250}), ParsedList(R"([{"p":"0.1"}])"), 100, kHighBet, ParsedList(kPayTable),
                 false, "", in, "CAS", true, true);
         },
         "MSPT", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","commonFolder":"CF","machineAnalyticsID":")" + raw +
             R"(","betStructure":[100,250],"freeRideProbability":[{"p":"0.1"}],"defaultBet":100,)"
             R"("maxBetAmount":5000000000,"payTable":)" +
             kPayTable + R"(,"cheat":0})"},
        {"multi-play",
         [](bool in) {
             // The one row with a game name: its address has "&gameName=ML" between the
             // orientation flags and the machine data.
             return FennicManager::GenerateKVMultiPlayHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, "LF", "BG", "CF", kAnalytics,
                 ParsedList(R"(["3","5"])"), Ints({100, 250}), 100, kHighBet, ParsedList(kPayTable), false,
                 "", in, "CAS", true, true);
         },
         "MPP", 0, true, "LF", kMachine, "ML",
         R"({"machineLoadingBG":"BG","commonFolder":"CF","machineAnalyticsID":")" + raw +
             R"(","handLayouts":["3","5"],)" + bets + R"(,"payTable":)" + kPayTable + R"(,"cheat":0})"},
        {"trivia",
         [](bool in) {
             // There is no machine name or loading folder to pass. The line break in the player's
             // name must come out escaped, and the empty image, background and analytics texts are
             // written as empty members, not left out.
             return FennicManager::GenerateKVTriviaHTMLURL(
                 kCoins, kUserId, 0, kLayout, true, false, "", "", "", false, "", in, "CAS", "https://q.test",
                 "wss://s.test", "0123456789abcdef0123", "123456789", "QUJDREVGR0hJSktM", "triv", "Ann\nB",
                 "", ParsedList(R"([{"fact":"F1"}])"), ParsedList(R"([{"a":"1"}])"), true, true);
         },
         "TRIVIA", 0, true, "", "Trivia", "",
         R"({"facts":[{"fact":"F1"}],"analytics":[{"a":"1"}],"playerName":"Ann\nB","playerImage":"",)"
         R"("cheat":false,"qStackURL":"https://q.test","socketURL":"wss://s.test",)"
         R"("pusherAppKey":"0123456789abcdef0123","appId":"123456789","appKey":"QUJDREVGR0hJSktM",)"
         R"("gameName":"triv","machineLoadingBG":"","machineAnalyticsID":""})"},
        {"keno",
         [](bool in) {
             // Keno's machine data is the background, the analytics text, the bets and the cheat
             // flag, which makes it the plainest of the rows that use the shared bet members.
             return FennicManager::GenerateKVKenoHTMLURL(kMachine, kCoins, kUserId, 0, kLayout, true, false,
                                                         "LF", "BG", kAnalytics, Ints({100, 250}), 100,
                                                         kHighBet, false, "", in, "CAS", true, true);
         },
         "KENO", 0, true, "LF", kMachine, "",
         R"({"machineLoadingBG":"BG","machineAnalyticsID":")" + kEscaped + R"(",)" + bets + R"(,"cheat":0})"},
        {"roulette",
         [](bool in) {
             // The bet list holding 9 must not show up; the chips come from the later list. Both
             // orientation flags are passed as true, yet the address may carry the portrait one
             // alone.
             return FennicManager::GenerateKVRouletteHTMLURL(
                 kMachine, kCoins, kUserId, 0, kLayout, true, false, kAnalytics, Ints({9}), 100, kHighBet,
                 false, "", in, "CAS", 1000, Ints({100, 250}), true, true);
         },
         "ROULETTE", 1, false, "", kMachine, "",
         R"({"machineAnalyticsID":")" + raw +
             R"(","cheat":0,"defaultPlayerBet":100,"maxBetAmount":5000000000,"maxChipUnlocked":1000,)"
             R"("chipSet":[100,250]})"},
        {"scratcher",
         [](bool in) {
             // A single bet of 250 takes the place of a bet list, default and maximum. As with
             // roulette, dual orientation is asked for and must not appear.
             return FennicManager::GenerateKVScratcherHTMLURL(kMachine, kCoins, kUserId, 0, kLayout, true,
                                                              false, kAnalytics, 250, false, "", in, "CAS",
                                                              true, true);
         },
         "SCRATCHER", 1, false, "", kMachine, "",
         R"({"machineAnalyticsID":")" + raw + R"(","cheat":0,"betAmount":250})"},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& expected = c.machineData;

        // Signed into the URL: the kept text stays as it was.
        FennicManager::sharedManager()->setMachineData("kept before");
        // The marker text stored just before is not valid machine data, so any write to the shared
        // manager by this launch would be noticed in the next check.
        const std::string url = c.launch(true);
        EXPECT_EQ(FennicManager::sharedManager()->getMachineData(), "kept before");
        EXPECT_EQ(LaunchValue(url, "machineName"), c.signingName);
        EXPECT_EQ(LaunchValue(url, "machineType"), c.machineType);
        EXPECT_EQ(LaunchValue(url, "loadingAssetFolder"), c.loadingFolder);
        EXPECT_EQ(LaunchValue(url, "casino"), "CAS");
        // Music and effect follow the arguments, on and off in each row. The voice-over flag is
        // not an argument: it belongs to the family, and is 1 for both blackjacks, roulette and
        // scratcher.
        EXPECT_EQ(zbrtest::DecodeBase64(LaunchValue(url, "volume")),
                  R"({"music":1,"effect":0,"vo":)" + std::to_string(c.voiceOver) + "}");
        EXPECT_EQ(LaunchValue(url, "orientation"), "Portrait");
        EXPECT_EQ(LaunchValue(url, "dualOrientation"), c.turns ? "true" : "");
        // Puts together what must stand between the last orientation flag and the machine data.
        // For multi-play the address has to contain
        // "&dualOrientation=true&gameName=ML&machineData=", for roulette
        // "&orientation=Portrait&machineData=".
        const std::string tail = std::string(*c.gameName ? "&gameName=" : "") + c.gameName + "&machineData=";
        EXPECT_NE(url.find((c.turns ? "&dualOrientation=true" : "&orientation=Portrait") + tail),
                  std::string::npos)
            << url;

        const webview::LaunchCheck check = PageLaunch(url);
        EXPECT_EQ(check.machineData, expected);
        EXPECT_TRUE(check.signatureValid);
        EXPECT_TRUE(check.machineSignatureValid);
        // The signature, made as the page makes it, under the family's signing name and the launch's stamp.
        const std::string hash = LaunchValue(url, "machineHashValue");
        // Recomputed from the stamp in the address, a bar and the expected text, so a signature
        // made over an escaped or re-ordered variant of the data would not match.
        EXPECT_EQ(hash, webview::pageSignature(c.signingName, LaunchValue(url, "timeStamp") + "|" + expected,
                                               kUserId, zbrtest::SigningSecret()));
        // The 18 is the length of "&machineHashValue=". Counting back from the end by that and the
        // hash shows that the signature is the last parameter.
        EXPECT_EQ(url.substr(url.size() - hash.size() - 18), "&machineHashValue=" + hash);
        EXPECT_EQ(hash.find_first_not_of("0123456789abcdef"), std::string::npos);
        // Needed beside the character check, which an empty text would also pass.
        EXPECT_EQ(hash.size(), 32u);

        // Kept for the game's request: the URL is the base part alone.
        const std::string kept = c.launch(false);
        EXPECT_EQ(kept.find("machineData"), std::string::npos) << kept;
        // Holds for multi-play too, whose game name goes into the address together with the
        // machine data and is left out with it.
        EXPECT_EQ(kept.find("gameName"), std::string::npos) << kept;
        const std::string end =
            c.turns ? "&orientation=Portrait&dualOrientation=true" : "&orientation=Portrait";
        // Nothing may follow the orientation flags, so the kept launch ends where the signed one
        // goes on with its machine data.
        EXPECT_EQ(kept.substr(kept.size() - end.size()), end);
        EXPECT_EQ(zbrtest::KeptMachineData(), expected);
        // The manager stores the encoded form, not the JSON; the helper in the check before gives
        // back the plain text. Both are compared, so a change of the stored form is noticed even
        // if it still decodes.
        EXPECT_EQ(FennicManager::sharedManager()->getMachineData(),
                  FennicManager::EncodeMachineData(expected));
        // The kept launch was built second and must have the later stamp. The stamps are read as
        // 64-bit numbers, as the server time set for these tests is close to the limit of 32 bits.
        EXPECT_GT(std::stoll(LaunchValue(kept, "timeStamp")), std::stoll(LaunchValue(url, "timeStamp")));
    }
}

TEST_F(FamilyLaunchURLTest, ASlotTutorialPlaysAtTheTopBetWithItsConfiguredSpinsAndTexts) {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    tutorials->setTutorialInProgress(true);
    // Leaves the object open; each row's tail closes it. The top bet is 250, the highest entry of
    // the bet structure, although the launch is given 999999, and the trigger spin of 0 adds no
    // member.
    const std::string head = R"({"machineLoadingBG":"BG","bottomHUDFolder":"FD","casinoFolder":"FD",)"
                             R"("machineAnalyticsID":"AN\nX","giftedSpinCount":0,)"
                             R"("betStructure":[100,250],"defaultBet":100,"maxBetAmount":250,"cheat":0)";
    // The last row lists texts before spins in its configuration but expects spins first, so the
    // order is fixed by the builder and not copied from the configuration.
    struct Case {
        const char* what;
        const char* config;  // the tutorial configuration row; "" for none
        std::string tail;
    } cases[] = {
        {"no configuration", "", "}"},
        {"no machine data in it", R"({"id":"1"})", "}"},
        {"texts only", R"({"machineData":{"texts":{"hi":"Spin!"}}})", R"(,"texts":{"hi":"Spin!"}})"},
        {"spins and texts", R"({"machineData":{"texts":["a"],"spins":[["1","2"],["3"]]}})",
         R"(,"spins":[["1","2"],["3"]],"texts":["a"]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kestova::KSTutorialConfigVO* config = nullptr;
        // The row without a configuration passes null to the manager, which also replaces whatever
        // was set before.
        if (*c.config) {
            config = new kestova::KSTutorialConfigVO();
            config->InitWithDictionaryString(c.config);
        }
        // Has to come before the launch is built, since the spins and texts are expected in that
        // launch's machine data.
        tutorials->setConfigVO(config);
        const std::string url = Slots(true, 0, "", 0, 999999);
        // The tutorial changes the machine type as well, from SLOTS to SLOTS_TUTORIAL, with the
        // same builder and the same arguments for it.
        EXPECT_EQ(LaunchValue(url, "machineType"), "SLOTS_TUTORIAL");
        const std::string expected = head + c.tail;
        EXPECT_EQ(zbrtest::LaunchMachineData(url), expected);
        EXPECT_TRUE(PageLaunch(url).machineSignatureValid);
    }
}

TEST_F(FamilyLaunchURLTest, TheSecondBlackjackLogsItsKeptLaunch) {
    // Has to exist before the launch is built, because the lines looked for are written during
    // that call.
    engine::hosttest::LogCapture log;
    // The flag for machine data in the URL is false, so the data goes to the manager. Both lists
    // and the side-bet table are null, which the builder must accept.
    const std::string url = FennicManager::GenerateKVBlackjackV2HTMLURL(
        kMachine, kCoins, kUserId, 0, kLayout, true, true, "LF", "", "", "bj2", nullptr, 10, 20, 1, 1, 0,
        false, false, false, 0.5f, nullptr, false, false, "", false, "CAS", 20, false, nullptr, false, false);
    EXPECT_TRUE(log.contains("baseURL :" + url));
    // The logged text is the encoded form held by the manager, so it must be compared with that
    // and not with the plain JSON.
    EXPECT_TRUE(log.contains("encodedJSON :" + FennicManager::sharedManager()->getMachineData()));
    // Missing lists go as empty ones, a missing side-bet table as the empty text.
    EXPECT_NE(zbrtest::KeptMachineData().find(R"("sideBetPayTable":"","chipSet":[]})"), std::string::npos)
        << zbrtest::KeptMachineData();
}

TEST_F(FamilyLaunchURLTest, QuoteMarksAndBackslashesInATextStayInsideIt) {
    // A nickname the player typed in the game goes into the next launch.
    const std::string name = "Ann \"the Quiz\", \\o/";
    // The returned address is of no interest here: with the URL flag off, the machine data is read
    // back from the service.
    FennicManager::GenerateKVTriviaHTMLURL(kCoins, kUserId, 0, kLayout, true, false, "", "", "", false, "",
                                           false, "CAS", "", "", "", "", "", "triv", name, "", nullptr,
                                           nullptr, false, false);
    const std::string json = zbrtest::KeptMachineData();
    // Parsed with the library's own JSON parser. Without escaping, the name's first quote mark
    // would end the string after "Ann " and the rest would break the object or turn into members.
    auto* data = dynamic_cast<engine::Dictionary*>(Parsed(json));
    ASSERT_NE(data, nullptr) << json;
    auto* playerName = dynamic_cast<engine::String*>(data->objectForKey("playerName"));
    ASSERT_NE(playerName, nullptr) << json;
    EXPECT_EQ(playerName->getString(), name);
    // Guards against a parse that succeeds but takes the quoted part of the name for a key.
    EXPECT_EQ(data->objectForKey("the Quiz"), nullptr);
}

// The game's side: the page loads the launch, asks for its machine data and reads the answer.
class KeptMachineDataRequestTest : public zbrtest::WebGameTest {
protected:
    void SetUp() override {
        WebGameTest::SetUp();
        // The launch is later built for the prefixed id that the manager returns, so the player
        // has to be set before the test reads it.
        kestova::KSGame::GetUserDataManager()->SetBlobID("ZB_7");
    }
};

TEST_F(KeptMachineDataRequestTest, TheGameAsksAndReadsTheMachineDataOfItsLaunch) {
    // The same id goes into the launch and into the page load; signatures are made with the
    // player's id, so two different ones would not check.
    const std::string user = kestova::KSGame::GetUserDataManager()->GetUserIdWithPrefix();
    const std::string url = FennicManager::GenerateKVKenoHTMLURL(
        "Lucky", 2500, user, 0, "iPhone5", true, true, "LF", "BG", "keno_1", Ints({10, 20}), 10, 20, false,
        "", false, "CAS", false, false);
    const std::string expected = R"({"machineLoadingBG":"BG","machineAnalyticsID":"keno_1",)"
                                 R"("betStructure":[10,20],"defaultBet":10,"maxBetAmount":20,"cheat":0})";
    fennics::FNMachineParams params = Params();
    params.launchUrl = url;
    // The host screen is opened on the address before the page is loaded, so that something is
    // there to answer the page's request.
    Open(params);
    zbrtest::WebViewLoad load;
    load.launchURL = url;
    load.playerId = user;
    load.Run();
    // Stops here if the page did not take the launch, since the request below would then say
    // nothing about the kept data.
    ASSERT_EQ(Page().launch().machineName, "Lucky");
    // A later launch that signs its data into the URL leaves the kept text alone.
    FennicManager::GenerateKVKenoHTMLURL("Other", 2500, user, 0, "iPhone5", true, true, "LF", "BG", "keno_2",
                                         Ints({10}), 10, 10, false, "", true, "CAS", false, false);

    // Drops what the page received while loading, so that just the answers to this request are
    // looked at. The request is then flushed, and its notifications are delivered before the
    // answers are read.
    Page().clearReceived();
    Page().requestMachineData();
    Page().flush();
    zbrtest::DeliverNotifications();
    // The host screen answers, and so does the machine loader it hands every event on to.
    const auto received = zbrtest::PostedToPage();
    // Without this the loop would pass with no answer at all.
    ASSERT_FALSE(received.empty());
    for (const webview::ReceivedText& answer : received) {
        EXPECT_EQ(answer.event, "set_machine_data");
        EXPECT_TRUE(answer.signatureValid) << answer.text;
        EXPECT_TRUE(answer.timeStampRising);
        // Must be the data of the first launch. Had the later launch written over the kept text,
        // the answer would show keno_2 and a top bet of 10.
        EXPECT_EQ(answer.machineData, expected);
    }
}

}  // namespace
