/*
 * Translates between card numbers, suits and hand names for video poker. The card helpers are
 * plain arithmetic on thirteen cards per suit, while the hand lookup reads the machine's own table
 * from the machine manager. None of them keeps state between calls.
 */
#include "quests/KSPokerUtils.h"

#include "engine/String.h"
#include "game/data/KSMachineManager.h"
#include "game/data/PokerMachineVO.h"

#include <cstdlib>

namespace kestova {

int KSPokerUtils::GetSymbolForCard(int card, std::string gameName) {
    const bool wild = gameName.find("JW") != std::string::npos || gameName.find("DW") != std::string::npos;
    // Must come before the division: -5 / 13 is 0 in C++ and would pass for the first suit.
    if (card < 0 || card >= 52) return 4;
    // Card 26 has rank 0, so it is 4 in a wild game and suit 2 elsewhere; card 31 is suit 2 in
    // both.
    if (wild && card % 13 == 0) return 4;
    return card / 13;
}

int KSPokerUtils::GetUniformHandType(std::string machineId, std::string handName) {
    auto* machine = dynamic_cast<PokerMachineVO*>(
        KSMachineManager::GetInstance()->GetMachineData(machineId, KSMachineCategoryPoker));
    // The cast also gives null when the data found is not a poker machine's.
    if (!machine || !machine->machine_handName) return -1;
    for (const auto& entry : *machine->machine_handName) {
        // The table runs from number to name, so it is searched by value and the matching key is
        // converted. The first match is returned.
        auto* name = dynamic_cast<engine::String*>(entry.object);
        if (name && name->getString() == handName) return std::atoi(entry.key.c_str());
    }
    return -1;
}

int KSPokerUtils::GetHighCard(int rank, int cards[5]) {
    int found = 0;
    for (int suit = 0; suit <= 4; ++suit) {
        // Suits are tried upwards and a later match replaces an earlier one: for rank 5 in a hand
        // with 5 and 31, the result is 31.
        const int wanted = rank + 13 * suit;
        for (int i = 0; i < 5; ++i)
            if (cards[i] == wanted) found = wanted;
    }
    return found;
}

}  // namespace kestova
