// The model of one wedge of a spin wheel: its payout record (retained), whose
// payout times multiplier the wedge pays. Owned by the wedge view.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"
#include "rewards/dailybonus/KSCurrencyType.h"

#include <cstdint>

namespace zobrin {

class KSSpinWheelPayoutVO;

class KSWheelWedgeModel : public KSWidgetModel {
public:
    explicit KSWheelWedgeModel(KSSpinWheelPayoutVO* record);
    ~KSWheelWedgeModel() override;

    void OnModelLoad() override {}
    void OnModelUnload() override {}
    virtual KSSpinWheelPayoutVO* getWheelPayoutVO() { return wheelPayoutVO; }
    // Retains the new record and releases the old one.
    virtual void setWheelPayoutVO(KSSpinWheelPayoutVO* record);

    // The record's payout times its multiplier; 0 without a record.
    int64_t GetPayout() const;
    // The record's currency; none without a record.
    KSCurrencyType GetCurrencyType() const;

private:
    KSSpinWheelPayoutVO* wheelPayoutVO = nullptr;
};

}  // namespace zobrin
