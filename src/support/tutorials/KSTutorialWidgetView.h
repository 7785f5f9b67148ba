// One page of a tutorial over the current screen: dark mask rectangles with
// holes over what the player is to use, arrows that swing towards the target,
// a mascot with a speech bubble that grows in before the message and the
// continue button appear, and a skip button. The page's layout decides what
// is on it; entries get their meaning from their type and name. The tutorial
// manager makes a model and a view per page; the overlay layer owns the view
// while it is up (the view owns its model, its mask touch areas and, through
// its display list, its objects).
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/display/ZBRDrawable.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"

#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class ZBRBasicObject;
}  // namespace zobrin

namespace kestova {

class KSTutorialWidgetModel : public zobrin::KSWidgetModel {
public:
    void OnModelLoad() override {}
    void OnModelUnload() override {}
    virtual std::string getTutorialText() { return tutorialText; }
    virtual void setTutorialText(const std::string& text) { tutorialText = text; }

    void AddTweenTimer(int frames) { bubbleTweenTimer = static_cast<float>(frames); }
    int GetBubbleTweenTimer() const { return static_cast<int>(bubbleTweenTimer); }
    float GetArrowTravel() const { return arrowTravel; }
    float GetArrowTweenLength() const { return arrowTweenLength; }

private:
    std::string tutorialText;
    float bubbleTweenTimer = 0;
    float arrowTravel = 10.0f;
    float arrowTweenLength = 30.0f;
};

class KSTutorialWidgetView : public zobrin::KSWidgetView, public virtual zobrin::ZBRUpdatable {
public:
    // Loads the sheet's texture and frames through the caches.
    KSTutorialWidgetView(const std::string& sheetName, float alpha);
    ~KSTutorialWidgetView() override;

    void OnInitcompleted() override;
    void OnViewLoad() override;
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    // The masks in the mask colour, then the page's objects.
    void Draw() override;
    void Destroy() override { KSWidgetView::Destroy(); }
    // The overlay layer's per-frame entries.
    void Load() override { OnViewLoad(); }
    void Update() override { OnViewUpdate(); }
    void UnLoad() override { OnViewUnload(); }
    bool HandleTouchAtX(int x, int y) override;
    bool HandleTouchMoveAtX(int x, int y) override;
    bool HandleTouchEndAtX(int x, int y) override;

    void TweenArrows();
    void ArrowTweenLeftComplete();
    void ArrowTweenRightComplete();
    void ArrowTweenUpComplete();
    void ArrowTweenDownComplete();
    void ArrowTweenLeftRightUpdate(engine::Object* value);
    void ArrowTweenUpDownUpdate(engine::Object* value);
    void BubbleBaseTweenUpdate(engine::Object* value);
    void BubbleBaseTweenEnd();
    void ClearColor();
    void InvalidTouch() {}
    void SkipButtonAction(engine::Object* unused);
    void ContinueButtonAction(engine::Object* unused);

    const std::vector<engine::Rect>& GetMaskRectangles() const { return maskRectangles; }
    engine::Color4F GetMaskColor() const { return maskColor; }
    engine::Array* GetHorizontalArrows() const { return horizontalArrows; }
    engine::Array* GetVerticalArrows() const { return verticalArrows; }
    zobrin::ZBRBasicObject* GetBubbleBase() const { return bubbleBase; }
    zobrin::KSButton* GetContinueButton() const { return continueButton; }
    zobrin::KSBMFontLabel* GetSpeechLabel() const { return speechLabel; }
    bool GetMoveFilterOff() const { return moveFilterOff; }

private:
    // One leg of an arrow swing.
    void ArrowLeg(float to, engine::SEL_CallFunc completion, engine::SEL_CallFuncO step);
    void MoveArrows(engine::Array* arrows, engine::Object* value, bool horizontal);
    void ShowMessage();

    bool touchTaken = false;
    bool moveFilterOff = false;
    std::vector<engine::Rect> maskRectangles;
    float alpha;
    engine::Color4F maskColor;
    engine::Array* horizontalArrows;
    engine::Array* verticalArrows;
    zobrin::ZBRBasicObject* bubbleBase = nullptr;
    zobrin::KSButton* continueButton = nullptr;
    float bubbleScale = 0;
    zobrin::KSBMFontLabel* speechLabel = nullptr;
    float arrowTravel = 10.0f;
    float arrowTweenLength = 30.0f;
    // The mask rectangles' touch areas (the touch list only points at them).
    engine::Array* maskTouches;
};

// Not made by the manager (the view lives on the overlay layer, not in the
// widget registry); kept for the widget triple.
class KSTutorialWidgetController : public zobrin::KSWidgetController {
public:
    using KSWidgetController::KSWidgetController;
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {}
};

}  // namespace kestova
