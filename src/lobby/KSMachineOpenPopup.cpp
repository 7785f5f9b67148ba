#include "lobby/KSMachineOpenPopup.h"

namespace kestova {

KSMachineOpenPopup::KSMachineOpenPopup(const std::string& machineId, KSMachineCategory category,
                                       bool isPortrait)
    : KSPopupScreen(true, true), m_machineId(machineId), m_category(category), m_isPortrait(isPortrait) {}

}  // namespace kestova
