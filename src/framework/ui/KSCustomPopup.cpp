/*
 * Builds a popup out of layouts and passes its life on to the widgets inside it. LoadContent works
 * out the background name from size first, because CreateCustomObject compares layout entries with
 * that name while the layouts load. Widget views made on the way are noted in hostedViews, and the
 * close, reveal, minimise, maximise and update calls later walk that list. Closing by the button
 * is a vote among the hosted wrappers, while TriggerClose skips it.
 */
#include "framework/ui/KSCustomPopup.h"

#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/ZBRGameServices.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetView.h"

namespace zobrin {

namespace {

// A size outside 0 to 3 gives an empty name, and CreateCustomObject then makes no background,
// close button or cover.
std::string BackgroundForSize(int32_t size) {
    switch (size) {
        case 0:
            return KSCustomPopup::SmallPopup;
        case 1:
            return KSCustomPopup::MediumPopup;
        case 2:
            return KSCustomPopup::BigPopup;
        case 3:
            return KSCustomPopup::ExtraBigPopup;
        default:
            return std::string();
    }
}

KSWidgetViewParentWrapper* AsWrapper(KSWidgetView* view) {
    return dynamic_cast<KSWidgetViewParentWrapper*>(view);
}

}  // namespace

KSCustomPopup::KSCustomPopup(bool applyTween) : KSPopupScreen(applyTween, true) {}

void KSCustomPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    backgroundName = BackgroundForSize(size);
    if (loadFrameLayout) LoadLayout(kFrameLayoutName, 1);
    if (!layoutName.empty()) LoadLayout(layoutName, 1);
    // CreateCustomObject makes a cover only when closing is disabled, and the cover takes the
    // close button's place: with size 1, finding "CoverMediumBg" hides "CloseBtnMediumBg".
    if (!backgroundName.empty() && GetLayoutObjectByName("Cover" + backgroundName)) {
        if (ZBRBasicObject* close = GetLayoutObjectByName("CloseBtn" + backgroundName))
            close->SetVisible(false);
    }
    ZBRGameServices::Get()->SetVisibleHTMLViews(false);
}

void KSCustomPopup::UnloadContent() {
    KSPopupScreen::UnloadContent();
    ZBRGameServices::Get()->SetVisibleHTMLViews(true);
}

ZBRDrawable* KSCustomPopup::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                               bool animated) {
    ZBRDrawable* made = nullptr;
    if (entry.type == "BG") {
        if (backgroundName.empty() || entry.name != backgroundName) return nullptr;
        auto* background = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(background);
        made = background;
    } else if (!backgroundName.empty() && entry.name == "CloseBtn" + backgroundName) {
        auto* close = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        close->SetCallback(this, engine::callfuncO_selector(&KSCustomPopup::CloseButtonClick));
        close->SetTouchExtraOffsetX(close->GetWidth() / 5);
        close->SetTouchExtraOffsetY(close->GetHeight() / 5);
        addDisplayChild(close);
        // With closing disabled the button is still created, and LoadContent hides it when the
        // layout has a cover, but it takes no taps.
        if (closeEnabled)
            AddToInteractiveList(close);
        else
            close->DisableButton();
        made = close;
    } else if (entry.type == "Cover") {
        if (closeEnabled || backgroundName.empty() || entry.name != "Cover" + backgroundName) return nullptr;
        auto* cover = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(cover);
        made = cover;
    } else if (entry.type == "CustomWidget") {
        KSWidgetView* view = ZBRGameServices::Get()->CreateWidgetView(widgetNamePrefix + entry.name);
        if (!view) return nullptr;
        view->InitWithLayoutData(entry);
        addDisplayChild(view);
        AddToInteractiveList(view);
        hostedViews.push_back(view);
        if (KSWidgetViewParentWrapper* wrapper = AsWrapper(view)) wrapper->SetParent(this);
        made = view;
    }
    if (made) made->setObjectLayer(1);
    return made;
}

void KSCustomPopup::CloseButtonClick(engine::Object*) {
    bool agreed = true;
    // The loop runs over a copy of the list, so a widget call that leads to hostedViews changing
    // cannot invalidate the iteration. With three wrappers of which the second refuses, all three
    // get ClosingParent, the first two are asked and the popup stays open. With no wrappers it
    // closes at once unless keepOpenOnClose is set.
    for (KSWidgetView* view : std::vector<KSWidgetView*>(hostedViews)) {
        KSWidgetViewParentWrapper* wrapper = AsWrapper(view);
        if (!wrapper) continue;
        wrapper->ClosingParent();
        // Once one holds the close back the rest are told but not asked.
        if (agreed) agreed = wrapper->ShouldInitiateCloseAction();
    }
    if (agreed && !keepOpenOnClose) ClosePopUp();
}

void KSCustomPopup::TriggerClose() {
    ClosePopUp();
}

// Leaves closeEnabled alone, which is why HandleBackButton goes on working. Before LoadContent the
// background name is empty and the call does nothing.
void KSCustomPopup::DisableCloseButton() {
    if (!closeEnabled || backgroundName.empty()) return;
    if (KSButton* close = GetLayoutObjectByName<KSButton>("CloseBtn" + backgroundName))
        close->DisableButton();
}

void KSCustomPopup::HandleBackButton() {
    if (closeEnabled) KSPopupScreen::HandleBackButton();
}

void KSCustomPopup::ScreenRevealed() {
    for (KSWidgetView* view : std::vector<KSWidgetView*>(hostedViews))
        if (KSWidgetViewParentWrapper* wrapper = AsWrapper(view)) wrapper->ParentRevealed();
}

void KSCustomPopup::Minimised() {
    for (KSWidgetView* view : std::vector<KSWidgetView*>(hostedViews))
        if (KSWidgetViewParentWrapper* wrapper = AsWrapper(view)) wrapper->Minimised();
}

void KSCustomPopup::Maximised() {
    for (KSWidgetView* view : std::vector<KSWidgetView*>(hostedViews))
        if (KSWidgetViewParentWrapper* wrapper = AsWrapper(view)) wrapper->Maximised();
}

void KSCustomPopup::Update(int64_t now) {
    KSPopupScreen::Update(now);
    for (KSWidgetView* view : std::vector<KSWidgetView*>(hostedViews)) {
        // Lazy loading comes first so that a view has the chance to build itself before it is
        // updated.
        view->LazyLoadInUpdate();
        view->UpdateWidgets();
    }
}

}  // namespace zobrin
