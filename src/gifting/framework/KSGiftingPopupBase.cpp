/*
 * Provides what the gifting screens share: the row of tabs, the titles, the footer, and the switch
 * from one tab's screen to the next. LoadContent creates the objects from the layout, and
 * ArrangeBaseLayoutObject then fetches them by name, wires the buttons and finishes by applying
 * the screen type. A tab click pushes a new screen and closes this one, so a popup keeps one type
 * for its life on the stack. The footer and the frame leave the display list and are drawn through
 * DrawFromChildPopup. Their references, and the one on the defaults, are given up on unloading or
 * destruction, whichever comes first.
 */
#include "gifting/framework/KSGiftingPopupBase.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingInviteScreen.h"
#include "gifting/framework/KSGiftingManager.h"
#include "platform/KSGenericUtils.h"

#include <algorithm>

namespace zobrin {

namespace {

constexpr int kInHouseTracking = 1;

// The sheet's texts spell a line break as a backslash followed by an n; the pair becomes one real
// newline, so the four characters A, backslash, n, B end up as three.
std::string WithLineBreaks(const std::string& text) {
    return ZBRString::replaceString(text, "\\n", "\n");
}

// The texts are pointers to members, not strings: the static tables hold no defaults object, and
// the caller applies them to the one it has just read.
struct ScreenTexts {
    const char* tracked;
    std::string KSGiftingDefaultsVO::*title;
    std::string KSGiftingDefaultsVO::*subtitle;
};

// By screen type 1 to 4; the type's tab is the one disabled.
const ScreenTexts* TextsOf(GiftingScreenSrc type) {
    // Built on first use and kept for the whole run, so the returned pointer stays valid for the
    // caller.
    static const ScreenTexts kCollect{"collect", &KSGiftingDefaultsVO::collectTitleNonFB,
                                      &KSGiftingDefaultsVO::collectSubTitleNonFB};
    static const ScreenTexts kRequest{"request", &KSGiftingDefaultsVO::requestTitleNonFB,
                                      &KSGiftingDefaultsVO::requestSubTitleNonFB};
    static const ScreenTexts kSend{"send", &KSGiftingDefaultsVO::sendTitleNonFB,
                                   &KSGiftingDefaultsVO::sendSubTitleNonFB};
    static const ScreenTexts kInvite{"invite", &KSGiftingDefaultsVO::inviteTitleNonFB,
                                     &KSGiftingDefaultsVO::inviteSubTitleNonFB};
    switch (type) {
        case GiftingScreenSrcCollect:
            return &kCollect;
        case GiftingScreenSrcRequest:
            return &kRequest;
        case GiftingScreenSrcSend:
            return &kSend;
        case GiftingScreenSrcInvite:
            return &kInvite;
        // A type without a screen gives null, which SetCurrentScreenType takes as nothing to track
        // and empty titles.
        default:
            return nullptr;
    }
}

// Gives 0 without a button, so OnMobileInviteClick can pass a position even when the layout has no
// such button.
float CentreX(KSButton* button) {
    return button ? button->GetCenterX() : 0;
}

float CentreY(KSButton* button) {
    return button ? button->GetCenterY() : 0;
}

}  // namespace

KSGiftingPopupBase::KSGiftingPopupBase(bool openedFromTab, bool applyTween)
    : KSPopupScreen(applyTween, true),
      objectNames{"Close",           "Send",     "Collect",           "Request", "Invite", "FbConnect",
                  "MobileInviteBtn", "SubTitle", "GiftingFooterText", "Title"},
      isFbLoggedIn(kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn()),
      openedFromTab(openedFromTab) {
    // The login state was read once in the list above; the connect button and the titles go by
    // that value and do not ask the adapter again.
    setGiftingDefaultsVO(ReadDefaults());
}

// Does nothing more after UnloadContent, which has already released the objects and cleared the
// pointers.
KSGiftingPopupBase::~KSGiftingPopupBase() {
    ReleaseOwnedObjects();
}

// Each pointer is cleared after its release, so a second call releases nothing twice and the
// drawing and footer methods find null instead of a dead object.
void KSGiftingPopupBase::ReleaseOwnedObjects() {
    if (GiftingFooterText) GiftingFooterText->release();
    if (GiftingFooterBase) GiftingFooterBase->release();
    if (BgFrame) BgFrame->release();
    GiftingFooterText = nullptr;
    GiftingFooterBase = nullptr;
    BgFrame = nullptr;
    setGiftingDefaultsVO(nullptr);
}

KSGiftingDefaultsVO* KSGiftingPopupBase::ReadDefaults() {
    // Only the first row counts. A first row of another class fails the cast and is treated like
    // an empty sheet.
    engine::Array* rows =
        kestova::KSGameDataManager::GetVOArray<KSGiftingDefaultsVO>(KSGiftingManager::GIFT_DEFAULTS_SHEET);
    if (rows && rows->count() > 0)
        if (auto* defaults = dynamic_cast<KSGiftingDefaultsVO*>(rows->objectAtIndex(0))) return defaults;
    // As the manager does: without the sheet the texts are empty and every
    // limit 0, so the popup shows nothing rather than failing.
    engine::log("[KSGiftingPopupBase] the sheet %s has no row; empty defaults are used",
                KSGiftingManager::GIFT_DEFAULTS_SHEET);
    return new KSGiftingDefaultsVO();
}

// The new object is retained before the old one is released, so it cannot die in between if the
// old one held it. Passing null just gives up the current defaults.
void KSGiftingPopupBase::setGiftingDefaultsVO(KSGiftingDefaultsVO* defaults) {
    if (defaults == GiftingDefaultsVO) return;
    if (defaults) defaults->retain();
    if (GiftingDefaultsVO) GiftingDefaultsVO->release();
    GiftingDefaultsVO = defaults;
}

// ---- Loading and the layout --------------------------------------------------------------------------

void KSGiftingPopupBase::LoadContent() {
    // The order matters: the layout must be loaded before ArrangeBaseLayoutObject can find its
    // objects by name.
    KSPopupScreen::LoadContent();
    LoadLayout(KSGiftingManager::GetInstance()->getPopupBaseName(), 1);
    ArrangeBaseLayoutObject();
}

ZBRDrawable* KSGiftingPopupBase::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                    bool animated) {
    // Name and type must both fit. A "Title" that is no Label goes to the base class, as do
    // "GiftingFooterBase" and "Frame", which are not in the list.
    const bool ours = std::find(objectNames.begin(), objectNames.end(), entry.name) != objectNames.end();
    if (ours && entry.type == "Button") {
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        addDisplayChild(button);
        return button;
    }
    if (ours && entry.type == "Label") {
        auto* label = CreateObjectFromLayout<ZBRBMFontLabel>(frameName, entry, animated);
        // Labels start empty; SetPopupTitleAndSubTitle and ShowFooterText fill them later.
        label->InitWithString("", KSGiftingManager::GetInstance()->getGiftLabelFont(), 1);
        addDisplayChild(label);
        return label;
    }
    return ZBRGameScreen::CreateCustomObject(frameName, entry, animated);
}

void KSGiftingPopupBase::ArrangeBaseLayoutObject() {
    // Every pointer may be null after these lookups, which is why the uses below and in the other
    // methods check first.
    CloseButton = GetLayoutObjectByName<KSButton>("Close");
    SendTab = GetLayoutObjectByName<KSButton>("Send");
    CollectTab = GetLayoutObjectByName<KSButton>("Collect");
    RequestTab = GetLayoutObjectByName<KSButton>("Request");
    InviteTab = GetLayoutObjectByName<KSButton>("Invite");
    FbConnectBtn = GetLayoutObjectByName<KSButton>("FbConnect");
    MobileInvite = GetLayoutObjectByName<KSButton>("MobileInviteBtn");
    TitleLbl = GetLayoutObjectByName<ZBRBMFontLabel>("Title");
    SubTitleLbl = GetLayoutObjectByName<ZBRBMFontLabel>("SubTitle");
    GiftingFooterText = GetLayoutObjectByName<ZBRBMFontLabel>("GiftingFooterText");
    GiftingFooterBase = GetLayoutObjectByName<ZBRBasicObject>("GiftingFooterBase");
    BgFrame = GetLayoutObjectByName<ZBRBasicObject>("Frame");
    // A layout without one of them still opens; what it lacks is not shown.
    if (!CloseButton || !SendTab || !CollectTab || !RequestTab || !InviteTab || !FbConnectBtn ||
        !MobileInvite || !TitleLbl || !SubTitleLbl || !GiftingFooterText || !GiftingFooterBase || !BgFrame)
        engine::log("[KSGiftingPopupBase] the layout %s lacks some of the popup's objects",
                    KSGiftingManager::GetInstance()->getPopupBaseName().c_str());
    setCloseButton(CloseButton);

    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    if (GiftingFooterText) {
        GiftingFooterText->InitWithString("", manager->getGiftLabelFont(), 1);
        GiftingFooterText->SetOrigin(
            engine::Point{GiftingFooterText->GetCenterX(), GiftingFooterText->GetCenterY()});
        GiftingFooterText->SetScaleFromCenter(manager->getGiftLabelFontScale());
    }
    // Drawn by DrawFromChildPopup over the subclass's list; the references
    // the display list held are now the popup's.
    for (ZBRDrawable* drawn :
         {static_cast<ZBRDrawable*>(GiftingFooterText), static_cast<ZBRDrawable*>(GiftingFooterBase),
          static_cast<ZBRDrawable*>(BgFrame)}) {
        if (drawn) removeDisplayChild(drawn);
    }

    // Has to follow the lookups, since it registers the buttons through the pointers they set.
    AddToChildScreen(this);

    if (CloseButton)
        CloseButton->SetCallback(this, engine::callfuncO_selector(&KSGiftingPopupBase::OnCloseBtnClick));
    const std::pair<KSButton*, int> tabs[] = {{SendTab, GiftingScreenSrcSend},
                                              {CollectTab, GiftingScreenSrcCollect},
                                              {RequestTab, GiftingScreenSrcRequest},
                                              {InviteTab, GiftingScreenSrcInvite}};
    for (const auto& [tab, value] : tabs) {
        if (!tab) continue;
        // All four tabs share one handler. The type travels as a number in a string, which
        // OnTabClick turns back with intValue.
        tab->ChangeTargetFunction(this, engine::callfuncO_selector(&KSGiftingPopupBase::OnTabClick),
                                  ZBRString::createWithInt(value));
    }
    if (FbConnectBtn)
        FbConnectBtn->SetCallback(this, engine::callfuncO_selector(&KSGiftingPopupBase::OnFbConnectBtnClick));
    if (MobileInvite)
        MobileInvite->SetCallback(this, engine::callfuncO_selector(&KSGiftingPopupBase::OnMobileInviteClick));

    // The width is in place before SetCurrentScreenType writes the first titles at the end of this
    // method.
    for (ZBRBMFontLabel* label : {TitleLbl, SubTitleLbl})
        if (label) label->SetWidth(kTitleLineWidth);
    if (MobileInvite) MobileInvite->SetVisible(false);
    // A player who is already logged in has no use for the connect button, so it is both disabled
    // and hidden.
    if (isFbLoggedIn && FbConnectBtn) {
        FbConnectBtn->DisableButton();
        FbConnectBtn->SetVisible(false);
    }
    // The footer stays hidden until ShowFooterText is called with a text.
    HideFooterText();
    // Comes last because it needs the tab and label pointers. currentScreenType must hold the
    // screen's type by now, or no tab is disabled and nothing is tracked.
    SetCurrentScreenType(currentScreenType);
}

void KSGiftingPopupBase::AddToChildScreen(KSInteractiveScreen* screen) {
    // Takes any interactive screen, so the popup's buttons can also be registered with a screen
    // other than the popup itself. Buttons the layout lacks are skipped.
    if (!screen) return;
    for (KSButton* button :
         {CloseButton, SendTab, CollectTab, RequestTab, InviteTab, FbConnectBtn, MobileInvite})
        if (button) screen->AddToInteractiveList(button);
}

// ---- Screen type, titles and footer --------------------------------------------------------------------

void KSGiftingPopupBase::SetCurrentScreenType(GiftingScreenSrc type) {
    // The argument is not stored: tab clicks go on comparing with currentScreenType. An unknown
    // type leaves the tabs alone and gives empty titles.
    const ScreenTexts* texts = TextsOf(type);
    KSButton* tab = nullptr;
    switch (type) {
        case GiftingScreenSrcCollect:
            tab = CollectTab;
            break;
        case GiftingScreenSrcRequest:
            tab = RequestTab;
            break;
        case GiftingScreenSrcSend:
            tab = SendTab;
            break;
        case GiftingScreenSrcInvite:
            tab = InviteTab;
            break;
        default:
            break;
    }
    // The current screen's own tab is switched off, while the others stay usable.
    if (tab) tab->DisableButton();
    if (texts) {
        kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
        // Sent on every call with a known type, together with the player's currency, XP and level
        // at that moment, so calling the method twice tracks the screen twice.
        kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
            "giftcenter", texts->tracked, "click", NumberToString(casino->GetPrimaryCurrency()),
            NumberToString(casino->GetXP()), NumberToString(casino->GetCurrentLevel()), kInHouseTracking, "",
            "");
    }
    // The titles below are the NonFB ones. For a logged-in player the labels keep what they have
    // until SetPopupTitleAndSubTitle is called.
    if (isFbLoggedIn) return;
    // Read from the sheet again, so replacing or clearing GiftingDefaultsVO does not alter these
    // titles.
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    if (texts)
        SetPopupTitleAndSubTitle(defaults->*(texts->title), defaults->*(texts->subtitle));
    else
        SetPopupTitleAndSubTitle("", "");
}

// Each label is set on its own, so a layout with only one of them still shows that one. Empty
// strings blank the labels.
void KSGiftingPopupBase::SetPopupTitleAndSubTitle(const std::string& title, const std::string& subtitle) {
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    if (TitleLbl) {
        TitleLbl->SetScaleFromCenter(manager->getGiftPopupTitleFontScale());
        TitleLbl->SetText(WithLineBreaks(title));
    }
    if (SubTitleLbl) {
        SubTitleLbl->SetScaleFromCenter(manager->getGiftPopupSubTitleFontScale());
        SubTitleLbl->SetText(WithLineBreaks(subtitle));
    }
}

void KSGiftingPopupBase::ShowFooterText(const std::string& text) {
    // An empty text leaves the footer as it is, even one already showing; removing it takes
    // HideFooterText.
    if (text.empty()) return;
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    if (GiftingFooterBase) GiftingFooterBase->SetVisible(true);
    if (!GiftingFooterText) return;
    GiftingFooterText->SetVisible(true);
    // The label is initialised anew and then scaled, the same two steps as in
    // ArrangeBaseLayoutObject.
    GiftingFooterText->InitWithString(WithLineBreaks(text), manager->getGiftLabelFont(), 1);
    GiftingFooterText->SetScaleFromCenter(manager->getGiftLabelFontScale());
}

// The text is emptied as well as hidden, so an old footer cannot reappear if the label is merely
// made visible again.
void KSGiftingPopupBase::HideFooterText() {
    if (GiftingFooterBase) GiftingFooterBase->SetVisible(false);
    if (!GiftingFooterText) return;
    GiftingFooterText->SetVisible(false);
    GiftingFooterText->SetText("");
}

// These three are off the display list, so they appear only when this is called. The text is drawn
// after its base, and the frame last, over both.
void KSGiftingPopupBase::DrawFromChildPopup() {
    for (ZBRDrawable* drawn :
         {static_cast<ZBRDrawable*>(GiftingFooterBase), static_cast<ZBRDrawable*>(GiftingFooterText),
          static_cast<ZBRDrawable*>(BgFrame)})
        if (drawn) drawn->Draw();
}

// ---- Life cycle -------------------------------------------------------------------------------------------

void KSGiftingPopupBase::Update(int64_t now) {
    KSPopupScreen::Update(now);
    // PopupScreenRevealed runs once, on the first update. The flag is set before the call, so an
    // update triggered from inside it would not run it again.
    if (isRevealed) return;
    isRevealed = true;
    PopupScreenRevealed();
}

void KSGiftingPopupBase::ClosePopUp() {
    KSPopupScreen::ClosePopUp();
}

void KSGiftingPopupBase::UnloadContent() {
    // The base class unloads first, and the popup's own references go after it.
    KSPopupScreen::UnloadContent();
    ReleaseOwnedObjects();
}

// ---- Tabs and buttons
// --------------------------------------------------------------------------------------

void KSGiftingPopupBase::OnTabClick(engine::Object* value) {
    auto* text = dynamic_cast<engine::String*>(value);
    // A value that is no string counts as no type.
    const int type = text ? text->intValue() : GiftingScreenSrcNone;
    // A click for the type already shown is ignored, or the screen would be replaced by a copy of
    // itself. From Send, a click on Request goes on to OnRequestTabClick, which pushes an invite
    // screen opened from Send with type Request, and then this popup closes.
    if (type == currentScreenType) return;
    switch (type) {
        case GiftingScreenSrcCollect:
            OnCollectTabClick();
            break;
        case GiftingScreenSrcRequest:
            OnRequestTabClick();
            break;
        case GiftingScreenSrcSend:
            OnSendTabClick();
            break;
        case GiftingScreenSrcInvite:
            OnInviteTabClick();
            break;
        default:
            break;
    }
    // The new tab's screen is already on the stack: this one leaves at once.
    setApplyTween(false);
    ClosePopUp();
}

// Passes the new screen on to the screen manager. Without a manager nobody else would hold it, so
// the creator's reference is released here.
void KSGiftingPopupBase::PushTabScreen(KSGiftingPopupBase* screen) {
    if (!screen) return;
    ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
    if (screens)
        screens->AddScreen(screen);
    else
        screen->release();
}

// In all four tab handlers the popup manager hears of the close before the next screen is pushed.
// The current type goes along as the tab the new screen was opened from.
void KSGiftingPopupBase::OnSendTabClick() {
    KSPopupManager::GetInstance()->KSPopupClosed();
    PushTabScreen(NewInviteScreen(currentScreenType, GiftingScreenSrcSend));
}

// Collect has a screen of its own, made by NewCollectScreen, and is not told which tab it was
// opened from.
void KSGiftingPopupBase::OnCollectTabClick() {
    KSPopupManager::GetInstance()->KSPopupClosed();
    PushTabScreen(NewCollectScreen());
}

void KSGiftingPopupBase::OnRequestTabClick() {
    KSPopupManager::GetInstance()->KSPopupClosed();
    PushTabScreen(NewInviteScreen(currentScreenType, GiftingScreenSrcRequest));
}

void KSGiftingPopupBase::OnInviteTabClick() {
    KSPopupManager::GetInstance()->KSPopupClosed();
    PushTabScreen(NewInviteScreen(currentScreenType, GiftingScreenSrcInvite));
}

// Turns the tween on even if the popup came from a tab without one, unlike OnTabClick, which turns
// it off.
void KSGiftingPopupBase::OnCloseBtnClick(engine::Object*) {
    setApplyTween(true);
    ClosePopUp();
}

void KSGiftingPopupBase::OnFbConnectBtnClick(engine::Object*) {
    // Set before the login starts, so the name is in place whenever the login ends.
    kestova::KSGame::GetInstance()->setFbSyncPopupName(kFbSyncPopupName);
    kestova::KSFacebookAdapter::GetInstance()->LogIntoFBWithPresetPermissions();
}

void KSGiftingPopupBase::OnMobileInviteClick(engine::Object*) {
    // The defaults are gone after unloading, and a click arriving then does nothing.
    if (!GiftingDefaultsVO) return;
    KSGiftingDefaultsVO* d = GiftingDefaultsVO;
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    // The image address decides the kind of share sheet: with one the image goes along, without
    // one only title and subject do. Both get the button's centre as position.
    if (!d->mobileInviteImgUrl.empty())
        utils->ShowShareActionSheetWithImage(d->mobileInviteTitle, d->mobileInviteSubject,
                                             d->mobileInviteImgUrl, CentreX(MobileInvite),
                                             CentreY(MobileInvite));
    else
        utils->ShowShareActionSheet(d->mobileInviteTitle, d->mobileInviteSubject, CentreX(MobileInvite),
                                    CentreY(MobileInvite));
}

// The send, request and invite tabs' screen (opened from a tab, no tween-in).
KSGiftingPopupBase* KSGiftingPopupBase::NewInviteScreen(GiftingScreenSrc openedFrom, GiftingScreenSrc type) {
    // One class serves three tabs, and type tells it which. The caller holds the new object's
    // reference until PushTabScreen takes it.
    return new KSGiftingInviteScreen(openedFrom, type, true, false);
}

}  // namespace zobrin
