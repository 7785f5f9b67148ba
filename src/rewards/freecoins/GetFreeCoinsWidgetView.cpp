/*
 * Builds a free-coins widget from layout entries, keeping those of the model's kind, and tracks
 * whether its offer can still be claimed. The layout pass fills the member pointers, and once it
 * completes the claimed state is applied to marker, button and animations. Taps go to the
 * controller; the two connect taps also start a countdown, after which the buttons come back and
 * the claimed state is read again. A pointer stays null when its entry was absent or belonged to
 * another kind, so later code checks before use.
 */
#include "rewards/freecoins/GetFreeCoinsWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "rewards/freecoins/GetFreeCoinsWidgetController.h"
#include "rewards/freecoins/GetFreeCoinsWidgetModel.h"
#include "sales/KSSalesManager.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"

namespace zobrin {

namespace {

// Compares the text, not the pointers, since the left side is a std::string.
bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

// The kind a layout entry belongs to: 5 Facebook, 6 sign-on, 7 video.
int KindOfEntry(const std::string& name) {
    // Matches on the prefix, so a button and its art share a kind: "FBConnect", "FBConnectBg" and
    // "FBConnectButtonShine" all give 5. Any other name gives 0.
    if (name.rfind("FBConnect", 0) == 0) return kFreeCoinsFacebookConnect;
    if (name.rfind("SocialLoginConnect", 0) == 0) return kFreeCoinsSignOnConnect;
    if (name.rfind("WatchAd", 0) == 0) return kFreeCoinsWatchAd;
    return 0;
}

void Show(ZBRBasicObject* object, bool visible) {
    if (object) object->SetVisible(visible);
}

// Null is accepted because shine and glow exist only for the widget's own kind, and for video only
// when an ad was available.
void StopAndHide(ZBRBasicObject* object) {
    if (!object) return;
    object->SetAnimated(false);
    object->SetVisible(false);
}

}  // namespace

GetFreeCoinsWidgetView::GetFreeCoinsWidgetView(const std::string& name) : KSWidgetView(name) {
    kestova::KSSalesManager* sales = kestova::KSSalesManager::GetInstance();
    kestova::KSPlatformEventManager* events = kestova::KSPlatformEventManager::GetInstance();
    // The ad state is read here, before any layout entry is handled, because the video button and
    // its art depend on it. When both placements are set, the second answer replaces the first.
    if (sales->getLocPlacement())
        m_adAvailable = events->GetEventStatus(kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
                                               kestova::KSPlatformEvents::PopupName::LOC_CAROUSEL);
    if (sales->getOocPlacement())
        m_adAvailable = events->GetEventStatus(kestova::KSPlatformEvents::EventType::EARN_COINS_AD,
                                               kestova::KSPlatformEvents::PopupName::OOC_CAROUSEL);
}

int GetFreeCoinsWidgetView::Kind() const {
    auto* model = GetModel<GetFreeCoinsWidgetModel>();
    // Without a model the kind is 0, which matches no button, background, shine or glow, so none
    // of them is created.
    return model ? static_cast<int>(model->widgetType) : 0;
}

ZBRBasicObject* GetFreeCoinsWidgetView::GetShine(int kind) const {
    return kind == kFreeCoinsFacebookConnect ? m_fbShine
           : kind == kFreeCoinsSignOnConnect ? m_socialShine
           : kind == kFreeCoinsWatchAd       ? m_watchAdShine
                                             : nullptr;
}

ZBRBasicObject* GetFreeCoinsWidgetView::GetGlow(int kind) const {
    return kind == kFreeCoinsFacebookConnect ? m_fbGlow
           : kind == kFreeCoinsSignOnConnect ? m_socialGlow
           : kind == kFreeCoinsWatchAd       ? m_watchAdGlow
                                             : nullptr;
}

KSButton* GetFreeCoinsWidgetView::MakeButton(engine::String* frameName, const layoutData& entry,
                                             bool animated,
                                             void (GetFreeCoinsWidgetView::*callback)(engine::Object*)) {
    // The callback is a member of this view, so the button must not outlive it. Adding it to the
    // display list draws it; the interactive list is a separate registration.
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    button->SetCallback(this, engine::callfuncO_selector(callback));
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

ZBRBasicObject* GetFreeCoinsWidgetView::MakeObject(engine::String* frameName, const layoutData& entry,
                                                   bool animated) {
    auto* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
    addDisplayChild(object);
    return object;
}

std::string GetFreeCoinsWidgetView::WorthText() const {
    auto* model = GetModel<GetFreeCoinsWidgetModel>();
    if (!model) return std::string();
    kestova::KSInAppManager* store = kestova::KSInAppManager::GetInstance();
    if (store->getShowInLocalCurrency() && !model->inAppPack.empty()) {
        // A product id the store does not know falls back to the dollar worth.
        if (kestova::KSCoinPackageVO* package = store->GetInAppVOWithOutPackName(model->inAppPack))
            return package->GetDisplayPrice();
    }
    // Reached when local currency is off, the offer names no pack, or the lookup found nothing.
    return "$" + NumberToString<float>(model->dollarWorth, 2);
}

// Buttons and art are put on the display list here and answered with null, while labels are
// returned for the caller to handle. One layout can hold entries for all three kinds; those of the
// other kinds are dropped.
ZBRDrawable* GetFreeCoinsWidgetView::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                        bool animated) {
    auto* model = GetModel<GetFreeCoinsWidgetModel>();
    const int kind = Kind();
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    const int entryKind = KindOfEntry(name);
    if (type == "Button") {
        if (name == "FBConnect" && kind == kFreeCoinsFacebookConnect) {
            m_fbConnectButton =
                MakeButton(frameName, entry, animated, &GetFreeCoinsWidgetView::OnFacebookConnectBtnTap);
        } else if (name == "SocialLoginConnect" && kind == kFreeCoinsSignOnConnect) {
            m_socialLoginButton =
                MakeButton(frameName, entry, animated, &GetFreeCoinsWidgetView::OnEmailConnectBtnTap);
        } else if (name == "WatchAd" && kind == kFreeCoinsWatchAd) {
            m_watchAdButton =
                MakeButton(frameName, entry, animated, &GetFreeCoinsWidgetView::OnWatchAdBtnTap);
            // With no ad the button still appears but cannot be tapped.
            if (!m_adAvailable) m_watchAdButton->DisableButton();
        }
        return nullptr;
    }
    if (type == "HolderBg" && IsOneOf(name, {"FBConnectBg", "SocialLoginConnectBg", "WatchAdBg"})) {
        if (entryKind == kind) m_background = MakeObject(frameName, entry, animated);
        return nullptr;
    }
    const bool shine =
        type == "ShineAnimation" &&
        IsOneOf(name, {"FBConnectButtonShine", "SocialLoginConnectButtonShine", "WatchAdButtonShine"});
    const bool glow = type == "GlowAnimation" &&
                      IsOneOf(name, {"FBConnectGlowAnim", "SocialLoginConnectGlowAnim", "WatchAdGlowAnim"});
    if (shine || glow) {
        // For video without an ad the animations are not created at all, so a disabled button does
        // not shine.
        if (entryKind != kind || (kind == kFreeCoinsWatchAd && !m_adAvailable)) return nullptr;
        ZBRBasicObject* object = MakeObject(frameName, entry, animated);
        // A reference to the member pointer, so the assignment below fills the member itself. The
        // last branch can only be video, since the entry's kind equals the widget's and is one of
        // the three.
        ZBRBasicObject*& slot = kind == kFreeCoinsFacebookConnect ? (shine ? m_fbShine : m_fbGlow)
                                : kind == kFreeCoinsSignOnConnect ? (shine ? m_socialShine : m_socialGlow)
                                                                  : (shine ? m_watchAdShine : m_watchAdGlow);
        slot = object;
        return nullptr;
    }
    if (type == "Label" && model) {
        if (name == "InfoText")
            return LoadAndAddLabelFromConfig<ZBRBMFontLabel>(model->infoText, frameName, entry);
        if (name == "CoinAmount") {
            m_coinAmountLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(
                ZBRUtils::FormatNumberWithComma(model->rewardValue), frameName, entry);
            return m_coinAmountLabel;
        }
        if (name == "CoinText")
            return LoadAndAddLabelFromConfig<KSBMFontLabel>(model->rewardType, frameName, entry);
        if (name == "WorthText") {
            m_worthLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>("WORTH", frameName, entry);
            return m_worthLabel;
        }
        if (name == "DollarValue") {
            m_dollarValueLabel = LoadAndAddLabelFromConfig<KSBMFontLabel>(WorthText(), frameName, entry);
            return m_dollarValueLabel;
        }
        return nullptr;
    }
    if (type == "Claimed" && name == "Claimed") {
        m_claimedMarker = MakeObject(frameName, entry, animated);
        // Hidden until the claimed state is known. A video widget shows it only through
        // OnRewardClaimed.
        m_claimedMarker->SetVisible(false);
    }
    return nullptr;
}

void GetFreeCoinsWidgetView::OnInitcompleted() {
    ArrangeWidgetElements();
}

void GetFreeCoinsWidgetView::ArrangeWidgetElements() {
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    const int kind = Kind();
    if (kind == kFreeCoinsFacebookConnect) {
        // Being logged in counts as claimed even when the record is missing or does not mark the
        // reward yet.
        const bool claimed = kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn() ||
                             (record && record->GetFBRewardedStatus());
        Show(m_claimedMarker, claimed);
        if (m_fbConnectButton)
            claimed ? m_fbConnectButton->DisableButton() : m_fbConnectButton->EnableButton();
        if (claimed) OnEndAnimation(kind);
    } else if (kind == kFreeCoinsSignOnConnect) {
        // Only the record decides here, so with no record the offer counts as unclaimed and the
        // button is enabled.
        const bool claimed = record && record->GetSSORewardedStatus();
        Show(m_claimedMarker, claimed);
        if (m_socialLoginButton)
            claimed ? m_socialLoginButton->DisableButton() : m_socialLoginButton->EnableButton();
        if (claimed) OnEndAnimation(kind);
    } else if (kind == kFreeCoinsWatchAd) {
        // A video offer shows no worth, so both labels created during the layout pass are hidden
        // again. The button is left as creation set it.
        Show(m_worthLabel, false);
        Show(m_dollarValueLabel, false);
        auto* model = GetModel<GetFreeCoinsWidgetModel>();
        // A reward value of 0 reads "FREE" instead of "0"; a value of 500 keeps its number.
        if (m_coinAmountLabel && model && model->rewardValue == 0) m_coinAmountLabel->SetText("FREE");
    }
}

void GetFreeCoinsWidgetView::OnEndAnimation(int kind) {
    if (kind == kFreeCoinsFacebookConnect) {
        StopAndHide(m_fbShine);
        StopAndHide(m_fbGlow);
    } else if (kind == kFreeCoinsSignOnConnect) {
        StopAndHide(m_socialGlow);
        StopAndHide(m_socialShine);
    } else if (kind == kFreeCoinsWatchAd && m_adAvailable) {
        StopAndHide(m_watchAdShine);
        StopAndHide(m_watchAdGlow);
    }
}

void GetFreeCoinsWidgetView::OnFacebookConnectBtnTap(engine::Object*) {
    // Starts the countdown in OnViewUpdate that gives the button back if the connect never
    // completes. The button is disabled last, so whatever the controller call does, a second tap
    // cannot start the action again.
    m_waitingForAction = true;
    if (auto* controller = GetController<GetFreeCoinsWidgetController>()) controller->DoFBSignIn();
    if (m_fbConnectButton) m_fbConnectButton->DisableButton();
}

void GetFreeCoinsWidgetView::OnEmailConnectBtnTap(engine::Object*) {
    m_waitingForAction = true;
    if (auto* controller = GetController<GetFreeCoinsWidgetController>()) controller->ShareEmail();
    if (m_socialLoginButton) m_socialLoginButton->DisableButton();
}

void GetFreeCoinsWidgetView::OnWatchAdBtnTap(engine::Object*) {
    // No countdown is started and the button stays enabled, unlike the connect taps.
    if (auto* controller = GetController<GetFreeCoinsWidgetController>()) controller->RequestAd();
}

void GetFreeCoinsWidgetView::OnClubQbtnTap(engine::Object*) {
    m_waitingForAction = true;
    if (auto* controller = GetController<GetFreeCoinsWidgetController>()) controller->ClubQConnect();
    if (m_clubButton) m_clubButton->DisableButton();
}

// Applies the claimed look at once, without reading the record. A running countdown is not
// stopped.
void GetFreeCoinsWidgetView::OnRewardClaimed() {
    Show(m_claimedMarker, true);
    for (KSButton* button : {m_fbConnectButton, m_socialLoginButton, m_clubButton, m_watchAdButton})
        if (button) button->DisableButton();
}

void GetFreeCoinsWidgetView::OnViewUpdate() {
    if (!m_waitingForAction) return;
    // The countdown moves only while an action is pending: from 3, two updates return here and the
    // third goes on.
    if (--m_waitCountdown > 0) return;
    m_waitingForAction = false;
    // Only disabled buttons are touched, so one in another state, such as pressed, keeps it.
    for (KSButton* button : {m_fbConnectButton, m_socialLoginButton, m_clubButton})
        if (button && button->getCurrentState() == kButtonStateDisabled) button->EnableButton();
    // Reset for the next tap, which would otherwise find the countdown at zero and end its wait on
    // the first update.
    m_waitCountdown = kWaitUpdates;
    // Must follow the loop above, which enables buttons without asking whether the reward was
    // claimed; this disables the button again if it was.
    ArrangeWidgetElements();
}

}  // namespace zobrin
