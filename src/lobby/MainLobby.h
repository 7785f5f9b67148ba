// The casino main lobby, the screen the player returns to between games: a
// widget triple whose controller is the screen itself. The model names the
// lobby's music and reveal animation (or the downloaded custom lobby's); the
// view is built from the lobby layout, plays the reveal on the first visit
// after a game start, routes the lobby buttons and hosts the embedded widgets;
// the screen draws the view and the HUD and gives touches to the HUD first.
// Ownership: the view owns its model and its sequencer; the screen's display
// list owns the view once the screen has loaded (before that the screen
// destroys it itself); the widget registry owns the embedded widgets'
// controllers.
#pragma once

#include "engine/Object.h"
#include "framework/display/layoutData.h"
#include "framework/ui/KSInteractiveScreen.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace zobrin {
class KSButton;
}  // namespace zobrin

namespace kestova {

class KSAnimationSequenceV2;

class MainLobbyModel : public zobrin::KSWidgetModel {
public:
    static constexpr const char* kCustomAssetId = "commonLobbyAsset";

    MainLobbyModel() = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}

    virtual std::string getMainLobbyAnimJSON() const { return m_animJSON; }
    virtual void setMainLobbyAnimJSON(const std::string& file) { m_animJSON = file; }
    virtual std::string getMainLobbyBgMusic() const { return m_bgMusic; }
    virtual void setMainLobbyBgMusic(const std::string& file) { m_bgMusic = file; }
    // Kept for derived lobbies; the lobby itself does not read it.
    virtual int32_t getDailyBonusDelay() const { return m_dailyBonusDelay; }
    virtual void setDailyBonusDelay(int32_t delay) { m_dailyBonusDelay = delay; }
    virtual bool getCustomLobbyBGMEnabled() const { return m_customBGM; }
    virtual void setCustomLobbyBGMEnabled(bool on) { m_customBGM = on; }

    // Takes what the enabled custom lobby asset holds (layout, music,
    // animation); true when its layout was added. A disabled asset, or one
    // without a file, leaves the built-in one.
    bool LoadCustomAssets();

private:
    std::string m_animJSON = "MainLobbyAnimV2.json";
    std::string m_bgMusic = "MainLobbyBgMusic.mp3";
    int32_t m_dailyBonusDelay = 1;
    bool m_customBGM = false;
};

class MainLobbyView : public zobrin::KSWidgetView {
public:
    static constexpr const char* kStartRevealNotification = "StartRevealAnimation";
    static constexpr const char* kLaunchPopupsEvent = "GAME_LAUNCH_POPUPS";

    // Observes "StartRevealAnimation" until it goes; all HUD buttons enabled.
    explicit MainLobbyView(bool launchSingleMachineDirectly);
    ~MainLobbyView() override;

    virtual bool getLaunchSingleMachineDirectly() const { return m_launchSingleMachineDirectly; }
    virtual void setLaunchSingleMachineDirectly(bool on) { m_launchSingleMachineDirectly = on; }
    virtual KSAnimationSequenceV2* getAnimationSequencer() const { return m_sequencer; }
    virtual bool getMainLobbyFlowCompleted() const { return m_flowCompleted; }
    virtual bool getLobbySetupDone() const { return m_lobbySetupDone; }
    virtual void setLobbySetupDone(bool done) { m_lobbySetupDone = done; }

    void OnInitcompleted() override {}
    // Tells the platform events, then reveals at once (later visits, no
    // animation) or plays "readyToReveal" first (the first visit).
    void OnViewLoad() override;
    void OnViewUnload() override;
    // Embedded widgets once the lobby animation is over, and the surfacing check.
    void OnViewUpdate() override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // "loopAnim" again and again while there is a sequencer.
    virtual void PlayMainLobbyAnim();
    virtual void PlayBgMusic();
    virtual void OnMainLobbyEntry();
    // Raises "GAME_LAUNCH_POPUPS" through the hub.
    virtual void HandleLaunchPopups();
    // Hooks for derived lobbies; false here.
    virtual bool TriggerWelcomePopup() { return false; }
    virtual bool CheckAndTriggerFeatureReveal() { return false; }
    // From the current music volume to the target over the frames.
    virtual void FadeBGM(float targetVolume, int frames);
    // Only once the lobby is set up.
    void Draw() override;

    void PlayRevealAnimation();
    void LobbySetupComplete(engine::Object* sender);
    void RevealAnimationComplete(engine::Object* sender);
    void ButtonCallbackAction(engine::Object* button);
    void DisableLobbyButtonsTouch() { m_buttonsLocked = true; }
    void EnableLobbyButtonsTouch() { m_buttonsLocked = false; }
    void FadingComplete();
    void UpdateFading(engine::Object* value);

    // The layout's "WidgetRect" records by name, and the embedded widgets'
    // controllers in creation order.
    const std::map<std::string, zobrin::layoutData>& GetWidgetRects() const { return m_widgetRects; }
    const std::vector<zobrin::KSWidgetController*>& GetChildControllers() const { return m_childControllers; }
    bool AreLobbyButtonsLocked() const { return m_buttonsLocked; }

    // The machine category a single-machine launch derives from the id.
    static int CategoryForMachineId(const std::string& machineId);

private:
    void StartRevealObserver(engine::Object* sender);
    void PlayMainLobbyAnimEnded(engine::Object* sender);
    void EnterAtOnce();
    zobrin::ZBRDrawable* CreateCustomWidget(const zobrin::layoutData& entry);
    // True when the tap launched the sub-lobby's one machine.
    bool LaunchSingleMachine(zobrin::KSWidgetModel* model);

    bool m_launchSingleMachineDirectly;
    KSAnimationSequenceV2* m_sequencer = nullptr;  // one reference
    bool m_flowCompleted = false;
    bool m_lobbySetupDone = false;
    bool m_buttonsLocked = false;
    std::string m_previousScreenName;
    std::map<std::string, zobrin::layoutData> m_widgetRects;
    std::vector<zobrin::KSWidgetController*> m_childControllers;
    float m_musicFadeTarget = 0;
};

class MainLobby : public zobrin::KSInteractiveScreen, public zobrin::KSWidgetController {
public:
    // Either may be null (a view of another kind was asked for).
    MainLobby(MainLobbyView* view, MainLobbyModel* model, const std::string& controllerName);
    ~MainLobby() override;

    MainLobbyView* GetView() const { return m_lobbyView; }
    MainLobbyModel* GetModel() const { return m_lobbyModel; }

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t now) override;
    // The display list, then the HUD.
    void Draw() override;
    // The HUD first, then the screen; the screen's answer counts.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    // The device back key: the quit confirmation, then the saves.
    void HandleBackButton() override;
    void OnControllerAdded() override;
    void OnControllerRemoved() override;

    // The end of the first reveal: buttons and HUD enabled, the HUD back button still off.
    void MainLobbyRevealAnimationComplete();
    void HandlePopups() {}

private:
    MainLobbyView* m_lobbyView;
    MainLobbyModel* m_lobbyModel;  // the view's
    // Once the view is in the display list, the list owns it.
    bool m_viewInDisplayList = false;
};

}  // namespace kestova
