// The quest action of one bingo round: the room, the cards bought, the ranks
// reached, the daubs, the power-ups used and what the round paid. The arrays
// are retained for the action's life.
#pragma once

#include "engine/Array.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSBingoAction : public KSQuestAction {
public:
    KSBingoAction(const std::string& machineId, int64_t cardCost, int64_t cardCount, int64_t rankCount,
                  engine::Array* ranks, int64_t totalDaubs, engine::Array* powerUpsUsed, engine::Array* extra,
                  int64_t primaryWon, int64_t secondaryWon, int64_t xpWon, int64_t powerUpsWon);
    ~KSBingoAction() override;

    std::string machineId;
    int64_t cardCost = 0;
    int64_t cardCount = 0;
    int64_t rankCount = 0;
    // Each may be null.
    engine::Array* ranks = nullptr;
    int64_t totalDaubs = 0;
    engine::Array* powerUpsUsed = nullptr;
    engine::Array* extra = nullptr;
    int64_t primaryWon = 0;
    int64_t secondaryWon = 0;
    int64_t xpWon = 0;
    int64_t powerUpsWon = 0;
};

}  // namespace kestova
