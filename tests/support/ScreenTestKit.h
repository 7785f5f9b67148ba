// Test support for the screen stack: screens that record every hook the stack
// calls into a shared log, and a fixture on top of the UI scene (display and
// UI fixtures in the app package) that
// starts every test with an empty stack, an idle loading screen, an empty
// notification queue and no running tweens, a 960 × 640 window with a
// 480 × 320 design size and no HD, and that runs frames the way the game
// layer does (notifications, value tweens, the stack's update, then its
// drawing into a fresh GL recording).
#pragma once

#include "engine/Array.h"
#include "framework/ui/KSPopupScreen.h"
#include "framework/ui/KSPopupScreenNotificationDelegate.h"
#include "framework/ui/ZBRGameScreen.h"
#include "support/UITestScene.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {
class ZBRScreenManager;
}

namespace zbrtest {

using HookLog = std::vector<std::string>;

// Every hook appends "<name>:<hook>" to the log; touches append their point
// ("<name>:TouchDown 150,100"), accelerometer readings their values
// ("<name>:Accelerometer 0.25,-0.5,-1 at 12.5"). Every touch is taken
// (answers true).
class RecordingScreen : public zobrin::ZBRGameScreen {
public:
    RecordingScreen(std::string name, HookLog* log, bool* destroyed = nullptr)
        : m_name(std::move(name)), m_log(log), m_destroyed(destroyed) {}
    ~RecordingScreen() override {
        if (m_destroyed) *m_destroyed = true;
    }

    void LoadContent() override;
    void UnloadContent() override;
    void ScreenRevealed() override;
    void Update(int64_t now) override;
    void Draw() override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void HandlePinchZoom(float zoom, engine::Point centre, int count) override;
    void HandleBackButton() override;
    void HandleHomeButton() override;
    void Minimised() override;
    void Maximised() override;
    void HandleAcceleroMeter(engine::Acceleration* acceleration) override;
    engine::Array* GetTextureNames() override { return m_textures; }

    // Reveal from LoadContent, as screens shown through the transition do.
    bool revealOnLoad = false;
    // Texture names returned to the loading screen (not owned; null: none).
    engine::Array* m_textures = nullptr;
    const std::string& Name() const { return m_name; }

private:
    void Log(const std::string& hook);

    std::string m_name;
    HookLog* m_log;
    bool* m_destroyed;
};

// A popup that logs its hooks the same way ("<name>:Draw" only when it is
// actually drawn, after the backdrop and inside the scaling).
class RecordingPopup : public zobrin::KSPopupScreen {
public:
    RecordingPopup(std::string name, HookLog* log, bool applyTween = true, bool* destroyed = nullptr)
        : KSPopupScreen(applyTween, true), m_name(std::move(name)), m_log(log), m_destroyed(destroyed) {}
    ~RecordingPopup() override {
        if (m_destroyed) *m_destroyed = true;
    }
    void LoadContent() override;
    void UnloadContent() override;
    void ScreenRevealed() override;
    void DrawPopUp() override;
    void StartTweenOut() override;
    void Pause() override;
    void Resume() override;
    const std::string& Name() const { return m_name; }

private:
    void Log(const std::string& hook);
    std::string m_name;
    HookLog* m_log;
    bool* m_destroyed;
};

// Counts what the popup queue tells its delegate.
class CountingPopupDelegate : public zobrin::KSPopupScreenNotificationDelegate {
public:
    void NotifyKSPopupOpened() override { ++opened; }
    void NotifyKSPopupClosed() override { ++closed; }
    int opened = 0;
    int closed = 0;
};

// Rebuilds the app package with the display and UI fixtures (as the UI scene
// has them) and a certificate bundle, for fixtures of other kinds.
void PackageUIFixtures(TempAppFolders& folders);

class ScreenTestScene : public UITestScene {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame: queued notifications, value tweens, the stack's update (at
    // the given milliseconds) and drawing.
    void Frame(int64_t now = 0);
    void Frames(int count);
    // The process state reset (ZBRProcessState): among it the popup queue
    // discarded and without delegate, the stack emptied, the loading screen
    // idle, queued notifications and tweens dropped, no popup sounds.
    static void ResetScreens();
    // Log entries that start with the prefix.
    std::vector<std::string> Matching(const std::string& prefix) const;

    zobrin::ZBRScreenManager* manager = nullptr;
    HookLog log;
    // Destroyed flags for screens that may outlive the test body: the fixture
    // empties the stack in TearDown, while these still exist.
    bool destroyed[4] = {false, false, false, false};

private:
    struct Saved;
    Saved* m_saved = nullptr;
};

}  // namespace zbrtest
