/*
 * Builds the rate-now page's two buttons from layout entries and turns a tap on either into one
 * delegate call, with true for rate now and false for maybe later.
 */
#include "support/rating/RateUsPromptview.h"

#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"

namespace zobrin {

RateUsPromptview::RateUsPromptview(const std::string& name, RateUsPromptViewDelegate* pageDelegate,
                                   const std::string& backgroundLayout)
    : KSWidgetView(name), delegate(pageDelegate), pageName(name) {
    if (!backgroundLayout.empty()) LoadLayout(backgroundLayout, 1);
}

ZBRDrawable* RateUsPromptview::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                  bool animated) {
    if (entry.type != "Button") return nullptr;
    // Member and callback are picked together, so that the code after the branches can create,
    // wire and add either button. An unknown name leaves before anything is created.
    KSButton** slot = nullptr;
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "RateNow") {
        slot = &rateNowButton;
        callback = engine::callfuncO_selector(&RateUsPromptview::RateNowBtnTap);
    } else if (entry.name == "MaybeLater") {
        slot = &maybeLaterButton;
        callback = engine::callfuncO_selector(&RateUsPromptview::RateLaterBtnTap);
    } else {
        return nullptr;
    }
    *slot = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    (*slot)->SetCallback(this, callback);
    addDisplayChild(*slot);
    AddToInteractiveList(*slot);
    // The button is already in the display list and the interactive list, so the caller gets null
    // instead of an object.
    return nullptr;
}

void RateUsPromptview::RateNowBtnTap(engine::Object*) {
    if (delegate) delegate->NotifyRatingPrompt(true);
}

void RateUsPromptview::RateLaterBtnTap(engine::Object*) {
    if (delegate) delegate->NotifyRatingPrompt(false);
}

}  // namespace zobrin
