// One scratch card of the scratcher: a button that scratches it once, the
// scratch animation and the label with the amount won. The amount comes from
// its holder (the delegate, not owned), which it also tells when the
// animation has played out. A child widget of its holder, which owns it
// through its display list.
#pragma once

#include "engine/Object.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>

namespace zobrin {

class ScratchCardObjectDelegate;
class ZBRBasicObject;
class ZBRBMFontLabel;

class ScratchCardObject : public KSWidgetView {
public:
    ScratchCardObject(const std::string& name, ScratchCardObjectDelegate* delegate);

    // The widget's own touch handling; true when the touch was taken.
    bool HandleTouchAtX(int x, int y) override;
    void OnInitcompleted() override {}
    // Loads the card's layout "ScratchObjectWidget".
    void OnViewLoad() override;
    void OnViewUnload() override {}
    // Notices the end of the scratch animation: its last frame shown.
    void OnViewUpdate() override;
    void OnSetCenterUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // The scratch button's callback; a scratched card ignores it.
    void OnStartScratch(engine::Object* sender = nullptr);
    // Fresh again: animation on its first frame, no amount, not scratched.
    void ResetObject();

    bool getScratched() const { return scratched; }
    ZBRBasicObject* GetScratchAnim() const { return scratchAnim; }
    ZBRBMFontLabel* GetRewardLabel() const { return rewardLabel; }

private:
    void ReportComplete();

    ScratchCardObjectDelegate* delegate;
    bool scratched = false;
    ZBRBasicObject* scratchAnim = nullptr;
    ZBRBMFontLabel* rewardLabel = nullptr;
};

}  // namespace zobrin
