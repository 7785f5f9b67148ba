#include "quests/KSBingoAction.h"

namespace kestova {

KSBingoAction::KSBingoAction(const std::string& machineId, int64_t cardCost, int64_t cardCount,
                             int64_t rankCount, engine::Array* ranks, int64_t totalDaubs,
                             engine::Array* powerUpsUsed, engine::Array* extra, int64_t primaryWon,
                             int64_t secondaryWon, int64_t xpWon, int64_t powerUpsWon)
    : KSQuestAction("bingo"),
      machineId(machineId),
      cardCost(cardCost),
      cardCount(cardCount),
      rankCount(rankCount),
      totalDaubs(totalDaubs),
      primaryWon(primaryWon),
      secondaryWon(secondaryWon),
      xpWon(xpWon),
      powerUpsWon(powerUpsWon) {
    engine::assignRetained(this->ranks, ranks);
    engine::assignRetained(this->powerUpsUsed, powerUpsUsed);
    engine::assignRetained(this->extra, extra);
}

KSBingoAction::~KSBingoAction() {
    engine::safeRelease(ranks);
    engine::safeRelease(powerUpsUsed);
    engine::safeRelease(extra);
}

}  // namespace kestova
