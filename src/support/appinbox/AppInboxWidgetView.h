// The app inbox's one widget: the marketing service's inbox messages paged one
// image at a time in a scroller, the current message's title and subtitle,
// left and right arrows, a link button and a close button. Tapping a message's
// image or the link marks that message read and tells the delegate to close.
// The popup owns the view through its display list; the view owns its model,
// its scroller (a child widget) and its reference to the message array; the
// widget registry owns the controller, which points at the delegate without
// owning it.
#pragma once

#include "engine/Array.h"
#include "engine/Types.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetController.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/ScrollerWidget.h"
#include "net/assets/RemoteImageWidget.h"

#include <cstdint>
#include <string>

namespace kestova {

class AppInboxWidgetViewDelegate {
public:
    virtual void NotifyAppInboxClose() = 0;

protected:
    ~AppInboxWidgetViewDelegate() = default;
};

class AppInboxWidgetModel : public zobrin::KSWidgetModel {
public:
    ~AppInboxWidgetModel() override = default;
    void OnModelLoad() override {}
    void OnModelUnload() override {}
};

class AppInboxWidgetView : public zobrin::KSWidgetView, public zobrin::RemoteImageWidgetDelegate {
public:
    static constexpr const char* kScrollerId = "AppInboxMsgScrollerWidget";
    static constexpr const char* kImageWidgetFormat = "ImageWidget_%d";
    static constexpr float kTitleScale = 0.7f;
    static constexpr float kSubtitleScale = 0.6f;

    // The font of a title or subtitle label the font configuration does not
    // style; the product's popup factory sets its own before building an inbox.
    static std::string appInboxWidgetViewFontName;

    explicit AppInboxWidgetView(const std::string& widgetId) : KSWidgetView(widgetId) {}
    ~AppInboxWidgetView() override;

    // A message image (its widget's name is the message id).
    void OnImageTapped(std::string messageId) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;
    void OnInitcompleted() override {}
    void OnViewLoad() override {}
    void OnViewUnload() override {}
    void OnViewUpdate() override {}

    // Reads the messages and lays out one image page per message.
    void OnReadyToLoadMsgs();
    void LeftArrowButtonPressed(engine::Object* sender);
    void RightArrowButtonPressed(engine::Object* sender);
    void PageChanged(int page);
    // The link button: the current page's message.
    void OnMessageTapped(engine::Object* sender);
    void CloseButtonPressed(engine::Object* sender);

    // Images of the marketing service are shown only from the app's own
    // files folder (the documents folder) or its cache folder beside it: the
    // path comes from outside, and any other file of the device stays unread.
    static bool IsOwnImagePath(const std::string& path);

    int GetCurrentPageIndex() const { return m_currentPage; }
    engine::Point GetHolderOrigin() const { return m_holderOrigin; }
    engine::Rect GetImageRect() const { return m_imageRect; }
    zobrin::ScrollerWidget* GetScroller() const { return m_scroller; }
    engine::Array* GetMessages() const { return m_messages; }
    zobrin::KSButton* GetCloseButton() const { return m_closeButton; }
    zobrin::KSButton* GetLeftArrow() const { return m_leftArrow; }
    zobrin::KSButton* GetRightArrow() const { return m_rightArrow; }
    zobrin::KSButton* GetLinkButton() const { return m_linkButton; }
    zobrin::KSBMFontLabel* GetTitleLabel() const { return m_titleLabel; }
    zobrin::KSBMFontLabel* GetSubtitleLabel() const { return m_subtitleLabel; }

private:
    AppInboxWidgetViewDelegate* Delegate() const;
    void ShowTexts(int index);
    void ReadAndClose(const std::string& messageId);
    zobrin::KSButton* AddButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                engine::SEL_CallFuncO callback);
    zobrin::KSBMFontLabel* AddLabel(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                    float scale);
    void BuildScroller(const zobrin::layoutData& entry);

    engine::Point m_holderOrigin{0, 0};
    int32_t m_currentPage = 0;
    zobrin::ScrollerWidget* m_scroller = nullptr;
    engine::Rect m_imageRect;
    zobrin::KSButton* m_closeButton = nullptr;
    zobrin::KSButton* m_leftArrow = nullptr;
    zobrin::KSButton* m_rightArrow = nullptr;
    zobrin::KSButton* m_linkButton = nullptr;
    engine::Array* m_messages = nullptr;
    zobrin::KSBMFontLabel* m_titleLabel = nullptr;
    zobrin::KSBMFontLabel* m_subtitleLabel = nullptr;
};

class AppInboxWidgetController : public zobrin::KSWidgetController {
public:
    AppInboxWidgetController(AppInboxWidgetModel* model, AppInboxWidgetView* view, const std::string& name,
                             AppInboxWidgetViewDelegate* delegate)
        : KSWidgetController(model, view, name), m_delegate(delegate) {}
    ~AppInboxWidgetController() override = default;

    void OnControllerAdded() override;
    void OnControllerRemoved() override;
    AppInboxWidgetViewDelegate* GetDelegate() const { return m_delegate; }

private:
    AppInboxWidgetViewDelegate* m_delegate;
};

}  // namespace kestova
