// The game's side of the framework's services: the casino manager's web-game
// views and HUD, the product delegate's widgets, the hub's popup texts,
// loading flow and sequence, the game data's sheets and the forced reload.
// Installed as the library loads and again by the hub when it is set up; one
// stateless instance for the process. Main thread only.
#pragma once

#include "framework/ui/ZBRGameServices.h"

namespace kestova {

class KSGameServices : public zobrin::ZBRGameServices {
public:
    static KSGameServices* GetInstance();

    void SetVisibleHTMLViews(bool visible) override;
    // Null while no product delegate is installed.
    zobrin::KSWidgetView* CreateWidgetView(const std::string& name) override;
    zobrin::KSPopupTextsManager* GetPopupTextsManager() override;
    engine::Array* GetSheetData(const std::string& sheet) override;
    // The first "mobileDefaults" row's text.
    std::string GetForceReloadMessage() override;
    std::string GetVersionName() override;
    bool HasLoadingFlow() override;
    float GetLoadingProgression() override;
    bool IsGameLoadingCompleted() override;
    void LoadingAnimationCompleted() override;
    void ProcessCompleted(const std::string& step) override;
    // The casino HUD's post-draw.
    void DrawOverScreens() override;
    // Empties the popup queue, drops the synced quest data, the settings
    // store's copy, the textures and the casino HUD, starts the reload and
    // reports it to analytics.
    void ForceReload() override;
};

}  // namespace kestova
