// The one transition through which the whole screen changes: it covers the
// current screens (a fade to black, or a delegate's cover animation), empties
// the screen stack, preloads the next screen's textures one per frame, pushes
// the next screen and uncovers it once that screen asks to be revealed. While
// it runs, the stack gives it every update, touch and back or home button.
// A singleton, never stacked. It holds one reference to the next screen from
// LoadScreen until that screen has been revealed or replaced (the stack gets a
// reference of its own when the screen is pushed), one to its delegate, and
// one to the texture and keep lists.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/ui/ZBRGameScreen.h"

#include <string>

namespace zobrin {

class ZBRLoadingScreenDelegate;

class ZBRLoadingScreen : public ZBRGameScreen {
public:
    static constexpr const char* kScreenRemovedNotification = "ZBRLoadingScreen::ScreenRemoved";
    static constexpr const char* kScreenRevealingNotification = "ZBRLoadingScreen::ScreenRevealing";
    static constexpr const char* kScreenRevealedNotification = "ZBRLoadingScreen::ScreenRevealed";

    // Created on first use with a transition of 25 frames, and loaded.
    static ZBRLoadingScreen* GetInstance();

    // Starts a transition to `screen`, taking over the caller's reference.
    // Without a keep list no texture is dropped. Called while a transition
    // runs, the new screen takes the place of the one not yet revealed: a
    // screen never pushed is released, one already pushed stays with the stack
    // until the cover is complete again; the cover goes on from where it is.
    void LoadScreen(ZBRGameScreen* screen, bool dropTextures, engine::Array* keepList);
    // Starts the uncovering. Only the next screen, once pushed, can end the
    // transition: a call at any other time is ignored.
    void RevealScreen();
    bool IsLoadingSomething() const { return getIsTop(); }

    // Frame count and texture index back to 0, the wait time from the
    // delegate (0 without one), the fade step 1 / transition time.
    void LoadContent() override;
    // Empties and releases the texture list; the singleton is not used after it.
    void UnloadContent() override;
    void Update(int64_t now) override;
    void Draw() override;

    // The delegate's operation of the same name when there is one, else ScreenFade.
    void ScreenAnimatingIn();
    void ScreenAnimatingOut();
    // Fills the cover rectangle with black at the cover alpha.
    void ScreenFade();

    // Appends unless an equal name is listed.
    void AddTextureForNextScreen(const std::string& name);
    // Appends every name of the array, without that check.
    void AddTexturesForNextScreen(engine::Array* names);
    void RemoveTextureArray();
    // The names still to preload or preloaded for the next screen, in order.
    engine::Array* GetTextureArray() const { return m_textures; }

    int GetWaitTime() const { return m_waitTime; }
    int GetTransitionTime() const { return static_cast<int>(m_transitionTime); }
    void SetTransitionTime(int frames) { m_transitionTime = static_cast<float>(frames); }
    static engine::Point PointMake(float x, float y) { return engine::Point{x, y}; }

    // Takes over the caller's reference and releases the delegate held before.
    void SetDelegate(ZBRLoadingScreenDelegate* delegate);
    ZBRLoadingScreenDelegate* GetDelegate() const { return m_delegate; }

    // Read-outs of the transition: 0 covering, 1 uncovering, 2 covered or idle.
    int GetPhase() const { return m_phase; }
    bool IsPreloading() const { return m_preloading; }
    bool IsRevealing() const { return m_revealing; }
    float GetCoverAlpha() const { return m_coverAlpha; }
    int GetFrameCount() const { return m_frameCount; }
    ZBRGameScreen* GetNextScreen() const { return m_nextScreen; }
    engine::Rect GetCoverRect() const { return m_coverRect; }

    // Back to idle, forgetting the next screen, the lists and the delegate
    // (tests only: the singleton outlives every test).
    void ResetForTesting();

protected:
    ZBRLoadingScreen();
    ~ZBRLoadingScreen() override;

private:
    void PushNextScreen();

    bool m_dropTextures = false;
    bool m_preloading = false;
    bool m_revealing = false;
    int m_phase = 2;
    int m_frameCount = 0;
    int m_waitTime = 0;
    int m_nextTexture = 0;
    float m_coverAlpha = 0;
    float m_fadeStep = 0;
    float m_transitionTime = 25;
    engine::Array* m_textures;
    ZBRGameScreen* m_nextScreen = nullptr;
    // Whether m_nextScreen has gone onto the stack.
    bool m_nextScreenPushed = false;
    engine::Rect m_coverRect;
    ZBRLoadingScreenDelegate* m_delegate = nullptr;
    engine::Array* m_keepList = nullptr;
};

}  // namespace zobrin
