/*
 * Turns the platform's callbacks into calls on the director, its dispatchers and the application
 * object. The first rendererInit gives the director its view and then launches the application;
 * later ones are recognised by that view being present and only count the restore and pass on the
 * new size. A Touch lives in g_touches from its begin to its end or cancel, so the same object
 * stands for a finger through all phases. Nothing here is locked, so the calls must come from one
 * thread.
 */
#include "engine/NativeEntry.h"

#include "engine/Application.h"
#include "engine/Array.h"
#include "engine/Director.h"
#include "engine/EGLView.h"
#include "engine/Log.h"
#include "engine/NativeEntryControl.h"
#include "engine/Touch.h"

#include <map>

namespace engine {

namespace {

ApplicationInit g_init = nullptr;
int g_rendererStarts = 0;
int g_graphicsRestores = 0;
// The fingers down, by pointer id; one reference each.
std::map<int, Touch*> g_touches;

// The event's first reference is dropped as soon as the dispatcher returns, so a delegate that
// wants to keep the event must retain it.
void Dispatch(TouchDispatcher::Phase phase, Array* touches) {
    Event* event = new Event();
    Director::getInstance().getTouchDispatcher()->touches(phase, touches, event);
    event->release();
}

// The touches of the ids that are down, moved to the given places.
Array* MovedTouches(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    Array* touches = Array::create();
    // The shortest of the three lists sets the limit: with 3 ids but 2 x values, only the first 2
    // pointers are looked at.
    for (size_t i = 0; i < ids.size() && i < xs.size() && i < ys.size(); ++i) {
        auto it = g_touches.find(ids[i]);
        if (it == g_touches.end()) continue;
        it->second->setLocationInView({xs[i], ys[i]});
        touches->addObject(it->second);
    }
    return touches;
}

}  // namespace

void setApplicationInit(ApplicationInit init) {
    g_init = init;
}

namespace native {

void rendererInit(int width, int height) {
    ++g_rendererStarts;
    Director& director = Director::getInstance();
    if (director.getOpenGLView()) {
        // A new graphics context: the engine reloads its own state only.
        ++g_graphicsRestores;
        director.setWinSizeInPixels({static_cast<float>(width), static_cast<float>(height)});
        return;
    }
    EGLView* view = EGLView::sharedOpenGLView();
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    // The director gets the view before the init function and the launch callback run, so both can
    // already reach it through the director.
    director.setOpenGLView(view);
    // An application object made beforehand is used as it is. Otherwise the init function is
    // expected to create one, which is why the instance is asked for again afterwards.
    if (!Application::getInstance() && g_init) g_init();
    Application* application = Application::getInstance();
    if (!application) {
        log("[engine] no application object to launch");
        return;
    }
    application->applicationDidFinishLaunching();
}

void render() {
    Director::getInstance().drawFrame();
}

void touchesBegin(int id, float x, float y) {
    // A second begin for a finger already down is dropped; replacing the map entry would lose the
    // reference held on the first Touch.
    if (g_touches.count(id)) return;
    Touch* touch = new Touch(id, {x, y});
    g_touches[id] = touch;
    Array* touches = Array::create();
    touches->addObject(touch);
    Dispatch(TouchDispatcher::Phase::Began, touches);
}

void touchesEnd(int id, float x, float y) {
    auto it = g_touches.find(id);
    if (it == g_touches.end()) return;
    Touch* touch = it->second;
    // The entry goes before the dispatch, so a begin with the same id made from within a delegate
    // starts a fresh touch instead of being ignored.
    g_touches.erase(it);
    touch->setLocationInView({x, y});
    Array* touches = Array::create();
    touches->addObject(touch);
    // This gives up the map's reference; the array still holds the touch for the dispatch below.
    touch->release();
    Dispatch(TouchDispatcher::Phase::Ended, touches);
}

void touchesMove(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    Dispatch(TouchDispatcher::Phase::Moved, MovedTouches(ids, xs, ys));
}

void touchesCancel(const std::vector<int>& ids, const std::vector<float>& xs, const std::vector<float>& ys) {
    Array* touches = MovedTouches(ids, xs, ys);
    // The loop walks the array rather than g_touches, so erasing map entries does not disturb it.
    // Fingers whose ids were not passed in stay down.
    for (Object* object : *touches) {
        Touch* touch = static_cast<Touch*>(object);
        g_touches.erase(touch->getID());
        touch->release();  // the array keeps it until the frame's drain
    }
    Dispatch(TouchDispatcher::Phase::Cancelled, touches);
}

// The result depends on the key code alone, not on whether a layer was listening.
bool keyDown(int keyCode) {
    KeypadDispatcher* keypad = Director::getInstance().getKeypadDispatcher();
    switch (keyCode) {
        case kKeyCodeBack:
            keypad->dispatchKeypadMSG(KeypadDispatcher::Key::Back);
            return true;
        case kKeyCodeMenu:
            keypad->dispatchKeypadMSG(KeypadDispatcher::Key::Menu);
            return true;
        default:
            return false;
    }
}

void accelerometerChanged(float x, float y, float z, double timestamp) {
    Director::getInstance().getAccelerometer()->update(x, y, z, timestamp);
}

void pause() {
    if (Application* application = Application::getInstance()) application->applicationDidEnterBackground();
}

void resume() {
    if (Application* application = Application::getInstance()) application->applicationWillEnterForeground();
}

void focusChanged(bool hasFocus) {
    Application* application = Application::getInstance();
    if (!application) return;
    if (hasFocus)
        application->applicationDidBecomeActive();
    else
        application->applicationWillResignActive();
}

int rendererStarts() {
    return g_rendererStarts;
}

int graphicsRestores() {
    return g_graphicsRestores;
}

}  // namespace native

namespace hosttest {

// Fingers still down are released without an ended or cancelled phase reaching any layer. The
// releases come before clear(), which would only discard the pointers. g_init is kept, so the next
// first start can run it again if no application object exists by then.
void resetEngine() {
    for (auto& entry : g_touches) entry.second->release();
    g_touches.clear();
    Director& director = Director::getInstance();
    director.runWithScene(nullptr);
    director.setOpenGLView(nullptr);
    director.startAnimation();
    director.getTouchDispatcher()->setDispatchEvents(true);
    director.getAccelerometer()->setDelegate(nullptr);
    g_rendererStarts = 0;
    g_graphicsRestores = 0;
}

}  // namespace hosttest
}  // namespace engine
