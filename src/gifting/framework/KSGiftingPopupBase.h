// The abstract popup behind every tab of the framework gifting popup (the
// inbox for collecting, the invite screen for sending, requesting and
// inviting): the common frame layout with its close button, four tabs,
// Facebook connect and mobile invite buttons, title, subtitle and footer, the
// tab switch that replaces this popup with the screen of another tab, the tab
// view report, the Facebook login and the mobile share sheet.
//
// Ownership: the buttons and labels belong to the screen's display list; the
// footer text, the footer base and the frame are taken out of it and held by
// the popup, which draws them over its subclass's list and releases them on
// unload. The defaults record is retained.
#pragma once

#include "engine/Object.h"
#include "framework/ui/KSPopupScreen.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zobrin {

class KSButton;
class KSGiftingDefaultsVO;
class ZBRBasicObject;
class ZBRBMFontLabel;

// The kind of gifting screen; the tab buttons carry the same values.
enum GiftingScreenSrc : int32_t {
    GiftingScreenSrcNone = 0,
    GiftingScreenSrcCollect = 1,
    GiftingScreenSrcRequest = 2,
    GiftingScreenSrcSend = 3,
    GiftingScreenSrcInvite = 4,
};

class KSGiftingPopupBase : public KSPopupScreen {
public:
    // The hub's Facebook-sync popup name while a login started here runs.
    static constexpr const char* kFbSyncPopupName = "GiftingPopup";
    static constexpr float kTitleLineWidth = 500;

    KSGiftingPopupBase(bool openedFromTab, bool applyTween);
    ~KSGiftingPopupBase() override;

    // ---- KSPopupScreen ----
    // The frame layout named by the manager's popup base name, then the arrangement.
    void LoadContent() override;
    // Gives up the footer, the frame and the defaults record.
    void UnloadContent() override;
    // The first update marks the popup revealed.
    void Update(int64_t now) override;
    using KSPopupScreen::CreateCustomObject;
    // The buttons and labels of the base's own object names; every other entry
    // goes to the game screen's default creation.
    ZBRDrawable* CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                    bool animated) override;
    void ClosePopUp() override;

    // ---- Accessors ----
    // Hides the popup screen's own accessor; both answer the same button.
    virtual KSButton* getCloseButton() { return CloseButton; }
    virtual KSButton* getSendTab() { return SendTab; }
    virtual KSButton* getCollectTab() { return CollectTab; }
    virtual KSButton* getRequestTab() { return RequestTab; }
    virtual KSButton* getInviteTab() { return InviteTab; }
    virtual KSButton* getFbConnectBtn() { return FbConnectBtn; }
    virtual KSButton* getMobileInvite() { return MobileInvite; }
    virtual ZBRBMFontLabel* getTitleLbl() { return TitleLbl; }
    virtual ZBRBMFontLabel* getSubTitleLbl() { return SubTitleLbl; }
    virtual ZBRBMFontLabel* getGiftingFooterText() { return GiftingFooterText; }
    virtual ZBRBasicObject* getBgFrame() { return BgFrame; }
    virtual ZBRBasicObject* getGiftingFooterBase() { return GiftingFooterBase; }
    virtual KSGiftingDefaultsVO* getGiftingDefaultsVO() { return GiftingDefaultsVO; }
    // Retains the new record and releases the old one.
    virtual void setGiftingDefaultsVO(KSGiftingDefaultsVO* defaults);

    // ---- Operations ----
    // Finds and wires the frame's objects; ends with the texts of the screen type.
    virtual void ArrangeBaseLayoutObject();
    // The close button, the four tabs, the Facebook connect and the mobile
    // invite buttons join the screen's touch list, in that order.
    virtual void AddToChildScreen(KSInteractiveScreen* screen);
    // The tab buttons' callback: the value is the tab's screen type as text.
    virtual void OnTabClick(engine::Object* value);
    // Nothing in the base; the inbox refreshes here.
    virtual void PopupScreenRevealed() {}
    // The footer base, the footer text and the frame, over the subclass's list.
    virtual void DrawFromChildPopup();
    virtual void OnSendTabClick();
    virtual void OnCollectTabClick();
    virtual void OnRequestTabClick();
    virtual void OnInviteTabClick();
    virtual void OnCloseBtnClick(engine::Object* sender);
    virtual void OnFbConnectBtnClick(engine::Object* sender);
    virtual void OnMobileInviteClick(engine::Object* sender);
    // Scaled by the manager's title and subtitle scales; "\n" written as two
    // characters becomes a line break.
    virtual void SetPopupTitleAndSubTitle(const std::string& title, const std::string& subtitle);
    // An empty text shows nothing.
    virtual void ShowFooterText(const std::string& text);
    virtual void HideFooterText();
    // Disables the type's tab, reports the tab view and, without a Facebook
    // login, sets the type's titles. The type is not stored.
    virtual void SetCurrentScreenType(GiftingScreenSrc type);
    // A cell of the subclass's list reports a touch (its tick changed).
    virtual void OnScrollObjectTouch(engine::Object* cell, bool flag) = 0;

    // ---- State ----
    bool getIsFbLoggedIn() const { return isFbLoggedIn; }
    bool getIsRevealed() const { return isRevealed; }
    bool getOpenedFromTab() const { return openedFromTab; }
    GiftingScreenSrc getCurrentScreenType() const { return currentScreenType; }
    const std::vector<std::string>& getObjectNames() const { return objectNames; }

protected:
    // The screen of another tab, pushed on the screen manager.
    static void PushTabScreen(KSGiftingPopupBase* screen);
    // The screens of the tabs, opened from a tab and without tween-in: the
    // inbox for the collect tab, the invite screen for the others.
    static KSGiftingPopupBase* NewCollectScreen();
    static KSGiftingPopupBase* NewInviteScreen(GiftingScreenSrc openedFrom, GiftingScreenSrc type);
    // The first row of the "giftDefaults" sheet read afresh; an empty record
    // when the sheet has none (autoreleased either way).
    static KSGiftingDefaultsVO* ReadDefaults();

    KSButton* CloseButton = nullptr;
    KSButton* SendTab = nullptr;
    KSButton* CollectTab = nullptr;
    KSButton* RequestTab = nullptr;
    KSButton* InviteTab = nullptr;
    KSButton* FbConnectBtn = nullptr;
    KSButton* MobileInvite = nullptr;
    ZBRBMFontLabel* TitleLbl = nullptr;
    ZBRBMFontLabel* SubTitleLbl = nullptr;
    ZBRBMFontLabel* GiftingFooterText = nullptr;
    ZBRBasicObject* BgFrame = nullptr;
    ZBRBasicObject* GiftingFooterBase = nullptr;
    KSGiftingDefaultsVO* GiftingDefaultsVO = nullptr;
    std::vector<std::string> objectNames;
    bool isFbLoggedIn = false;
    bool isRevealed = false;
    bool openedFromTab = false;
    GiftingScreenSrc currentScreenType = GiftingScreenSrcNone;

private:
    void ReleaseOwnedObjects();
};

}  // namespace zobrin
