// A game screen with a touch list of its own: buttons and widgets register
// with it and receive the touches the screen stack gives the screen. The base
// of lobbies, maps, the web-game host and every popup. The touch list does not
// own its touchables (the display list owns what is drawn).
#pragma once

#include "engine/Array.h"
#include "framework/display/ZBRInteractionHandler.h"
#include "framework/ui/ZBRGameScreen.h"

#include <string>

namespace zobrin {

class KSButton;

class KSInteractiveScreen : public ZBRGameScreen, public ZBRInteractionHandler, public virtual ZBRLayouter {
public:
    KSInteractiveScreen() = default;
    ~KSInteractiveScreen() override = default;

    // Hand the touch to the screen's touch list; the answer is whether one took it.
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    // Touch off or on for every registered touchable.
    virtual void DisableAllButtons();
    virtual void EnableAllButtons();
    // The array holds engine objects taken as touchables (an element that is
    // not one counts as none); all are disabled (enabled), then the given ones
    // enabled (disabled). A null array means no exceptions.
    virtual void DisableAllButtonsExcept(engine::Array* except);
    virtual void EnableAllButtonsExcept(engine::Array* except);

    // The laid-out object of that name as a button, or null.
    KSButton* GetButtonByName(const std::string& name) const;
    // Appends a full-window fader with that alpha to the display list.
    void AddScreenFaderWithAlpha(float alpha);
};

}  // namespace zobrin
