// Static helpers over video-poker card numbers: 0 to 51 are the deck, 13 per
// suit (suit = number / 13, rank = number % 13), 52 and up lie outside the
// four suits.
#pragma once

#include <string>

namespace kestova {

class KSPokerUtils {
public:
    // The suit index 0 to 3, or 4 for a card outside the suits; in a game
    // named with "JW" or "DW", rank 0 of every suit is the wild symbol 4 too.
    static int GetSymbolForCard(int card, std::string gameName);
    // The hand number the machine's "machine_handName" gives the name; -1
    // when the machine, its hand names or the name are missing.
    static int GetUniformHandType(std::string machineId, std::string handName);
    // The card of that rank with the highest suit present in the hand; 0 when none.
    static int GetHighCard(int rank, int cards[5]);
};

}  // namespace kestova
