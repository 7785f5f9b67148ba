#include "game/hub/KSApplicationHub.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "framework/app/ZBRApplication.h"
#include "framework/core/EngineUtils.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "marketing/ZBRAdsManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

void KSApplicationHub::OnApplicationCreated() {
    // Installing the delegate wires the hub up.
    KSGame::SetDelegate(m_delegate);
}

zobrin::ZBRGameLayerUpdateDelagate* KSApplicationHub::GetLayerDelegate() {
    return KSGame::GetInstance();
}

void KSApplicationHub::OnSceneWillRun() {
    ZBRAdsManager::GetInstance()->InitializeMediationSDKs();
    zobrin::EngineUtils::GetInstance()->SetLaunchFunc(KSGame::GetInstance(),
                                                      engine::callfunc_selector(&KSGame::Initialize));
}

void KSApplicationHub::OnSceneRunning() {
    KSInhouseErrorTracker::GetInstance();
    KSGame::GetInstance()->HandleEvent("APP_LAUNCHED");
}

void KSApplicationHub::OnEnterBackground() {
    KSGame::GetInstance()->HandleEvent("APP_ENTER_BACKGROUND");
}

void KSApplicationHub::OnBackgroundPaused() {
    KestovaAnalyticsManager::GetInstance()->StopSession();
}

void KSApplicationHub::OnBackgroundSaved() {
    zobrin::JSONRPCClient::NetworkCleanup();
}

void KSApplicationHub::OnEnterForeground() {
    KSGame::GetInstance()->HandleEvent("APP_ENTER_FOREGROUND");
}

void KSApplicationHub::OnForegroundResumed() {
    zobrin::JSONRPCClient::NetworkInit();
    if (KSUserDataManager* users = KSGame::GetUserDataManager()) {
        users->GetServerTime();
        users->ResumeSourceAndCampaign();
    }
    KestovaAnalyticsManager::GetInstance()->StartSession();
}

void KSApplicationHub::OnForegroundTimersResumed(int64_t backgroundTime) {
    KSGame* hub = KSGame::GetInstance();
    KSGameDataManager* data = KSGame::GetGameDataManager();
    if (!data) return;
    if (data->getIsMaintenance()) {
        // Cleared first, so the next return does not reload for it again.
        data->setIsMaintenance(false);
        KSGenericUtils::GetInstance()->HideAlert();
        hub->InitiateReLoading();
        return;
    }
    if (data->getIsInitConfigReceived()) {
        if (zobrin::ZBRApplication::Now() - backgroundTime >= zobrin::ZBRApplication::kReloadAfterSeconds &&
            hub->getGameLoadingCompleted())
            hub->InitiateReLoading();
        return;
    }
    // The initial configuration has not arrived yet.
    const int platform = KSGenericUtils::GetInstance()->GetApplicationPlatform();
    if (platform == KSGenericUtils::kPlatformIOS || hub->getAndroidAdvertiserIDGenerated())
        hub->InitiateReLoading();
}

}  // namespace kestova
