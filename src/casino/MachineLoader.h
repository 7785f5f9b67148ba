// The launcher of machines by category: it creates the loader of the
// machine's category and lets it open the machine, keeping it as the current
// loader. One instance, created on first use and never destroyed; it owns the
// current loader. So far no category has a loader, so a launch ends after
// asking for one; the loaders arrive with the casino framework and bingo.
#pragma once

#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "game/data/KSMachineCategory.h"

#include <memory>
#include <string>

namespace whitelabel {

// The interface of a machine category's loader.
class MachineEventDelegate {
public:
    virtual ~MachineEventDelegate() = default;
    // One event from the running web game.
    virtual void HandleMachineEvent(engine::Dictionary* event) = 0;
    // Opens the machine; the answer is its screen name.
    virtual std::string LoadMachine(const std::string& machineId, bool deferShow, bool portraitRequested,
                                    const std::string& source) = 0;
    virtual void ShowWebView() = 0;
    virtual void UnloadMachine() {}
    virtual void ResetMachine() {}
};

class MachineLoader : public engine::Object {
public:
    static MachineLoader* getInstance();

    // A new loader for the category, owned by the caller; null for a category
    // without one.
    virtual MachineEventDelegate* GetMachineLoaderDelegateFor(kestova::KSMachineCategory category);
    // The current loader becomes a new one for the category, which opens the
    // machine; without a loader for the category nothing else happens.
    void LoadMachine(kestova::KSMachineCategory category, const std::string& machineId, bool deferShow,
                     bool portraitRequested, const std::string& source);
    MachineEventDelegate* GetCurrentLoader() const { return m_current.get(); }
    // Asks the current loader to show its web view; nothing without one.
    void ShowMachineView();
    // Unloads the current loader's machine and drops the loader; nothing
    // without one.
    void UnloadMachine();

private:
    MachineLoader() = default;
    std::unique_ptr<MachineEventDelegate> m_current;
};

}  // namespace whitelabel
