// The reveal popup queued when a machine is opened with its open animation;
// it names the machine it reveals. The popup manager owns it once queued; its
// layout and animation arrive with the lobby.
#pragma once

#include "framework/ui/KSPopupScreen.h"
#include "game/data/KSMachineCategory.h"

#include <string>

namespace kestova {

class KSMachineOpenPopup : public zobrin::KSPopupScreen {
public:
    KSMachineOpenPopup(const std::string& machineId, KSMachineCategory category, bool isPortrait);

    const std::string& GetMachineId() const { return m_machineId; }
    KSMachineCategory GetCategory() const { return m_category; }
    bool GetIsPortrait() const { return m_isPortrait; }

private:
    std::string m_machineId;
    KSMachineCategory m_category;
    bool m_isPortrait;
};

}  // namespace kestova
