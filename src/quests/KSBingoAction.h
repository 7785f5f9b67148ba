// The quest action of one finished bingo round, built by the bingo loader
// from the round's "quest_data" report. Not an engine object: its creator
// allocates it with new and deletes it through this type. The three arrays
// are borrowed; the creator keeps them alive while the action is used.
#pragma once

#include "engine/Array.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>

namespace kestova {

using KSBingoCardCount = int32_t;

class KSBingoAction final : public KSQuestAction {
public:
    KSBingoAction(std::string machineId, int64_t cardCost, KSBingoCardCount cardCount, int32_t bingoCount,
                  engine::Array* rankList, int32_t daubCount, engine::Array* powerUpsUsed,
                  engine::Array* itemList, int64_t coinsWon, int64_t secondaryCurrencyWon, int64_t xpWon,
                  int64_t powerUpsWon);
    ~KSBingoAction() = default;

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    std::string machineId;
    int64_t cardCost = 0;
    KSBingoCardCount cardCount = 0;
    int32_t hasBingo = 0;
    engine::Array* rankList = nullptr;  // may be null
    int32_t daubCount = 0;
    engine::Array* powerUpsUsed = nullptr;  // may be null
    engine::Array* itemList = nullptr;      // may be null
    int32_t bingoCount = 0;
    int64_t coinsWon = 0;
    int64_t secondaryCurrencyWon = 0;
    int64_t xpWon = 0;
    int64_t powerUpsWon = 0;

private:
    // -1 less, 0 equal, 1 greater: how the fact named by the key compares
    // with the value; false when the key names no numeric fact.
    bool Compare(const std::string& type, const std::string& value, int* order);
    // Whether some rank satisfies the test against the value's number.
    template <class Test>
    bool AnyRank(const std::string& value, Test test);
};

}  // namespace kestova
