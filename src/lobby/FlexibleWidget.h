// The lobby's server-configured banner carousel: a strip of remote images
// paged by left and right arrows, optionally under a strip of title images,
// both wrapping around; a tap runs its row's action ("FB_CONNECT" starts a
// Facebook login, "SALE" opens the running sale or the coin cart). Rows come
// from the "flexibleWidget" sheet; the Facebook row is left out while the
// player is logged in, and rows whose image names are not bare file names
// are left out and reported. The model holds the only reference to its row
// array; strips, arrows and images belong to the view's widget tree and
// display list. Widget id "FlexibleWidget", layout "FlexibleWidget_layout_widget".
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "net/assets/RemoteImageWidget.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSButton;
class ScrollerWidget;

class FlexibleWidgetModel : public KSWidgetModel {
public:
    static constexpr const char* kSheetName = "flexibleWidget";
    static constexpr const char* kLayoutName = "FlexibleWidget_layout_widget";

    FlexibleWidgetModel() = default;
    ~FlexibleWidgetModel() override;

    // Reads the rows once, in sheet order, leaving out those that cannot be shown.
    void OnModelLoad() override;
    void OnModelUnload() override {}

    virtual engine::Array* getFlexibleWidgetData() { return flexibleWidgetData; }
    // Holds the new array and drops the old one.
    virtual void setFlexibleWidgetData(engine::Array* data);
    engine::Array* GetFlexibleWidgetData() { return getFlexibleWidgetData(); }
    // Removes the row at `index` when `tag` is "FB_CONNECT" and the player
    // is logged in to Facebook; true when it did.
    bool CheckAndRemoveFromArray(const std::string& tag, int index);

private:
    engine::Array* flexibleWidgetData = nullptr;
};

class FlexibleWidgetContainerView : public KSWidgetView, public RemoteImageWidgetDelegate {
public:
    static constexpr const char* kFB_CONNECT = "FB_CONNECT";
    static constexpr const char* kSALE = "SALE";
    static constexpr const char* kWidgetId = "FlexibleWidget";

    explicit FlexibleWidgetContainerView(const std::string& widgetId);

    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    // One main and one title image per row, side by side one strip width apart.
    void OnViewLoad() override;
    void OnInitcompleted() override {}
    // Its controller goes with it.
    void OnViewUnload() override;
    // Advances the last-created main and title images.
    void OnViewUpdate() override;
    void PostDraw() {}

    // The view's own, then each strip's clipping origin follows.
    void SetCenterX(float x) override;
    void SetCenterY(float y) override;

    void LeftArrowButtonPressed(engine::Object* sender = nullptr);
    void RightArrowButtonPressed(engine::Object* sender = nullptr);
    // Runs the action of every row showing that image (main or title).
    void OnImageTapped(std::string imageName) override;
    void PerformAction(const std::string& tag);

    ScrollerWidget* GetImageScroller() const { return imageScroller; }
    ScrollerWidget* GetTitleScroller() const { return titleScroller; }
    engine::Rect GetImageRect() const { return imageRect; }
    engine::Rect GetTitleRect() const { return titleRect; }
    engine::Point GetImageOrigin() const { return imageOrigin; }
    engine::Point GetTitleOrigin() const { return titleOrigin; }
    RemoteImageWidget* GetLastImage() const { return lastImage; }
    RemoteImageWidget* GetLastTitleImage() const { return lastTitleImage; }
    KSButton* GetLeftArrowButton() const { return leftArrowButton; }
    KSButton* GetRightArrowButton() const { return rightArrowButton; }

private:
    ScrollerWidget* MakeStrip(const std::string& id, const layoutData& entry, engine::Point* origin,
                              engine::Rect* rect);
    KSButton* MakeArrow(engine::String* frameName, const layoutData& entry, bool animated,
                        engine::SEL_CallFuncO callback);
    RemoteImageWidget* AddImage(ScrollerWidget* strip, const std::string& id, const std::string& image,
                                const std::string& path, engine::Rect rect, int index);

    ScrollerWidget* imageScroller = nullptr;
    engine::Point imageOrigin;
    engine::Rect imageRect;
    ScrollerWidget* titleScroller = nullptr;
    engine::Point titleOrigin;
    engine::Rect titleRect;
    RemoteImageWidget* lastImage = nullptr;
    RemoteImageWidget* lastTitleImage = nullptr;
    KSButton* leftArrowButton = nullptr;
    KSButton* rightArrowButton = nullptr;
};

class FlexibleWidgetController : public KSWidgetController {
public:
    FlexibleWidgetController(KSWidgetModel* model, KSWidgetView* view, std::string controllerName)
        : KSWidgetController(model, view, std::move(controllerName)) {}
    void OnControllerAdded() override {}
    void OnControllerRemoved() override {
        if (m_view) m_view->OnViewUnload();
    }
};

}  // namespace zobrin
