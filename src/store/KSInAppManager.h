// The in-app purchase manager; a singleton created on first use, never
// destroyed. So far it keeps the billing platform and the package name the
// hub gives it; products and purchases arrive with the store subsystem.
#pragma once

#include <string>

namespace kestova {

class KSInAppManager {
public:
    static KSInAppManager* GetInstance();

    // The billing platform from the store platform code (1002 → 0, 1003 → 1,
    // 1004 → 2), the package-name prefix and the JSON-RPC client's package name.
    void Initialize(const std::string& packageId);
    // 0 iOS, 1 Android, 2 Amazon; -1 before Initialize.
    int getPlatform() const { return m_platform; }
    std::string getPackagePrefix() const { return m_packagePrefix; }
    // Asks the platform billing to reconnect to the store.
    void ReconnectInappBilling();

    // ---- Attribution conditions ------------------------------------------------
    // Looks up the rows of the game-data sheet "SKANConditions" whose
    // "conditions" equals `name` ("level" after a level-up). The conversion
    // events of those rows arrive with the store subsystem; until then the
    // rows found are only logged.
    void CheckAdjustEvent(const std::string& name);

private:
    KSInAppManager() = default;
    int m_platform = -1;
    std::string m_packagePrefix;
};

}  // namespace kestova
