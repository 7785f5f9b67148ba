// Test support for popups shown through the popup queue: frames run as the
// game layer runs them (notifications, tweens, then the hub's frame), a popup
// queued and kept by the test for its checks after it has gone, its place on
// the screen stack, the machine launches it pushed and the player actions
// it reported. PopupTest layers the frames and the kept popup on any hub
// fixture; the queries need none.
#pragma once

#include "engine/Object.h"
#include "framework/ui/KSPopupManager.h"

#include <string>
#include <vector>

namespace kestova {
class KSDummyScreen;
}  // namespace kestova

namespace zobrin {
class ZBRGameScreen;
}  // namespace zobrin

namespace zbrtest {

// What the game layer runs before the hub's part of a frame.
void RunNotificationsAndTweens();

// Whether the screen stack holds the screen.
bool OnScreenStack(const zobrin::ZBRGameScreen* screen);

// The machine launches (dummy screens) on the screen stack, bottom first.
std::vector<kestova::KSDummyScreen*> DummyScreens();

// The in-house "player_action" records of one action, each as
// "action|label|value1|value2|coins|xp|other".
std::vector<std::string> PlayerActionTexts(const std::string& action);

template <class Base>
class PopupTest : public Base {
protected:
    static void Step() {
        RunNotificationsAndTweens();
        Base::Frame();
    }
    static void Steps(int count) {
        for (int i = 0; i < count; ++i) Step();
    }

    // Queues the popup, retained so the test can check it after it has gone
    // (the test releases it), and runs `frames` frames.
    template <class Popup>
    static Popup* QueueKept(Popup* popup, int frames) {
        popup->retain();
        zobrin::KSPopupManager::GetInstance()->AddPopup(popup, false);
        Steps(frames);
        return popup;
    }
    // Empties the popup queue and lets the popups it held close.
    static void CloseQueuedPopups() {
        zobrin::KSPopupManager::GetInstance()->RemoveAllPopupsFromQueue();
        Steps(10);
    }
};

}  // namespace zbrtest
