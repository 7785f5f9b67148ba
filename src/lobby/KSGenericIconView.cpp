/*
 * Turns a lobby layout into one machine icon and keeps it in step with its model.
 * CreateCustomObject builds the parts entry by entry and fills the member pointers,
 * OnInitcompleted corrects them for machines without a level gate, and OnViewUpdate then polls the
 * model every frame. The model's state is the single source for what is shown: other handlers
 * change the model, and the next update passes the new state to UpdateViewWithStatus. Taps and
 * purchases enter through button callbacks and a notification. The glow, pulse and wiggle are
 * chains of tweens whose end callbacks start the next step. A layout may leave out parts, so a
 * null member pointer is a normal case.
 */
#include "lobby/KSGenericIconView.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRDate.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/display/ZBRLayouter.h"
#include "framework/display/ZBRTexture2D.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/CustomFontVO.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/data/KSMachineManager.h"
#include "game/data/KSMachineVO.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"
#include "store/KSCoinPackageVO.h"
#include "store/KSInAppManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestova {

using zobrin::CreateObjectFromLayout;
using zobrin::KSBMFontLabel;
using zobrin::KSButton;
using zobrin::KSMeterObject;
using zobrin::Tweener;
using zobrin::ZBRBasicObject;

namespace {

// Used by both the unlock info and the unlock text, so the two labels show the same words.
constexpr const char* kComingSoon = "COMING SOON!";

// Plain substring test, case-sensitive. Where one entry name contains another, the longer one has
// to be tested first in CreateCustomObject.
bool Contains(const std::string& name, const char* word) {
    return name.find(word) != std::string::npos;
}

// Accepts null, because a layout need not contain every part. Callers can therefore switch parts
// on and off without checking each pointer.
template <class T>
void Show(T* object, bool visible) {
    if (object) object->SetVisible(visible);
}

void SetText(KSBMFontLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

// Without a user record the country is empty and the text ends after "in". The buffer holds 127
// characters plus the terminator and the fixed words take 17, so snprintf cuts a country after 110
// bytes.
std::string NotAvailableText() {
    KSUserData* record = KSUserDataManager::GetInstance()->getKSUserObject();
    const std::string country = record ? record->GetCountry() : std::string();
    char text[128];
    std::snprintf(text, sizeof text, "Not available in %s", country.c_str());
    return text;
}

// True only when the catalogue's dictionary holds a boxed int of exactly 1 for this machine. A
// missing key gives a null object, the dynamic_cast keeps it null, and the answer is false.
// IconTouched removes the key again.
bool ShowsPlayButton(const KSMachineVO* machine) {
    engine::Dictionary* shown = KSMachineManager::GetInstance()->getShowPlayBtnForMachine();
    if (!shown || !machine) return false;
    auto* one = dynamic_cast<zobrin::BoxedNumber<int>*>(shown->objectForKey(machine->machine_identifier));
    return one && one->getValue() == 1;
}

// The tween update callbacks receive their current value as a boxed double. Anything else, null
// included, counts as 0.
double ValueOf(engine::Object* value) {
    auto* number = dynamic_cast<zobrin::BoxedNumber<double>*>(value);
    return number ? number->getValue() : 0.0;
}

}  // namespace

// Type 0 makes a "Big" tile and every other value a "Small" one. The delegate may be null, since
// IconTouched checks it before the call. The observer registered here is taken off in the
// destructor.
KSGenericIconView::KSGenericIconView(const std::string& widgetId, KSIconType iconType,
                                     KSGenericIconViewDelegate* delegate, const std::string& source)
    : KSWidgetView(widgetId), KSTile(iconType == 0 ? "Big" : "Small"), delegate(delegate), source(source) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callfuncO_selector(&KSGenericIconView::OnPurchaseSuccess), PurchaseSuccess, nullptr);
}

// The notification centre was given this object as the target, so the entry has to go before the
// object does. Otherwise a later purchase would call into a destroyed view.
KSGenericIconView::~KSGenericIconView() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this, PurchaseSuccess);
}

// Null when there is no model or the model has no machine. A non-null result therefore also proves
// that GetIconModel() is non-null, which Purchasable relies on.
KSMachineVO* KSGenericIconView::Machine() const {
    KSGenericIconModelBase* iconModel = GetIconModel();
    return iconModel ? iconModel->getMachine() : nullptr;
}

// Without a model the answer is coming soon, the same value lastShownState starts with.
KSMachineState KSGenericIconView::State() const {
    KSGenericIconModelBase* iconModel = GetIconModel();
    return iconModel ? iconModel->getState() : KSMachineStateComingSoon;
}

// Needs a machine, purchases switched on, a pack id on the machine, a room not yet bought in this
// category, and no maintenance. It decides whether the buy button starts visible and whether a
// price label is built at all.
bool KSGenericIconView::Purchasable() const {
    KSMachineVO* machine = Machine();
    if (!machine || !KSGameDataManager::GetInstance()->isPurchaseEnabled()) return false;
    if (machine->machine_purchasePackId.empty()) return false;
    if (KSMachineManager::GetInstance()->IsPurchasedRoomAvailable(machine->machine_identifier,
                                                                  GetIconModel()->getCategory()))
        return false;
    return State() != KSMachineStateUnderMaintenance;
}

// Tells the error tracker which machine has no store package. The second part of the message names
// the consequence: "no price" from building the label, "nothing bought" from the buy button.
void KSGenericIconView::ReportMissingPackage(const char* where) const {
    KSMachineVO* machine = Machine();
    char message[256];
    std::snprintf(message, sizeof message, "Machine id : %s, %s",
                  machine ? machine->machine_identifier.c_str() : "", where);
    KSInhouseErrorTracker::GetInstance()->TrackErrorMessageFromMainThread(
        "Room Package Missing", message, KSInhouseErrorTracker::GetFrameworkOwner());
}

// The size comes from the data given to setIconHolderData, not from the "IconHolder" entry read in
// CreateCustomObject, so the owner has to set it. A width of 401 gives 200, as the fraction is
// dropped.
int32_t KSGenericIconView::GetWidth() {
    return static_cast<int32_t>(iconHolderData.w / 2);
}

int32_t KSGenericIconView::GetHeight() {
    return static_cast<int32_t>(iconHolderData.h / 2);
}

// Called once per layout entry; picks the part by the entry's type and name and remembers it in a
// member. Null means that this icon builds nothing for the entry. The tests run from top to bottom
// and many match substrings, so their order matters.
zobrin::ZBRDrawable* KSGenericIconView::CreateCustomObject(engine::String* frameName,
                                                           const zobrin::layoutData& entry, bool animated) {
    KSMachineVO* machine = Machine();
    if (!machine) return nullptr;
    const std::string& name = entry.name;
    const KSMachineState state = State();
    (void)animated;

    // These helpers create a part, set its first visibility and put it in the display list, which
    // owns it. The member pointers assigned from them are only borrowed and must not be deleted.
    auto frame = [&](bool visible) {
        ZBRBasicObject* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, false);
        object->SetVisible(visible);
        addDisplayChild(object);
        return object;
    };
    auto animation = [&](float speed, bool visible) {
        ZBRBasicObject* object = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, true);
        object->SetAnimSpeed(speed);
        object->SetVisible(visible);
        addDisplayChild(object);
        return object;
    };
    // Label creation can yield null, so the pointer is checked here and the result may be stored
    // as null. Later uses go through Show and SetText or test the pointer first.
    auto label = [&](const std::string& text, bool visible) {
        KSBMFontLabel* made = LoadAndAddLabelFromConfig<KSBMFontLabel>(text, frameName, entry);
        if (made) made->SetVisible(visible);
        return made;
    };

    // Of the entries that are not of type "Machine", only the buy button is handled here.
    if (entry.type != "Machine") {
        if (!Contains(name, "BuyBtn")) return nullptr;
        buyBtn = new KSButton(this, engine::callfuncO_selector(&KSGenericIconView::BuyRoom), nullptr);
        buyBtn->InitFromLayout(frameName, entry, false);
        buyBtn->SetVisible(Purchasable());
        addDisplayChild(buyBtn);
        AddToInteractiveList(buyBtn);
        return buyBtn;
    }

    const std::string level = std::to_string(machine->machine_levelRequired);
    if (name == "IconHolder") {
        iconHolder = new KSButton(this, engine::callfuncO_selector(&KSGenericIconView::IconTouched), nullptr);
        iconHolder->InitFromLayout(frameName, entry, false);
        addDisplayChild(iconHolder);
        AddToInteractiveList(iconHolder);
        iconHolderX = entry.x;
        iconHolderY = entry.y;
        return iconHolder;
    }
    // The holder's geometry has to be stored before LoadPicture, which scales and centres by it.
    // The object is created hidden even when the image file is not there yet, so that OnViewUpdate
    // can fill it later and HighlightIcon has something to turn.
    if (name == "ImageHolder") {
        holderW = entry.w;
        holderH = entry.h;
        holderX = entry.x;
        holderY = entry.y;
        picture = new ZBRBasicObject();
        picture->SetVisible(false);
        addDisplayChild(picture);
        LoadPicture();
        return picture;
    }
    if (Contains(name, "MachineLock"))
        return machineLock = frame(state == KSMachineStateLocked && machine->machine_VIPTier <= 0);
    // Has to come before the "DownloadingAnimation" test, which would match this name too and
    // build a meter instead of the background.
    if (Contains(name, "DownloadingAnimationBg"))
        return downloadingAnimationBg = frame(state == KSMachineStateDownloading);
    if (Contains(name, "DownloadingAnimation")) {
        downloadingAnimation = CreateObjectFromLayout<KSMeterObject>(frameName, entry, false);
        downloadingAnimation->setMeterType(zobrin::kMeterFillLeftToRight);
        downloadingAnimation->SetMeterTo(0);
        downloadingAnimation->SetVisible(state == KSMachineStateDownloading);
        addDisplayChild(downloadingAnimation);
        return downloadingAnimation;
    }
    // The frames do not play by themselves: the animation is stopped at frame 0, and OnViewUpdate
    // picks the frame from the download progress.
    if (Contains(name, "DownloadingMeterAnim")) {
        downloadingMeterAnim = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        downloadingMeterAnim->SetAnimated(false);
        downloadingMeterAnim->SetFrame(0);
        downloadingMeterAnim->SetVisible(state == KSMachineStateDownloading);
        addDisplayChild(downloadingMeterAnim);
        return downloadingMeterAnim;
    }
    if (Contains(name, "DownloadingBo")) return downloadingBo = frame(state == KSMachineStateDownloading);
    if (Contains(name, "UpdateToPlay"))
        return updateToPlay = frame(state == KSMachineStateComingSoon && machine->machine_updateToPlay);
    if (name == "UnderMaintenance") return underMaintenance = frame(state == KSMachineStateUnderMaintenance);
    if (name == "UnderMaintenanceAnim")
        return underMaintenanceAnim = animation(0.5f, state == KSMachineStateUnderMaintenance);
    if (Contains(name, "LoadingText")) {
        loadingText = label("DOWNLOADING...", state == KSMachineStateDownloading);
        return loadingText;
    }
    if (name == "UnlockAt") {
        unlockAt = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        unlockAt->SetVisible(state == KSMachineStateLocked && machine->machine_VIPTier < 1);
        addDisplayChild(unlockAt);
        return unlockAt;
    }
    // Built hidden. For a locked machine it stays hidden until a tap shows it, with an empty text
    // if the machine has a VIP tier. Coming soon and country-blocked machines show their message
    // at once.
    if (Contains(name, "UnlockInfo")) {
        unlockInfo = label(unlockInfoPrefix + level, false);
        if (state == KSMachineStateLocked) {
            if (machine->machine_VIPTier > 0) SetText(unlockInfo, "");
        } else if (state == KSMachineStateComingSoon) {
            SetText(unlockInfo, machine->machine_updateToPlay ? "" : kComingSoon);
            Show(unlockInfo, true);
        } else if (state == KSMachineStateNotAvailableInCountry) {
            SetText(unlockInfo, NotAvailableText());
            Show(unlockInfo, true);
        }
        return unlockInfo;
    }
    // If the "UnlockAt" picture already exists, the label holds only the number; otherwise the
    // prefix is added. For level 12 and prefix "Level " that gives "12" or "Level 12". The choice
    // is made now, so the layout has to list "UnlockAt" before this entry.
    if (Contains(name, "UnlockText")) {
        unlockText = label(unlockAt ? level : unlockPrefix + level, false);
        // The font's configured size serves as the resting scale of the label. The pulse grows
        // from this value and returns to it; without a font entry it stays 1.
        if (zobrin::CustomFontVO* font = GetCustomFontVOFromConfig(name))
            unlockTextBaseScale = font->getFontSize();
        if (state == KSMachineStateLocked) {
            Show(unlockText, !noLevel);
            if (machine->machine_VIPTier > 0) SetText(unlockText, "");
        } else if (state == KSMachineStateComingSoon) {
            SetText(unlockText, kComingSoon);
        } else if (state == KSMachineStateNotAvailableInCountry) {
            SetText(unlockText, NotAvailableText());
        }
        return unlockText;
    }
    if (name == "UnlockCriteria") return unlockCriteria = label(machine->unlockCriteria, true);
    if (name == "unlockGlowBase") return unlockGlowBase = frame(false);
    if (Contains(name, "LoadingIcon")) return loadingIcon = frame(state == KSMachineStateNotDownloaded);
    // pictureLoaded is read at this moment. If "ImageHolder" came earlier and its picture loaded,
    // the loading animation starts hidden; otherwise OnViewUpdate hides it when the picture
    // arrives.
    if (Contains(name, "LoadingAnimation")) return loadingAnimation = animation(0.4f, !pictureLoaded);
    // Prepared but stopped and hidden. IconTouched rewinds, starts and shows it when the machine
    // is ready to play.
    if (Contains(name, "IconPlayAnim")) {
        iconPlayAnim = animation(0.25f, false);
        iconPlayAnim->SetAnimationLoopCount(0);
        iconPlayAnim->SetAnimated(false);
        return iconPlayAnim;
    }
    if (Contains(name, "NewBadge"))
        return newBadge = animation(0.3f, machine->machine_isNew && state != KSMachineStateComingSoon);
    if (Contains(name, "TimerBG")) return timerBG = frame(machine->isTimeUnlocked);
    if (Contains(name, "TimerText")) {
        timerText = label(FormatTimeToHMS(machine->timeUnlockRemaining), machine->isTimeUnlocked);
        return timerText;
    }
    // The price label exists only if the room could be bought when the icon was built. If not,
    // priceText stays null and later calls to Show do nothing for it.
    if (Contains(name, "PriceText")) {
        if (!Purchasable()) return nullptr;
        KSCoinPackageVO* package =
            KSInAppManager::GetInstance()->GetInAppVOWithOutPackName(machine->machine_identifier);
        // A room the store does not know has no price to show.
        if (!package) {
            ReportMissingPackage("no price");
            return nullptr;
        }
        return priceText = label(package->GetDisplayPrice(), true);
    }
    if (Contains(name, "PlayBtn"))
        return playBtn = frame(ShowsPlayButton(machine) && state == KSMachineStateDownloaded);
    // Tested before "MinBet", which is part of this name. The comparison relies on the enum order:
    // the values 0 to 3 are the unlocked states, from not downloaded to no download needed, while
    // locked and the blocked states lie above.
    if (Contains(name, "MinBetText")) {
        minBetText = label(minBetString, state <= KSMachineStateNoDownloadNeeded);
        return minBetText;
    }
    if (Contains(name, "MinBet")) return minBet = frame(state <= KSMachineStateNoDownloadNeeded);
    if (Contains(name, "Orientation")) {
        if (!machine->machine_isPortraitGame) return nullptr;
        orientation = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
        addDisplayChild(orientation);
        return orientation;
    }
    return nullptr;
}

// Can be called again and again. Each early return leaves pictureLoaded false, so OnViewUpdate
// tries again on the next frame; the flag is set only once a texture with a real size is in hand.
void KSGenericIconView::LoadPicture() {
    if (!picture) return;
    picture->SetRotationCenter(holderW / 4, holderH / 4);
    KSGenericIconModelBase* iconModel = GetIconModel();
    const std::string path = iconModel ? iconModel->GetIconImage() : std::string();
    if (path.empty()) return;
    zobrin::ZBRTexture2D* texture = zobrin::ZBRTextureCache::LoadTexture(path, false, "png", false);
    engine::Texture2D* image = texture ? texture->getTexture() : nullptr;
    if (!image) return;
    const engine::Size size = image->getContentSizeInPixels();
    if (size.width <= 0 || size.height <= 0) return;
    pictureLoaded = true;
    // The picture takes half its pixel size and is then scaled so that its drawn width is half the
    // holder's. With a holder width of 300 and a 600 pixel image, that is 300 units times 0.5, or
    // 150, whose middle is the 75 set as rotation centre above. Only the width is fitted; the
    // height follows by the same scale.
    picture->InitializeSimple(0, 0, size.width / 2, size.height / 2, texture);
    pictureScale = holderW / size.width;
    picture->SetScaleFromCenter(pictureScale);
    picture->SetCenter(holderX, holderY);
    picture->SetVisible(true);
    // The model cannot be null here, because without one the path is empty and the method has
    // already returned.
    if (iconModel->getGreyOnLock() && State() == KSMachineStateLocked) SetPictureColour(0.4f);
}

void KSGenericIconView::SetPictureColour(float shade) {
    if (picture) picture->SetColor(shade, shade, shade, 1);
}

// Runs over parts that CreateCustomObject has made, so it can overrule their first visibility.
void KSGenericIconView::OnInitcompleted() {
    KSMachineVO* machine = Machine();
    if (!machine) return;
    // Level 0 or 1 means that there is no level to reach. noLevel is kept because
    // UpdateViewWithStatus would otherwise bring back the lock and its text whenever the locked
    // state is drawn.
    if (machine->machine_levelRequired == 0 || machine->machine_levelRequired == 1) {
        noLevel = true;
        Show(unlockText, false);
        Show(machineLock, false);
    }
    if (State() == KSMachineStateComingSoon && updateToPlay) {
        SetText(unlockText, "");
        Show(unlockAt, false);
    }
    // Carries out a highlight that was asked for before the picture object existed. The flag is
    // cleared first, since HighlightIcon may set it again.
    if (highlightPending) {
        highlightPending = false;
        HighlightIcon();
    }
}

// Running tweens hold this view as their callback target, so they are removed before it goes out
// of use.
void KSGenericIconView::OnViewUnload() {
    Tweener::RemoveTweensInAScreen(this);
}

// Shows or hides the parts for the given state. Coming soon, country-blocked and maintenance fall
// to the default case and leave the parts as they are, apart from the timer background.
void KSGenericIconView::UpdateViewWithStatus(KSMachineState state) {
    KSMachineVO* machine = Machine();
    if (!machine) return;
    switch (state) {
        case KSMachineStateNotDownloaded:
        case KSMachineStateDownloading:
        case KSMachineStateDownloaded:
        case KSMachineStateNoDownloadNeeded: {
            const bool downloading = state == KSMachineStateDownloading;
            Show(machineLock, false);
            Show(loadingIcon, state == KSMachineStateNotDownloaded);
            Show(loadingText, downloading);
            Show(downloadingBo, downloading);
            if (state == KSMachineStateDownloading || state == KSMachineStateDownloaded) {
                Show(downloadingAnimationBg, downloading);
                Show(downloadingAnimation, downloading);
                Show(downloadingMeterAnim, false);
            }
            if (state == KSMachineStateNotDownloaded || state == KSMachineStateNoDownloadNeeded)
                Show(unlockText, false);
            if (state == KSMachineStateNoDownloadNeeded) Show(unlockAt, false);
            // Lifts the grey of a locked picture once the machine is open. During a download the
            // current shade stays.
            if (!downloading) SetPictureColour(1.0f);
            Show(priceText, false);
            Show(buyBtn, false);
            Show(minBet, !downloading);
            Show(minBetText, !downloading);
            break;
        }
        case KSMachineStateLocked:
            // Only machines without a VIP tier show the padlock. For a machine with a tier, the
            // unlock text was already emptied when the label was built.
            if (machine->machine_VIPTier == 0) {
                Show(machineLock, !noLevel);
                Show(unlockText, !noLevel);
            } else {
                Show(unlockText, !noLevel);
            }
            Show(priceText, true);
            Show(buyBtn, true);
            Show(minBet, false);
            Show(minBetText, false);
            break;
        default:
            break;
    }
    if (!machine->isTimeUnlocked) Show(timerBG, false);
}

void KSGenericIconView::OnViewUpdate() {
    KSGenericIconModelBase* iconModel = GetIconModel();
    KSMachineVO* machine = Machine();
    if (!iconModel || !machine) return;

    // 1. The limited-time countdown, one tick every 61 frames.
    if (!machine->isTimeUnlocked) {
        SetText(timerText, "");
    } else if (machine->timeUnlockRemaining < 1) {
        KSMachineManager* catalogue = KSMachineManager::GetInstance();
        catalogue->ResetGiftedMachine(machine->machine_identifier, iconModel->getCategory());
        UpdateViewWithStatus(iconModel->UpdateMachineStatus());
        catalogue->ResetGiftedMachine(machine->machine_identifier, iconModel->getCategory());
    } else if (frameCounter == 60) {
        frameCounter = 0;
        if (timerText) {
            machine->timeUnlockRemaining -= 1;
            timerText->SetText(FormatTimeToHMS(machine->timeUnlockRemaining));
        }
    } else {
        ++frameCounter;
    }

    // 2. The play button.
    if (ShowsPlayButton(machine) && iconModel->getState() == KSMachineStateDownloaded && playBtn)
        playBtn->SetVisible(true);

    // 3. A picture downloaded after the icon was built.
    if (!pictureLoaded && picture) {
        LoadPicture();
        if (pictureLoaded) {
            Show(loadingAnimation, false);
            UpdateViewWithStatus(iconModel->getState());
        }
    }

    // 4. The download meter.
    if (iconModel->getState() == KSMachineStateDownloading) {
        // While a download runs, the model is asked again each frame, which refreshes the progress
        // and lets the icon leave the downloading state.
        iconModel->UpdateMachineStatus();
        const float progress = iconModel->getProgress();
        if (downloadingAnimation) downloadingAnimation->SetMeterTo(progress / 100.0f);
        if (downloadingMeterAnim) {
            // Maps 0 to 100 percent onto the frames 0 to last. With 21 frames, last is 20 and 50
            // percent shows frame 10. The clamp covers progress outside that range, such as the -1
            // the model sets on completion, and max keeps last at 0 for an object without frames.
            const int last = std::max(downloadingMeterAnim->GetMaxFrames() - 1, 0);
            const int shown = static_cast<int>(static_cast<float>(last) * progress / 100.0f);
            downloadingMeterAnim->SetFrame(std::clamp(shown, 0, last));
        }
    }

    // 5. Redrawn only on a change.
    if (iconModel->getState() != lastShownState) {
        UpdateViewWithStatus(iconModel->getState());
        lastShownState = iconModel->getState();
    }
}

// The state is read once at the start, so all steps here react to what the player saw when
// tapping. The model's own tap comes last, as it may start a download or open the machine.
void KSGenericIconView::IconTouched(engine::Object*) {
    KSGenericIconModelBase* iconModel = GetIconModel();
    KSMachineVO* machine = Machine();
    if (!iconModel || !machine) return;
    const KSMachineState state = iconModel->getState();

    if ((state == KSMachineStateDownloaded || state == KSMachineStateNoDownloadNeeded) && iconPlayAnim) {
        iconPlayAnim->SetFrame(0);
        iconPlayAnim->SetAnimated(true);
        iconPlayAnim->SetVisible(true);
    }
    if (state == KSMachineStateComingSoon) {
        // A cross-promotion link wins over the store: the store page opens only if there is no
        // such link and the machine needs an app update. Only the cross-promotion tap is tracked.
        if (machine->machine_crossPromoUrl.empty()) {
            if (machine->machine_updateToPlay)
                KSGenericUtils::GetInstance()->OpenURL(KSMachineManager::GetInstance()->GetStoreUrl());
        } else {
            KSGenericUtils::GetInstance()->OpenURL(machine->machine_crossPromoUrl);
            KSCasinoManager* casino = KSCasinoManager::GetInstance();
            KestovaAnalyticsManager::GetInstance()->TrackGUI(
                "cross_promo", machine->machine_identifier, "click",
                std::to_string(casino->GetPrimaryCurrency()), std::to_string(casino->GetXP()), "", 1,
                machine->machine_crossPromoGame, "");
        }
    }
    if (state == KSMachineStateLocked) {
        Show(unlockGlowBase, true);
        if (unlockInfo) {
            unlockInfo->SetVisible(true);
            SetPictureColour(0.4f);
            // Tweens of this view are dropped first, so that the end callback of an earlier glow
            // cannot hide the one this tap starts. The new tween has no update callback and acts
            // purely as a delay until GlowTweenCompleted.
            Tweener::RemoveTweensInAScreen(this);
            Tweener::AddTween(zobrin::kTweenEaseInSine, 0, 1, 150, this,
                              engine::callfunc_selector(&KSGenericIconView::GlowTweenCompleted), nullptr, 0);
        }
        if (unlockText && unlockAt && !pulsing) {
            pulsing = true;
            beatCount = 1;
            UnlockTween();
        }
    }
    // The tap uses up the play button entry, so ShowsPlayButton is false for this machine until
    // the entry is set again.
    if (engine::Dictionary* shown = KSMachineManager::GetInstance()->getShowPlayBtnForMachine())
        if (shown->objectForKey(machine->machine_identifier))
            shown->removeObjectForKey(machine->machine_identifier);
    if (delegate) delegate->OnMachineIconTapped(machine->machine_identifier);

    // The start point is the middle of the icon in world coordinates and is set before the model
    // handles the tap. For a holder width of 400, GetWidth is 200 and the x offset is 100; the y
    // offset is negative.
    const int halfWidth = GetWidth() / 2;
    const int halfHeight = GetHeight() / 2;
    zobrin::KSPopupManager::GetInstance()->SetPopupStartPosition(
        static_cast<float>(GetWorldCoordinateX(halfWidth)),
        static_cast<float>(GetWorldCoordinateY(-halfHeight)));
    iconModel->OnIconTapped(source);
}

// Looks up the package by machine id at the time of the tap, independently of the price label. The
// outcome does not come back here but through the purchase notification.
void KSGenericIconView::BuyRoom(engine::Object*) {
    KSMachineVO* machine = Machine();
    if (!machine) return;
    KSInAppManager* store = KSInAppManager::GetInstance();
    KSCoinPackageVO* package = store->GetInAppVOWithOutPackName(machine->machine_identifier);
    if (!package) {
        ReportMissingPackage("nothing bought");
        return;
    }
    store->BuyProduct(package, "");
}

// The payload is ignored. Each icon checks whether its own machine is locked and now counts as
// bought, so a purchase of another room changes nothing here.
void KSGenericIconView::OnPurchaseSuccess(engine::Object*) {
    KSGenericIconModelBase* iconModel = GetIconModel();
    KSMachineVO* machine = Machine();
    if (!iconModel || !machine) return;
    if (!KSGameDataManager::GetInstance()->isPurchaseEnabled() ||
        iconModel->getState() != KSMachineStateLocked)
        return;
    if (!KSMachineManager::GetInstance()->IsPurchasedRoomAvailable(machine->machine_identifier,
                                                                   iconModel->getCategory()))
        return;
    // Types 3 to 9 are web games that can be played at once. Other machines go to not downloaded,
    // so their next tap can start the download.
    const bool webGame = machine->machine_jsGameType >= 3 && machine->machine_jsGameType <= 9;
    iconModel->setState(webGame ? KSMachineStateNoDownloadNeeded : KSMachineStateNotDownloaded);
}

// ---- Lock glow and pulse ------------------------------------------------------------

void KSGenericIconView::GlowTweenCompleted() {
    Show(unlockGlowBase, false);
    Show(unlockInfo, false);
    SetPictureColour(1.0f);
}

// Starts the growing half of a beat for the label and the "UnlockAt" picture, or ends the pulse
// once beatCount has passed 2. With a base scale of 0.8 the label grows to 1.0, while the picture
// goes from 1 to 1.15.
void KSGenericIconView::UnlockTween() {
    if (beatCount > 2) {
        pulsing = false;
        return;
    }
    Tweener::AddTween(zobrin::kTweenEaseInSine, unlockTextBaseScale, unlockTextBaseScale + 0.2f, 10, this,
                      engine::callfunc_selector(&KSGenericIconView::UnlockTweenComplete),
                      engine::callfuncO_selector(&KSGenericIconView::UnlockTextScaleUpdate), 0);
    Tweener::AddTween(zobrin::kTweenEaseInSine, 1.0f, 1.15f, 10, this,
                      engine::callfunc_selector(&KSGenericIconView::UnlocksAtTweenComplete),
                      engine::callfuncO_selector(&KSGenericIconView::UnlockAtScaleUpdate), 0);
}

// The shrinking half for the label. The beat is counted here and not in UnlocksAtTweenComplete,
// whose tween runs alongside.
void KSGenericIconView::UnlockTweenComplete() {
    ++beatCount;
    Tweener::AddTween(zobrin::kTweenEaseOutSine, unlockTextBaseScale + 0.2f, unlockTextBaseScale, 10, this,
                      engine::callfunc_selector(&KSGenericIconView::UnlockTween),
                      engine::callfuncO_selector(&KSGenericIconView::UnlockTextScaleUpdate), 0);
}

void KSGenericIconView::UnlocksAtTweenComplete() {
    Tweener::AddTween(zobrin::kTweenEaseOutSine, 1.15f, 1.0f, 10, this,
                      engine::callfunc_selector(&KSGenericIconView::UnlockTween),
                      engine::callfuncO_selector(&KSGenericIconView::UnlockAtScaleUpdate), 0);
}

void KSGenericIconView::UnlockTextScaleUpdate(engine::Object* value) {
    if (unlockText) unlockText->SetScaleFromCenter(static_cast<float>(ValueOf(value)));
}

void KSGenericIconView::UnlockAtScaleUpdate(engine::Object* value) {
    if (unlockAt) unlockAt->SetScaleFromCenter(static_cast<float>(ValueOf(value)));
}

// ---- Highlight wiggle -----------------------------------------------------------------

void KSGenericIconView::HighlightIcon() {
    if (!picture) {
        highlightPending = true;
        return;
    }
    wiggleCount = 0;
    Tweener::AddTween(zobrin::kTweenEaseNone, 0, 1, 40, this,
                      engine::callfunc_selector(&KSGenericIconView::HighlightWaitCompleted), nullptr, 0);
}

void KSGenericIconView::HighlightWaitCompleted() {
    wiggleFrom = 0;
    wiggleTo = -10;
    Tweener::AddTween(zobrin::kTweenEaseNone, wiggleFrom, wiggleTo, 5, this,
                      engine::callfunc_selector(&KSGenericIconView::WiggleLegCompleted),
                      engine::callfuncO_selector(&KSGenericIconView::WiggleRotationUpdate), 0);
}

// Runs after each leg and chooses the next one. The angles go 0 to -10, -10 to 10, 10 to -10, -10
// to 10, then 10 to 0, because wiggleCount reaches 2 on the fifth leg. A target of 0 marks that
// last leg, and wiggleDirection is true again by then, so a later highlight runs the same way.
void KSGenericIconView::WiggleLegCompleted() {
    if (wiggleTo == 0) return;  // the wiggle is over
    if (wiggleDirection) {
        wiggleDirection = false;
        wiggleFrom = -10;
        wiggleTo = 10;
    } else {
        wiggleDirection = true;
        ++wiggleCount;
        wiggleFrom = 10;
        wiggleTo = -10;
    }
    if (wiggleCount > 1) wiggleTo = 0;
    Tweener::AddTween(zobrin::kTweenEaseNone, wiggleFrom, wiggleTo, 10, this,
                      engine::callfunc_selector(&KSGenericIconView::WiggleLegCompleted),
                      engine::callfuncO_selector(&KSGenericIconView::WiggleRotationUpdate), 0);
}

void KSGenericIconView::WiggleRotationUpdate(engine::Object* value) {
    if (picture) picture->SetRotation(static_cast<float>(ValueOf(value)));
}

// ---- Countdown text -------------------------------------------------------------------

std::string KSGenericIconView::FormatTimeToHMS(int64_t seconds) {
    // 15552000 seconds are 180 days; exactly that value still gives "180 Days".
    if (seconds < 1 || seconds > 15552000) return std::string();
    if (seconds < 86400) return zobrin::ZBRDate::StringWithFormat(seconds, "%T");
    const double days = static_cast<double>(seconds) / 86400.0;
    // Only a value of exactly 86400 gives 1 here and falls through to the fixed text. One second
    // more is rounded up, so 86401 gives "2 Days".
    if (days > 1) return std::to_string(static_cast<long long>(std::ceil(days))) + " Days";
    return "24:00:00";
}

}  // namespace kestova
