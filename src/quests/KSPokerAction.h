// The quest action of one video-poker hand: its type, state and result, a
// single card and symbol, the five cards with their symbols and hold flags,
// the game, its multi-play setting, bet, win and whether the bet was the
// maximum. Reference-counted and owned by its creator.
#pragma once

#include "engine/Object.h"
#include "quests/KSQuestAction.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kestova {

class KSPokerAction : public KSQuestAction, public engine::Object {
public:
    enum KSPokerHand : int32_t {};
    enum KSPokerState : int32_t {};
    enum KSPokerResult : int32_t {};
    enum KSPokerCard : int32_t {};
    enum KSPokerSymbols : int32_t {};
    enum KSPokerMultiplayer : int32_t {};

    // Five elements are copied from each of the three arrays.
    KSPokerAction(KSPokerHand hand, KSPokerState state, KSPokerResult result, KSPokerCard card,
                  KSPokerSymbols symbol, const KSPokerCard* cards, std::string gameName,
                  const KSPokerSymbols* symbols, const bool* held, KSPokerMultiplayer multiplayer,
                  int64_t betAmount, int64_t winAmount, bool maxBet);

    // "pc_" and the card number, e.g. pc_31.
    static std::string GetPokerCard(KSPokerCard card);
    std::vector<KSPokerCard> GetPokerCards() const { return cards; }

    // The int form as the base's; the bool form is true only for a rest that reads as 1.
    template <class T>
    T ConvetValue(std::string value, std::string prefix);

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    KSPokerHand hand;
    KSPokerState state;
    KSPokerResult result;
    KSPokerCard card;
    KSPokerSymbols symbol;
    KSPokerMultiplayer multiplayer;
    std::vector<KSPokerCard> cards;
    std::vector<KSPokerSymbols> symbols;
    std::vector<bool> held;
    std::string gameName;
    int64_t betAmount;
    int64_t winAmount;
    bool maxBet;
    // 1 "CP", 3 "MSPT", 2 "MSP", 4 "MPP" in the game name; 0 for none of them.
    int32_t gameVariant = 0;

private:
    bool Compare(const std::string& type, const std::string& value, bool ordered, int* order);
};

template <>
inline int KSPokerAction::ConvetValue<int>(std::string value, std::string prefix) {
    return KSQuestAction::ConvetValue<int>(std::move(value), std::move(prefix));
}

template <>
inline bool KSPokerAction::ConvetValue<bool>(std::string value, std::string prefix) {
    if (!prefix.empty()) value = zobrin::ZBRString::replaceString(value, prefix, "");
    return zobrin::StringToNumber<bool>(value);
}

}  // namespace kestova
