// What a machine loader knows about one web-game launch: filled by the loader
// and copied by value into the web-game host screen. A plain record; the bet
// list is an engine array the record neither retains nor releases (copies
// share it), and the host screen takes its own reference.
#pragma once

#include "engine/Array.h"

#include <cstdint>
#include <string>

namespace fennics {

struct FNMachineParams {
    std::string machineId;
    int32_t machineType = 0;
    engine::Array* betList = nullptr;
    int64_t defaultBet = 0;
    // Written by the host screen: where defaultBet sits in betList.
    int32_t defaultBetIndex = 0;
    bool cheat = false;
    // Written by the host screen: the script that tells the page the bets.
    std::string bettingScript;
    bool volumeOn = true;
    std::string casinoName;
    int32_t webGameType = 1;
    std::string launchUrl;
    std::string machineName;
    bool orientationAware = false;
    bool needsNativeHud = false;
    bool wideScreenLayout = false;
    bool useNativeAndroidWebView = false;
    std::string imageUrl;
    std::string displayName;
    bool effectsOn = true;
    bool musicOn = true;
    bool autoRotate = false;
    bool isRodirizade = false;
    int32_t viewOption = 0;
};

}  // namespace fennics
