/*
 * Builds the gift center from its layout and swaps one widget in and out of a single panel as tabs
 * change. LoadContent makes the panel and the fonts before it loads the layout, because
 * CreateCustomObject uses both while it turns entries into labels, buttons and the panel's place.
 * A pressed tab and the tab selected at opening both go through TabSwitched, which drops the old
 * widget and, with Facebook logged in, has LoadAndAddWidget make the next. The gifting manager's
 * kUpdateUI notice comes back to RefreshUI, which reloads the inbox alone.
 */
#include "gifting/GiftCenterPopup.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSTabWidgetView.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "framework/ui/widgets/KSWidgetModel.h"
#include "framework/ui/widgets/KSWidgetPanel.h"
#include "gifting/GiftCollectWidget.h"
#include "gifting/GiftSendRequestWidget.h"
#include "gifting/GiftWidgetView.h"
#include "gifting/NBGiftingManager.h"
#include "platform/KSGenericUtils.h"
#include "webgames/service/FennicManager.h"

namespace lvb {

namespace {

constexpr int kTrackInhouse = 3;

bool Contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

bool FacebookLoggedIn() {
    return kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn();
}

}  // namespace

GiftCenterPopup::GiftCenterPopup(const std::string& tab, const std::string& layoutName,
                                 const std::string& giftParameterList, bool)
    : KSPopupScreen(true, true), selectedTab(tab), layoutName(layoutName) {
    setOverlayPopUp(true);
    if (giftParameterList.empty()) return;
    size_t start = 0;
    // "giftBox:12" gives "giftBox", "12" and an empty third part; "a:b:c:d" gives "a", "b" and
    // "c", since the loop ends after three parts.
    for (std::string& parameter : giftParameters) {
        const size_t colon = giftParameterList.find(':', start);
        parameter =
            giftParameterList.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Without this stop, npos + 1 would wrap to 0 and the next part would read the list from
        // its beginning again.
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
}

GiftCenterPopup::~GiftCenterPopup() {
    // UnloadContent normally removes the observer; this covers a popup destroyed while still
    // registered, so that no notice reaches a dead object.
    if (observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, NBGiftingManager::kUpdateUI);
    // The view is in no display list, so the popup has to destroy it. The pointers in tabCaptions
    // are to its children and must not be used afterwards.
    if (tabWidgetView) tabWidgetView->Destroy();
}

void GiftCenterPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    // Paired with ShowGame in UnloadContent; one without the other would leave the web game in the
    // wrong state.
    fennics::FennicManager::HideGame(true);
    // Has to exist before LoadLayout: the TabWidgetView entry only places it, and the tab selected
    // at opening adds its widget to it during the load.
    widgetPanel = new zobrin::KSWidgetPanel("GiftWidgetsPanel");
    if (!tabWidgetView) tabWidgetView = new zobrin::KSTabWidgetView();
    fontManager = std::make_unique<zobrin::PlatformFontAssetManager>();
    fontManager->LoadFontConfigFile(kFontConfig, "");
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&GiftCenterPopup::RefreshUI), NBGiftingManager::kUpdateUI, nullptr);
    // Mirrors the registration, so that whichever of UnloadContent and the destructor runs first
    // removes it and the other does not.
    observing = true;
    LoadLayout(layoutName, 1);
    if (!panelShown) {
        // A layout without the panel's place shows no tab.
        widgetPanel->release();
        // Null stands for "no panel" from here on; Update, TabSwitched and LoadAndAddWidget test
        // for it.
        widgetPanel = nullptr;
    }
}

void GiftCenterPopup::UnloadContent() {
    if (observing)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(
            this, NBGiftingManager::kUpdateUI);
    observing = false;
    KSPopupScreen::UnloadContent();
    fennics::FennicManager::ShowGame(true);
}

void GiftCenterPopup::Update(int64_t) {
    if (widgetPanel) widgetPanel->UpdateWidgets();
}

zobrin::KSButton* GiftCenterPopup::AddButton(engine::String* frameName, const zobrin::layoutData& entry,
                                             bool animated, engine::SEL_CallFuncO callback) {
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(this, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

// Sorts an entry by type and then by name. A null result does not always mean that nothing was
// made: images and the panel join the display and still return null.
zobrin::ZBRDrawable* GiftCenterPopup::CreateCustomObject(engine::String* frameName,
                                                         const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Image") {
        addDisplayChild(zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated));
        return nullptr;
    }
    if (type == "Label") {
        auto* label = fontManager
                          ? fontManager->CreateCustomLabel<zobrin::KSBMFontLabel>("", frameName, entry)
                          : nullptr;
        if (!label) return nullptr;
        if (name == "Title") {
            label->SetText("Gift Center");
            addDisplayChild(label);
        } else if (Contains(name, "PopupMessageText")) {
            // Hidden until TabSwitched finds Facebook not logged in and gives it a text.
            label->SetVisible(false);
            addDisplayChild(label);
            messageLabel = label;
        } else if (Contains(name, "TabText")) {
            // Captions go to the tab widget view, which is not drawn.
            std::string caption = name;
            // Cuts the 7 letters of "TabText": "GiftsTabText" becomes the caption "Gifts".
            caption.erase(caption.find("TabText"), 7);
            label->SetText(caption);
            label->SetColor(175 / 255.0f, 175 / 255.0f, 175 / 255.0f, 1);
            tabWidgetView->addDisplayChild(label);
            tabCaptions.push_back(label);
        } else {
            label->release();  // created, not shown
            return nullptr;
        }
        return label;
    }
    if (type == "Button") {
        if (name == "CloseBtn")
            return AddButton(frameName, entry, animated,
                             engine::callfuncO_selector(&GiftCenterPopup::CloseBtnTapped));
        if (name == "FbConnect") {
            // The connect button is decided once, while the layout loads; a login made later does
            // not remove it.
            if (FacebookLoggedIn()) return nullptr;
            return AddButton(frameName, entry, animated,
                             engine::callfuncO_selector(&GiftCenterPopup::FBConnectButtonPressed));
        }
        if (name == "MobileInviteBtn")
            return AddButton(frameName, entry, animated,
                             engine::callfuncO_selector(&GiftCenterPopup::OnMobileInviteButtonPressed));
        if (Contains(name, "TabBtn")) {
            zobrin::KSButton* tab = AddButton(frameName, entry, animated,
                                              engine::callfuncO_selector(&GiftCenterPopup::TabSwitched));
            tab->ReturnSelf();
            // Opens the first tab by the same path as a press. It runs in the middle of the layout
            // load, so the not-connected message can show at opening only if the message label's
            // entry came earlier.
            if (name == selectedTab) TabSwitched(tab);
            return tab;
        }
        return nullptr;
    }
    // panelShown lets only the first such entry place the panel, as a second would add the same
    // panel to the display twice. It also tells LoadContent whether the panel found a place.
    if (type == "Rect" && name == "TabWidgetView" && widgetPanel && !panelShown) {
        widgetPanel->InitWithLayoutData(entry);
        addDisplayChild(widgetPanel);
        panelShown = true;
        AddToInteractiveList(widgetPanel);
    }
    return nullptr;
}

// Nothing compares the new tab with the old one, so pressing the open tab again rebuilds its
// widget. The old button goes to frame 0 before the new one gets frame 2, which leaves the right
// frame even when both are the same button.
void GiftCenterPopup::TabSwitched(engine::Object* pressed) {
    auto* button = dynamic_cast<zobrin::KSButton*>(pressed);
    if (!button) return;
    if (selectedTabButton) selectedTabButton->SetFrame(0);
    button->SetFrame(2);
    selectedTabButton = button;
    if (messageLabel) messageLabel->SetVisible(false);
    // Friends picked on one tab must not carry over to the next, for example from Sent to Request.
    NBGiftingManager::GetInstance()->ClearSelectedFriendList();
    if (currentTabWidget && widgetPanel) {
        // A tab's own widget never holds the touch that switches tabs: the
        // tab buttons are the popup's.
        widgetPanel->RemoveWidget(currentTabWidget);
        // Cleared at once, because an unknown tab name or a missing login adds no new widget and
        // the pointer would outlast the removed one.
        currentTabWidget = nullptr;
    }
    selectedTab = button->getName();
    if (FacebookLoggedIn()) {
        LoadAndAddWidget(selectedTab);
    } else if (messageLabel) {
        messageLabel->SetText(kNotConnectedText);
        messageLabel->SetVisible(true);
    }
}

// Makes the widget that belongs to the tab's button name. Sent and Request share one class and
// differ in mode and layout, and both get the popup's gift parameters as their model. An unknown
// name returns before the panel or currentTabWidget is touched.
void GiftCenterPopup::LoadAndAddWidget(const std::string& tab) {
    if (!widgetPanel) return;
    const std::vector<std::string> parameters(giftParameters.begin(), giftParameters.end());
    zobrin::KSWidgetView* widget = nullptr;
    if (tab == "SentTabBtn" || tab == "RequestTabBtn") {
        const bool send = tab == "SentTabBtn";
        auto* model = new zobrin::KSGenericWidgetModel<std::vector<std::string>>(parameters);
        model->AddLayout(send ? "SentGiftsWidget_layout_widget" : "RequestGiftsWidget_layout_widget", 1);
        widget = new GiftSendRequestWidget(send ? "send" : "request");
        widget->initWithModel(model);
    } else if (tab == "GiftsTabBtn") {
        auto* model = new zobrin::KSGenericWidgetModel<std::string>(GiftWidgetView::kWidgetId);
        model->AddLayout(GiftWidgetView::kLayout, 1);
        widget = new GiftWidgetView(GiftWidgetView::kWidgetId);
        widget->initWithModel(model);
    } else if (tab == "InboxTabBtn") {
        // Asks for the requests as the tab opens; a kUpdateUI notice that comes while the tab is
        // open reloads the list through RefreshUI.
        NBGiftingManager::GetInstance()->UpdateAppRequests();
        widget = new GiftCollectWidget(GiftCollectWidget::kWidgetId);
    } else {
        return;
    }
    currentTabWidget = widget;
    widgetPanel->AddWidget(widget);
    widgetPanel->AddToInteractiveList(widget);
    if (tab == "SentTabBtn" || tab == "RequestTabBtn") TrackTabClick();
}

// Reports the opening of a Sent or Request tab, including the one selected when the popup opens.
// The first gift parameter picks the item name; a type other than the two here is not tracked.
void GiftCenterPopup::TrackTabClick() {
    const std::string& type = giftParameters[0];
    const char* item = type == "giftBox" ? "giftbox" : type == "randomCollectibles" ? "collectible" : nullptr;
    if (!item) return;
    const kestova::KSCasinoBalanceTexts balances = kestova::KSCasinoManager::GetInstance()->GetBalanceTexts();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "giftcenter", item, "click", "", balances.coins, balances.xp, balances.energy, kTrackInhouse, "");
}

void GiftCenterPopup::RefreshUI(engine::Object*) {
    if (selectedTab != "InboxTabBtn") return;
    // The cast gives null when no widget is up, as when Facebook was not logged in, and the notice
    // is then dropped.
    if (auto* inbox = dynamic_cast<GiftCollectWidget*>(currentTabWidget)) inbox->LoadAllAppRequests();
}

void GiftCenterPopup::CloseBtnTapped(engine::Object*) {
    // The picked friends live in the shared manager and would otherwise still be selected after
    // the popup is gone.
    NBGiftingManager::GetInstance()->ClearSelectedFriendList();
    ClosePopUp();
}

void GiftCenterPopup::FBConnectButtonPressed(engine::Object*) {
    kestova::KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
}

void GiftCenterPopup::OnMobileInviteButtonPressed(engine::Object*) {
    auto* button = GetLayoutObjectByName<zobrin::KSButton>("MobileInviteBtn");
    // The share sheet gets the button's centre as its position, or 0, 0 when the layout has no
    // such button.
    const float x = button ? button->GetCenterX() : 0;
    const float y = button ? button->GetCenterY() : 0;
    kestova::KSGenericUtils::GetInstance()->ShowShareActionSheet(
        zobrin::ZBRDeploymentSettings::GetString("mobileInviteMessage"), "", x, y);
}

}  // namespace lvb
