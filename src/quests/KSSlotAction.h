// The quest action of one slot spin: its kinds and amounts, the winning
// symbols and the landed reel symbols, so quests can ask for a symbol, count
// one, or advance by how often it landed. Reference-counted and owned by its
// creator; the win-symbol records and the reel-symbol array are borrowed.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <map>
#include <string>

namespace kestova {

class KSSlotAction : public KSQuestAction, public engine::Object {
public:
    enum KSSlotGameType : int32_t {};
    enum KSSlotBetType : int32_t {};
    enum KSSlotResults : int32_t {};
    enum KSSlotWinType : int32_t {};
    struct KSWinSymbols {
        int32_t symbol;
        int32_t count;
    };

    KSSlotAction(std::string machineId, KSSlotGameType gameType, KSSlotBetType betType, int64_t betAmount,
                 KSSlotResults results, KSSlotWinType winType, int64_t winAmount,
                 std::map<int32_t, KSWinSymbols*> winSymbols, engine::Array* reelSymbols, float multiplier);

    // machineId "_" symbol, e.g. gold7_12.
    std::string GetSlotsSymbol(int symbol) const;
    // The number after the last "_" (the whole text without one), as atoi reads it.
    static int GetSymbolId(const std::string& name);

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    std::map<std::string, int32_t> symbolCounts;
    std::string machineId;
    KSSlotGameType gameType;
    KSSlotBetType betType;
    KSSlotResults results;
    KSSlotWinType winType;
    int64_t betAmount;
    int64_t winAmount;
    std::map<int32_t, KSWinSymbols*> winSymbols;
    engine::Array* reelSymbols;  // may be null
    float multiplier;

private:
    bool Compare(const std::string& type, const std::string& value, int* order);
};

}  // namespace kestova
