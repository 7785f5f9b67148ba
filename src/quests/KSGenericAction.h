// The quest action of an event that is not a played round: a bonus, a gift,
// a level reached. The product makes one for each level-up (every kind and
// amount -1, the level set, the texts empty, event type 0). Reference-counted
// and owned by its creator.
#pragma once

#include "engine/Object.h"
#include "quests/KSQuestAction.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSGenericAction : public KSQuestAction, public engine::Object {
public:
    enum KSGenericBonusType : int32_t { KSGenericBonusNone = -1 };
    enum KSgenericGiftType : int32_t { KSGenericGiftNone = -1 };
    enum KSGenericEventType : int32_t { KSGenericEventNone = -1, KSGenericEventLevel = 0 };

    KSGenericAction(KSGenericBonusType bonusType, int64_t bonusAmount, KSgenericGiftType giftType,
                    int64_t giftAmount, int64_t level, std::string gmuText, std::string gpiiText,
                    std::string gpdpText, KSGenericEventType eventType);
    // The level-up's action: no bonus and no gift.
    static KSGenericAction* NewLevelAction(int64_t level);

    bool EqualValidation(std::string type, std::string value) override;
    bool LessThanValidation(std::string type, std::string value) override;
    bool GreaterThanValidation(std::string type, std::string value) override;
    int32_t FindValueIndex(std::string type, std::string value) override;
    int32_t FindValueCount(std::string type, std::string value) override;
    int64_t UpdateCount(std::string updateType) override;
    bool CheckGenre(std::string genre) override;

    KSGenericBonusType bonusType;
    int64_t bonusAmount;
    KSgenericGiftType giftType;
    int64_t giftAmount;
    int64_t level;
    std::string gmuText;
    std::string gpiiText;
    std::string gpdpText;
    KSGenericEventType eventType;

private:
    bool Compare(const std::string& type, const std::string& value, int* order);
};

}  // namespace kestova
