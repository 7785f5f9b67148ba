// The wait screen the framework gifting manager puts over everything while
// its Facebook dialogs and server calls run: it dims the whole screen (the
// margins outside the design area too), shows a loading text and a box that
// swings, grows and brightens back and forth without end, ignores the back
// button, and counts the operations waiting on it so one screen serves
// overlapping ones. The manager creates, counts and closes it; the screen
// stack owns it once pushed; its layout objects belong to its display list.
#pragma once

#include "engine/Types.h"
#include "framework/ui/KSPopupScreen.h"

namespace zobrin {

class ZBRBMFontLabel;
class ZBRBasicObject;

class KSGiftingLoadingScreen : public KSPopupScreen {
public:
    static constexpr int kSwingFrames = 30;
    static constexpr float kDimAlpha = 0.35f;

    explicit KSGiftingLoadingScreen(bool applyTween);
    ~KSGiftingLoadingScreen() override = default;

    virtual int getLoaderCount() { return LoaderCount; }
    virtual void setLoaderCount(int count) { LoaderCount = count; }
    void IncrementLoaderCount() { ++LoaderCount; }
    void DecrementLoaderCount() { --LoaderCount; }

    // The layout named by the manager's loading name, then the first swing.
    void LoadContent() override;
    void UnloadContent() override;
    void Draw() override;
    // The wait screen cannot be sent away.
    void HandleBackButton() override {}
    using KSPopupScreen::CreateCustomObject;
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // Each finished swing starts the next one the other way.
    void LoadingObjectTweenComplete();
    void LoadingObjectTweenUpdate(engine::Object* value);
    // The box's look for a tween value: rotation v - 45, alpha 1 + 0.5 t,
    // scale 1 + 0.2 t, t being 0 at both ends and 1 halfway.
    void ApplySwing(float value);

    ZBRBMFontLabel* GetLoadingText() const { return loadingText; }
    ZBRBasicObject* GetLoadingBox() const { return loadingBox; }
    ZBRBasicObject* GetShade() const { return shade; }
    const engine::Rect& GetDimRect() const { return dimRect; }

private:
    ZBRBMFontLabel* loadingText = nullptr;
    ZBRBasicObject* loadingBox = nullptr;
    ZBRBasicObject* shade = nullptr;
    int LoaderCount = 0;
    int tweenFrom = 0;
    int tweenTo = 90;
    engine::Rect dimRect;
};

}  // namespace zobrin
