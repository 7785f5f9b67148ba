// The machine catalogue: a singleton created on first use, never destroyed.
// So far it keeps the machine being opened; lookups and unlock rules come
// with the machine configuration. The record is not retained.
#pragma once

namespace kestova {

class KSMachineVO;

class KSMachineManager {
public:
    static KSMachineManager* GetInstance();

    KSMachineVO* getCurrentMachineVO() const { return m_currentMachineVO; }
    void setCurrentMachineVO(KSMachineVO* machine) { m_currentMachineVO = machine; }

private:
    KSMachineManager() = default;
    KSMachineVO* m_currentMachineVO = nullptr;
};

}  // namespace kestova
