/*
 * Builds and animates one tutorial page: a dark mask, arrows, a speech bubble with its text, and
 * the skip and continue buttons. CreateCustomObject sorts the layout's entries into these parts
 * and keeps those that are animated or revealed later. OnViewLoad then starts the arrows and lets
 * the bubble grow, and ShowMessage reveals the text and the continue button once the bubble is
 * done. The touch handlers keep drags from what lies beneath, and the two buttons hand control
 * back to KSTutorialManager, which replaces or ends the page.
 */
#include "support/tutorials/KSTutorialWidgetView.h"

#include "framework/core/BoxedNumber.h"
#include "framework/display/GLUtils.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRSpriteFrameCache.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSInteractiveRectangle.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "support/tutorials/KSTutorialManager.h"

namespace kestova {

namespace {

constexpr const char* kEase = zobrin::kTweenEaseInSine;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A value that is not a boxed double counts as 0, which MoveArrows treats as the negative
// direction.
double TweenValue(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

}  // namespace

KSTutorialWidgetView::KSTutorialWidgetView(const std::string& sheetName, float maskAlpha)
    : KSWidgetView(sheetName),
      alpha(maskAlpha),
      horizontalArrows(engine::Array::create()),
      verticalArrows(engine::Array::create()),
      maskTouches(engine::Array::create()) {
    // The view holds its own reference to each of the three arrays for its whole life; the
    // destructor releases them.
    horizontalArrows->retain();
    verticalArrows->retain();
    maskTouches->retain();
    zobrin::ZBRTextureCache::LoadTexture(sheetName, false, "png", false);
    zobrin::ZBRSpriteFrameCache::LoadSpriteFramesFromFile(sheetName, false);
}

KSTutorialWidgetView::~KSTutorialWidgetView() {
    // The arrow tweens restart themselves and call this view, so they must be gone before it is.
    zobrin::Tweener::RemoveTweensInAScreen(this);
    // The touch rectangles call back into this view, so they leave the interactive list while the
    // array still keeps them alive.
    for (unsigned i = 0; i < maskTouches->count(); ++i)
        RemoveFromInteractiveList(
            static_cast<zobrin::KSInteractiveRectangle*>(maskTouches->objectAtIndex(i)));
    engine::safeRelease(maskTouches);
    engine::safeRelease(horizontalArrows);
    engine::safeRelease(verticalArrows);
}

// ---- Building --------------------------------------------------------------------------------

zobrin::ZBRDrawable* KSTutorialWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry,
                                                              bool animated) {
    // The first matching test wins, and tests on type and name are mixed, so their order matters:
    // an entry whose name contains "Speech" becomes the label even if its type contains "Arrow".
    // Null is returned for entries that add no drawable.
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "TouchRect") {
        auto* object = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    }
    if (type == "Mask") {
        // The entry's position is the centre of the area, and the area has half the entry's size.
        // An entry at x 100 with width 80 starts at 100 - 80 / 4 = 80 and is 40 wide, so it spans
        // 80 to 120.
        const engine::Rect area{engine::Point{entry.x - entry.w / 4, entry.y - entry.h / 4},
                                engine::Size{entry.w / 2, entry.h / 2}};
        maskRectangles.push_back(area);
        auto* touch = new zobrin::KSInteractiveRectangle(
            this, static_cast<zobrin::KSInteractiveRectangle::Callback>(&KSTutorialWidgetView::InvalidTouch),
            zobrin::KSInteractiveRectangle::Report::kEveryTouch);
        touch->CreateFrom(area.origin.x, area.origin.y, area.size.width, area.size.height);
        maskTouches->addObject(touch);
        // The array keeps the rectangle from here on, so the destructor can find it again and
        // unlist it.
        touch->release();
        AddToInteractiveList(touch);
        // The mask is no display child: Draw paints it from maskRectangles.
        return nullptr;
    }
    if (Contains(name, "Speech")) {
        auto* label = LoadLabelFromConfig<zobrin::KSBMFontLabel>(
            GetModel<KSTutorialWidgetModel>()->getTutorialText(), frameName, entry);
        if (!label) return nullptr;
        label->SetOrigin(engine::Point{entry.x, entry.y});
        label->SetColor(0.0f, 0.0f, 0.0f, 1.0f);
        // Hidden until ShowMessage, so the text does not appear before its bubble has grown.
        label->SetVisible(false);
        addDisplayChild(label);
        return speechLabel = label;
    }
    if (Contains(type, "Arrow")) {
        auto* arrow = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // "Flip" is tested before the sides, so a type with both "Flip" and "Left" counts as a
        // vertical arrow. The array an arrow lands in decides the axis it moves along.
        if (Contains(type, "Flip")) {
            arrow->SetFlipVertical(true);
            verticalArrows->addObject(arrow);
        } else if (Contains(type, "Left")) {
            arrow->SetRotation(90);
            horizontalArrows->addObject(arrow);
        } else if (Contains(type, "Right")) {
            arrow->SetRotation(270);
            horizontalArrows->addObject(arrow);
        } else {
            verticalArrows->addObject(arrow);
        }
        addDisplayChild(arrow);
        return arrow;
    }
    if (type == "Button") {
        auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        // Skipping is possible from the start, while the other buttons stay hidden until the
        // message shows. If a layout has several of those, continueButton keeps the last one
        // built.
        if (name == "SkipBtn") {
            button->SetCallback(this, engine::callfuncO_selector(&KSTutorialWidgetView::SkipButtonAction));
            button->SetVisible(true);
        } else {
            button->SetCallback(this,
                                engine::callfuncO_selector(&KSTutorialWidgetView::ContinueButtonAction));
            button->SetVisible(false);
            if (Contains(name, "Pulsate")) button->EnablePulsatingAnimation();
            continueButton = button;
        }
        addDisplayChild(button);
        AddToInteractiveList(button);
        return button;
    }
    if (name == "Mascot") {
        auto* mascot = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        if (Contains(type, "Flip")) mascot->SetFlipHorizontal(true);
        addDisplayChild(mascot);
        return mascot;
    }
    if (Contains(name, "BubbleBase")) {
        auto* bubble = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // The exact type is tested first because it contains "Flip" too and would otherwise be
        // flipped vertically.
        if (type == "FlipHorizontal")
            bubble->SetFlipHorizontal(true);
        else if (Contains(type, "Flip"))
            bubble->SetFlipVertical(true);
        addDisplayChild(bubble);
        return bubbleBase = bubble;
    }
    // This entry draws nothing; its presence in the layout is a switch that lets drags through to
    // what lies beneath.
    if (name == "DisableFilterMoveTouches") moveFilterOff = true;
    return nullptr;
}

void KSTutorialWidgetView::OnInitcompleted() {
    maskColor = engine::Color4F{0, 0, 0, alpha};
}

// ---- Loading and the bubble ------------------------------------------------------------------

void KSTutorialWidgetView::OnViewLoad() {
    if (auto* page = GetModel<KSTutorialWidgetModel>()) {
        // Travel and length must be in place before TweenArrows, which passes them to the first
        // tweens.
        arrowTravel = page->GetArrowTravel();
        arrowTweenLength = page->GetArrowTweenLength();
    }
    TweenArrows();
    const int timer =
        GetModel<KSTutorialWidgetModel>() ? GetModel<KSTutorialWidgetModel>()->GetBubbleTweenTimer() : 0;
    // Without a bubble there is no growth to wait for, so the continue button shows at once.
    if (!bubbleBase) {
        if (continueButton) continueButton->SetVisible(true);
        return;
    }
    if (timer == 0) {
        ShowMessage();
        return;
    }
    bubbleScale = 0;
    // The tween supplies the timing: its value from 0 to 100 is not used, and
    // BubbleBaseTweenUpdate advances bubbleScale itself.
    zobrin::Tweener::AddTween(kEase, 0, 100, timer, this,
                              engine::callfunc_selector(&KSTutorialWidgetView::BubbleBaseTweenEnd),
                              engine::callfuncO_selector(&KSTutorialWidgetView::BubbleBaseTweenUpdate), 0);
}

void KSTutorialWidgetView::BubbleBaseTweenUpdate(engine::Object*) {
    if (!bubbleBase) return;
    // The scale is applied before it is raised. With a timer of 20 the first update draws the
    // bubble at 0, the second at 0.05 and the third at 0.1.
    bubbleBase->SetScaleFromCenter(bubbleScale);
    const int timer = GetModel<KSTutorialWidgetModel>()->GetBubbleTweenTimer();
    if (timer > 0) bubbleScale += 1.0f / static_cast<float>(timer);
}

void KSTutorialWidgetView::BubbleBaseTweenEnd() {
    ShowMessage();
}

void KSTutorialWidgetView::ShowMessage() {
    if (continueButton) continueButton->SetVisible(true);
    if (speechLabel) speechLabel->SetVisible(true);
}

void KSTutorialWidgetView::OnViewUnload() {
    // The arrow legs start one another without end, so unloading has to stop them.
    zobrin::Tweener::RemoveTweensInAScreen(this);
}

// ---- Arrows ----------------------------------------------------------------------------------

void KSTutorialWidgetView::ArrowLeg(float to, engine::SEL_CallFunc completion, engine::SEL_CallFuncO step) {
    zobrin::Tweener::AddTween(kEase, 0, to, static_cast<int>(arrowTweenLength), this, completion, step, 0);
}

void KSTutorialWidgetView::TweenArrows() {
    // The two axes run as separate loops, and an axis without arrows starts none.
    if (horizontalArrows->count() > 0)
        ArrowLeg(-arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenLeftComplete),
                 engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenLeftRightUpdate));
    if (verticalArrows->count() > 0)
        ArrowLeg(arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenUpComplete),
                 engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenUpDownUpdate));
}

// The left and right completions call each other, so the horizontal arrows swing until the view's
// tweens are removed.
void KSTutorialWidgetView::ArrowTweenLeftComplete() {
    ArrowLeg(arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenRightComplete),
             engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenLeftRightUpdate));
}

void KSTutorialWidgetView::ArrowTweenRightComplete() {
    ArrowLeg(-arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenLeftComplete),
             engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenLeftRightUpdate));
}

// The vertical pair works the same way, with the signs the other way round: the first leg is
// positive.
void KSTutorialWidgetView::ArrowTweenUpComplete() {
    ArrowLeg(-arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenDownComplete),
             engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenUpDownUpdate));
}

void KSTutorialWidgetView::ArrowTweenDownComplete() {
    ArrowLeg(arrowTravel, engine::callfunc_selector(&KSTutorialWidgetView::ArrowTweenUpComplete),
             engine::callfuncO_selector(&KSTutorialWidgetView::ArrowTweenUpDownUpdate));
}

void KSTutorialWidgetView::MoveArrows(engine::Array* arrows, engine::Object* value, bool horizontal) {
    // Guards the division below against a length of zero.
    if (arrowTweenLength <= 0) return;
    // The tween's value gives just the direction; the distance per update is constant. A travel of
    // 30 over a length of 15 moves the arrows by 2 per update, or by -2 on a leg towards -30.
    const float step = (TweenValue(value) > 0 ? 1.0f : -1.0f) * arrowTravel / arrowTweenLength;
    for (unsigned i = 0; i < arrows->count(); ++i) {
        auto* arrow = static_cast<zobrin::ZBRBasicObject*>(arrows->objectAtIndex(i));
        if (horizontal)
            arrow->MoveX(step);
        else
            arrow->MoveY(step);
    }
}

void KSTutorialWidgetView::ArrowTweenLeftRightUpdate(engine::Object* value) {
    MoveArrows(horizontalArrows, value, true);
}

void KSTutorialWidgetView::ArrowTweenUpDownUpdate(engine::Object* value) {
    MoveArrows(verticalArrows, value, false);
}

// ---- Drawing and touches ---------------------------------------------------------------------

void KSTutorialWidgetView::Draw() {
    // The masks are painted before the base class draws, so the page's own objects lie on top of
    // the dark area. As they are not display children, their visibility is checked here.
    if (GetVisibility())
        for (const engine::Rect& mask : maskRectangles) zobrin::GLUtils::DrawRect(mask, maskColor);
    KSWidgetView::Draw();
}

void KSTutorialWidgetView::ClearColor() {
    // The manager calls this on a page that is leaving, so its mask does not darken the screen for
    // the rest of the frame.
    maskColor = engine::Color4F{0, 0, 0, 0};
}

bool KSTutorialWidgetView::HandleTouchAtX(int x, int y) {
    // Remembered for HandleTouchEndAtX, which has to know whether this touch began on the page.
    touchTaken = KSWidgetView::HandleTouchAtX(x, y);
    return touchTaken;
}

bool KSTutorialWidgetView::HandleTouchMoveAtX(int x, int y) {
    const bool taken = KSWidgetView::HandleTouchMoveAtX(x, y);
    // Nothing beneath scrolls while a page is up, unless the page allows it.
    return moveFilterOff ? taken : true;
}

bool KSTutorialWidgetView::HandleTouchEndAtX(int x, int y) {
    const bool taken = KSWidgetView::HandleTouchEndAtX(x, y);
    if (!moveFilterOff) return taken;
    // With drags let through, the end of a touch is claimed just when its start was claimed too,
    // so a scroll that began beneath the page can also end there.
    return touchTaken ? taken : false;
}

// The manager takes this view off the overlay during the call, so nothing here should use the view
// afterwards. The same holds for ContinueButtonAction.
void KSTutorialWidgetView::SkipButtonAction(engine::Object*) {
    if (KSTutorialManager* tutorials = KSTutorialManager::GetInstance())
        tutorials->SkipTutorialFromTutorialScreen();
}

void KSTutorialWidgetView::ContinueButtonAction(engine::Object*) {
    if (KSTutorialManager* tutorials = KSTutorialManager::GetInstance()) tutorials->ProceedToNextPage();
}

}  // namespace kestova
