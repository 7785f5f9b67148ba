// The quest action of one keno draw: machine, outcome, bet and win.
// Reference-counted and owned by its creator.
#pragma once

#include "engine/Object.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>

namespace kestova {

// Implements the question interface through which objectives and their conditions see a draw, so
// they need not know it is keno. The engine base supplies the reference count.
class KSKenoAction : public KSQuestAction, public engine::Object {
public:
    // No outcomes are named, but the fixed 32-bit base type lets the enum carry any number of that
    // size.
    enum KSKenoResults : int32_t {};

    KSKenoAction(std::string machineId, KSKenoResults results, int64_t betAmount, int64_t winAmount);

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    // Feeds both the objective's count and, asked for "bet_amount", its sink.
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    std::string machineId;
    KSKenoResults results;
    int64_t betAmount;
    int64_t winAmount;

private:
    // Shared by the three validations; its order is valid only when it returns true.
    bool Compare(const std::string& type, const std::string& value, int* order);
};

}  // namespace kestova
