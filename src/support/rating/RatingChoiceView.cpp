/*
 * Builds the choice page entry by entry and reports a tap to the delegate as a bool. Four buttons
 * share two callbacks: yes and rate give true, no and later give false. Rate, later and the second
 * text start hidden, and the title entry can swap them for the first set.
 */
#include "support/rating/RatingChoiceView.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

// Wires the button and puts it in both lists, so that the caller has only to keep the pointer. A
// button that is not shown is created and wired all the same, ready for the title entry to reveal
// it.
KSButton* RatingChoiceView::AddButton(engine::String* frameName, const layoutData& entry, bool animated,
                                      engine::SEL_CallFuncO callback, bool shown) {
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    button->SetVisible(shown);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

ZBRDrawable* RatingChoiceView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    const std::string& name = entry.name;
    const auto yes = engine::callfuncO_selector(&RatingChoiceView::YesButtonTap);
    const auto no = engine::callfuncO_selector(&RatingChoiceView::NoButtonTap);
    if (entry.type == "text") {
        if (name == "Content1") {
            firstContent = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
            addDisplayChild(firstContent);
        } else if (name == "Content") {
            secondContent = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
            secondContent->SetVisible(false);
            addDisplayChild(secondContent);
        }
        return nullptr;
    }
    if (entry.type == "Button") {
        if (name == "YesBtn") {
            yesButton = AddButton(frameName, entry, animated, yes, true);
        } else if (name == "NoBtn") {
            noButton = AddButton(frameName, entry, animated, no, true);
        } else if (name == "RateBtn") {
            rateButton = AddButton(frameName, entry, animated, yes, false);
        } else if (name == "LaterBtn") {
            laterButton = AddButton(frameName, entry, animated, no, false);
        }
        return nullptr;
    }
    if (entry.type != "title") return nullptr;
    // Animated: the animation of that name held still; otherwise its still frame.
    title = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    title->SetFrame(1);
    // The swap takes both an animated entry and a page name other than "RatingChoice". The rate-us
    // container gives its page exactly that name, so there the title stays on frame 1 with yes and
    // no in view.
    if (animated && pageName != "RatingChoice") {
        // The page's second variant: rate now or later instead of yes or no.
        title->SetFrame(0);
        // A piece whose entry has not come up yet is still null and is skipped, so the swap
        // reaches only what was created before the title.
        for (ZBRBasicObject* hidden :
             {static_cast<ZBRBasicObject*>(yesButton), static_cast<ZBRBasicObject*>(noButton), firstContent})
            if (hidden) hidden->SetVisible(false);
        for (ZBRBasicObject* shown : {static_cast<ZBRBasicObject*>(rateButton),
                                      static_cast<ZBRBasicObject*>(laterButton), secondContent})
            if (shown) shown->SetVisible(true);
    }
    addDisplayChild(title);
    // The title is the one object handed back to the caller; texts and buttons end in null.
    return title;
}

void RatingChoiceView::YesButtonTap(engine::Object*) {
    if (delegate) delegate->NotifyRatingChoice(true);
}

void RatingChoiceView::NoButtonTap(engine::Object*) {
    if (delegate) delegate->NotifyRatingChoice(false);
}

}  // namespace zobrin
