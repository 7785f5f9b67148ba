#include "casino/KSCasinoManager.h"

#include "casino/KSCasinoHUD.h"
#include "casino/KSCasinoInterface.h"
#include "engine/Log.h"

namespace kestova {

KSCasinoManager* KSCasinoManager::GetInstance() {
    static KSCasinoManager* manager = new KSCasinoManager();  // lives for the process
    return manager;
}

void KSCasinoManager::setHUD(KSCasinoHUD* hud) {
    engine::assignRetained(m_hud, hud);
}

int64_t KSCasinoManager::GetPrimaryCurrency() const {
    return m_casinoInterface ? m_casinoInterface->GetPrimaryCurrency() : 0;
}

int64_t KSCasinoManager::GetSecondaryCurrency() const {
    return m_casinoInterface ? m_casinoInterface->GetSecondaryCurrency() : 0;
}

int64_t KSCasinoManager::GetXP() const {
    return m_casinoInterface ? m_casinoInterface->GetXP() : 0;
}

void KSCasinoManager::AddPrimaryCurrency(int64_t amount) {
    engine::log("[KSCasinoManager] AddPrimaryCurrency %lld", static_cast<long long>(amount));
    if (m_casinoInterface) m_casinoInterface->AddPrimaryCurrency(amount);
}

void KSCasinoManager::AddSecondaryCurrency(int64_t amount) {
    engine::log("[KSCasinoManager] AddSecondaryCurrency %lld", static_cast<long long>(amount));
    if (m_casinoInterface) m_casinoInterface->AddSecondaryCurrency(amount);
}

void KSCasinoManager::TriggerMachineEventCoinSource(int sourceType, const std::string& sourceName,
                                                    int64_t amount, const std::string& kind,
                                                    const std::string&) {
    engine::log("[KSCasinoManager] coin source %d %s %lld %s", sourceType, sourceName.c_str(),
                static_cast<long long>(amount), kind.c_str());
}

void KSCasinoManager::TriggerMachineEventCurrencySource(int sourceType, const std::string& currency,
                                                        const std::string& sourceName, int64_t amount,
                                                        const std::string& kind, const std::string&) {
    engine::log("[KSCasinoManager] currency source %d %s %s %lld %s", sourceType, currency.c_str(),
                sourceName.c_str(), static_cast<long long>(amount), kind.c_str());
}

void KSCasinoManager::TriggerMachineEvent(const std::string& eventName, int64_t value1, int64_t value2) {
    engine::log("[KSCasinoManager] machine event %s %lld %lld", eventName.c_str(),
                static_cast<long long>(value1), static_cast<long long>(value2));
}

void KSCasinoManager::KSPopupClosed() {
    engine::log("[KSCasinoManager] popup closed");
}

void KSCasinoManager::SetVisibleHTMLViews(bool visible) {
    engine::log("[KSCasinoManager] web-game views %s", visible ? "shown" : "hidden");
}

}  // namespace kestova
