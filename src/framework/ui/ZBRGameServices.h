// What the framework's screens, popups and game layer ask of the game: the
// web-game views hidden around popups, the named widget a custom popup hosts,
// the popup texts, the loading flow's progress and its splash step, the
// casino HUD drawn over the screens, and the forced reload. Installed by the
// game's hub when it is set up, so the framework includes nothing of the game.
// Not owned; until one is installed the defaults act as no game. Main thread
// only.
#pragma once

#include <atomic>
#include <string>

namespace engine {
class Array;
}  // namespace engine

namespace zobrin {

class KSPopupTextsManager;
class KSWidgetView;

class ZBRGameServices {
public:
    virtual ~ZBRGameServices() = default;

    // The installed services, or the empty defaults; null uninstalls.
    static void Install(ZBRGameServices* services) { Slot().store(services); }
    static ZBRGameServices* Get() {
        static ZBRGameServices none;
        ZBRGameServices* services = Slot().load();
        return services ? services : &none;
    }

    // Popups hide the web-game views while they are up and show them after.
    virtual void SetVisibleHTMLViews(bool visible) { (void)visible; }
    // The widget view the product builds for a custom popup's named entry
    // (the caller takes the reference), or null.
    virtual KSWidgetView* CreateWidgetView(const std::string& name) {
        (void)name;
        return nullptr;
    }
    // The hub's popup texts, or null.
    virtual KSPopupTextsManager* GetPopupTextsManager() { return nullptr; }
    // A game-data sheet's array of row dictionaries, or null.
    virtual engine::Array* GetSheetData(const std::string& sheet) {
        (void)sheet;
        return nullptr;
    }
    // The force-reload popup's message, empty without one.
    virtual std::string GetForceReloadMessage() { return std::string(); }
    // The app's version name as the device reports it.
    virtual std::string GetVersionName() { return std::string(); }

    // The loading flow: whether there is one, its progression (0 to 1),
    // whether loading has completed, and the end of the loading animation.
    virtual bool HasLoadingFlow() { return false; }
    virtual float GetLoadingProgression() { return 0; }
    virtual bool IsGameLoadingCompleted() { return false; }
    virtual void LoadingAnimationCompleted() {}
    // A named step of the loading sequence is done (the animated splash's).
    virtual void ProcessCompleted(const std::string& step) { (void)step; }

    // Drawn over the screen stack in every frame, under its offset and scale.
    virtual void DrawOverScreens() {}
    // The player confirmed the forced reload: the game reloads from scratch.
    virtual void ForceReload() {}

private:
    static std::atomic<ZBRGameServices*>& Slot() {
        static std::atomic<ZBRGameServices*> slot{nullptr};
        return slot;
    }
};

}  // namespace zobrin
