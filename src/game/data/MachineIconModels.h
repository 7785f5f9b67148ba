// The lobby icon model of each machine kind: ties the kind's record to the
// generic icon model, fixes the category and evaluates the state at once.
// The record stays the catalogue's.
#pragma once

#include "game/data/BingoMachineVO.h"
#include "game/data/BlackjackMachineVO.h"
#include "game/data/KenoMachineVO.h"
#include "game/data/PokerMachineVO.h"
#include "game/data/SlotMachineVO.h"
#include "lobby/KSGenericIconModelBase.h"

namespace kestova {

// The common body of the five kinds.
template <class Record, KSMachineCategory Category>
class KSMachineIconModel : public KSGenericIconModelBase {
public:
    KSMachineIconModel(Record* record, KSIconType type, bool greyOnLock)
        : KSGenericIconModelBase(Category, greyOnLock) {
        machine = record;
        iconType = type;
        UpdateMachineStatus();
    }
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    Record* getRecord() const { return static_cast<Record*>(machine); }
};

class SlotIconModel : public KSMachineIconModel<SlotMachineVO, KSMachineCategorySlots> {
public:
    using KSMachineIconModel::KSMachineIconModel;
};

class PokerIconModel : public KSMachineIconModel<PokerMachineVO, KSMachineCategoryPoker> {
public:
    using KSMachineIconModel::KSMachineIconModel;
};

class BingoIconModel : public KSMachineIconModel<BingoMachineVO, KSMachineCategoryBingo> {
public:
    using KSMachineIconModel::KSMachineIconModel;
    // Also tells the casino's machine delegate that the room is on the device.
    void DownloadCompleted(std::string queueName) override;
};

class BlackjackIconModel : public KSMachineIconModel<BlackjackMachineVO, KSMachineCategoryBlackjack> {
public:
    using KSMachineIconModel::KSMachineIconModel;
};

class KenoIconModel : public KSMachineIconModel<KenoMachineVO, KSMachineCategoryKeno> {
public:
    using KSMachineIconModel::KSMachineIconModel;
};

}  // namespace kestova
