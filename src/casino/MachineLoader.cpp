/*
 * Keeps at most one category loader at a time and forwards launch, show and unload calls to it.
 */
#include "casino/MachineLoader.h"

#include "engine/Log.h"

namespace whitelabel {

MachineLoader* MachineLoader::getInstance() {
    static MachineLoader* loader = new MachineLoader();  // lives for the process
    return loader;
}

MachineEventDelegate* MachineLoader::GetMachineLoaderDelegateFor(kestova::KSMachineCategory) {
    return nullptr;
}

void MachineLoader::LoadMachine(kestova::KSMachineCategory category, const std::string& machineId,
                                bool deferShow, bool portraitRequested, const std::string& source) {
    engine::log("[MachineLoader] LoadMachine category %d machine %s", static_cast<int>(category),
                machineId.c_str());
    // The new loader is made before reset destroys the old one, whose UnloadMachine is not called
    // here. A null answer leaves no current loader.
    m_current.reset(GetMachineLoaderDelegateFor(category));
    if (!m_current) {
        engine::log("[MachineLoader] no loader for category %d", static_cast<int>(category));
        return;
    }
    m_current->LoadMachine(machineId, deferShow, portraitRequested, source);
}

void MachineLoader::ShowMachineView() {
    if (m_current) m_current->ShowWebView();
}

void MachineLoader::UnloadMachine() {
    if (!m_current) return;
    // The loader must be told first, because reset destroys it.
    m_current->UnloadMachine();
    m_current.reset();
}

}  // namespace whitelabel
