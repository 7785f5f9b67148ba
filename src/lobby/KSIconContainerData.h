// The settings of one icons container of a tabbed sub-lobby, as the lobby's
// model factory writes them and the icons controller reads them. A plain
// record; it holds one reference to its machine list.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSIconContainerData : public engine::Object {
public:
    KSIconContainerData() = default;
    ~KSIconContainerData() override { engine::safeRelease(machineDictionary); }

    // Retains the new list and lets go of the old one.
    void setMachineDictionary(engine::Dictionary* machines) {
        engine::assignRetained(machineDictionary, machines);
    }
    engine::Dictionary* getMachineDictionary() const { return machineDictionary; }

    std::string containerLayout;
    std::string containerViewName;
    std::string controllerName;
    int tileScrollerType = 0;
    int count = 0;
    bool viewFlag1 = false;
    bool viewFlag2 = false;
    std::string customIconLayout;
    // Used when the record has no machine list.
    std::string machineSheet;
    std::string iconFontConfig;
    std::string containerFontConfig;
    std::string unlockPrefixText;
    std::string betSheetName;
    std::string lastEnteredMachineIdentifier;
    bool highlight = false;
    // Applied only when both are above 0.
    float scrollerParameter1 = -1;
    float scrollerParameter2 = -1;
    bool newBadge = false;
    std::string containerAnalyticsName;

private:
    engine::Dictionary* machineDictionary = nullptr;
};

}  // namespace kestova
