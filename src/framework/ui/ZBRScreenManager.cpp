/*
 * Runs the stack of game screens and passes frames, drawing and input to it. Update carries out
 * requests left in EngineUtils, takes off at most one exited screen, then drives the overlay and
 * either a running transition or the stacked screens. Touches and the back and home buttons ask
 * RunningTransition first. Handlers can change the stack while it is in use, so the code works on
 * copies, looks screens up again after calling them, and keeps them alive with Hold.
 */
#include "framework/ui/ZBRScreenManager.h"

#include "engine/Log.h"
#include "framework/app/ZBRGameLayer.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/DisplayContainer.h"
#include "framework/display/GLUtils.h"
#include "framework/ui/ZBRGameScreen.h"
#include "framework/ui/ZBRLoadingScreen.h"
#include "framework/ui/ZBROverlayScreen.h"

#include <algorithm>

namespace zobrin {

namespace {

// The loading screen while it runs a transition, else null.
ZBRLoadingScreen* RunningTransition() {
    ZBRLoadingScreen* loading = ZBRLoadingScreen::GetInstance();
    return loading->IsLoadingSomething() ? loading : nullptr;
}

// Drawing coordinates are doubled on HD displays; the screens work in layout points.
void ToLayout(int& x, int& y) {
    if (EngineUtils::GetInstance()->getIsHDDisplay()) {
        x /= 2;
        y /= 2;
    }
}

// Keeps a screen alive while one of its own handlers runs: a handler may
// empty the stack, which releases the screen.
class Hold {
public:
    explicit Hold(engine::Object* object) : m_object(object) {
        if (m_object) m_object->retain();
    }
    ~Hold() {
        if (m_object) m_object->release();
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    engine::Object* m_object;
};

}  // namespace

ZBRScreenManager::ZBRScreenManager() : m_overlay(new ZBROverlayScreen()) {
    ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&ZBRScreenManager::HandleBackButtonNotification),
        kBackButtonNotification, nullptr);
}

ZBRScreenManager::~ZBRScreenManager() {
    // The observer goes first, so no back notification reaches a manager whose screens are being
    // released. Unlike RemoveAllScreens, this path releases the screens without calling
    // UnloadContent.
    ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, kBackButtonNotification);
    for (int i = 0; i < m_count; ++i) engine::safeRelease(m_screens[i]);
    m_count = 0;
    engine::safeRelease(m_overlay);
}

ZBRGameScreen* ZBRScreenManager::GetScreenAt(int index) const {
    return index >= 0 && index < m_count ? m_screens[index] : nullptr;
}

int ZBRScreenManager::IndexOfScreen(const ZBRGameScreen* screen) const {
    for (int i = 0; i < m_count; ++i)
        if (m_screens[i] == screen) return i;
    return -1;
}

void ZBRScreenManager::ClearGameLayerTouches() {
    if (ZBRGameLayer* layer = EngineUtils::GetInstance()->gameLayer) layer->ClearTouchArray();
}

void ZBRScreenManager::RefusePush(ZBRGameScreen* screen) {
    // No caller stacks more than ten; one that does must not overwrite memory.
    engine::log("[ZBRScreenManager] The stack already holds %d screens: screen refused", kMaxScreens);
    zobrin::ErrorReporter::ReportFramework("ZBRScreenManager AddScreen",
                                           "Screen stack full: a push onto 10 screens was refused");
    // AddScreen took over the caller's reference, so a refused screen is released here; a caller
    // without another reference must not use it afterwards.
    screen->release();
}

void ZBRScreenManager::AddScreen(ZBRGameScreen* screen) {
    if (!screen) return;
    if (m_count >= kMaxScreens) return RefusePush(screen);
    if (ZBRGameScreen* top = GetTopScreen()) {
        top->setIsTop(false);
        top->Minimised();
    }
    // Minimised may itself have pushed screens.
    if (m_count >= kMaxScreens) return RefusePush(screen);
    // Read after Minimised, so screens it pushed stay below this one: with three screens stacked
    // and one more pushed by Minimised, the slot is 4 and not 3.
    const int slot = m_count;
    m_screens[slot] = screen;
    // Counted before it loads: a screen may reveal itself or push another from LoadContent.
    ++m_count;
    // A screen that exited before can be pushed again; with the flag still set, RemoveExitedScreen
    // would take it straight off at its next check.
    screen->setExited(false);
    {
        Hold hold(screen);
        screen->LoadContent();
        // If LoadContent pushed another screen, that one is now on top; if it emptied the stack,
        // this screen is no longer on it. In both cases this screen is not marked as the top.
        if (IndexOfScreen(screen) >= 0 && GetTopScreen() == screen) screen->setIsTop(true);
    }
    ClearGameLayerTouches();
}

void ZBRScreenManager::RemoveAllScreens() {
    // Unloading may push or remove screens: take the stack as it is now.
    std::vector<ZBRGameScreen*> screens(m_screens, m_screens + m_count);
    // The slots are emptied before any UnloadContent runs, and the references pass to the local
    // copy. The first screen pushed during unloading therefore lands in slot 0 and stays on the
    // stack.
    for (int i = 0; i < kMaxScreens; ++i) m_screens[i] = nullptr;
    m_count = 0;
    for (ZBRGameScreen* screen : screens) {
        screen->UnloadContent();
        screen->setIsTop(false);
        screen->release();
    }
    ClearGameLayerTouches();
}

bool ZBRScreenManager::RemoveExitedScreen() {
    ZBRGameScreen* exited = nullptr;
    for (int i = 0; i < m_count; ++i) {
        if (m_screens[i]->getExited()) {
            exited = m_screens[i];
            break;
        }
    }
    if (!exited) return false;
    Hold hold(exited);
    if (!exited->getContentUnloaded()) exited->UnloadContent();
    // Unloading may have changed the stack; find the screen again.
    const int index = IndexOfScreen(exited);
    // A negative index means that unloading already took the screen off, together with the stack's
    // reference; a second release would be one too many.
    if (index >= 0) {
        // Closes the gap: with four screens and index 1, slots 2 and 3 move to 1 and 2, slot 3
        // becomes null and the count 3. Moved screens lose the top flag, which the new top gets
        // back further down.
        for (int j = index; j + 1 < m_count; ++j) {
            m_screens[j] = m_screens[j + 1];
            m_screens[j]->setIsTop(false);
        }
        --m_count;
        m_screens[m_count] = nullptr;
        exited->setIsTop(false);
        exited->release();
    }
    ClearGameLayerTouches();
    if (ZBRGameScreen* top = GetTopScreen()) {
        top->setIsTop(true);
        top->Maximised();
    }
    return true;
}

void ZBRScreenManager::Update(int64_t now) {
    EngineUtils* utils = EngineUtils::GetInstance();
    if (utils->replaceScreens) {
        // The flag is cleared before the unloading, so a request raised by UnloadContent is kept
        // for the next Update.
        utils->replaceScreens = false;
        RemoveAllScreens();
    }
    if (ZBRGameScreen* pending = utils->pendingScreen) {
        // Cleared before the push, as LoadContent may leave the next pending screen here; clearing
        // afterwards would lose it.
        utils->pendingScreen = nullptr;
        AddScreen(pending);
    }

    // At most one screen leaves per frame, and that frame updates nothing else.
    if (RemoveExitedScreen()) return;

    {
        Hold hold(m_overlay);
        m_overlay->Update(now);
        // Runs after the overlay's walk has ended, so an object that pooled itself in its own
        // Update is not destroyed while that Update is still running.
        m_overlay->ClearRemovePool();
    }

    // During a transition the stacked screens are not updated, but pushes and exits were already
    // dealt with above, so the stack can change behind the cover.
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->Update(now);
        return;
    }
    // A screen's update may push, exit or remove screens: update the stack as
    // it is now, skipping screens that have left it meanwhile.
    std::vector<ZBRGameScreen*> screens(m_screens, m_screens + m_count);
    // All are retained before the first update, so one that empties the stack cannot free a later
    // entry of the copy. A screen pushed during the loop is not in the copy and has to wait for a
    // later frame.
    for (ZBRGameScreen* screen : screens) screen->retain();
    for (ZBRGameScreen* screen : screens)
        if (IndexOfScreen(screen) >= 0) screen->Update(now);
    for (ZBRGameScreen* screen : screens) screen->release();
}

void ZBRScreenManager::Draw() {
    for (int i = 0; i < m_count; ++i) {
        ZBRGameScreen* screen = m_screens[i];
        screen->PreDraw();
        screen->Draw();
        screen->PostDraw();
    }
    m_overlay->Draw();
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->PreDraw();
        loading->Draw();
        loading->PostDraw();
    }
    DrawBlackFrame();
}

void ZBRScreenManager::DrawBlackFrame() {
    EngineUtils* utils = EngineUtils::GetInstance();
    if (utils->getGameInPortraitMode()) return;
    if (utils->getAutoRotateMode() && utils->getIsCurrentAutoRotateLayoutPortrait()) return;
    const float w = static_cast<float>(utils->getscreenWidthOffset());
    const float h = static_cast<float>(utils->getscreenHeightOffset());
    const float W = static_cast<float>(utils->designWidth);
    const float H = static_cast<float>(utils->designHeight);
    const engine::Color4F black{0, 0, 0, 1};
    // A margin of zero draws no bar. With a 480 by 320 design, w = 20 and h = 0, the side bars
    // span x from -20 to 0 and from 480 to 500, each 320 high.
    if (w != 0) {
        GLUtils::DrawRect(engine::Rect{{-w, -h}, {w, H + 2 * h}}, black);
        GLUtils::DrawRect(engine::Rect{{W, -h}, {w, H + 2 * h}}, black);
    }
    if (h != 0) {
        GLUtils::DrawRect(engine::Rect{{-w, -h}, {W + 2 * w, h}}, black);
        GLUtils::DrawRect(engine::Rect{{-w, H}, {W + 2 * w, h}}, black);
    }
}

void ZBRScreenManager::DrawFilledPoly(float x, float y, float w, float h) {
    engine::Point points[6] = {{x + w / 2, y + h / 2}, {x, y},     {x + w, y},
                               {x + w, y + h},         {x, y + h}, {x, y}};
    GLUtils::DrawPolygon(points, 6, engine::Color4F{0, 0, 0, 1});
}

void ZBRScreenManager::HandleTouchAtX(int x, int y) {
    m_touchInProgress = true;
    ToLayout(x, y);
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->HandleTouchAtX(x, y);
        return;
    }
    Hold overlay(m_overlay);
    if (m_overlay->HandleTouchAtX(x, y)) return;
    if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandleTouchAtX(x, y);
    }
}

void ZBRScreenManager::HandleTouchMoveAtX(int x, int y) {
    ToLayout(x, y);
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->HandleTouchMoveAtX(x, y);
        return;
    }
    Hold overlay(m_overlay);
    if (m_overlay->HandleTouchMoveAtX(x, y)) return;
    if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandleTouchMoveAtX(x, y);
    }
}

void ZBRScreenManager::HandleTouchEndAtX(int x, int y) {
    ToLayout(x, y);
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->HandleTouchEndAtX(x, y);
    } else {
        Hold overlay(m_overlay);
        if (!m_overlay->HandleTouchEndAtX(x, y)) {
            if (ZBRGameScreen* top = GetTopScreen()) {
                Hold hold(top);
                top->HandleTouchEndAtX(x, y);
            }
        }
    }
    // Lowered after the dispatch, so touch-up handlers still see a touch in progress, and before
    // the pools are cleared.
    m_touchInProgress = false;
    // Clearing one pool can destroy another container (a removed widget view),
    // which takes itself off both lists.
    m_clearing.swap(m_destroyPools);
    m_destroyPools.clear();
    // Walked by index, and entries are blanked rather than erased, so positions hold while
    // containers disappear. A container queued during this loop lands in m_destroyPools and waits
    // for the next touch-up.
    for (size_t i = 0; i < m_clearing.size(); ++i) {
        if (DisplayContainer* container = m_clearing[i]) container->clearDestroyPool();
    }
    m_clearing.clear();
}

void ZBRScreenManager::HandlePinchZoom(float zoom, engine::Point centre, int count) {
    if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandlePinchZoom(zoom, centre, count);
    }
}

void ZBRScreenManager::HandleBackButton() {
    ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kBackButtonNotification, false);
}

void ZBRScreenManager::HandleBackButtonNotification(engine::Object*) {
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->HandleBackButton();
    } else if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandleBackButton();
    }
}

void ZBRScreenManager::HandleHomeButton() {
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->HandleHomeButton();
    } else if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandleHomeButton();
    }
}

// The engine-touch forms bypass the overlay and leave alone both the touch-in-progress flag and
// the destroy-pool queue.
void ZBRScreenManager::TouchBegan(engine::Touch* touch, engine::Event* event) {
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->TouchBegan(touch, event);
    } else if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->TouchBegan(touch, event);
    }
}

void ZBRScreenManager::TouchMoved(engine::Touch* touch, engine::Event* event) {
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->TouchMoved(touch, event);
    } else if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->TouchMoved(touch, event);
    }
}

void ZBRScreenManager::TouchEnded(engine::Touch* touch, engine::Event* event) {
    if (ZBRLoadingScreen* loading = RunningTransition()) {
        loading->TouchEnded(touch, event);
    } else if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->TouchEnded(touch, event);
    }
}

void ZBRScreenManager::HandleAcceleroMeter(engine::Acceleration* acceleration) {
    if (ZBRGameScreen* top = GetTopScreen()) {
        Hold hold(top);
        top->HandleAcceleroMeter(acceleration);
    }
}

void ZBRScreenManager::HandleDestroyPool(DisplayContainer* container) {
    if (container) m_destroyPools.push_back(container);
}

void ZBRScreenManager::RemoveDestroyPool(DisplayContainer* container) {
    m_destroyPools.erase(std::remove(m_destroyPools.begin(), m_destroyPools.end(), container),
                         m_destroyPools.end());
    // Blanking keeps the running loop in HandleTouchEndAtX in step: if clearing A in the list A,
    // B, C destroys B, it becomes A, null, C and the loop goes on to C.
    std::replace(m_clearing.begin(), m_clearing.end(), container, static_cast<DisplayContainer*>(nullptr));
}

namespace {

// Screens that the resets above brought up.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "ZBRScreenManager screens", [] {
    // Without a manager there is nothing to empty; with one, the manager and its overlay live on.
    if (ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager) screens->RemoveAllScreens();
});

}  // namespace

}  // namespace zobrin
