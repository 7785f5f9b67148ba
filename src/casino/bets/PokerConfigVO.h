// Rows of the poker-configuration and pay-table-selector sheets of the casino
// machine family: the "CP", multi-play ("MPP") and multi-strike ("MSP")
// forms and the multi-play machine settings. No sheet of this game is bound
// to them yet; like the other bet rows they read their fields from the row
// dictionary and write nothing back.
#pragma once

#include "framework/core/KSBasicVO.h"

#include <string>

namespace whitelabel {

class CPBetRangeVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int ante_limit = 0;
    std::string ante;
};

class CPBetStructureVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int bet = 0;
    float defaultLimit = 0;
};

class CPFreeRideProbabilityVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int hand = 0;
    float value = 0;
};

class CPMSPMaxBetVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int bet = 0;
    int level = 0;
};

class CPPayTableSelectorVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string bet;
    std::string multiplier;
};

class CPPayTableVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string handMultiplier_1;
    std::string handMultiplier_2;
    std::string handName;
    std::string handType;
    std::string handAnalyticsName;
};

class MPPBetStructureVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int id = 0;
    float upperBound = 0;
    int level = 0;
    int value = 0;
};

// Unlike the video-poker pay table, the payout is read as a number.
class MPPPayTableVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string handName;
    std::string handAnalyticsName;
    std::string handType;
    int winValue = 0;
};

class MSPBetStructureVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    int bet = 0;
    float defaultLimit = 0;
};

class MSPPayTableVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string handName;
    std::string handAnalyticsName;
    std::string handType;
    int winValue = 0;
};

class PayTableSelectorVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string bet;
    std::string multiplier;
};

// The settings of one multi-play poker machine.
class MPPConfigVO : public kestova::KSBasicVO {
public:
    void SetVOVariables() override;
    void SetVODictionary() override {}

    std::string machineID;
    int machineType = 0;
    std::string machineName;
    int jsGameType = 0;
    std::string casino;
    std::string machineAssetsName;
    std::string handLayout;
    std::string betStructure;
    std::string payTable;
    std::string payTableSelector;
    std::string freeRideProbability;
    std::string defaultBet;
    std::string maxBet;
    int numHands = 0;
    std::string gameFamily;
};

}  // namespace whitelabel
