// The quest action of one blackjack hand: machine, outcome, bet, deal, hand
// state and win. Reference-counted and owned by its creator.
#pragma once

#include "engine/Object.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSBlackJackAction : public KSQuestAction, public engine::Object {
public:
    enum KSBlackJackResults : int32_t {};
    enum KSBlackJackDeal : int32_t {};
    enum KSBlackJackHandState : int32_t {};

    KSBlackJackAction(std::string machineId, KSBlackJackResults results, int64_t betAmount,
                      KSBlackJackDeal deal, KSBlackJackHandState handState, int64_t winAmount);

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    std::string machineId;
    KSBlackJackResults results;
    int64_t betAmount;
    KSBlackJackDeal deal;
    KSBlackJackHandState handState;
    int64_t winAmount;

private:
    // The deal answers equality only.
    bool Compare(const std::string& type, const std::string& value, bool ordered, int* order);
};

}  // namespace kestova
