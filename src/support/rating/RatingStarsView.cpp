/*
 * Layout entries that name a star become buttons, each carrying its star number as the callback
 * value. A tap reads that number back, lights the buttons up to it and stores it in chosenStars.
 * The tween started there moves nothing: its step does nothing, and its completion passes the
 * stored number to the delegate, so it serves as the pause between tap and report.
 */
#include "support/rating/RatingStarsView.h"

#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

#include <cstdlib>

namespace zobrin {

RatingStarsView::~RatingStarsView() {
    // A tap's tween calls back into this page, so it must be gone before the page is, or its
    // completion would run on a deleted object.
    Tweener::RemoveTweensInAScreen(this);
}

ZBRDrawable* RatingStarsView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                 bool animated) {
    const size_t at = entry.name.find("RateStar");
    if (entry.type != "Animation" || at == std::string::npos) return nullptr;
    // The 8 skips "RateStar": "RateStar4" leaves "4", which fills slot 3. An empty or non-digit
    // rest counts as 0 and is refused below.
    const std::string number = entry.name.substr(at + 8);
    const int star = number.empty() || number.find_first_not_of("0123456789") != std::string::npos
                         ? 0
                         : std::atoi(number.c_str());
    // Five slots: any other number builds nothing.
    if (star < 1 || star > kStars) return nullptr;
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    button->ChangeTargetFunction(this, engine::callfuncO_selector(&RatingStarsView::OnRatingStarTap),
                                 ZBRString::createWithInt(star));
    addDisplayChild(button);
    AddToInteractiveList(button);
    stars[star - 1] = button;
    return nullptr;
}

void RatingStarsView::OnRatingStarTap(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    const int star = text ? text->intValue() : 0;
    if (star < 1 || star > kStars) return;
    for (int i = 0; i < star; ++i)
        if (stars[i]) stars[i]->SetFrame(1);
    chosenStars = star;
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 30, this,
                      engine::callfunc_selector(&RatingStarsView::RatingActionCompleted),
                      engine::callfuncO_selector(&RatingStarsView::RatingTweenStep), 0);
}

void RatingStarsView::RatingActionCompleted() {
    if (delegate) delegate->NotifyRatingStars(chosenStars);
}

}  // namespace zobrin
