/*
 * Shows the awards of a status dictionary, credits them and closes once they have flown to the
 * HUD. LoadContent builds the layout, where CreateCustomObject parks icons and message in
 * notYetAdded, and ArrangeObjects moves the ones needed to the display list. A collect tap runs
 * Grant, which credits, stores the expected balances and starts a save, then the flight, whose end
 * closes the popup. UnloadContent uses those stored balances to repair a credit that a refresh
 * undid, and runs the collect step itself if it has not run yet. The flags userDataRefreshed,
 * rewardCollected and saveAccepted tie these steps together.
 */
#include "rewards/popups/LVBGenericRewardPopup.h"

#include "account/KSFacebookAdapter.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/ui/ZBROverlayScreen.h"
#include "framework/ui/ZBRScreenManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameEvents.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "lobby/HUDCoinFlyAnim.h"
#include "lobby/KSGenericHud.h"
#include "marketing/KSPlatformEventManager.h"
#include "marketing/KSPlatformEvents.h"
#include "product/LVBGameDelegate.h"
#include "rewards/popups/RewardSaveSequence.h"

#include <algorithm>
#include <cstdlib>

namespace lvb {

namespace {

constexpr const char* kRefreshNotification = kestova::KSUserDataManager::kRefreshUserDataSuccessNotification;
constexpr const char* kSaveNotification = kestova::KSGameEvents::SaveOffsetDataCallCompleted;
constexpr const char* kLoginTypeKey = "LOGIN_TYPE";
constexpr const char* kBonusDetail = "onetime_bonus";

LVBGameDelegate* Product() {
    return kestova::KSGame::GetCustomeGameDelegate<LVBGameDelegate>();
}

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

zobrin::ZBRNotificationCenter* Notifications() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// A HUD of another kind, or none, is left alone.
void RefreshHud() {
    if (auto* hud = dynamic_cast<kestova::KSGenericHud*>(kestova::KSCasinoManager::GetInstance()->getHUD()))
        hud->RefreshHUD(false);
}

// The analytics source of the login the player used; empty for none of the four.
std::string LoginSource() {
    const std::string login = Settings()->getString(kLoginTypeKey, "");
    if (login == "facebook") return "fb_login";
    if (login == "apple") return "apple_login";
    if (login == "google") return "google_login";
    if (login == "email") return "email_bonus";
    return std::string();
}

}  // namespace

LVBGenericRewardPopup::LVBGenericRewardPopup(engine::Dictionary* statusDict, RewardPopupType type,
                                             int64_t amount, bool collect)
    : KSPopupScreen(true, true), popupType(type), rewardAmount(amount), collectMode(collect) {
    engine::assignRetained(rewardStatusDict, statusDict);
    // A sign-on popup neither listens for a refresh nor asks for one; the grant itself marks its
    // data as refreshed.
    if (popupType == RewardPopupType::SingleSignOn) return;
    // The observer goes in before the request, so even an answer that comes at once is heard.
    Notifications()->addObserver(
        this, engine::callfuncO_selector(&LVBGenericRewardPopup::RefreshUserDataAfterSaving),
        kRefreshNotification, nullptr);
    observingRefresh = true;
    if (kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager())
        users->UserDataRefreshServer("");
}

LVBGenericRewardPopup::~LVBGenericRewardPopup() {
    StopObservingRefresh();
    if (observingSave) Notifications()->removeObserver(this, kSaveNotification);
    // What is still parked has no other owner. Drawables given to the display list were taken out
    // of this list by AddOwned, so nothing is destroyed twice.
    for (zobrin::ZBRDrawable* drawable : notYetAdded) drawable->Destroy();
    engine::safeRelease(rewardStatusDict);
}

// ArrangeObjects makes the labels from the dictionary while content loads, but Grant reads it when
// collecting. Replacing it in between pays amounts other than those on screen.
void LVBGenericRewardPopup::setRewardStatusDict(engine::Dictionary* dict) {
    engine::assignRetained(rewardStatusDict, dict);
}

// May be called repeatedly: the refresh answer, a grant and the destructor all come through here,
// and the flag makes later calls do nothing.
void LVBGenericRewardPopup::StopObservingRefresh() {
    if (!observingRefresh) return;
    Notifications()->removeObserver(this, kRefreshNotification);
    observingRefresh = false;
}

void LVBGenericRewardPopup::RefreshUserDataAfterSaving(engine::Object*) {
    // Answered, whether the refresh worked or not.
    userDataRefreshed = true;
    StopObservingRefresh();
}

// Tests presence, not size: an entry "0" still counts as an award and gets its icon and labels.
bool LVBGenericRewardPopup::HasKey(const char* key) const {
    return rewardStatusDict && rewardStatusDict->objectForKey(key) != nullptr;
}

// Reads only text entries; a value of another class gives 0. Parsing stops at the first character
// that is not part of a number, so "250" gives 250, "12abc" gives 12 and "abc" gives 0.
int64_t LVBGenericRewardPopup::AmountOf(const char* key) const {
    auto* text =
        rewardStatusDict ? dynamic_cast<engine::String*>(rewardStatusDict->objectForKey(key)) : nullptr;
    return text ? std::strtoll(text->getCString(), nullptr, 10) : 0;
}

void LVBGenericRewardPopup::AddOwned(zobrin::ZBRDrawable* drawable) {
    auto found = std::find(notYetAdded.begin(), notYetAdded.end(), drawable);
    if (!drawable || found == notYetAdded.end()) return;
    // Taken off the list before it is handed over, so the destructor will not destroy it too. A
    // second call no longer finds the drawable and returns above.
    notYetAdded.erase(found);
    addDisplayChild(drawable);
}

void LVBGenericRewardPopup::LoadContent() {
    KSPopupScreen::LoadContent();
    // The HTML views stay hidden while the popup is up; UnloadContent shows them again.
    kestova::KSCasinoManager::GetInstance()->SetVisibleHTMLViews(false);
    // The layout must come first: it creates the icons, title and message that ArrangeObjects
    // moves and fills.
    LoadLayout(kLayoutName, 1);
    ArrangeObjects();
}

// Returns null on every path, even when an object was made: each new object is already placed
// here, either in the display list or in notYetAdded.
zobrin::ZBRDrawable* LVBGenericRewardPopup::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    using zobrin::CreateObjectFromLayout;
    if (entry.type == "Animation") {
        auto* object = CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        object->SetAnimSpeed(0.4f);
        addDisplayChild(object);
    } else if (entry.type == "TitleAnim") {
        if (titleAnim) return nullptr;  // one title
        titleAnim = CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        titleAnim->SetAnimSpeed(0);
        addDisplayChild(titleAnim);
    } else if (entry.type == "Awards") {
        zobrin::ZBRBasicObject** slot = entry.name == "PowerUp"  ? &powerUpIcon
                                        : entry.name == "Energy" ? &energyIcon
                                        : entry.name == "Coin"   ? &coinIcon
                                                                 : nullptr;
        // An unknown name or a second entry for the same award makes nothing; overwriting the slot
        // would lose track of the first icon's pointer.
        if (!slot || *slot) return nullptr;
        *slot = CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        // Parked rather than shown, because the dictionary decides later which awards appear. An
        // icon whose award is absent stays here until the destructor.
        notYetAdded.push_back(*slot);
    } else if (entry.type == "Button" &&
               ((entry.name == "CollectBtn" && collectMode) || (entry.name == "OkBtn" && !collectMode))) {
        auto* button = CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        // Only one of the two buttons is ever built: CollectBtn in collect mode, OkBtn otherwise.
        if (collectMode) {
            button->SetCallback(this,
                                engine::callfuncO_selector(&LVBGenericRewardPopup::CollectButtonTapped));
            button->EnablePulsatingAnimation();
        } else {
            button->SetCallback(this,
                                engine::callfuncO_selector(&LVBGenericRewardPopup::ContinueButtonTapped));
        }
        AddToInteractiveList(button);
        addDisplayChild(button);
        // The layout position of the button is kept as the point from which the awards fly to the
        // HUD.
        buttonPosition = engine::Point{entry.x, entry.y};
    } else if (entry.type == "textbox") {
        if (messageLabel) return nullptr;
        messageLabel = new zobrin::KSBMFontLabel(kFont, "", 300, 1);
        messageLabel->SetScaleFromCenter(0.5f);
        messageLabel->SetOrigin(engine::Point{entry.x, entry.y});
        // The label has no text yet and is shown only for an expired or claimed promotion.
        notYetAdded.push_back(messageLabel);
    }
    return nullptr;
}

void LVBGenericRewardPopup::AddAwardLabels(zobrin::ZBRBasicObject* icon, const std::string& amount,
                                           const char* caption) {
    if (!icon) return;
    AddOwned(icon);
    // Both labels are centred on the icon: at x 100 with width 80 they sit at 140. With y 200 and
    // height 90 the amount goes to 210 and the caption to 280. They follow the icon's current
    // place, so any shift has to happen before this call.
    const float x = icon->GetX() + icon->GetWidth() / 2;
    auto* amountLabel = new zobrin::KSBMFontLabel(kFont, amount, 100, 1);
    amountLabel->SetScaleFromCenter(0.5f);
    amountLabel->SetOrigin(engine::Point{x, icon->GetY() + 10});
    addDisplayChild(amountLabel);
    auto* captionLabel = new zobrin::KSBMFontLabel(kFont, caption, 100, 1);
    captionLabel->SetScaleFromCenter(0.6f);
    captionLabel->SetOrigin(engine::Point{x, icon->GetY() + icon->GetHeight() - 10});
    addDisplayChild(captionLabel);
}

void LVBGenericRewardPopup::ArrangeObjects() {
    if (!rewardStatusDict) return;
    // Without "awardCount" one award is assumed, and the icons keep their layout positions.
    const int awards = HasKey("awardCount") ? static_cast<int>(AmountOf("awardCount")) : 1;
    const bool powerUps = HasKey("powerUps"), coins = HasKey("coins"), energy = HasKey("energy");
    // Moves by parts of the icon's own width: at x 200 with width 80, -0.5 gives 160 and 0.5 gives
    // 240.
    auto shift = [](zobrin::ZBRBasicObject* icon, float parts) {
        if (icon) icon->SetX(icon->GetX() + parts * icon->GetWidth());
    };
    // The missing key tells which two are present, and these part by half a width to each side. If
    // all three keys are there although the count says 2, nothing moves.
    if (awards == 2) {
        if (!powerUps) {
            shift(coinIcon, -0.5f);
            shift(energyIcon, 0.5f);
        } else if (!coins) {
            shift(powerUpIcon, -0.5f);
            shift(energyIcon, 0.5f);
        } else if (!energy) {
            shift(coinIcon, -0.5f);
            shift(powerUpIcon, 0.5f);
        }
    } else if (awards == 3) {
        // Energy stays in place, coins go one width to the left, and power-ups are set one of
        // their own widths to the right of energy. With energy and coins at 200 and widths of 80,
        // the row becomes 120, 200, 280.
        shift(coinIcon, -1);
        if (powerUpIcon && energyIcon) powerUpIcon->SetX(energyIcon->GetX() + powerUpIcon->GetWidth());
    }

    // The labels show the entry's text as it came, not the number parsed by AmountOf. The
    // dictionary is known to exist here because of the early return above.
    auto text = [this](const char* key) {
        auto* value = dynamic_cast<engine::String*>(rewardStatusDict->objectForKey(key));
        return value ? value->getString() : std::string();
    };
    if (powerUps) AddAwardLabels(powerUpIcon, text("powerUps"), "Power-Ups");
    if (coins) AddAwardLabels(coinIcon, text("coins"), "Coins");
    if (energy) AddAwardLabels(energyIcon, text("energy"), "Energy");

    if (popupType != RewardPopupType::Promo) {
        if (titleAnim) titleAnim->SetFrame(0);
        return;
    }
    if (!HasKey("promoStatus")) return;
    const std::string status = text("promoStatus");
    auto showMessage = [this](const char* message) {
        if (!messageLabel) return;
        messageLabel->SetText(message);
        AddOwned(messageLabel);
    };
    // The status is compared exactly, including the capital in "Reimbursement". Each known status
    // has its title frame; any other leaves title and message untouched.
    if (status == "expired") {
        if (titleAnim) titleAnim->SetFrame(2);
        showMessage("Sorry this reward is expired..!");
    } else if (status == "claimed") {
        if (titleAnim) titleAnim->SetFrame(1);
        showMessage("Sorry this reward is already claimed..!");
    } else if (status == "Reimbursement") {
        if (titleAnim) titleAnim->SetFrame(3);
    }
}

void LVBGenericRewardPopup::CollectButtonTapped(engine::Object*) {
    OnCollectButtonPress(false);
}

void LVBGenericRewardPopup::ContinueButtonTapped(engine::Object*) {
    OnContinueButtonPress();
}

void LVBGenericRewardPopup::Grant() {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    const int64_t coins = AmountOf("coins");
    const int64_t energy = AmountOf("energy");
    // The server does not know of this award: it goes in as a change that the
    // offset save below carries (a display credit would be one the server
    // already has, and would never reach it).
    casino->AddPrimaryCurrency(coins);
    casino->AddSecondaryCurrency(energy);
    grantedCoins = coins;
    grantedEnergy = energy;

    zobrin::ZBRUserDefaults* settings = Settings();
    // The balances are read after the credit, so the keys hold what the player should have from
    // now on: 1000 coins plus an award of 250 stores 1250. UnloadContent compares against them.
    settings->setLongLong(casino->GetPrimaryCurrency(), kUpdatedPrimaryKey);
    settings->setLongLong(casino->GetSecondaryCurrency(), kUpdatedSecondaryKey);
    settings->synchronize();

    const std::string source = LoginSource();
    // A player with another login type still gets the currency, but these two events are not sent.
    if (!source.empty()) {
        casino->TriggerMachineEventCurrencySource(kestova::kSourceFree, "coins", source,
                                                  static_cast<int32_t>(coins), kBonusDetail, "");
        casino->TriggerMachineEventCurrencySource(kestova::kSourceFree, "energy", source, energy,
                                                  kBonusDetail, "");
    }
    kestova::KSPlatformEventManager::GetInstance()->TriggerBonusCollect(
        kestova::KSPlatformEvents::BonusType::FB_CONNECT);

    // Only the sign-on reward is paid once per account; the record's flags
    // say nothing about promotions or reimbursements.
    if (popupType == RewardPopupType::SingleSignOn) {
        if (kestova::KSUserData* record = kestova::KSGame::GetUserData()) {
            // One grant sets one flag, chosen by whether Facebook is logged in at this moment.
            // OnCollectButtonPress refuses a sign-on reward only once both are set.
            if (kestova::KSFacebookAdapter::GetInstance()->IsLoggedIn())
                record->UpdateFBRewardedStatus();
            else
                record->UpdateSSORewardedStatus();
        }
    }

    // Comes after the credits and the flags, so that the save includes them.
    kestova::RewardSaveSequence::SaveOffsetsThenModified();
    if (LVBGameDelegate* product = Product()) product->UpdateMonetizationInSDKs();

    // Keeps the popup from being registered twice for the same notification.
    if (!observingSave) {
        Notifications()->addObserver(this,
                                     engine::callfuncO_selector(&LVBGenericRewardPopup::DataSaveSuccess),
                                     kSaveNotification, nullptr);
        observingSave = true;
    }
    // The spinner stays until DataSaveSuccess gets its answer or UnloadContent hides it.
    if (LVBGameDelegate* product = Product()) product->ShowLoadSpinner(kSpinnerName);
}

// Runs at most once per popup, from the tap or from UnloadContent. With fromUnload set the awards
// are paid without the flight, which would otherwise report back to a popup that is going away.
void LVBGenericRewardPopup::OnCollectButtonPress(bool fromUnload) {
    if (rewardCollected) return;
    bool grants = true;
    if (popupType == RewardPopupType::SingleSignOn) {
        kestova::KSUserData* record = kestova::KSGame::GetUserData();
        // Without a user record the sign-on reward is granted, as nothing says it was paid before.
        grants = !record || !record->GetSSORewardedStatus() || !record->GetFBRewardedStatus();
    }
    if (grants) {
        Grant();
        // After a grant the popup no longer waits for the server's refresh, so the flight below
        // can start at once.
        if (!userDataRefreshed) {
            StopObservingRefresh();
            userDataRefreshed = true;
        }
    }

    if (userDataRefreshed) {
        DisableAllButtons();
        if (!fromUnload) {
            zobrin::ZBROverlayScreen* overlay =
                zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay();
            // The animation lives in the overlay under a fixed name, so one that is already there
            // is reused. OnTweenComplete removes it by the same name.
            auto* fly = dynamic_cast<HUDCoinFlyAnim*>(overlay->GetZBRUpdatable(kFlyName));
            if (!fly) {
                fly = new HUDCoinFlyAnim(kFlyName);
                overlay->AddZBRUpdatable(fly, kFlyName, false);
            }
            if (HasKey("coins")) fly->CollectCoinsFrom(buttonPosition, this, kFlyTag);
            if (HasKey("energy")) fly->CollectEnergyFrom(buttonPosition, this, kFlyTag);
            if (HasKey("powerUps")) fly->CollectPowerupFrom(buttonPosition, this, kFlyTag);
        }
        if (LVBGameDelegate* product = Product()) product->SendBingoDataToMachine();
    }
    rewardCollected = true;
}

void LVBGenericRewardPopup::OnContinueButtonPress() {
    // A tap before the refresh was answered does nothing and leaves the button enabled, so the
    // player can tap again.
    if (!userDataRefreshed) return;
    DisableAllButtons();
    RefreshHud();
    ClosePopUp();
}

void LVBGenericRewardPopup::DataSaveSuccess(engine::Object* result) {
    auto* answer = dynamic_cast<zobrin::ZBRString*>(result);
    // Anything but a boolean text is not the awaited answer, and the popup keeps listening.
    if (!answer || !answer->isBool()) return;
    // Only "1" marks the save as accepted. Another boolean answer also ends the wait, but leaves
    // the flag as it was, so a later top-up is again a change to be saved.
    if (answer->getString() == "1") saveAccepted = true;
    if (LVBGameDelegate* product = Product()) product->HideLoadSpinner(kSpinnerName);
    Notifications()->removeObserver(this, kSaveNotification);
    observingSave = false;
}

void LVBGenericRewardPopup::OnTweenComplete(std::string) {
    // Up to three kinds of award fly with this popup as listener. Clearing collectMode at the
    // first report makes later ones return here, so the popup closes once.
    if (!collectMode) return;
    collectMode = false;
    zobrin::EngineUtils::GetInstance()->screenManager->GetOverlay()->RemoveZBRUpdatable(kFlyName, true);
    RefreshHud();
    ClosePopUp();
}

void LVBGenericRewardPopup::UnloadContent() {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    zobrin::ZBRUserDefaults* settings = Settings();
    const int64_t updatedPrimary = settings->getLongLong(kUpdatedPrimaryKey, 0);
    const int64_t updatedSecondary = settings->getLongLong(kUpdatedSecondaryKey, 0);
    // A fresh record that came back below what this popup credited is topped
    // up again, with this popup's own grant only: the keys may be an earlier
    // popup's, and a popup that granted nothing must not pay its dictionary.
    // Once the save has been answered the server counts the award, and only
    // the local balance needs it again.
    if (grantedCoins != 0 && casino->GetPrimaryCurrency() < updatedPrimary) {
        if (saveAccepted)
            casino->AddPrimaryCurrencyForDisplay(grantedCoins);
        else
            casino->AddPrimaryCurrency(grantedCoins);
    }
    // Tested apart from the coins, as a refresh may leave one balance short and not the other.
    if (grantedEnergy != 0 && casino->GetSecondaryCurrency() < updatedSecondary) {
        if (saveAccepted)
            casino->AddSecondaryCurrencyForDisplay(grantedEnergy);
        else
            casino->AddSecondaryCurrency(grantedEnergy);
    }
    kestova::KSUserDataManager* users = kestova::KSGame::GetUserDataManager();
    // A stored balance above 0 means a grant was recorded. The save follows the top-ups so that it
    // carries them, and uses the value read before the keys are cleared.
    if (updatedPrimary > 0 && users) users->SaveOffsetUserData();
    auto clearKeys = [settings] {
        settings->setLongLong(0, kUpdatedPrimaryKey);
        settings->setLongLong(0, kUpdatedSecondaryKey);
        settings->synchronize();
    };
    clearKeys();

    KSPopupScreen::UnloadContent();
    casino->SetVisibleHTMLViews(true);

    if (!rewardCollected) {
        // Reached when the popup goes away without a collect. Grant then writes both keys again,
        // after they were cleared above.
        OnCollectButtonPress(true);
        // Nothing is left to top up for this popup; kept, the keys would make
        // the next popup of this kind pay again.
        clearKeys();
    }

    LVBGameDelegate* product = Product();
    // Spinner and observer are dealt with after the late collect because Grant may have just set
    // up both; done earlier, they would outlast the popup's content.
    if (product) product->HideLoadSpinner(kSpinnerName);
    if (observingSave) {
        Notifications()->removeObserver(this, kSaveNotification);
        observingSave = false;
    }
    // Left to the end, when this popup has finished its own payout and cleanup.
    if (product) product->TriggerGamePriorityPopups();
}

}  // namespace lvb
