// The hub's side of the framework's application class: installs the product
// delegate in the hub, hands the hub to the game layer, starts the ad SDKs
// and the launch hook, sends the hub its "APP_LAUNCHED",
// "APP_ENTER_BACKGROUND" and "APP_ENTER_FOREGROUND" events, stops and starts
// the analytics session and the network layer, and on a return decides
// whether the game reloads. The application owns it; the hub takes over the
// delegate.
#pragma once

#include "framework/app/ZBRApplicationHub.h"

namespace kestova {

class KSGameDelegate;

class KSApplicationHub : public zobrin::ZBRApplicationHub {
public:
    explicit KSApplicationHub(KSGameDelegate* delegate) : m_delegate(delegate) {}

    void OnApplicationCreated() override;
    zobrin::ZBRGameLayerUpdateDelagate* GetLayerDelegate() override;
    void OnSceneWillRun() override;
    void OnSceneRunning() override;
    void OnEnterBackground() override;
    void OnBackgroundPaused() override;
    void OnBackgroundSaved() override;
    void OnEnterForeground() override;
    void OnForegroundResumed() override;
    // The reload decision: a maintenance that ended, an hour away once
    // loading has completed, or no initial configuration yet.
    void OnForegroundTimersResumed(int64_t backgroundTime) override;

private:
    KSGameDelegate* m_delegate;
};

}  // namespace kestova
