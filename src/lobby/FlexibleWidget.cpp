/*
 * Loads banner rows from a game-data sheet and shows them as pages of remote images in one or two
 * strips. The model filters the rows when it loads; the view reads the same array in OnViewLoad to
 * make the images and again on a tap. The layout must be built before OnViewLoad, since
 * CreateCustomObject makes the strips that it fills and the arrows that it may hide. A tap arrives
 * as an image name, is matched against the rows and becomes a list of tags, which PerformAction
 * carries out.
 */
#include "lobby/FlexibleWidget.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/ErrorReporter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "framework/ui/widgets/ScrollerWidget.h"
#include "game/data/KSGameDataManager.h"
#include "lobby/FlexibleWidgetVO.h"
#include "sales/KSSalesManager.h"
#include "sales/KSSalesVO.h"

#include <cstdio>

namespace zobrin {

namespace {

// Null for a missing array or an object of another type. The index is not checked here; callers
// stay below count().
FlexibleWidgetVO* RowAt(engine::Array* rows, size_t index) {
    return rows ? dynamic_cast<FlexibleWidgetVO*>(rows->objectAtIndex(index)) : nullptr;
}

}  // namespace

// ---- Model ----

FlexibleWidgetModel::~FlexibleWidgetModel() {
    // Gives back the reference that setFlexibleWidgetData took.
    engine::safeRelease(flexibleWidgetData);
}

void FlexibleWidgetModel::setFlexibleWidgetData(engine::Array* data) {
    if (data == flexibleWidgetData) return;
    engine::assignRetained(flexibleWidgetData, data);
}

// The tag is not compared with the row at the index, so the caller must pass the two as a pair. A
// missing array or an index out of range gives false and changes nothing.
bool FlexibleWidgetModel::CheckAndRemoveFromArray(const std::string& tag, int index) {
    if (!flexibleWidgetData || index < 0 || static_cast<size_t>(index) >= flexibleWidgetData->count())
        return false;
    if (tag != FlexibleWidgetContainerView::kFB_CONNECT ||
        !kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn())
        return false;
    // The tag may live inside the row removed here, as it does when OnModelLoad calls, so it must
    // not be read after this line.
    flexibleWidgetData->removeObjectAtIndex(static_cast<size_t>(index));
    return true;
}

void FlexibleWidgetModel::OnModelLoad() {
    engine::Array* rows = kestova::KSGameDataManager::GetInstance()->getSheetData(kSheetName);
    setFlexibleWidgetData(kestova::KSGameDataManager::GetVOArray<FlexibleWidgetVO>(rows));
    // Backwards, so that a removal leaves the rows still to be checked in place.
    for (size_t i = flexibleWidgetData->count(); i-- > 0;) {
        // With three rows i runs 2, 1, 0: dropping row 1 moves the old row 2 into its place, and
        // that one has been checked already.
        FlexibleWidgetVO* row = RowAt(flexibleWidgetData, i);
        if (!row) continue;
        // The names become file names in the documents folder.
        if (!RemoteImageWidget::IsBareFileName(row->largeImage) ||
            !RemoteImageWidget::IsBareFileName(row->smallImage)) {
            engine::log("[FlexibleWidgetModel] row \"%s\" skipped: its image names are not bare file names",
                        row->name.c_str());
            zobrin::ErrorReporter::ReportFrameworkFromMainThread(
                "FlexibleWidget", "Row \"" + row->name + "\" skipped: image names \"" + row->largeImage +
                                      "\" and \"" + row->smallImage + "\" must be bare file names");
            // Removal comes after both reports, because it may free the row whose names they read.
            flexibleWidgetData->removeObjectAtIndex(i);
            continue;
        }
        CheckAndRemoveFromArray(row->tag, static_cast<int>(i));
    }
}

// ---- View ----

FlexibleWidgetContainerView::FlexibleWidgetContainerView(const std::string& widgetId)
    : KSWidgetView(widgetId) {}

// Builds a strip half the entry's size, centred on the entry's x and y. An entry at x 400 with w
// 800 gives a strip 400 wide whose left edge is 400 - 800 / 4 = 200, so it spans 200 to 600. The
// origin and rectangle are also handed back, as AddImage needs the rectangle for the size of each
// page.
ScrollerWidget* FlexibleWidgetContainerView::MakeStrip(const std::string& id, const layoutData& entry,
                                                       engine::Point* origin, engine::Rect* rect) {
    *origin = engine::Point{entry.x - entry.w / 4, entry.y - entry.h / 4};
    *rect = engine::Rect{{0, 0}, {entry.w / 2, entry.h / 2}};
    auto* strip = new ScrollerWidget(id);
    strip->SetClippingRect(*rect);
    strip->setScrollerType(kScrollerHorizontal);
    strip->setInfiniteScrollingActive(true);
    strip->SetScrollerBehaviour(kScrollerPageScroll);
    AddWidget(strip);
    AddToInteractiveList(strip);
    strip->SetOrigin(static_cast<int>(origin->x), static_cast<int>(origin->y));
    // Touches are taken in the same half-size area that is clipped, with fractions dropped.
    strip->SetValidTouchArea(0, 0, static_cast<int>(entry.w / 2), static_cast<int>(entry.h / 2), nullptr,
                             nullptr);
    return strip;
}

KSButton* FlexibleWidgetContainerView::MakeArrow(engine::String* frameName, const layoutData& entry,
                                                 bool animated, engine::SEL_CallFuncO callback) {
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

// In this layout the entry's name gives the kind and its type says which one, as in name "Button"
// with type "BtnLeft".
ZBRDrawable* FlexibleWidgetContainerView::CreateCustomObject(engine::String* frameName,
                                                             const layoutData& entry, bool animated) {
    if (entry.name == "Rect") {
        // A second strip entry of a kind is not built again.
        if (entry.type == "ImageTitle" && !titleScroller)
            titleScroller =
                MakeStrip("FlexibleWidgetTitleImageScrollerWidget", entry, &titleOrigin, &titleRect);
        else if (entry.type == "ImageHolder" && !imageScroller)
            imageScroller = MakeStrip("FlexibleWidgetImageScrollerWidget", entry, &imageOrigin, &imageRect);
        // Null for a strip too: MakeStrip has already added it to the view as a widget.
        return nullptr;
    }
    if (entry.name == "Button") {
        if (entry.type == "BtnLeft" && !leftArrowButton) {
            leftArrowButton =
                MakeArrow(frameName, entry, animated,
                          engine::callfuncO_selector(&FlexibleWidgetContainerView::LeftArrowButtonPressed));
            return leftArrowButton;
        }
        if (entry.type == "BtnRight" && !rightArrowButton) {
            rightArrowButton =
                MakeArrow(frameName, entry, animated,
                          engine::callfuncO_selector(&FlexibleWidgetContainerView::RightArrowButtonPressed));
            return rightArrowButton;
        }
        return nullptr;
    }
    if (entry.name == "Animation") {
        auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(object);
        return object;
    }
    return nullptr;
}

RemoteImageWidget* FlexibleWidgetContainerView::AddImage(ScrollerWidget* strip, const std::string& id,
                                                         const std::string& image, const std::string& path,
                                                         engine::Rect rect, int index) {
    auto* widget = new RemoteImageWidget(id, false);
    // Makes the view the receiver of taps, which arrive in OnImageTapped.
    widget->SetWidgetDelegate(this);
    // A row's path "promo/a" is fetched from the server's base URL followed by "promo/a-hd.png"; a
    // separator between base and path must come from one of the two.
    const std::string url = kestova::KSGameDataManager::GetInstance()->getCdnURL() + path + "-hd.png";
    widget->Initialize(image, url, rect.size.width, rect.size.height);
    strip->AddScrollerObject(widget);
    strip->AddToInteractiveList(widget);
    // Each image is as wide as its strip, so the index is also the page: at width 400, index 2
    // starts at x 800.
    widget->SetOrigin(static_cast<int>(rect.size.width * static_cast<float>(index)), 0);
    return widget;
}

void FlexibleWidgetContainerView::OnViewLoad() {
    auto* flexibleModel = dynamic_cast<FlexibleWidgetModel*>(model);
    engine::Array* rows = flexibleModel ? flexibleModel->getFlexibleWidgetData() : nullptr;
    const size_t n = rows ? rows->count() : 0;
    // With one row or none there is no other page to turn to.
    if (n <= 1) {
        // Layouts without the arrows have nothing to hide.
        for (KSButton* arrow : {leftArrowButton, rightArrowButton}) {
            if (!arrow) continue;
            arrow->SetVisible(false);
            arrow->DisableButton();
        }
    }
    // The longest id is 20 characters of "FlexibleWidgetTitle_" plus at most 11 for a 32-bit int,
    // well within 64.
    char id[64];
    for (size_t i = 0; i < n; ++i) {
        FlexibleWidgetVO* row = RowAt(rows, i);
        // A skipped object still uses up its index, which leaves its page empty in both strips.
        if (!row) continue;
        const int index = static_cast<int>(i);
        if (titleScroller) {
            std::snprintf(id, sizeof id, "FlexibleWidgetTitle_%d", index);
            lastTitleImage =
                AddImage(titleScroller, id, row->smallImage, row->smallImagePath, titleRect, index);
        }
        if (imageScroller) {
            std::snprintf(id, sizeof id, "FlexibleWidget_%d", index);
            lastImage = AddImage(imageScroller, id, row->largeImage, row->largeImagePath, imageRect, index);
        }
    }
}

void FlexibleWidgetContainerView::OnViewUpdate() {
    // Both pointers stay null when there are no rows or the layout has no such strip.
    if (lastImage) lastImage->OnViewUpdate();
    if (lastTitleImage) lastTitleImage->OnViewUpdate();
}

void FlexibleWidgetContainerView::SetCenterX(float x) {
    KSWidgetView::SetCenterX(x);
    // The clipping takes the view's new x but keeps each strip's own y; SetCenterY does the
    // reverse.
    for (ScrollerWidget* strip : {titleScroller, imageScroller})
        if (strip) strip->UpdateClippingRectOrigin(x, strip->GetCenterY());
}

void FlexibleWidgetContainerView::SetCenterY(float y) {
    KSWidgetView::SetCenterY(y);
    for (ScrollerWidget* strip : {titleScroller, imageScroller})
        if (strip) strip->UpdateClippingRectOrigin(strip->GetCenterX(), y);
}

void FlexibleWidgetContainerView::LeftArrowButtonPressed(engine::Object*) {
    engine::log("Left Arrow Pressed!");
    // Both strips turn together, because a row's title and main image sit at the same page index.
    // Either strip may be missing.
    if (imageScroller) imageScroller->ScrollToPrevPage();
    if (titleScroller) titleScroller->ScrollToPrevPage();
}

void FlexibleWidgetContainerView::RightArrowButtonPressed(engine::Object*) {
    engine::log("Right Arrow Pressed!");
    if (imageScroller) imageScroller->ScrollToNextPage();
    if (titleScroller) titleScroller->ScrollToNextPage();
}

void FlexibleWidgetContainerView::OnImageTapped(std::string imageName) {
    auto* flexibleModel = dynamic_cast<FlexibleWidgetModel*>(model);
    engine::Array* rows = flexibleModel ? flexibleModel->getFlexibleWidgetData() : nullptr;
    if (!rows) return;
    // The rows as the sheet gave them; server texts escaped for the log.
    engine::Array* shown = engine::Array::create();
    for (engine::Object* object : *rows)
        if (auto* row = dynamic_cast<FlexibleWidgetVO*>(object))
            if (row->getParameters()) shown->addObject(row->getParameters());
    engine::log("flexible widget data : %s", ZBRJSONParser::GetEscapedJsonString(shown).c_str());
    // A copy: an action may change what the model holds.
    std::vector<std::string> tags;
    for (engine::Object* object : *rows) {
        auto* row = dynamic_cast<FlexibleWidgetVO*>(object);
        // Rows may share an image: if two rows use the tapped name, both tags are collected and
        // run in row order.
        if (row && (row->largeImage == imageName || row->smallImage == imageName)) tags.push_back(row->tag);
    }
    for (const std::string& tag : tags) PerformAction(tag);
}

void FlexibleWidgetContainerView::PerformAction(const std::string& tag) {
    if (tag == kFB_CONNECT) {
        kestova::KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
        return;
    }
    if (tag != kSALE) return;
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    // A running sale tagged NPS goes before one tagged SALE; the coin cart opens only when neither
    // is active.
    if (sales->GetTaggedSaleActiveStatus(kestova::KSSalesVO::Tag::NPS))
        sales->ShowSaleWithTag(kestova::KSSalesVO::Tag::NPS, "", 0, false, "");
    else if (sales->GetTaggedSaleActiveStatus(kestova::KSSalesVO::Tag::SALE))
        sales->ShowSaleWithTag(kestova::KSSalesVO::Tag::SALE, "", 0, false, "");
    else
        sales->ShowPurchaseCart("coin", false, "", 0, false);
}

void FlexibleWidgetContainerView::OnViewUnload() {
    // The controller's OnControllerRemoved calls OnViewUnload as well, so whatever is added here
    // must bear being run more than once.
    KSWidgetsManager::ReleaseControllerOf(this);
}

}  // namespace zobrin
