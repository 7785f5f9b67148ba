// The base of every widget view: a drawable that sits in any display list, a
// layouter that builds its named objects from the layouts its model names,
// and a touchable that passes touches down its subtree in local coordinates.
// It keeps its child widgets by id, updates them before itself, and moves,
// scales, rotates, tints and tweens itself and its subtree as one piece.
// The view owns its model, its touch lists, its touch rectangles, its sound
// manager and the font manager it created; child widgets are owned through
// its display list. Destroy gives up the view. Main thread only.
#pragma once

#include "engine/Object.h"
#include "engine/String.h"
#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTouchable.h"
#include "framework/display/layoutData.h"
#include "framework/ui/text/PlatformFontAssetManager.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace zobrin {

class CustomFontVO;
class KSButton;
class KSInteractiveRectangle;
class KSWidgetController;
class KSWidgetModel;
class PlatformSoundManager;

// The engine-object side of a view: the target of its tweens and callbacks.
class KSWidgetViewActionHandler : public engine::Object {
protected:
    KSWidgetViewActionHandler() = default;
};

class KSWidgetView : public ZBRTouchable,
                     public KSWidgetViewActionHandler,
                     public virtual ZBRDrawable,
                     public virtual ZBRLayouter {
public:
    using TouchCallback = void (ZBRTouchable::*)();

    explicit KSWidgetView(const std::string& widgetId);
    ~KSWidgetView() override;

    // ---- Touch (the touchable's operations) ----
    void EnableTouch() override;
    void DisableTouch() override;
    // The point is in the parent's local coordinates.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void SetTranslationX(float) override {}
    void SetTranslationY(float) override {}

    // ---- Hooks and tween flags ----
    // After each position-tween step, with the step's value on its axis.
    virtual void OnTweenUpdate(double, double) {}
    virtual bool getTweeningWidget() { return tweeningWidget; }
    virtual void setTweeningWidget(bool flag) { tweeningWidget = flag; }
    virtual bool getTweeningWidgetScale() { return tweeningWidgetScale; }
    virtual void setTweeningWidgetScale(bool flag) { tweeningWidgetScale = flag; }
    virtual bool getTweeningWidgetRotation() { return tweeningWidgetRotation; }
    virtual void setTweeningWidgetRotation(bool flag) { tweeningWidgetRotation = flag; }
    virtual void OnNotifyUIUpdate() {}

    // ---- Drawable operations ----
    float GetCenterX() override;
    float GetCenterY() override;
    void SetCenterX(float x) override;
    void SetCenterY(float y) override;
    engine::Color4F GetColor() override { return color; }
    float GetRotation() override { return rotation; }
    // About (drawOrigin + size) in drawing units.
    void SetRotation(float angle) override;
    float GetScaleFromCenter() override { return (scaleX + scaleY) / 2; }
    void SetScaleFromCenter(float scale) override;
    // Stored for subclasses; the base drawing does not flip.
    void SetFlipHorizontal(bool flag) override { flipHorizontal = flag ? 1.0f : 0.0f; }
    void SetFlipVertical(bool flag) override { flipVertical = flag ? 1.0f : 0.0f; }

    // ---- Lifecycle hooks ----
    // Once the model's layouts are loaded.
    virtual void OnInitcompleted() = 0;
    // When added to a parent view.
    virtual void OnViewLoad() = 0;
    // By Destroy, before the view goes.
    virtual void OnViewUnload() = 0;
    // At the end of each UpdateWidgets, after the children.
    virtual void OnViewUpdate() = 0;
    virtual void OnSetCenterUpdate() {}
    // Touch-up on the full-screen blocker.
    virtual void TouchedOnInvalidTouchArea() {}
    virtual void ScaleTweenCompleted() {}
    virtual void OnReloadView() {}

    // Nothing while hidden; otherwise the display list under the view's
    // scale, rotation and origin.
    void Draw() override;
    virtual void OnPostDraw() {}
    // OnViewUnload, then gives up the view.
    void Destroy() override;
    // Placed from a layout entry: centre in points, size in HD pixels.
    virtual void InitWithLayoutData(const layoutData& entry);
    // The children, then the display list (children included), then the stored colour.
    void SetColor(float r, float g, float b, float a) override;
    void SetAlpha(float a) override;

    // ---- Building ----
    // Model hook, optional full-screen blocker, fonts, layouts, OnInitcompleted.
    void initWithModel(KSWidgetModel* model);
    // Stores the model; nothing is built until LazyLoad or LazyLoadInUpdate.
    void LazyInitWithModel(KSWidgetModel* model);
    // Builds the view and its whole subtree now.
    void LazyLoad();
    // Builds the view and two children per call (one without a model); true
    // when nothing is left.
    bool LazyLoadInUpdate();
    bool GetinitLoadCompletedStatus() const { return initLoadCompleted; }
    void SetController(KSWidgetController* value) { controller = value; }
    std::string GetWidgetId() const { return widgetId; }

    // ---- Fonts and sounds ----
    // A new owned font manager loading the file.
    void LoadFontConfig(const std::string& fontConfigFile, const std::string& customPath);
    // Uses a manager that someone else owns.
    void SetPlatformFontAssetManager(PlatformFontAssetManager* manager);
    PlatformFontAssetManager* GetPlatformFontAssetManager() const { return fontManager; }
    std::string GetFontConfigFileName() const;
    std::string GetFontConfigFileCustomPath() const;
    // Null for an empty name or without a font manager.
    CustomFontVO* GetCustomFontVOFromConfig(const std::string& labelName) const;
    void LoadSoundConfig(const std::string& file, const std::string& customPath);
    PlatformSoundManager* GetSoundManager() const { return soundManager.get(); }

    // ---- Child widgets ----
    // Indexed by the child's id (a previous child of that id stays drawn but
    // is no longer indexed), placed in this view's world and drawn last. Not
    // added to the touch list.
    void AddWidget(KSWidgetView* child);
    KSWidgetView* GetWidget(const std::string& id) const;
    // Unindexes, takes it off the touch list and destroys it (after the touch
    // being dispatched, if any).
    void RemoveWidget(KSWidgetView* child);
    // Children first (a child removed by an earlier sibling is skipped), then
    // OnViewUpdate. The pass allocates nothing while no child is removed.
    void UpdateWidgets();
    void NotifyUIUpdate();
    // Every child removed, the display list emptied and the model's layouts
    // loaded again; OnInitcompleted is not called again.
    bool ReloadView();

    // ---- Touch lists ----
    void AddToInteractiveList(ZBRTouchable* touchable);
    void RemoveFromInteractiveList(ZBRTouchable* touchable);
    void RemoveAllInteractives();
    // A button built from the layout entry whose press calls `callback` on
    // this view, drawn and touched with it; the display list holds it.
    KSButton* AddButtonFromLayout(engine::String* frameName, const layoutData& entry, bool animated,
                                  engine::SEL_CallFuncO callback);
    ZBRInteractionHandler* GetZBRInteractionHandler() const { return touchList.get(); }
    // Local coordinates. Only touches inside the area reach the touch list; a
    // touch-up inside it also calls target->callback. The first call fixes the
    // target; later ones only move the area.
    void SetValidTouchArea(int x, int y, int w, int h, ZBRTouchable* target, TouchCallback callback);
    void TouchedOnValidTouchArea();

    // ---- Geometry ----
    void SetOrigin(int x, int y);
    engine::Point GetOrigin() const;
    // The parent's screen position; passed on to the children.
    void SetWorldOrigin(int x, int y);
    int GetWorldCoordinateX(int x) const { return worldOriginX + originX + x; }
    int GetWorldCoordinateY(int y) const { return worldOriginY + originY + y; }
    void SetVisibility(bool flag);
    bool GetVisibility() const { return visible; }
    void SetRotationPoint(int x, int y);
    int GetRotationCenterX() const { return rotationCenterX; }
    int GetRotationCenterY() const { return rotationCenterY; }
    void SetRotation(float angle, int x, int y);
    void SetWidgetScale(int x, int y, float sx, float sy);
    engine::Point GetScalePoint() const;
    float GetScaleX() const { return scaleX; }
    float GetScaleY() const { return scaleY; }
    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    int GetDrawOriginX() const { return drawOriginX; }
    int GetDrawOriginY() const { return drawOriginY; }
    int GetWorldOriginX() const { return worldOriginX; }
    int GetWorldOriginY() const { return worldOriginY; }

    // The same transform as Draw, then OnPostDraw instead of the display list.
    void PostDraw();

    // ---- Tweens (frames; easing names of the value-tween engine) ----
    // One tween per axis that changes.
    void TweenWidgetViewTo(const std::string& easing, int duration, engine::Point from, engine::Point to);
    void TweenXScaleTo(int x, int y, const std::string& easing, int duration, float from, float to);
    void TweenYScaleTo(int x, int y, const std::string& easing, int duration, float from, float to);
    void TweenProportionalScaleTo(int x, int y, const std::string& easing, int duration, float from,
                                  float to);
    // From the current rotation to current + angle, after `delay` frames;
    // `easeParameter` goes to the curve (the overshoot of "EaseInOutBack", 0
    // for the curve's default).
    void TweenRotateBy(int x, int y, const std::string& easing, int duration, float angle, int delay,
                       float easeParameter = 0);

    // Tween callbacks (the value arrives as a BoxedNumber<double>).
    void TweenUpdateXHandle(engine::Object* value);
    void TweenUpdateYHandle(engine::Object* value);
    void TweenUpdateXScaleHandle(engine::Object* value);
    void TweenUpdateYScaleHandle(engine::Object* value);
    void TweenUpdateScaleHandle(engine::Object* value);
    void TweenUpdateRotationHandle(engine::Object* value);
    void TweenCompleteHandle();
    void TweenScaleCompleteHandle();
    void TweenRotationCompleteHandle();

    // ---- Typed access and labels ----
    template <class T>
    T* GetModel() const {
        return static_cast<T*>(model);
    }
    template <class T>
    T* GetController() const {
        return static_cast<T*>(controller);
    }
    // The label the font configuration styles for the entry's name, holding
    // one reference (the caller's); null without a font manager or a font
    // for that name.
    template <class T>
    T* LoadLabelFromConfig(const std::string& text, engine::String* frameName, const layoutData& entry) {
        if (!fontManager) return nullptr;
        return fontManager->CreateCustomLabel<T>(text, frameName, entry);
    }
    // The same, added to the display list, which takes the reference.
    template <class T>
    T* LoadAndAddLabelFromConfig(const std::string& text, engine::String* frameName,
                                 const layoutData& entry) {
        if (!fontManager) return nullptr;
        T* label = LoadLabelFromConfig<T>(text, frameName, entry);
        if (label) addDisplayChild(label);
        return label;
    }

protected:
    // Applies the view's scale, rotation and origin to the current matrix.
    void ApplyTransform();
    void DestroyOwnedFontManager();
    // Still indexed: the child was not removed by an earlier sibling's update.
    bool StillIndexed(const std::string& id, const KSWidgetView* child) const;
    // Whether the per-frame pass reaches the children (a view out of sight
    // may leave them alone); the view's own OnViewUpdate runs either way.
    virtual bool UpdatesChildren() const { return true; }
    void StartPendingRotation();
    void AddToTouchGate(ZBRTouchable* rectangle);

    bool ownsFontManager = false;
    bool initLoadCompleted = true;
    bool lazyInitPending = false;
    int32_t lazyLoadCursor = 0;
    bool touchEnabled = true;
    float scaleX = 1;
    float scaleY = 1;
    int32_t scalePointX = 0;
    int32_t scalePointY = 0;
    int32_t rotationCenterX = 0;
    int32_t rotationCenterY = 0;
    int32_t drawOriginX = 0;
    int32_t drawOriginY = 0;
    int32_t worldOriginX = 0;
    int32_t worldOriginY = 0;
    float rotation = 0;
    float flipHorizontal = 0;
    float flipVertical = 0;
    engine::Color4F color{1, 1, 1, 1};
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool visible = true;
    bool touchInValidArea = false;
    std::string widgetId;
    std::map<std::string, KSWidgetView*> widgets;
    std::unique_ptr<ZBRInteractionHandler> touchGate;
    std::unique_ptr<ZBRInteractionHandler> touchList;
    KSInteractiveRectangle* validTouchArea = nullptr;
    KSInteractiveRectangle* fullScreenBlocker = nullptr;
    PlatformFontAssetManager* fontManager = nullptr;
    std::unique_ptr<PlatformSoundManager> soundManager;
    bool tweeningWidget = false;
    bool tweeningWidgetScale = false;
    bool tweeningWidgetRotation = false;
    KSWidgetModel* model = nullptr;
    KSWidgetController* controller = nullptr;

private:
    // Calls `visit` for each indexed child in id order, skipping one that an
    // earlier visit unindexed. The children are listed on a stack shared by
    // the nested passes, so nothing is allocated once it has grown.
    template <class Visit>
    void ForEachIndexedChild(Visit visit);

    // Counts the children unindexed, so a pass notices a removal without
    // looking each child up.
    uint64_t unindexedChildren = 0;

    // One scale tween about (x, y), its steps going to `update`.
    void StartScaleTween(int x, int y, const std::string& easing, int duration, float from, float to,
                         engine::SEL_CallFuncO update);

    // A rotation tween waiting for its delay.
    struct PendingRotation {
        std::string easing;
        int duration = 0;
        float from = 0;
        float to = 0;
        float easeParameter = 0;
    };
    PendingRotation pendingRotation;
};

}  // namespace zobrin
