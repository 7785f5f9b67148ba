// The launch URLs of every family but bingo. All share one procedure: the
// base part, then the family's machine data written as JSON (texts as they
// are, the way the games read them), either signed into the URL or kept in
// the service until the game asks for it.
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "support/tutorials/KSTutorialManager.h"
#include "webgames/service/FennicManager.h"

#include <string>

namespace fennics {

namespace {

// What the base part and the hand-over of the machine data need.
struct LaunchBase {
    // The launches fill this struct with positional braces, so the order of the members is part of
    // its use. Neighbours of the same type, such as music and sound or the three switches at the
    // end, can be swapped without any complaint from the compiler; a new member needs every launch
    // below to be gone through.
    std::string machineName;
    int64_t coins;
    // Goes into the address and into the base signature. The machine data is signed with the id
    // from SigningUserId instead.
    std::string userId;
    int hudHeight;
    std::string layout;
    bool music;
    bool sound;
    // Roulette and scratcher pass an empty text; the parameter then still appears in the address,
    // without a value.
    std::string loadingFolder;
    // Empty selects the default address in GenerateBaseKVHTMLURL.
    std::string baseAddress;
    std::string casino;
    bool portrait;
    bool dualOrientation;
    // True puts the machine data, signed, into the address. False leaves it out of the address and
    // hands it to the shared FennicManager.
    bool machineDataInURL;
};

// The switches in which the families differ.
struct Family {
    // Sent as the machineType parameter. It is separate from the machine name, and only the name
    // is signed.
    std::string machineType;
    // Becomes the "vo" switch of the volume object. It is fixed for each family and does not
    // follow the player's sound setting: both blackjacks, roulette and scratcher set it, the
    // others do not.
    bool voiceOver;
    // The writer leaves texts as they are; for these games a configured line
    // break must not break the JSON.
    bool escapeLineFeeds;
    // Goes before the machine data when the URL carries it.
    const char* gameName;
    // Matters only when the machine data is kept rather than sent in the address; Blackjack V2 is
    // the one family that sets it.
    bool logsKeptData;
};

// The machine data, member by member in the family's order.
class MachineData {
public:
    // Each adding method returns the object itself, so a family can write its members as one
    // chain. Copying a MachineData copies only the pointer, and both copies would then fill the
    // same dictionary.
    MachineData() : m_data(engine::Dictionary::create()) {}

    // The writer leaves texts unescaped; a quote mark or backslash in one (a
    // player's nickname) would end the text early and break the JSON or add
    // members to it, so those two are escaped here. Line feeds are the
    // family's to escape.
    MachineData& text(const char* key, const std::string& value) {
        // Most texts need no escaping and are stored as they came, without building a second
        // string.
        if (value.find_first_of("\\\"") == std::string::npos)
            return put(key, zobrin::ZBRString::createWithString(value));
        std::string escaped;
        // The eight extra characters are only a reserve for escapes; the string grows by itself
        // when there are more.
        escaped.reserve(value.size() + 8);
        for (char c : value) {
            // A backslash goes in front of each of the two characters: the four characters Al"x
            // become the five characters Al\"x. The backslash itself has to be included, or one at
            // the end of a name would escape the quote that closes the text.
            if (c == '\\' || c == '"') escaped += '\\';
            escaped += c;
        }
        return put(key, zobrin::ZBRString::createWithString(escaped));
    }
    MachineData& integer(const char* key, int value) {
        return put(key, zobrin::ZBRString::createWithInt(value));
    }
    // For amounts such as bets, which arrive as 64-bit values; integer() would cut them to an int.
    MachineData& wide(const char* key, int64_t value) {
        return put(key, zobrin::ZBRString::createWithLongLong(static_cast<long long>(value)));
    }
    // Writes 1 or 0, whereas boolean() below goes through createWithBool. The same key can use
    // either form depending on the family: "cheat" is a flag for slots but a boolean for trivia.
    // The two should not be exchanged for the sake of uniformity.
    MachineData& flag(const char* key, bool on) { return integer(key, on ? 1 : 0); }
    MachineData& boolean(const char* key, bool value) {
        return put(key, zobrin::ZBRString::createWithBool(value));
    }
    MachineData& decimal(const char* key, float value) {
        return put(key, zobrin::ZBRString::createWithFloat(value));
    }
    // A missing list goes as an empty one rather than as no value at all.
    MachineData& list(const char* key, engine::Array* value) {
        // The cast gives both branches of the conditional a common type, since the array pointer
        // is passed on as a plain object.
        return put(key, value ? static_cast<engine::Object*>(value) : engine::Array::create());
    }
    // A table without entries goes as the empty text.
    MachineData& table(const char* key, engine::Dictionary* value) {
        // A null table is handled like an empty one, so the key is present in either case.
        if (!value || value->count() == 0) return text(key, std::string());
        return put(key, value);
    }
    // Unlike list() and table(), a null value here adds no key at all. The tutorial members of the
    // slots launch depend on this.
    MachineData& stored(const char* key, engine::Object* value) { return value ? put(key, value) : *this; }

    engine::Dictionary* dictionary() const { return m_data; }

private:
    // Every adding method ends here, so this is the one place where members enter the dictionary.
    MachineData& put(const char* key, engine::Object* value) {
        m_data->setObject(value, key);
        return *this;
    }

    engine::Dictionary* m_data;
};

// The signature's user id is the player's prefixed one; the argument stands
// in only when there is no player record.
std::string SigningUserId(const std::string& userId) {
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    return users ? users->GetUserIdWithPrefix() : userId;
}

// Turns the collected values into the final address: the base part is built, the JSON written and
// adjusted, and then the data is either signed into the address or handed to the service. The JSON
// must be final before that fork, because both the signature and the encoding are taken from it.
std::string Launch(const LaunchBase& base, const Family& family, const MachineData& data) {
    // The game name is passed empty because a family that has one gets it appended further down.
    // Giving it here as well would put the parameter into the address twice.
    const std::string url = FennicManager::GenerateBaseKVHTMLURL(
        base.machineName, base.coins, base.userId, base.hudHeight, base.layout, base.music, base.sound,
        family.voiceOver, base.loadingFolder, base.baseAddress, base.casino, family.machineType,
        base.portrait, base.dualOrientation, std::string());
    std::string json = zobrin::ZBRJSONParser::GetJsonString(data.dictionary());
    // Each line feed becomes the two characters backslash and n, so a text of "Hi", a line feed
    // and "all" grows from six to seven characters. This has to come after text() has done its
    // escaping; done earlier, text() would double the new backslash and the game would read a
    // backslash and an n instead of a line break.
    if (family.escapeLineFeeds) json = zobrin::ZBRString::replaceString(json, "\n", "\\n");
    if (base.machineDataInURL) {
        std::string head = url;
        // Looks at the first character to see whether there is a name, so a family without one
        // must give an empty text and never a null pointer.
        if (*family.gameName) head += std::string("&gameName=") + family.gameName;
        // The machine name is the one the base part has just signed, and the stamp is taken from
        // the address, so the two signatures agree on both.
        return FennicManager::AppendSignedMachineData(head, base.machineName, json,
                                                      SigningUserId(base.userId));
    }
    const std::string kept = FennicManager::EncodeMachineData(json);
    // The data is in the service before the address is returned, hence before a caller can load
    // the page that will ask for it. The returned address gives no sign that data was kept.
    FennicManager::sharedManager()->setMachineData(kept);
    if (family.logsKeptData) {
        engine::log("baseURL :%s", url.c_str());
        engine::log("encodedJSON :%s", kept.c_str());
    }
    return url;
}

// Folds "no manager" and "no tutorial running" into one null result, so the slots launch needs a
// single test and can use the pointer directly.
kestova::KSTutorialManager* RunningTutorial() {
    kestova::KSTutorialManager* tutorials = kestova::KSGame::GetTutorialManager();
    return tutorials && tutorials->getTutorialInProgress() ? tutorials : nullptr;
}

// Expects a manager that is not null, as RunningTutorial returns it during a tutorial. Without a
// configuration or without machine data in it the result is null, which stored() takes as "leave
// this member out".
engine::Object* TutorialMachineDataMember(kestova::KSTutorialManager* tutorials, const char* key) {
    kestova::KSTutorialConfigVO* config = tutorials->getConfigVO();
    if (!config || !config->machineData) return nullptr;
    return config->machineData->objectForKey(key);
}

// Multi-strike and its trio differ only in the machine type.
std::string MultiStrikeLaunch(const LaunchBase& base, const char* machineType, std::string loadingBackground,
                              std::string commonFolder, std::string analyticsId, engine::Array* betStructure,
                              engine::Array* freeRideProbability, int64_t defaultBet, int64_t maxBet,
                              engine::Array* payTable, bool cheat) {
    // The two callers pass the machine type and the base values; everything written here is
    // shared, so a change to a member affects both games.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("commonFolder", commonFolder)
        .text("machineAnalyticsID", analyticsId)
        .list("betStructure", betStructure)
        .list("freeRideProbability", freeRideProbability)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .list("payTable", payTable)
        .flag("cheat", cheat);
    return Launch(base, {machineType, false, false, "", false}, data);
}

}  // namespace

std::string FennicManager::GenerateKVSlotsHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
    std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat,
    std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait, int giftedSpins,
    bool dualOrientation, std::string mathFile, int64_t fueTriggerSpin) {
    // A running tutorial changes three things in this launch: the highest bet, the machine type,
    // and the two extra members near the end. The pointer is fetched once, so all three follow the
    // same answer.
    kestova::KSTutorialManager* tutorial = RunningTutorial();
    // The tutorial plays at the top bet whatever the player's level unlocks.
    if (tutorial && betStructure && betStructure->count() > 0)
        maxBet = zobrin::IntegerOf(betStructure->lastObject());

    MachineData data;
    // The same folder is written under two keys, one for the lower HUD and one for the casino.
    data.text("machineLoadingBG", loadingBackground)
        .text("bottomHUDFolder", folder)
        .text("casinoFolder", folder)
        .text("machineAnalyticsID", analyticsId)
        .integer("giftedSpinCount", giftedSpins);
    // The key is left out when there is no file, so the game sees a missing member and not an
    // empty name.
    if (!mathFile.empty()) data.text("mathFile", mathFile);
    // Zero and negative values mean that no trigger spin is set, and the key is then missing. A
    // value of 1 is the smallest that is sent.
    if (fueTriggerSpin >= 1) data.integer("fueTriggerSpin", static_cast<int>(fueTriggerSpin));
    // With bets of 100, 500 and 2000 and a passed maximum of 500, a tutorial launch writes 2000 as
    // maxBetAmount, because the last entry has replaced the argument by now. This relies on the
    // list running from the lowest bet to the highest. The default bet stays as passed.
    data.list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .flag("cheat", cheat);
    // Each member is added on its own, so a tutorial that supplies only one of them still works.
    if (tutorial) {
        data.stored("spins", TutorialMachineDataMember(tutorial, "spins"))
            .stored("texts", TutorialMachineDataMember(tutorial, "texts"));
    }
    // The first braces follow the member order of LaunchBase, the second that of Family. Line
    // feeds are escaped for this family, and that also covers the tutorial texts, since the
    // replacement runs over the whole JSON.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {tutorial ? "SLOTS_TUTORIAL" : "SLOTS", false, true, "", false}, data);
}

std::string FennicManager::GenerateKVRodirizadeHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string analyticsId,
    engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat, std::string appId,
    std::string gameId, std::string partnerId, std::string baseAddress, bool machineDataInURL,
    std::string casino, bool portrait, bool dualOrientation) {
    // Besides the bet values this family carries three identifiers of the game and its partner.
    // They go into the machine data and not into the query, so they are covered by the machine
    // data's signature when the address carries it.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("machineAnalyticsID", analyticsId)
        .list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .flag("cheat", cheat)
        .text("appID", appId)
        .text("gameID", gameId)
        .text("partnerID", partnerId);
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"RODIRIZADE", false, true, "", false}, data);
}

std::string FennicManager::GenerateKVBlackjackHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
    std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, int deckCount,
    int players, int splitMode, bool autoStandOn21, bool conditionlessDoubleDown, bool oneCardAfterAcesSplit,
    float deckShufflePercent, engine::Dictionary* sideBetPayTable, int64_t tutorialReward, bool cheat,
    std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait, bool dualOrientation) {
    // The table rules are written as 1 or 0 here, whereas Blackjack V2 writes the same keys
    // through boolean(). A missing or empty side bet table is sent as an empty text under its key,
    // not dropped.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("bottomHUDFolder", folder)
        .text("casinoFolder", folder)
        .text("machineAnalyticsID", analyticsId)
        .list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .integer("deckCount", deckCount)
        .integer("numPlayers", players)
        .integer("splitMode", splitMode)
        .flag("autoStandOn21", autoStandOn21)
        .flag("conditionlessDoubleDown", conditionlessDoubleDown)
        .flag("drawOneCardAfterAcesSplit", oneCardAfterAcesSplit)
        .decimal("deckShufflePercent", deckShufflePercent)
        .table("sideBetPayTable", sideBetPayTable)
        .wide("tutorialReward", tutorialReward)
        .flag("cheat", cheat);
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"BLACKJACK", true, false, "", false}, data);
}

// The parameters without names are accepted and ignored, among them the bet list and the last
// switch. Callers must still pass something in each of these positions.
std::string FennicManager::GenerateKVBlackjackV2HTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string analyticsId, engine::Array*,
    int64_t defaultPlayerBet, int64_t maxPlayerBet, int deckCount, int, int splitMode, bool autoStandOn21,
    bool conditionlessDoubleDown, bool oneCardAfterAcesSplit, float deckShufflePercent,
    engine::Dictionary* sideBetPayTable, bool tutorial, bool cheat, std::string baseAddress,
    bool machineDataInURL, std::string casino, int64_t maxChipUnlocked, bool chipScroll,
    engine::Array* chipSet, bool portrait, bool) {
    // The bets use other keys than in the first blackjack, defaultPlayerBet and maxPlayerBet, and
    // the chips have members of their own. No loading background or folder is written.
    MachineData data;
    data.text("machineAnalyticsID", analyticsId)
        .flag("cheat", cheat)
        .wide("defaultPlayerBet", defaultPlayerBet)
        .wide("maxPlayerBet", maxPlayerBet)
        .wide("maxChipUnlocked", maxChipUnlocked)
        .boolean("enableChipScroll", chipScroll)
        .integer("deckCount", deckCount)
        .integer("splitMode", splitMode)
        .boolean("autoStandOn21", autoStandOn21)
        .boolean("conditionlessDoubleDown", conditionlessDoubleDown)
        .boolean("drawOneCardAfterAcesSplit", oneCardAfterAcesSplit)
        .decimal("deckShufflePercent", deckShufflePercent)
        .boolean("isTutorial", tutorial)
        .table("sideBetPayTable", sideBetPayTable)
        .list("chipSet", chipSet);
    // Dual orientation is fixed to false, so the address never carries that parameter for this
    // game, whatever the caller passes as the last argument.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, false, machineDataInURL},
                  {"BLACKJACK_V2", true, false, "", true}, data);
}

std::string FennicManager::GenerateKVClassicPokerHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string machineFolder,
    std::string commonFolder, std::string analyticsId, engine::Array* betStructure, int64_t defaultBet,
    int64_t maxBet, engine::Array* payTable, int royalFlushSubPayout, engine::Array* packs,
    std::string backgroundMusic, bool cheat, std::string baseAddress, bool machineDataInURL,
    std::string casino, bool portrait, bool dualOrientation) {
    // The pay table and the packs go through list(), so a null array reaches the game as an empty
    // list and not as a missing member.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("machineFolder", machineFolder)
        .text("commonFolder", commonFolder)
        .text("machineAnalyticsID", analyticsId)
        .list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .list("payTable", payTable)
        .integer("royalFlushSubPayout", royalFlushSubPayout)
        .list("donPacks", packs)
        .text("bgMusic", backgroundMusic)
        .flag("cheat", cheat);
    // Line feeds are not escaped for this family, so the texts passed in, such as folder names,
    // must not contain any.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"CP", false, false, "", false}, data);
}

std::string FennicManager::GenerateKVMultiStrikeHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string commonFolder,
    std::string analyticsId, engine::Array* betStructure, engine::Array* freeRideProbability,
    int64_t defaultBet, int64_t maxBet, engine::Array* payTable, bool cheat, std::string baseAddress,
    bool machineDataInURL, std::string casino, bool portrait, bool dualOrientation) {
    // The positional braces build the LaunchBase in place. This launch and the trio below are
    // meant to stay alike except for the type text; anything that concerns both belongs in
    // MultiStrikeLaunch.
    return MultiStrikeLaunch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder,
                              baseAddress, casino, portrait, dualOrientation, machineDataInURL},
                             "MSP", loadingBackground, commonFolder, analyticsId, betStructure,
                             freeRideProbability, defaultBet, maxBet, payTable, cheat);
}

std::string FennicManager::GenerateKVMultiStrikeTrioHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string commonFolder,
    std::string analyticsId, engine::Array* betStructure, engine::Array* freeRideProbability,
    int64_t defaultBet, int64_t maxBet, engine::Array* payTable, bool cheat, std::string baseAddress,
    bool machineDataInURL, std::string casino, bool portrait, bool dualOrientation) {
    return MultiStrikeLaunch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder,
                              baseAddress, casino, portrait, dualOrientation, machineDataInURL},
                             "MSPT", loadingBackground, commonFolder, analyticsId, betStructure,
                             freeRideProbability, defaultBet, maxBet, payTable, cheat);
}

std::string FennicManager::GenerateKVMultiPlayHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string commonFolder,
    std::string analyticsId, engine::Array* handLayouts, engine::Array* betStructure, int64_t defaultBet,
    int64_t maxBet, engine::Array* payTable, bool cheat, std::string baseAddress, bool machineDataInURL,
    std::string casino, bool portrait, bool dualOrientation) {
    // Differs from the multi-strike data by sending hand layouts where that one sends the free
    // ride probabilities.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("commonFolder", commonFolder)
        .text("machineAnalyticsID", analyticsId)
        .list("handLayouts", handLayouts)
        .list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .list("payTable", payTable)
        .flag("cheat", cheat);
    // The one family with a game name of its own. Because Launch adds it next to the machine data,
    // "ML" appears in the address only when machineDataInURL is true.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"MPP", false, false, "ML", false}, data);
}

std::string FennicManager::GenerateKVTriviaHTMLURL(
    int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool sound,
    std::string loadingFolder, std::string loadingBackground, std::string analyticsId, bool cheat,
    std::string baseAddress, bool machineDataInURL, std::string casino, std::string questionStackURL,
    std::string socketURL, std::string messagingAppKey, std::string appId, std::string appKey,
    std::string gameName, std::string playerName, std::string playerImage, engine::Array* facts,
    engine::Array* analytics, bool portrait, bool dualOrientation) {
    // The gameName argument becomes a member of the machine data; it is not the gameName parameter
    // of the address, which this family leaves out. The player's name is free text: text() escapes
    // its quotes and backslashes, and the family's switch takes care of line feeds.
    MachineData data;
    data.list("facts", facts)
        .list("analytics", analytics)
        .text("playerName", playerName)
        .text("playerImage", playerImage)
        .boolean("cheat", cheat)
        .text("qStackURL", questionStackURL)
        .text("socketURL", socketURL)
        .text("pusherAppKey", messagingAppKey)
        .text("appId", appId)
        .text("appKey", appKey)
        .text("gameName", gameName)
        .text("machineLoadingBG", loadingBackground)
        .text("machineAnalyticsID", analyticsId);
    // The machine name is fixed, since this launch has no argument for it. "Trivia" is what is
    // signed and placed in the address, while the type is written in capitals; the two spellings
    // are not interchangeable, because the signature depends on the exact name.
    return Launch({"Trivia", coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"TRIVIA", false, true, "", false}, data);
}

std::string FennicManager::GenerateKVKenoHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                 int hudHeight, std::string layout, bool music, bool sound,
                                                 std::string loadingFolder, std::string loadingBackground,
                                                 std::string analyticsId, engine::Array* betStructure,
                                                 int64_t defaultBet, int64_t maxBet, bool cheat,
                                                 std::string baseAddress, bool machineDataInURL,
                                                 std::string casino, bool portrait, bool dualOrientation) {
    // The same bet members as for Rodirizade, without the three identifiers.
    MachineData data;
    data.text("machineLoadingBG", loadingBackground)
        .text("machineAnalyticsID", analyticsId)
        .list("betStructure", betStructure)
        .wide("defaultBet", defaultBet)
        .wide("maxBetAmount", maxBet)
        .flag("cheat", cheat);
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, loadingFolder, baseAddress,
                   casino, portrait, dualOrientation, machineDataInURL},
                  {"KENO", false, true, "", false}, data);
}

std::string FennicManager::GenerateKVRouletteHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string analyticsId, engine::Array*, int64_t defaultPlayerBet, int64_t maxBet, bool cheat,
    std::string baseAddress, bool machineDataInURL, std::string casino, int64_t maxChipUnlocked,
    engine::Array* chipSet, bool portrait, bool) {
    // The bet list argument has no name and is ignored; the bets are described by the default, the
    // maximum, the highest unlocked chip and the chip set. The default uses the key
    // defaultPlayerBet, as in Blackjack V2, but the maximum uses maxBetAmount, as in the older
    // games.
    MachineData data;
    data.text("machineAnalyticsID", analyticsId)
        .flag("cheat", cheat)
        .wide("defaultPlayerBet", defaultPlayerBet)
        .wide("maxBetAmount", maxBet)
        .wide("maxChipUnlocked", maxChipUnlocked)
        .list("chipSet", chipSet);
    // The empty text stands for the loading folder, which this launch does not take, and false for
    // dual orientation, so the unnamed last argument has no effect.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, std::string(), baseAddress,
                   casino, portrait, false, machineDataInURL},
                  {"ROULETTE", true, false, "", false}, data);
}

std::string FennicManager::GenerateKVScratcherHTMLURL(std::string machineName, int64_t coins,
                                                      std::string userId, int hudHeight, std::string layout,
                                                      bool music, bool sound, std::string analyticsId,
                                                      int64_t betAmount, bool cheat, std::string baseAddress,
                                                      bool machineDataInURL, std::string casino,
                                                      bool portrait, bool) {
    MachineData data;
    // A ticket has a single price, so one amount replaces the bet list, default and maximum of the
    // other games.
    data.text("machineAnalyticsID", analyticsId).flag("cheat", cheat).wide("betAmount", betAmount);
    // As for roulette, the loading folder is empty and dual orientation is off regardless of the
    // last argument.
    return Launch({machineName, coins, userId, hudHeight, layout, music, sound, std::string(), baseAddress,
                   casino, portrait, false, machineDataInURL},
                  {"SCRATCHER", true, false, "", false}, data);
}

}  // namespace fennics
