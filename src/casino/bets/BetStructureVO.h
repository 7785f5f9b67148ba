// The rows of the sheets that set the casino machines' bets and the video
// poker pay tables, one value object per row over its row dictionary. None
// writes its fields back. Built autoreleased from a sheet; holders retain.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <cstdint>
#include <string>

namespace whitelabel {

// A video-poker bet structure row (the sheet named by the machine).
class BetStructureVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int id = 0;
    // Share of the coin balance the default-bet choice allows for this bet.
    float upperBound = 0;
    int level = 0;
    long long value = 0;
};

// One hand of a video-poker pay table; the payout stays text as the sheet gives it.
class PayTableVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string winValue;
    std::string handName;
    std::string handType;
    std::string handAnalyticsName;
};

// One entry of a multi-strike free-ride table.
class FreeRideProbabilityVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int hand = 0;
    float value = 0;
};

// A row of "machineBetValues". Besides these fields the row has one column
// per bet structure, read from the parameters by the casino utility.
class SlotBetStructureVO : public kestova::KSBasicVO {
public:
    static constexpr const char* kSheetName = "machineBetValues";

    void SetVOVariables() override;
    void SetVODictionary() override {}

    int levels = 0;
    double defaultBetPercent = 0;
};

// A row of "kenoBets", shaped as the slot rows.
class KenoBetStructureVO : public SlotBetStructureVO {
public:
    static constexpr const char* kSheetName = "kenoBets";
};

}  // namespace whitelabel

namespace blackjack {

// A row of a blackjack machine's bet sheet.
class BlackjackBetValuesVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int id = 0;
    long long betValues = 0;
    int levels = 0;
    long long chipValue = 0;
    long long chips = 0;
    float defaultBetPercentage = 0;
};

}  // namespace blackjack
