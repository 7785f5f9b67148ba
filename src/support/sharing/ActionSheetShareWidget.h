// The share check box that popups place next to their collect button. Bound
// to one share configuration, it asks the share-sheet manager for a gifting
// link of its own as soon as it is built; while it is ticked, a collect opens
// the share sheet with the configuration's text and that link. Share-sheet
// results reach the game server and the owner. In auto-share mode it starts
// ticked and shares as soon as its link arrives. The owner holds it as a
// child widget (CreateWidget hands over one reference); the delegate is not
// owned. ActionSheetShareModel keeps the configuration and the finished link.
#pragma once

#include "engine/Object.h"
#include "engine/Types.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "support/sharing/ActionSheetConfigVO.h"
#include "support/sharing/ActionSheetLinkDelegate.h"
#include "support/sharing/ActionSheetShareDelegate.h"

#include <cstdint>
#include <string>

namespace zobrin {

class KSButton;
class ZBRBasicObject;

class ActionSheetShareModel : public KSWidgetModel {
public:
    // Looks the configuration up (making the share-sheet manager if need be).
    explicit ActionSheetShareModel(const std::string& configId);
    ~ActionSheetShareModel() override;

    void OnModelLoad() override {}
    void OnModelUnload() override { setSheetConfig(nullptr); }
    virtual kestova::ActionSheetConfigVO* getSheetConfig() const { return sheetConfig; }
    // Retains the new configuration, releases the old.
    virtual void setSheetConfig(kestova::ActionSheetConfigVO* config);

    std::string configId;
    std::string shareLink;  // empty until the manager delivered it

private:
    kestova::ActionSheetConfigVO* sheetConfig = nullptr;
};

class ActionSheetShareWidget : public KSWidgetView, public kestova::ActionSheetLinkDelegate {
public:
    static constexpr const char* kShareSuccessNotification = "kKSActionSheetShareSuccessNotification";
    static constexpr const char* kShareCancelNotification = "kKSActionSheetShareCancelNotification";
    // Posted once an auto-share opened its share sheet.
    static constexpr const char* kAutoShareTriggered = "kKSActionSheetAutoShareTriggered";
    static constexpr const char* kLayoutName = "ActionShareWidget_layout_widget";

    // A box of the share configuration at the point, named "ActionShareWidget_"
    // and the configuration id; in auto-share mode it starts ticked.
    static ActionSheetShareWidget* CreateWidget(const std::string& configId, engine::Point point,
                                                ActionSheetShareDelegate* delegate,
                                                const std::string& firstText, const std::string& secondText,
                                                bool autoShare);
    ~ActionSheetShareWidget() override;

    // False, and nothing shared, while the box is not ticked, and while it
    // has no link and none is coming. Otherwise the share starts (at once, or
    // once the link arrives, with the spinner up meanwhile; the owner hears
    // of a link that did not come as of a cancelled share).
    bool TriggerLinkShare();
    void EnableWidget();
    void DisableWidget();
    // Sharing off, box and tick hidden.
    void HideWidget();
    void OnShareButtonClick(engine::Object* unused = nullptr);
    // Any share sheet's outcome while the box lives.
    void SharePostingCompleted(engine::Object* medium);
    void SharePostingCancelled(engine::Object* unused);
    void WaitForLinkGenerationOver(engine::Object* unused);

    // Whether a share can still happen: the link is here or on its way.
    bool CanStillShare() const;
    bool HasShareLink() const;
    bool IsShareEnabled() const { return m_shareEnabled; }
    bool IsWidgetEnabled() const { return m_enabled; }
    bool IsAutoShare() const { return m_autoShare; }
    bool IsWaitingForLink() const { return m_waitingForLink; }
    int64_t GetLinkID() const { return m_linkId; }
    engine::Point GetAnchor() const { return m_anchor; }
    // Shares handed to the share sheet or waiting for their link.
    int GetSharesStarted() const { return m_sharesStarted; }
    const std::string& GetConfigId() const { return m_configId; }
    const std::string& GetFirstText() const { return m_firstText; }
    const std::string& GetSecondText() const { return m_secondText; }
    KSButton* GetShareButton() const { return m_shareButton; }
    ZBRBasicObject* GetTick() const { return m_tick; }

    // ---- Widget view ----
    void OnInitcompleted() override;
    void OnViewLoad() override {}
    void OnViewUnload() override;
    void OnViewUpdate() override {}
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;

    // ---- Link requester ----
    std::string GetShareLinkPreText() override;
    void SetShareLink(std::string link) override;
    void SetLinkID(int64_t id) override { m_linkId = id; }
    void SetLinkGenerationComplete() override;
    std::string GetActionName() override { return m_configId; }
    ZBRString* GetEventID() override;
    ZBRString* GetEventType() override;
    ZBRString* GetShareLink() override;

private:
    ActionSheetShareWidget(const std::string& configId, ActionSheetShareDelegate* delegate);
    ActionSheetShareModel* Model() const;
    kestova::ActionSheetConfigVO* Config() const;
    void StopWaiting();
    void Unregister();

    bool m_waitingForLink = false;
    bool m_shareEnabled = false;
    bool m_autoShare = false;
    int64_t m_linkId = 0;
    engine::Point m_anchor;
    ActionSheetShareDelegate* m_delegate;
    KSButton* m_shareButton = nullptr;
    ZBRBasicObject* m_tick = nullptr;
    std::string m_firstText;
    std::string m_secondText;
    std::string m_configId;
    bool m_enabled = true;
    bool m_observingResults = false;
    int m_sharesStarted = 0;
};

}  // namespace zobrin
