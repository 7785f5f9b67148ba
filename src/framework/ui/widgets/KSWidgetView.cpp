/*
 * Runs a tree of widgets: building, updates, geometry, drawing and tweens start at a view and pass
 * down. A child sits in two places, the `widgets` index that updates, geometry and lookup walk,
 * and the display list that draws and owns it, so adding and removing must change both. Touches
 * meet the gate's rectangles before the touch list. Origins are kept in points, with a copy in
 * drawing units for the matrix and a world origin pushed down from the parent. Tween callbacks
 * write the same fields as the setters, and the next Draw picks them up.
 */
#include "framework/ui/widgets/KSWidgetView.h"

#include "engine/MatrixStack.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/PlatformSoundManager.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSInteractiveRectangle.h"
#include "framework/ui/widgets/KSWidgetModel.h"

#include <unordered_set>
#include <vector>

namespace zobrin {

namespace {

// The children listed by the passes under way (main thread only), each
// nested pass's share on top of its parent's.
std::vector<KSWidgetView*>& PassStack() {
    // Allocated once and never deleted, so no static destructor can take it away while something
    // still uses it.
    static auto* stack = new std::vector<KSWidgetView*>();
    return *stack;
}

// A pass that ended by an exception leaves its share behind.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkUI, "KSWidgetView pass stack",
                           [] { PassStack().clear(); });

// Drawing units per point: on an HD display an origin of 10 points is drawn at 20.
int DrawingFactor() {
    return EngineUtils::GetInstance()->getIsHDDisplay() ? 2 : 1;
}

// A null object or one of another type fails the cast and counts as 0.
double TweenValue(engine::Object* value) {
    auto* number = dynamic_cast<BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

}  // namespace

KSWidgetView::KSWidgetView(const std::string& id) : widgetId(id) {
    setName(id);
}

KSWidgetView::~KSWidgetView() {
    // Tweens do not retain their target.
    Tweener::RemoveTweensInAScreen(this);
    // The model is still whole when its unload hook runs; it is deleted only afterwards.
    if (model) {
        model->OnModelUnload();
        delete model;
        model = nullptr;
    }
    // The lists go before the rectangles they hold, so neither is left pointing at a released one.
    touchList.reset();
    touchGate.reset();
    engine::safeRelease(validTouchArea);
    engine::safeRelease(fullScreenBlocker);
    DestroyOwnedFontManager();
    soundManager.reset();
    // Drops only the index; the children belong to the display list.
    widgets.clear();
}

// ---- Touch ----

void KSWidgetView::EnableTouch() {
    touchEnabled = true;
    if (touchList) touchList->EnableAllInteractions();
}

void KSWidgetView::DisableTouch() {
    touchEnabled = false;
    if (touchList) touchList->DisableAllInteractions();
}

// Turns the parent's coordinates into local ones, then asks the gate, if there is one, whether the
// touch may reach the touch list. With the origin at 100, a touch at 130 becomes 30, and a child
// at 20 in turn sees 10.
bool KSWidgetView::HandleTouchAtX(int x, int y) {
    if (!touchEnabled || !touchList) return false;
    touchInValidArea = true;
    const int lx = x - originX;
    const int ly = y - originY;
    if (touchGate) {
        // Cleared before the gate is asked; only TouchedOnValidTouchArea, called back while the
        // gate handles the touch, sets it again. A gate holding just the full-screen blocker
        // therefore lets nothing through.
        touchInValidArea = false;
        touchGate->HandleTouchAtX(lx, ly);
    }
    if (touchInValidArea) return touchList->HandleTouchAtX(lx, ly);
    // The gate exists here, because the flag is cleared only when there is one.
    return touchGate->getHandled();
}

bool KSWidgetView::HandleTouchMoveAtX(int x, int y) {
    if (!touchEnabled) return false;
    touchInValidArea = true;
    const int lx = x - originX;
    const int ly = y - originY;
    if (touchGate) {
        touchInValidArea = false;
        touchGate->HandleTouchMoveAtX(lx, ly);
    }
    // Checked after the gate, so the gate's rectangles get the move even when the view has no
    // touch list.
    if (!touchList) return false;
    if (touchInValidArea) return touchList->HandleTouchMoveAtX(lx, ly);
    return touchGate->getHandled();
}

bool KSWidgetView::HandleTouchEndAtX(int x, int y) {
    if (!touchEnabled) return false;
    touchInValidArea = true;
    const int lx = x - originX;
    const int ly = y - originY;
    if (touchGate) {
        touchInValidArea = false;
        // The blocker reports touch-ups only, so this is the call that can end in
        // TouchedOnInvalidTouchArea.
        touchGate->HandleTouchEndAtX(lx, ly);
    }
    if (!touchList) return false;
    if (touchInValidArea) return touchList->HandleTouchEndAtX(lx, ly);
    return touchGate->getHandled();
}

void KSWidgetView::AddToInteractiveList(ZBRTouchable* touchable) {
    if (!touchList) touchList = std::make_unique<ZBRInteractionHandler>();
    if (touchable) touchList->AddToInteractiveList(touchable);
}

KSButton* KSWidgetView::AddButtonFromLayout(engine::String* frameName, const layoutData& entry, bool animated,
                                            engine::SEL_CallFuncO callback) {
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    // Appending to both lists keeps them in step: the button is drawn last, on top, and is asked
    // first for touches.
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

void KSWidgetView::RemoveFromInteractiveList(ZBRTouchable* touchable) {
    if (touchList && touchable) touchList->RemoveInteractiveList(touchable);
}

// The gate is left alone, so a valid area or a blocker goes on filtering touches.
void KSWidgetView::RemoveAllInteractives() {
    if (touchList) touchList->RemoveAllInteractives();
}

void KSWidgetView::SetValidTouchArea(int x, int y, int w, int h, ZBRTouchable* target,
                                     TouchCallback callback) {
    if (!validTouchArea) {
        // Must report every touch: each handler clears touchInValidArea before asking the gate, so
        // a rectangle that reported touch-ups alone would keep presses and moves from the touch
        // list.
        validTouchArea = new KSInteractiveRectangle(
            this, static_cast<TouchCallback>(&KSWidgetView::TouchedOnValidTouchArea),
            KSInteractiveRectangle::Report::kEveryTouch);
        validTouchArea->setButtonSound("");
        validTouchArea->SetTouchCallback(target, callback);
        AddToTouchGate(validTouchArea);
    }
    // Runs on each call, so the area can move while the rectangle keeps its place in the gate.
    validTouchArea->CreateFrom(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                               static_cast<float>(h));
}

void KSWidgetView::AddToTouchGate(ZBRTouchable* rectangle) {
    if (!touchGate) touchGate = std::make_unique<ZBRInteractionHandler>();
    // A touch list asks its last entry first, but the gate asks its rectangles
    // in the order they came: a full-screen blocker made at initialisation
    // must win over a valid area set later. So each new one goes first.
    std::vector<ZBRTouchable*> earlier = touchGate->GetInteractionList();
    // `earlier` is a copy, so emptying the gate does not lose it. With a blocker in the gate and
    // an area added, the list becomes area, blocker; the blocker is last and so is asked first.
    touchGate->RemoveAllInteractives();
    touchGate->AddToInteractiveList(rectangle);
    for (ZBRTouchable* touchable : earlier) touchGate->AddToInteractiveList(touchable);
}

void KSWidgetView::TouchedOnValidTouchArea() {
    touchInValidArea = true;
}

// ---- Building ----

void KSWidgetView::initWithModel(KSWidgetModel* newModel) {
    model = newModel;
    if (model) model->OnModelLoad();
    if (model && model->fullScreenTouchBlocker) {
        engine::safeRelease(fullScreenBlocker);
        fullScreenBlocker = new KSInteractiveRectangle(
            this, static_cast<TouchCallback>(&KSWidgetView::TouchedOnInvalidTouchArea),
            KSInteractiveRectangle::Report::kTouchEndOnly);
        EngineUtils* utils = EngineUtils::GetInstance();
        // Local coordinates that cancel the view's own position, so the rectangle starts at the
        // screen's 0, 0. With a world origin of 100 and an origin of 20 it starts at -120; a touch
        // at screen 50 arrives as -70, which is 50 into the rectangle. The position used is the
        // one the view has at this moment.
        fullScreenBlocker->CreateFrom(
            static_cast<float>(-GetWorldCoordinateX(0)), static_cast<float>(-GetWorldCoordinateY(0)),
            static_cast<float>(utils->designWidth), static_cast<float>(utils->designHeight));
        fullScreenBlocker->setButtonSound("");
        AddToTouchGate(fullScreenBlocker);
    }
    if (model && !model->fontConfigFile.empty())
        LoadFontConfig(model->fontConfigFile, model->fontConfigCustomPath);
    if (model) model->LoadLayout(this);
    OnInitcompleted();
    initLoadCompleted = true;
}

void KSWidgetView::LazyInitWithModel(KSWidgetModel* newModel) {
    model = newModel;
    lazyInitPending = true;
    // While this is false, UpdateWidgets and NotifyUIUpdate return at once, so neither the view
    // nor its children see a pass before the build.
    initLoadCompleted = false;
}

void KSWidgetView::LazyLoad() {
    // A view that was not given to LazyInitWithModel counts as built, and the walk ends here.
    if (!lazyInitPending) {
        initLoadCompleted = true;
        return;
    }
    // The flag keeps a second call from loading the model again.
    if (model && !initLoadCompleted) initWithModel(model);
    // Copied after the build, so children made by it are included, and copied at all because a
    // child's own build may change the index under the loop.
    const std::map<std::string, KSWidgetView*> children = widgets;
    for (const auto& entry : children)
        if (StillIndexed(entry.first, entry.second)) entry.second->LazyLoad();
    // Without a model there is no initWithModel to set the flag, so the view is complete once its
    // children have been through.
    if (!model) initLoadCompleted = true;
}

// Spreads the build over several calls, with lazyLoadCursor remembering the next child in id
// order. With a model and three children, the first call builds the view and two children and
// returns false; the second builds the third and returns true. With exactly two children, a second
// call is still needed to find that nothing is left.
bool KSWidgetView::LazyLoadInUpdate() {
    if (!lazyInitPending) {
        initLoadCompleted = true;
        return true;
    }
    // Looked up afresh by position each time, since building a child may change the map; past the
    // end it gives null, which ends the loading.
    auto childAt = [this](int32_t index) -> KSWidgetView* {
        if (index < 0 || static_cast<size_t>(index) >= widgets.size()) return nullptr;
        auto it = widgets.begin();
        std::advance(it, index);
        return it->second;
    };
    if (model) {
        // Children are counted only after this, because the build may add them.
        if (!initLoadCompleted) initWithModel(model);
        while (KSWidgetView* child = childAt(lazyLoadCursor)) {
            child->LazyLoad();
            ++lazyLoadCursor;
            if (lazyLoadCursor % 2 == 0) return false;
        }
        return true;
    }
    if (KSWidgetView* child = childAt(lazyLoadCursor)) {
        child->LazyLoad();
        ++lazyLoadCursor;
        return false;
    }
    // Reached only when the cursor has passed the last child, so a view without a model starts its
    // updates after the whole subtree is loaded.
    initLoadCompleted = true;
    return true;
}

// ---- Fonts and sounds ----

void KSWidgetView::DestroyOwnedFontManager() {
    if (ownsFontManager) delete fontManager;
    fontManager = nullptr;
    ownsFontManager = false;
}

void KSWidgetView::LoadFontConfig(const std::string& fontConfigFile, const std::string& customPath) {
    DestroyOwnedFontManager();
    fontManager = new PlatformFontAssetManager();
    ownsFontManager = true;
    fontManager->LoadFontConfigFile(fontConfigFile, customPath);
}

void KSWidgetView::SetPlatformFontAssetManager(PlatformFontAssetManager* manager) {
    // Without this, passing back the view's own manager would delete it and then store the dead
    // pointer.
    if (manager == fontManager) return;
    DestroyOwnedFontManager();
    fontManager = manager;
}

std::string KSWidgetView::GetFontConfigFileName() const {
    return fontManager ? fontManager->getFontConfigFile() : std::string();
}

std::string KSWidgetView::GetFontConfigFileCustomPath() const {
    return fontManager ? fontManager->getCustomPath() : std::string();
}

CustomFontVO* KSWidgetView::GetCustomFontVOFromConfig(const std::string& labelName) const {
    if (labelName.empty() || !fontManager) return nullptr;
    return fontManager->GetCustomFontVOFromConfig(labelName);
}

void KSWidgetView::LoadSoundConfig(const std::string& file, const std::string& customPath) {
    // A second call replaces the earlier manager and destroys it.
    soundManager = std::make_unique<PlatformSoundManager>();
    soundManager->LoadSoundConfigFile(file, customPath);
}

// ---- Child widgets ----

void KSWidgetView::AddWidget(KSWidgetView* child) {
    if (!child) return;
    KSWidgetView*& slot = widgets[child->GetWidgetId()];
    // A child pushed out of the index counts as unindexed, so a pass under way skips it; adding
    // the same child again changes nothing here.
    if (slot && slot != child) ++unindexedChildren;
    slot = child;
    // Set before OnViewLoad, so the hook can already use the child's screen coordinates.
    child->SetWorldOrigin(worldOriginX + originX, worldOriginY + originY);
    child->OnViewLoad();
    addDisplayChild(child);
}

KSWidgetView* KSWidgetView::GetWidget(const std::string& id) const {
    auto it = widgets.find(id);
    return it == widgets.end() ? nullptr : it->second;
}

// The child must still be alive, since its id is read. One that lost its index entry to a later
// child of the same id is still taken off the touch list and destroyed.
void KSWidgetView::RemoveWidget(KSWidgetView* child) {
    if (!child) return;
    auto it = widgets.find(child->GetWidgetId());
    // A later child of the same id keeps its entry.
    if (it != widgets.end() && it->second == child) {
        widgets.erase(it);
        // Tells a pass under way that its list may now hold a dead pointer.
        ++unindexedChildren;
    }
    if (touchList) touchList->RemoveInteractiveList(child);
    removeAndDestroyDisplayChild(child);
}

// Compares addresses and never reaches into the child, so it can be asked about one that is
// already destroyed.
bool KSWidgetView::StillIndexed(const std::string& id, const KSWidgetView* child) const {
    auto it = widgets.find(id);
    return it != widgets.end() && it->second == child;
}

// Lists the children on the shared stack, then visits its own share, `base` to `end`. Children
// added by a visit wait for the next pass. If a, b and c are listed and visiting a removes b, the
// counter differs from `seen`, the set becomes a and c, and b is skipped.
template <class Visit>
void KSWidgetView::ForEachIndexedChild(Visit visit) {
    std::vector<KSWidgetView*>& stack = PassStack();
    const size_t base = stack.size();
    for (const auto& entry : widgets) stack.push_back(entry.second);
    const size_t end = stack.size();
    uint64_t seen = unindexedChildren;
    bool removed = false;
    // Made only once a visit has unindexed a child: the children still indexed.
    std::unordered_set<const KSWidgetView*> indexed;
    // Goes by index because nested passes push onto the same vector and may move its storage,
    // which would break an iterator.
    for (size_t i = base; i < end; ++i) {
        // A removed child may be gone already: it is compared, never reached.
        KSWidgetView* child = stack[i];
        // Rebuilt only when the counter has moved, so several removals in one visit cost one
        // rebuild.
        if (unindexedChildren != seen) {
            seen = unindexedChildren;
            removed = true;
            indexed.clear();
            for (const auto& entry : widgets) indexed.insert(entry.second);
        }
        if (removed && indexed.count(child) == 0) continue;
        visit(child);
    }
    // Gives the share back to the parent pass but keeps the capacity for the next one.
    stack.resize(base);
}

void KSWidgetView::UpdateWidgets() {
    if (!initLoadCompleted) return;
    // A child may remove a sibling; a removed one is not updated.
    if (UpdatesChildren()) ForEachIndexedChild([](KSWidgetView* child) { child->UpdateWidgets(); });
    OnViewUpdate();
}

void KSWidgetView::NotifyUIUpdate() {
    if (!initLoadCompleted) return;
    // Does not ask UpdatesChildren, so a view that leaves its children out of the per-frame pass
    // still passes notices on.
    ForEachIndexedChild([](KSWidgetView* child) { child->NotifyUIUpdate(); });
    OnNotifyUIUpdate();
}

bool KSWidgetView::ReloadView() {
    // Works on a copy because RemoveWidget erases from `widgets`.
    const std::map<std::string, KSWidgetView*> children = widgets;
    for (const auto& entry : children)
        if (StillIndexed(entry.first, entry.second)) RemoveWidget(entry.second);
    // Emptied before the display objects go, so the touch list does not outlast what it points to.
    RemoveAllInteractives();
    removeAllDisplayChildren();
    // The objects just destroyed must not be found by name any more.
    RemoveAllLayoutObjects();
    if (model) model->LoadLayout(this);
    OnReloadView();
    return true;
}

// ---- Geometry ----

void KSWidgetView::SetOrigin(int x, int y) {
    originX = x;
    originY = y;
    const int f = DrawingFactor();
    drawOriginX = f * x;
    drawOriginY = f * y;
    for (const auto& entry : widgets)
        entry.second->SetWorldOrigin(worldOriginX + originX, worldOriginY + originY);
    OnSetCenterUpdate();
}

engine::Point KSWidgetView::GetOrigin() const {
    return engine::Point{static_cast<float>(originX), static_cast<float>(originY)};
}

void KSWidgetView::SetWorldOrigin(int x, int y) {
    worldOriginX = x;
    worldOriginY = y;
    // Goes down the whole subtree: with a world origin of 10 and an origin of 5, each child gets
    // 15 and adds its own origin for the level below.
    for (const auto& entry : widgets) entry.second->SetWorldOrigin(x + originX, y + originY);
}

float KSWidgetView::GetCenterX() {
    // The half is an integer division: an origin of 10 and a width of 5 give 12.
    return static_cast<float>(originX + width / 2);
}

float KSWidgetView::GetCenterY() {
    return static_cast<float>(originY + height / 2);
}

void KSWidgetView::SetCenterX(float x) {
    // Uses the same integer half as GetCenterX, so whole values survive a round trip: centre 12
    // and width 5 give origin 10. A fraction is cut off, so 12.9 gives 10 too.
    originX = static_cast<int32_t>(x - static_cast<float>(width / 2));
    SetOrigin(originX, originY);
}

void KSWidgetView::SetCenterY(float y) {
    originY = static_cast<int32_t>(y - static_cast<float>(height / 2));
    SetOrigin(originX, originY);
}

void KSWidgetView::SetVisibility(bool flag) {
    visible = flag;
    if (flag)
        EnableTouch();
    else
        DisableTouch();
}

void KSWidgetView::SetRotationPoint(int x, int y) {
    rotationCenterX = x;
    rotationCenterY = y;
}

// The pivot is in the parent's drawing units and is taken from the current position, so a later
// move does not carry it along. On an HD display it is the centre: origin 10 and width 40 in
// points cover 20 to 100, and the pivot is 20 + 40 = 60.
void KSWidgetView::SetRotation(float angle) {
    rotation = angle;
    rotationCenterX = drawOriginX + width;
    rotationCenterY = drawOriginY + height;
}

void KSWidgetView::SetRotation(float angle, int x, int y) {
    rotation = angle;
    rotationCenterX = x;
    rotationCenterY = y;
}

void KSWidgetView::SetWidgetScale(int x, int y, float sx, float sy) {
    scalePointX = x;
    scalePointY = y;
    scaleX = sx;
    scaleY = sy;
}

void KSWidgetView::SetScaleFromCenter(float scale) {
    SetWidgetScale(drawOriginX + width, drawOriginY + height, scale, scale);
}

engine::Point KSWidgetView::GetScalePoint() const {
    return engine::Point{static_cast<float>(scalePointX), static_cast<float>(scalePointY)};
}

void KSWidgetView::InitWithLayoutData(const layoutData& entry) {
    // The entry gives its centre in points and its size in HD pixels, so a quarter of the size is
    // half the width in points: x = 100 and w = 80 give origin 80 and width 40, centred on 100.
    SetOrigin(static_cast<int>(entry.x - entry.w / 4), static_cast<int>(entry.y - entry.h / 4));
    width = static_cast<int32_t>(entry.w / 2);
    height = static_cast<int32_t>(entry.h / 2);
    // Changes the object's name only; widgetId, the key in the parent's index, stays.
    setName(entry.name);
}

void KSWidgetView::SetColor(float r, float g, float b, float a) {
    for (const auto& entry : widgets) entry.second->SetColor(r, g, b, a);
    DisplayContainer::SetColor(r, g, b, a);
    color = engine::Color4F{r, g, b, a};
}

void KSWidgetView::SetAlpha(float a) {
    for (const auto& entry : widgets) entry.second->SetAlpha(a);
    UpdateAlpha(a);
    color.a = a;
}

// ---- Drawing ----

void KSWidgetView::ApplyTransform() {
    float px = 0;
    float py = 0;
    const float layer = getObjectLayer();
    // Layer 0 ignores the camera, and the test also avoids dividing by zero.
    if (layer != 0) {
        // Parallax: far layers follow the camera less.
        EngineUtils* utils = EngineUtils::GetInstance();
        const int f = DrawingFactor();
        // Cut to whole drawing units at both steps: camera x 101 on an HD display gives 202, and
        // layer 4 makes that 50.5, so the shift is 50.
        px = static_cast<float>(
            static_cast<int>(static_cast<float>(static_cast<int>(utils->getCameraX() * f)) / layer));
        py = static_cast<float>(
            static_cast<int>(static_cast<float>(static_cast<int>(utils->getCameraY() * f)) / layer));
    }
    const float spx = static_cast<float>(scalePointX);
    const float spy = static_cast<float>(scalePointY);
    const float rcx = static_cast<float>(rotationCenterX);
    const float rcy = static_cast<float>(rotationCenterY);
    // The last call acts on the drawing first: it is moved to its origin, then rotated, then
    // scaled. Both pivots therefore lie in the parent's space and include the origin; reordering
    // the calls would change what they mean.
    engine::translate(spx, spy, 0);
    engine::scale(scaleX, scaleY, 1);
    engine::translate(-spx, -spy, 0);
    engine::translate(rcx, rcy, 0);
    engine::rotate(rotation, 0, 0, 1);
    engine::translate(-rcx, -rcy, 0);
    engine::translate(static_cast<float>(drawOriginX) - px, static_cast<float>(drawOriginY) - py, 0);
}

void KSWidgetView::Draw() {
    if (!visible) return;
    // The display list draws under this matrix, so a child's transform nests in its parent's; the
    // pop restores it for whatever is drawn next.
    engine::pushMatrix();
    ApplyTransform();
    DisplayContainer::Draw();
    engine::popMatrix();
}

void KSWidgetView::PostDraw() {
    if (!visible) return;
    engine::pushMatrix();
    ApplyTransform();
    OnPostDraw();
    engine::popMatrix();
}

// The unload hook is called here because a virtual call from the base destructor would no longer
// reach the subclass. The release comes last, since it may delete the view.
void KSWidgetView::Destroy() {
    OnViewUnload();
    release();
}

// ---- Tweens ----

void KSWidgetView::TweenWidgetViewTo(const std::string& easing, int duration, engine::Point from,
                                     engine::Point to) {
    // Set before adding: at the engine's limit a tween plays out inside
    // AddTween and its completion clears the flag.
    if (from.x != to.x || from.y != to.y) tweeningWidget = true;
    // An axis that does not change gets no tween and is not set to its start value either: from
    // (0, 50) to (100, 50) moves x and leaves y where it is now. If neither changes, nothing
    // starts and no completion follows.
    if (from.x != to.x)
        Tweener::AddTween(easing, from.x, to.x, duration, this,
                          engine::callfunc_selector(&KSWidgetView::TweenCompleteHandle),
                          engine::callfuncO_selector(&KSWidgetView::TweenUpdateXHandle), 0);
    if (from.y != to.y)
        Tweener::AddTween(easing, from.y, to.y, duration, this,
                          engine::callfunc_selector(&KSWidgetView::TweenCompleteHandle),
                          engine::callfuncO_selector(&KSWidgetView::TweenUpdateYHandle), 0);
}

void KSWidgetView::StartScaleTween(int x, int y, const std::string& easing, int duration, float from,
                                   float to, engine::SEL_CallFuncO update) {
    scalePointX = x;
    scalePointY = y;
    // Set before AddTween for the same reason as the position flag: the tween may finish inside
    // the call.
    tweeningWidgetScale = true;
    Tweener::AddTween(easing, from, to, duration, this,
                      engine::callfunc_selector(&KSWidgetView::TweenScaleCompleteHandle), update, 0);
}

void KSWidgetView::TweenXScaleTo(int x, int y, const std::string& easing, int duration, float from,
                                 float to) {
    StartScaleTween(x, y, easing, duration, from, to,
                    engine::callfuncO_selector(&KSWidgetView::TweenUpdateXScaleHandle));
}

void KSWidgetView::TweenYScaleTo(int x, int y, const std::string& easing, int duration, float from,
                                 float to) {
    StartScaleTween(x, y, easing, duration, from, to,
                    engine::callfuncO_selector(&KSWidgetView::TweenUpdateYScaleHandle));
}

void KSWidgetView::TweenProportionalScaleTo(int x, int y, const std::string& easing, int duration, float from,
                                            float to) {
    StartScaleTween(x, y, easing, duration, from, to,
                    engine::callfuncO_selector(&KSWidgetView::TweenUpdateScaleHandle));
}

void KSWidgetView::TweenRotateBy(int x, int y, const std::string& easing, int duration, float angle,
                                 int delay, float easeParameter) {
    rotationCenterX = x;
    rotationCenterY = y;
    // Stays true through the delay as well, so the view counts as rotating from the moment of the
    // call.
    tweeningWidgetRotation = true;
    // Start and end are fixed now, not when the delay is over: a rotation of 30 turned by 90 runs
    // from 30 to 120 even if the rotation changes in between.
    pendingRotation = PendingRotation{easing, duration, rotation, rotation + angle, easeParameter};
    if (delay > 0) {
        // The engine has no delays: a tween without steps counts the frames.
        Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, delay, this,
                          engine::callfunc_selector(&KSWidgetView::StartPendingRotation), nullptr, 0);
        return;
    }
    StartPendingRotation();
}

// Reached directly or as the completion of the delay tween, which passes no arguments; that is why
// the settings wait in pendingRotation.
void KSWidgetView::StartPendingRotation() {
    Tweener::AddTween(
        pendingRotation.easing, pendingRotation.from, pendingRotation.to, pendingRotation.duration, this,
        engine::callfunc_selector(&KSWidgetView::TweenRotationCompleteHandle),
        engine::callfuncO_selector(&KSWidgetView::TweenUpdateRotationHandle), pendingRotation.easeParameter);
}

void KSWidgetView::TweenUpdateXHandle(engine::Object* value) {
    const double v = TweenValue(value);
    // Takes the other axis from the current origin, so an x and a y tween can run together. The
    // origin is cut to whole points while the hook gets the exact value: 12.7 places the view at
    // 12 and reports 12.7.
    SetOrigin(static_cast<int>(v), originY);
    OnTweenUpdate(v, 0.0);
}

void KSWidgetView::TweenUpdateYHandle(engine::Object* value) {
    const double v = TweenValue(value);
    SetOrigin(originX, static_cast<int>(v));
    OnTweenUpdate(0.0, v);
}

void KSWidgetView::TweenUpdateXScaleHandle(engine::Object* value) {
    scaleX = static_cast<float>(TweenValue(value));
}

void KSWidgetView::TweenUpdateYScaleHandle(engine::Object* value) {
    scaleY = static_cast<float>(TweenValue(value));
}

void KSWidgetView::TweenUpdateScaleHandle(engine::Object* value) {
    // One value for both axes; the x and y handlers above leave the other axis as it was.
    scaleX = scaleY = static_cast<float>(TweenValue(value));
}

void KSWidgetView::TweenUpdateRotationHandle(engine::Object* value) {
    // Written directly because SetRotation(angle) would replace the pivot TweenRotateBy has set.
    rotation = static_cast<float>(TweenValue(value));
}

void KSWidgetView::TweenCompleteHandle() {
    tweeningWidget = false;
}

void KSWidgetView::TweenScaleCompleteHandle() {
    // Cleared before the hook, so a scale tween started inside ScaleTweenCompleted keeps its own
    // flag.
    tweeningWidgetScale = false;
    ScaleTweenCompleted();
}

void KSWidgetView::TweenRotationCompleteHandle() {
    // No hook follows; the end of a rotation shows only in this flag.
    tweeningWidgetRotation = false;
}

}  // namespace zobrin
