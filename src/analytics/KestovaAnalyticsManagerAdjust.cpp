#include "analytics/KestovaAnalyticsManager.h"

#include "engine/String.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"

namespace kestova {

void KestovaAnalyticsManager::SetAdjustTokens(engine::Dictionary* tokens) {
    m_adjustTokens.clear();
    if (!tokens) return;
    for (const auto& entry : *tokens) {
        auto* token = dynamic_cast<engine::String*>(entry.object);
        if (token && !token->getString().empty()) m_adjustTokens[entry.key] = token->getString();
    }
}

void KestovaAnalyticsManager::TrackAdjustEvent(const std::string& name, const std::string& value) {
    if (!HasAdjustToken(name)) return;
    KSUserData* user = KSGame::GetUserData();
    if (!user || user->GetAppsFlayerEvents(name)) return;
    user->SetAppsFlayerEvents(name, true);
    Track("adjust|" + name + "|" + value);
    if (KSGame::GetInstance()->getTriggerAppsflyerEventSave())
        if (KSUserDataManager* users = KSGame::GetUserDataManager()) users->SaveModifiedUserData();
}

}  // namespace kestova
