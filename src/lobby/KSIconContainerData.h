// The settings of one icons container, as a lobby, sub-lobby or tab writes
// them and KSGenericIconsController::CreateIconContainers reads them. A plain
// record; it holds one reference to its machine list.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"

#include <string>

namespace kestova {

class KSIconContainerData : public engine::Object {
public:
    KSIconContainerData() = default;
    ~KSIconContainerData() override { engine::safeRelease(machineDict); }

    // Retains the new list and lets go of the old one.
    void setMachineDictionary(engine::Dictionary* machines) { engine::assignRetained(machineDict, machines); }
    engine::Dictionary* getMachineDictionary() const { return machineDict; }

    std::string layoutName;
    std::string iconFontConfig;
    std::string containerId;
    std::string controllerId;
    int scrollerDirection = 0;  // 0 horizontal, 1 vertical
    int autoScrollDelay = 0;    // frames; 0: no automatic scrolling
    bool centerAlign = false;
    // Only the first page of icons until the lobby is revealed.
    bool deferIconCreation = false;
    std::string iconLayout;  // empty: the standard big and small layouts
    // Used when the record has no machine list.
    std::string machineSheet;
    std::string containerFontConfig;
    std::string unlockPrefix;
    std::string betSheet;
    std::string lastEnteredMachineId;
    bool highlightLastMachine = false;
    // Applied only when both are above 0.
    float scrollParamA = -1;
    float scrollParamB = -1;
    // Read by the tabbed lobby widget that embeds the container, not by the container.
    bool showNewBadge = false;
    std::string analyticsName;

private:
    engine::Dictionary* machineDict = nullptr;
};

}  // namespace kestova
