// The screen stack: up to ten game screens, drawn bottom to top, under one
// overlay layer of named per-frame objects. Each frame the game layer calls
// Update and Draw; touches, pinches and the back and home buttons arrive here
// and reach the loading screen while it runs a transition, else the overlay and
// then the top screen. It also keeps the touch-in-progress flag and the queue
// of display containers whose destroy pools are cleared once a touch-up has
// been dispatched. One instance, created and kept by EngineUtils.
// Ownership: the stack holds one reference to each of its screens (AddScreen
// takes over the caller's) and owns the overlay; the destroy-pool queue does
// not own its containers: a container takes itself off when it is destroyed.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"

#include <cstdint>
#include <vector>

namespace engine {
struct Acceleration;
class Event;
class Touch;
}  // namespace engine

namespace zobrin {

class DisplayContainer;
class ZBRGameScreen;
class ZBROverlayScreen;

class ZBRScreenManager : public engine::Object {
public:
    static constexpr int kMaxScreens = 10;
    static constexpr const char* kBackButtonNotification = "ZBRScreenManager::HandleBackButtonNotification";

    // Creates the overlay, empties the slots and observes the back button.
    ZBRScreenManager();
    ~ZBRScreenManager() override;

    // Pushes a screen, taking over the caller's reference: the previous top is
    // minimised, the screen's exited flag cleared, its content loaded, and it
    // becomes the top; the game layer forgets its tracked touches. A full
    // stack refuses the screen: it is released and the refusal reported.
    void AddScreen(ZBRGameScreen* screen);
    // Unloads and releases every stacked screen, bottom to top; the overlay stays.
    void RemoveAllScreens();
    // Once per frame (`now`: wall-clock milliseconds): a pending replacement or
    // screen from EngineUtils first; then at most one exited screen leaves the
    // stack, and nothing else is updated that frame. Otherwise the overlay,
    // then the loading screen during a transition, else every stacked screen.
    void Update(int64_t now);
    // Once per frame: stacked screens bottom to top, the overlay, the loading
    // screen during a transition, the black margin frames.
    void Draw();
    // The black bars over the margins around the design area (landscape only).
    void DrawBlackFrame();
    // An opaque black rectangle as a six-point polygon: the centre, then the
    // corners from the bottom-left one round to it again.
    void DrawFilledPoly(float x, float y, float w, float h);

    // Touches in layout coordinates (halved here on HD displays): to the
    // loading screen during a transition, else to the overlay's touch list
    // and, when none of it took the touch, to the top screen. A touch-down
    // starts the touch-in-progress window; a touch-up ends it and then clears
    // the destroy pool of every queued container, in queue order.
    void HandleTouchAtX(int x, int y);
    void HandleTouchMoveAtX(int x, int y);
    void HandleTouchEndAtX(int x, int y);
    // To the top screen.
    void HandlePinchZoom(float zoom, engine::Point centre, int count);
    // Only posts "ZBRScreenManager::HandleBackButtonNotification": the button
    // is acted on at the next frame, whatever thread pressed it.
    void HandleBackButton();
    // The observer of that notification: the loading screen during a
    // transition, else the top screen.
    void HandleBackButtonNotification(engine::Object* unused);
    // Routed like the back button, at once.
    void HandleHomeButton();
    // Engine-touch forms, to the loading screen during a transition, else to
    // the top screen's form of the same name (the game layer uses the
    // coordinate forms above).
    void TouchBegan(engine::Touch* touch, engine::Event* event);
    void TouchMoved(engine::Touch* touch, engine::Event* event);
    void TouchEnded(engine::Touch* touch, engine::Event* event);
    // An accelerometer reading, to the top screen whether or not a transition
    // runs; dropped without screens. The game layer does not hand readings
    // over; an accelerometer delegate that wants them calls this.
    void HandleAcceleroMeter(engine::Acceleration* acceleration);

    // True from the start of a touch-down dispatch until the end of the next
    // touch-up dispatch.
    bool getTouchInProgress() const { return m_touchInProgress; }
    void setTouchInProgress(bool inProgress) { m_touchInProgress = inProgress; }
    // Queues a container whose pool is cleared after the next touch-up; no
    // test for duplicates.
    void HandleDestroyPool(DisplayContainer* container);
    // Takes every occurrence of the container off the queue.
    void RemoveDestroyPool(DisplayContainer* container);

    ZBROverlayScreen* GetOverlay() const { return m_overlay; }
    int GetScreenCount() const { return m_count; }
    // Screen i from the bottom, or null.
    ZBRGameScreen* GetScreenAt(int index) const;
    ZBRGameScreen* GetTopScreen() const { return GetScreenAt(m_count - 1); }
    // The slot of a stacked screen, or -1.
    int IndexOfScreen(const ZBRGameScreen* screen) const;

private:
    void ClearGameLayerTouches();
    // Releases the screen a full stack cannot take, and reports it.
    void RefusePush(ZBRGameScreen* screen);
    // Takes the first exited screen off the stack; false when there is none.
    bool RemoveExitedScreen();

    std::vector<DisplayContainer*> m_destroyPools;
    bool m_touchInProgress = false;
    ZBROverlayScreen* m_overlay;
    ZBRGameScreen* m_screens[kMaxScreens] = {};
    int m_count = 0;
    // The queue being cleared; a container destroyed meanwhile is blanked here.
    std::vector<DisplayContainer*> m_clearing;
};

}  // namespace zobrin
