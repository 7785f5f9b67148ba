// The base of every screen and popup the screen stack holds: its content comes
// from layout files (the screen is a layouter), and it has the hooks the stack
// calls (load, unload, update, draw, touches, back and home buttons, being
// covered and uncovered), the way out of the stack (ExitScreen), the end of
// the transition that brought it in (RevealScreen), optional camera dragging
// and pinch zoom over the shared camera of EngineUtils, and thin wrappers over
// the engine's audio. Screens are engine objects: the stack owns those it
// holds; the display list owns the drawables added to it.
#pragma once

#include "engine/Array.h"
#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/display/ZBRLayouter.h"

#include <cstdint>
#include <string>

namespace engine {
struct Acceleration;
class Event;
class Touch;
}  // namespace engine

namespace zobrin {

class ZBRBasicObject;
class ZBRString;

class ZBRGameScreen : public engine::Object, public virtual ZBRLayouter {
public:
    static constexpr const char* kRevealedScreenNotification = "ZBRGameScreen::RevealedScreen";

    ZBRGameScreen() = default;
    ~ZBRGameScreen() override = default;

    // ---- Hooks the stack calls ----
    // Switches zoom off.
    virtual void LoadContent();
    virtual void UnloadContent() {}
    // The loading screen's cover is gone.
    virtual void ScreenRevealed();
    // `now`: wall-clock milliseconds.
    virtual void Update(int64_t now) { (void)now; }
    virtual void PreDraw() {}
    // Draws the display list.
    void Draw() override;
    virtual void PostDraw() {}
    // Touches in layout coordinates. Each answers whether the screen took it
    // (the base takes none); the stack does not read the answer.
    virtual bool HandleTouchAtX(int x, int y);
    // Camera dragging when scrolling is on.
    virtual bool HandleTouchMoveAtX(int x, int y);
    // Ends a drag: the drag count and last drag position go back to 0.
    virtual bool HandleTouchEndAtX(int x, int y);
    virtual void HandleObjectDrop(ZBRBasicObject* object, int x, int y);
    // Pinch zoom when zoom is on.
    virtual void HandlePinchZoom(float zoom, engine::Point centre, int count);
    virtual void HandleScreenScrolling(float x, float y);
    // Texture names (without extension) for the loading screen to preload; null: none.
    virtual engine::Array* GetTextureNames() { return nullptr; }
    virtual void HandleBackButton() {}
    virtual void HandleHomeButton() {}
    // The layout's creation hook: hands the entry to the older form below
    // (type as a framework string, geometry truncated) and returns the
    // drawable side of what it made.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // Builds nothing in the base.
    virtual engine::Object* CreateCustomObject(engine::String* frameName, ZBRString* type, int x, int y,
                                               int w, int h);
    // Another screen was pushed on top; this one is the top again.
    virtual void Minimised() {}
    virtual void Maximised() {}

    // ---- The way out and the reveal ----
    // The stack removes the screen at its next update; nothing else happens now.
    void ExitScreen() { m_exited = true; }
    // Ends the transition showing this screen: the loading screen uncovers,
    // the revealed flag is set and "ZBRGameScreen::RevealedScreen" is posted.
    void RevealScreen();

    // ---- Zoom and scrolling (both off unless switched on) ----
    void EnableZoom();
    void DisableZoom() { m_zoomEnabled = false; }
    void EnableScreenScroll() { m_scrollEnabled = true; }
    void DisableScreenScroll() { m_scrollEnabled = false; }
    bool IsZoomEnabled() const { return m_zoomEnabled; }
    bool IsScreenScrollEnabled() const { return m_scrollEnabled; }

    // ---- Camera (EngineUtils' shared camera, zoom and world size) ----
    // Keeps the camera inside the zoomed world.
    void ClampCamera();
    // min below min, else max above max, else the value (the lower bound is tested first).
    static float Clamp(float value, float min, float max);
    float ScreenToWorldX(float x);
    float ScreenToWorldY(float y);
    float WorldToScreenX(float x);
    float WorldToScreenY(float y);

    // ---- Objects ----
    // A sprite showing the frame (or playing the animation at half speed
    // without end), centred at (x, y), named after the frame's last path
    // component and appended to the display list, which owns it.
    ZBRBasicObject* CreateBasicObject(const std::string& frameName, float x, float y, bool animated);
    void LayoutScreen(const std::string& name, int sheetCount) { LoadLayout(name, sheetCount); }
    // Scales the object and puts its centre back where it was.
    void ApplyObjectScaleFromCenter(ZBRBasicObject* object, float scale);
    // Position x × 1.2 and y × 16/15.
    void TranslateObjectForiPad(ZBRBasicObject* object);

    // ---- Audio: one call to the engine's audio engine each, file names unchanged ----
    void PlayBackgroundMusic(const std::string& file, bool loop);
    void StopBackgroundMusic();
    void PauseBackgroundMusic();
    void ResumeBackgroundMusic();
    bool IsBackgroundMusicPlaying() const;
    unsigned int PlaySoundEffectSimple(const std::string& file, bool loop);
    void StopSoundEffectWithID(unsigned int id);
    void StopAllSoundEffects();
    void PauseAllSoundEffects();
    void ResumeAllSoundEffects();

    // ---- Engine touches (the stack routes coordinates instead; kept for callers of the engine's form) ----
    // The touch's view location through convertViewPointToOpenGL, truncated,
    // to the matching coordinate handler.
    virtual void TouchBegan(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    // A view point (origin top left) to layout coordinates for the interface
    // orientation of EngineUtils: orientation 1 flips y (480, or 1024 and
    // halved on tablets); any other turns the point ((320 − y, 480 − x), or
    // (768 − y, 1024 − x) halved on tablets).
    engine::Point convertViewPointToOpenGL(engine::Point point) const;
    // An accelerometer reading, from the stack's form of the same name; a
    // dragged object over the screen; a target-and-member callback. The base
    // does nothing with any of them.
    virtual void HandleAcceleroMeter(engine::Acceleration* acceleration) { (void)acceleration; }
    virtual void DragOver(ZBRBasicObject* object, int x, int y) {
        (void)object;
        (void)x;
        (void)y;
    }
    virtual void CallBack(engine::Object* sender) { (void)sender; }

    // ---- State read and set by the stack and the owners ----
    bool getExited() const { return m_exited; }
    void setExited(bool exited) { m_exited = exited; }
    // Set while the screen is the top of the stack (the loading screen uses it
    // as its transition-running flag).
    bool getIsTop() const { return m_top; }
    void setIsTop(bool top) { m_top = top; }
    bool getRevealed() const { return m_revealed; }
    // Set by an owner that already unloaded the content; the stack then skips UnloadContent.
    bool getContentUnloaded() const { return m_contentUnloaded; }
    void setContentUnloaded(bool unloaded) { m_contentUnloaded = unloaded; }
    int getDragMoves() const { return m_dragMoves; }

private:
    bool m_exited = false;
    bool m_top = false;
    bool m_zoomEnabled = false;
    bool m_scrollEnabled = false;
    float m_lastDragX = 0;
    float m_lastDragY = 0;
    int m_dragMoves = 0;
    bool m_revealed = false;
    bool m_contentUnloaded = false;
};

}  // namespace zobrin
