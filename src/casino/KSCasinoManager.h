// The holder of the installed casino HUD and casino interface, through which
// machines and bonuses reach the economy. A singleton created on first use,
// never destroyed; it holds one reference to the HUD. The currencies go
// through the installed casino interface (0 and dropped while none is
// installed); source reports and machine events are only logged until the
// casino framework arrives.
#pragma once

#include "engine/Object.h"

#include <cstdint>
#include <string>

namespace kestova {

class KSCasinoHUD;
class KSCasinoInterface;

class KSCasinoManager {
public:
    static KSCasinoManager* GetInstance();

    KSCasinoHUD* getHUD() const { return m_hud; }
    void setHUD(KSCasinoHUD* hud);

    // Through the installed casino interface; 0 when none is installed.
    int64_t GetPrimaryCurrency() const;
    int64_t GetSecondaryCurrency() const;
    int64_t GetXP() const;
    int64_t GetCurrentLevel() const { return 0; }
    // Through the installed casino interface (logged either way).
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

    // ---- The casino interface ----------------------------------------------
    // Not owned; the installed interface lives for the process. Null removes it.
    void SetCasinoInterface(KSCasinoInterface* casinoInterface) { m_casinoInterface = casinoInterface; }
    KSCasinoInterface* GetCasinoInterface() const { return m_casinoInterface; }

private:
    KSCasinoManager() = default;
    KSCasinoHUD* m_hud = nullptr;
    KSCasinoInterface* m_casinoInterface = nullptr;
};

}  // namespace kestova
