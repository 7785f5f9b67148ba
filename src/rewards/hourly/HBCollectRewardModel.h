// The model of the hourly bonus's collect view: the amount it shows. Owned by
// the collect view initialised with it.
#pragma once

#include "framework/ui/widgets/KSWidgetModel.h"

#include <cstdint>

namespace zobrin {

class HBCollectRewardModel : public KSWidgetModel {
public:
    explicit HBCollectRewardModel(int64_t amount) : amount(amount) {}
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    int64_t getAmount() const { return amount; }
    void setAmount(int64_t value) { amount = value; }

private:
    int64_t amount;
};

}  // namespace zobrin
