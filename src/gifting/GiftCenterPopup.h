// The product's gift center for gift items, opened by the popup names that
// hold "SendGiftPopup": a title, a close button, the Gifts, Sent, Request and
// Inbox tabs and one panel that shows the selected tab's widget. It hides
// the web game while it is up. Sending, requesting, collecting and the
// friends are the product gifting manager's. The popup queue and then the
// screen stack own the popup; the panel (in the display list) owns the tab
// widget.
#pragma once

#include "framework/ui/KSPopupScreen.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zobrin {
class KSBMFontLabel;
class KSButton;
class KSTabWidgetView;
class KSWidgetPanel;
class KSWidgetView;
class PlatformFontAssetManager;
}  // namespace zobrin

namespace lvb {

class GiftCenterPopup : public zobrin::KSPopupScreen {
public:
    static constexpr const char* kFontConfig = "GiftingFontConfig.json";
    static constexpr const char* kNotConnectedText = "Connect to FB to send or request gifts!";

    // The parameter list is "type:value:extra" (missing parts empty, later
    // ones ignored); the flag is not used.
    GiftCenterPopup(const std::string& tab, const std::string& layoutName, const std::string& giftParameters,
                    bool flag);
    ~GiftCenterPopup() override;
    GiftCenterPopup(const GiftCenterPopup&) = delete;
    GiftCenterPopup& operator=(const GiftCenterPopup&) = delete;

    void LoadContent() override;
    void UnloadContent() override;
    void Update(int64_t milliseconds) override;
    zobrin::ZBRDrawable* CreateCustomObject(engine::String* frameName, const zobrin::layoutData& entry,
                                            bool animated) override;

    void RefreshUI(engine::Object* = nullptr);
    void CloseBtnTapped(engine::Object* = nullptr);
    void FBConnectButtonPressed(engine::Object* = nullptr);
    void OnMobileInviteButtonPressed(engine::Object* = nullptr);
    void TabSwitched(engine::Object* button);
    void LoadAndAddWidget(const std::string& tab);

    const std::string& GetTab() const { return selectedTab; }
    const std::string& GetLayout() const { return layoutName; }
    const std::array<std::string, 3>& GetGiftParameters() const { return giftParameters; }
    zobrin::KSWidgetView* GetCurrentTabWidget() const { return currentTabWidget; }
    zobrin::KSBMFontLabel* GetMessageLabel() const { return messageLabel; }

private:
    zobrin::KSButton* AddButton(engine::String* frameName, const zobrin::layoutData& entry, bool animated,
                                engine::SEL_CallFuncO callback);
    void TrackTabClick();

    std::string selectedTab;
    std::string layoutName;
    zobrin::KSWidgetPanel* widgetPanel = nullptr;      // in the display list while content is loaded
    zobrin::KSTabWidgetView* tabWidgetView = nullptr;  // owned, never drawn
    zobrin::KSWidgetView* currentTabWidget = nullptr;  // the panel's child
    std::unique_ptr<zobrin::PlatformFontAssetManager> fontManager;
    std::vector<zobrin::KSBMFontLabel*> tabCaptions;  // the tab widget view's
    std::array<std::string, 3> giftParameters;
    zobrin::KSBMFontLabel* messageLabel = nullptr;
    zobrin::KSButton* selectedTabButton = nullptr;
    bool observing = false;
    bool panelShown = false;
};

}  // namespace lvb
