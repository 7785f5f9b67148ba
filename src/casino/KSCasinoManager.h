// The holder of the installed casino HUD and casino interface, through which
// machines and bonuses reach the economy. A singleton created on first use,
// never destroyed; it holds one reference to the HUD. So far no casino
// interface exists: the currencies read 0 and credits and source reports go
// nowhere; they arrive with the casino framework.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCasinoHUD;

class KSCasinoManager {
public:
    static KSCasinoManager* GetInstance();

    KSCasinoHUD* getHUD() const { return m_hud; }
    void setHUD(KSCasinoHUD* hud);

    int64_t GetPrimaryCurrency() const { return 0; }
    int64_t GetSecondaryCurrency() const { return 0; }
    int64_t GetXP() const { return 0; }
    int64_t GetCurrentLevel() const { return 0; }
    void AddPrimaryCurrency(int64_t amount);
    void AddSecondaryCurrency(int64_t amount);
    void TriggerMachineEventCoinSource(int sourceType, const std::string& sourceName, int64_t amount,
                                       const std::string& kind, const std::string& detail);
    void TriggerMachineEventCurrencySource(int sourceType, const std::string& currency,
                                           const std::string& sourceName, int64_t amount,
                                           const std::string& kind, const std::string& detail);
    // A named machine event with two values, for the casino interface.
    void TriggerMachineEvent(const std::string& eventName, int64_t value1, int64_t value2);
    // A popup closed.
    void KSPopupClosed();
    // Shows or hides the web-game views through the casino interface; with
    // none installed it only logs.
    void SetVisibleHTMLViews(bool visible);

private:
    KSCasinoManager() = default;
    KSCasinoHUD* m_hud = nullptr;
};

}  // namespace kestova
