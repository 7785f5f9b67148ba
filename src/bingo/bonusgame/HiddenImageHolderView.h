// The picture of a bonus game with its hidden places. It is built from the
// set's downloaded layout ("BG" the picture, "DraggableObjectHolder" the
// hidden objects, invisible until placed), reports a finger that reaches a
// hidden object to its owner and, when zoom is enabled, rests at a reduced
// scale: a tap zooms in about the tap point over five frames, a drag pans
// inside a window left of and above the load origin, a further tap zooms
// out. A placed object shows, with star particles when asked. The view owns
// its touch rectangle and particle emitter (through its display list); the
// hidden objects belong to the display list; the delegate is not owned.
#pragma once

#include "framework/ui/widgets/KSWidgetPanel.h"
#include "lobby/HiddenObject.h"

#include <map>
#include <string>
#include <utility>

namespace zobrin {
class ZBRParticleEmitter;
class ZBRRectangle;
}  // namespace zobrin

namespace lvb {

class HiddenImageHolderViewDelegate {
public:
    virtual void HiddenImageHandleCollision(std::string id) = 0;
    virtual void TouchMoveAtX() = 0;
    virtual void TouchEndAtX() = 0;

protected:
    ~HiddenImageHolderViewDelegate() = default;
};

enum ZoomState { kZoomedIn = 0, kZoomedOut = 1, kZoomHeld = 2, kZoomPanning = 3 };

class HiddenImageHolderView : public zobrin::KSWidgetPanel, public kestova::HiddenObjectDelegate {
public:
    static constexpr const char* kFontConfig = "MachineInfoFontConfig.json";
    static constexpr const char* kStarParticle = "StarParticle";
    static constexpr float kDefaultDistanceToDrop = 8;
    static constexpr float kTutorialDistanceToDrop = 30;
    static constexpr int kZoomFrames = 5;

    explicit HiddenImageHolderView(const std::string& widgetId);
    ~HiddenImageHolderView() override;

    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnViewUnload() override;
    void OnViewUpdate() override;
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;
    void OnViewLoad() override;
    virtual bool getZoomEnabled() { return m_zoomEnabled; }
    virtual void setZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
    // Kept for the owner, which switches it during drags; panning ignores it.
    virtual bool getTranslateEnabled() { return m_translateEnabled; }
    virtual void setTranslateEnabled(bool enabled) { m_translateEnabled = enabled; }
    void HandleCollision(std::string id) override;

    void SetDelegate(HiddenImageHolderViewDelegate* delegate) { m_delegate = delegate; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }
    float GetScaleFactor() const { return m_scaleFactor; }
    void SetDistanceToDrop(float distance) { m_distanceToDrop = distance; }
    float GetDistanceToDrop() const { return m_distanceToDrop; }
    void SetZoomState(ZoomState state) { m_zoomState = state; }
    ZoomState GetZoomState() const { return m_zoomState; }
    bool IsZoomed() const { return m_zoomed; }
    bool GetZoomLock() const { return m_zoomLock; }
    bool IsZoomTweening() const { return m_tweening; }
    // Truncated to whole points; the touch rectangle is made anew at the load
    // origin, twice the limit wide and high (the old one is freed).
    void SetTranslateLimit(std::pair<float, float> limit);
    std::pair<int, int> GetTranslateLimit() const { return m_translateLimit; }
    zobrin::ZBRRectangle* GetTouchRectangle() const { return m_touchRectangle; }
    std::pair<int, int> GetLoadOrigin() const { return m_origin; }
    std::pair<int, int> GetZoomFocus() const { return m_zoomFocus; }
    std::pair<int, int> GetMoveDelta() const { return m_moveDelta; }
    zobrin::ZBRBasicObject* GetBackground() const { return m_background; }
    zobrin::ZBRParticleEmitter* GetParticleEmitter() const { return m_emitter; }

    // An object not placed yet, or null.
    kestova::HiddenObject* GetObject(const std::string& id) const;
    bool IsPlaced(const std::string& id) const { return m_placed.count(id) > 0; }
    // Shows a hidden object and moves it to the placed ones (an unknown or
    // placed id does nothing); with particles a star burst at its centre.
    void AddDraggableChild(const std::string& id, bool particles);
    // Holds panning while a collectible is dragged; with `lockZoom` on a
    // zoomed-out picture the next lift does not zoom in.
    void SwitchViewState(bool lockZoom);

    void ResetImage();
    void ZoomInImage(int x, int y);
    void TranslateImage(int x, int y);
    bool CheckBoundary(int dx, int dy);
    // True when the last move was longer than a tap's.
    bool TouchMoveThreshHold() const;
    void TranslateImageBy(int dx, int dy);

    void TweenZoomUpdate(engine::Object* value);
    void TweenZoomEnd();

private:
    void StartZoomTween(float from, float to);
    // The two rejections every touch handler applies first.
    bool Rejected(int x, int y);

    HiddenImageHolderViewDelegate* m_delegate = nullptr;
    float m_scaleFactor = 1;
    float m_distanceToDrop = kDefaultDistanceToDrop;
    ZoomState m_zoomState = kZoomedOut;
    bool m_zoomed = true;
    bool m_zoomLock = false;
    bool m_tweening = false;
    zobrin::ZBRBasicObject* m_background = nullptr;  // the display list's
    std::map<std::string, kestova::HiddenObject*> m_hidden;
    std::map<std::string, kestova::HiddenObject*> m_placed;
    zobrin::ZBRRectangle* m_touchRectangle = nullptr;  // one reference
    std::pair<int, int> m_origin{0, 0};
    std::pair<int, int> m_lastTouch{0, 0};
    std::pair<int, int> m_moveDelta{0, 0};
    std::pair<int, int> m_translateLimit{50, 50};
    std::pair<int, int> m_zoomFocus{0, 0};
    zobrin::ZBRParticleEmitter* m_emitter = nullptr;  // the display list's
    bool m_zoomEnabled = false;
    bool m_translateEnabled = true;
};

}  // namespace lvb
