// The quest action of a bonus, a gift or a level reached: the bonus and gift
// kinds with their amounts (-1 for none), a count (the level for a level-up),
// three free texts and the event type.
#pragma once

#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>
#include <utility>

namespace kestova {

class KSGenericAction : public KSQuestAction {
public:
    KSGenericAction(int bonusType, int64_t bonusAmount, int giftType, int64_t giftAmount, int64_t count,
                    std::string text1, std::string text2, std::string text3, int eventType)
        : KSQuestAction("GENERIC"),
          bonusType(bonusType),
          bonusAmount(bonusAmount),
          giftType(giftType),
          giftAmount(giftAmount),
          count(count),
          text1(std::move(text1)),
          text2(std::move(text2)),
          text3(std::move(text3)),
          eventType(eventType) {}

    int bonusType;
    int64_t bonusAmount;
    int giftType;
    int64_t giftAmount;
    int64_t count;
    std::string text1;
    std::string text2;
    std::string text3;
    int eventType;
};

}  // namespace kestova
