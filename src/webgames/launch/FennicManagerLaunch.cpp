// The launch addresses of the own slot games. Until their query and signed
// machine data are built, each answers the game kind and its arguments as
// "KIND?name=value&..." in argument order, bets joined by ",", so that a
// launch can be checked end to end.
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "webgames/service/FennicManager.h"

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fennics {

namespace {

using Arguments = std::vector<std::pair<const char*, std::string>>;

std::string Flag(bool on) {
    return on ? "1" : "0";
}

std::string Bets(engine::Array* bets) {
    std::string text;
    if (!bets) return text;
    for (size_t i = 0; i < bets->count(); ++i) {
        engine::Object* bet = bets->objectAtIndex(i);
        if (i > 0) text += ",";
        if (auto* number = dynamic_cast<zobrin::BoxedNumber<int>*>(bet))
            text += std::to_string(number->getValue());
        else if (auto* wide = dynamic_cast<zobrin::BoxedNumber<long long>*>(bet))
            text += std::to_string(wide->getValue());
        else if (auto* written = dynamic_cast<engine::String*>(bet))
            text += written->getString();
    }
    return text;
}

std::string Compose(const char* kind, const Arguments& arguments) {
    std::string text = kind;
    char separator = '?';
    for (const auto& argument : arguments) {
        text += separator;
        text += argument.first;
        text += '=';
        text += argument.second;
        separator = '&';
    }
    return text;
}

}  // namespace

std::string FennicManager::GenerateKVSlotsHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string folder,
    std::string analyticsId, engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat,
    std::string baseAddress, bool machineDataInURL, std::string casino, bool portrait, int giftedSpins,
    bool dualOrientation, std::string mathFile, int64_t fueTriggerSpin) {
    return Compose("SLOTS", {{"machineName", machineName},
                             {"coins", std::to_string(coins)},
                             {"userId", userId},
                             {"hudHeight", std::to_string(hudHeight)},
                             {"layout", layout},
                             {"music", Flag(music)},
                             {"sound", Flag(sound)},
                             {"loadingFolder", loadingFolder},
                             {"machineLoadingBG", loadingBackground},
                             {"bottomHUDFolder", folder},
                             {"machineAnalyticsID", analyticsId},
                             {"betStructure", Bets(betStructure)},
                             {"defaultBet", std::to_string(defaultBet)},
                             {"maxBetAmount", std::to_string(maxBet)},
                             {"cheat", Flag(cheat)},
                             {"baseUrl", baseAddress},
                             {"machineDataInUrl", Flag(machineDataInURL)},
                             {"casino", casino},
                             {"portrait", Flag(portrait)},
                             {"giftedSpinCount", std::to_string(giftedSpins)},
                             {"dualOrientation", Flag(dualOrientation)},
                             {"mathFile", mathFile},
                             {"fueTriggerSpin", std::to_string(fueTriggerSpin)}});
}

std::string FennicManager::GenerateKVRodirizadeHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string loadingBackground, std::string analyticsId,
    engine::Array* betStructure, int64_t defaultBet, int64_t maxBet, bool cheat, std::string appId,
    std::string gameId, std::string partnerId, std::string baseAddress, bool machineDataInURL,
    std::string casino, bool portrait, bool dualOrientation) {
    return Compose("RODIRIZADE", {{"machineName", machineName},
                                  {"coins", std::to_string(coins)},
                                  {"userId", userId},
                                  {"hudHeight", std::to_string(hudHeight)},
                                  {"layout", layout},
                                  {"music", Flag(music)},
                                  {"sound", Flag(sound)},
                                  {"loadingFolder", loadingFolder},
                                  {"machineLoadingBG", loadingBackground},
                                  {"machineAnalyticsID", analyticsId},
                                  {"betStructure", Bets(betStructure)},
                                  {"defaultBet", std::to_string(defaultBet)},
                                  {"maxBetAmount", std::to_string(maxBet)},
                                  {"cheat", Flag(cheat)},
                                  {"appID", appId},
                                  {"gameID", gameId},
                                  {"partnerID", partnerId},
                                  {"baseUrl", baseAddress},
                                  {"machineDataInUrl", Flag(machineDataInURL)},
                                  {"casino", casino},
                                  {"portrait", Flag(portrait)},
                                  {"dualOrientation", Flag(dualOrientation)}});
}

std::string FennicManager::GenerateKVBlackjackHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string, engine::Array*, int64_t,
    int64_t, int, int, int, bool, bool, bool, float, engine::Dictionary*, int64_t, bool,
    std::string baseAddress, bool, std::string casino, bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, true,
                                 loadingFolder, baseAddress, casino, "BLACKJACK", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVBlackjackV2HTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string, engine::Array*, int64_t,
    int64_t, int, int, int, bool, bool, bool, float, engine::Dictionary*, bool, bool, std::string baseAddress,
    bool, std::string casino, int64_t, bool, engine::Array*, bool portrait, bool) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, true,
                                 loadingFolder, baseAddress, casino, "BLACKJACK_V2", portrait, false,
                                 std::string());
}

std::string FennicManager::GenerateKVClassicPokerHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string, std::string, engine::Array*,
    int64_t, int64_t, engine::Array*, int, engine::Array*, std::string, bool, std::string baseAddress, bool,
    std::string casino, bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "CP", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVMultiStrikeHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string, engine::Array*,
    engine::Array*, int64_t, int64_t, engine::Array*, bool, std::string baseAddress, bool, std::string casino,
    bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "MSP", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVMultiStrikeTrioHTMLURL(
    std::string machineName, int64_t coins, std::string userId, int hudHeight, std::string layout, bool music,
    bool sound, std::string loadingFolder, std::string, std::string, std::string, engine::Array*,
    engine::Array*, int64_t, int64_t, engine::Array*, bool, std::string baseAddress, bool, std::string casino,
    bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "MSPT", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVMultiPlayHTMLURL(std::string machineName, int64_t coins,
                                                      std::string userId, int hudHeight, std::string layout,
                                                      bool music, bool sound, std::string loadingFolder,
                                                      std::string, std::string, std::string, engine::Array*,
                                                      engine::Array*, int64_t, int64_t, engine::Array*, bool,
                                                      std::string baseAddress, bool, std::string casino,
                                                      bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "MPP", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVTriviaHTMLURL(
    int64_t coins, std::string userId, int hudHeight, std::string layout, bool music, bool sound,
    std::string loadingFolder, std::string, std::string, bool, std::string baseAddress, bool,
    std::string casino, std::string, std::string, std::string, std::string, std::string, std::string,
    std::string, std::string, engine::Array*, engine::Array*, bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL("Trivia", coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "TRIVIA", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVKenoHTMLURL(std::string machineName, int64_t coins, std::string userId,
                                                 int hudHeight, std::string layout, bool music, bool sound,
                                                 std::string loadingFolder, std::string, std::string,
                                                 engine::Array*, int64_t, int64_t, bool,
                                                 std::string baseAddress, bool, std::string casino,
                                                 bool portrait, bool dualOrientation) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, false,
                                 loadingFolder, baseAddress, casino, "KENO", portrait, dualOrientation,
                                 std::string());
}

std::string FennicManager::GenerateKVRouletteHTMLURL(std::string machineName, int64_t coins,
                                                     std::string userId, int hudHeight, std::string layout,
                                                     bool music, bool sound, std::string, engine::Array*,
                                                     int64_t, int64_t, bool, std::string baseAddress, bool,
                                                     std::string casino, int64_t, engine::Array*,
                                                     bool portrait, bool) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, true,
                                 std::string(), baseAddress, casino, "ROULETTE", portrait, false,
                                 std::string());
}

std::string FennicManager::GenerateKVScratcherHTMLURL(std::string machineName, int64_t coins,
                                                      std::string userId, int hudHeight, std::string layout,
                                                      bool music, bool sound, std::string, int64_t, bool,
                                                      std::string baseAddress, bool, std::string casino,
                                                      bool portrait, bool) {
    return GenerateBaseKVHTMLURL(machineName, coins, userId, hudHeight, layout, music, sound, true,
                                 std::string(), baseAddress, casino, "SCRATCHER", portrait, false,
                                 std::string());
}

}  // namespace fennics
