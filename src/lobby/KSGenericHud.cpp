/*
 * Shows balances, counts, level and XP in labels and meters built from a layout, and repeats
 * changes to a native HUD through NativeHUDBridge. CreateCustomObject files labels and meters by
 * layout name, and the setters look them up there. A rising number only gets a target; Update then
 * steps the labels frame by frame and copies the stored progress into the meters. RefreshHUD
 * pushes the user record through the same setters. A negative primary amount leads instead to a
 * server refresh, whose notification ends in RefreshHUD again.
 */
#include "lobby/KSGenericHud.h"
#include "lobby/ProfilePictureCache.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "audio/AudioEngine.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUtils.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSIncrementerLabel.h"
#include "framework/ui/controls/KSMeterObject.h"
#include "framework/ui/text/PlatformFontAssetManager.h"
#include "framework/ui/widgets/KSWidgetView.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/data/KSLevelManager.h"
#include "game/data/KSMachineVO.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/assets/KSProfilePicLoader.h"
#include "platform/NativeHUDBridge.h"
#include "store/IKSCartButtonView.h"
#include "webgames/service/FennicManager.h"

#include <cctype>

namespace kestova {

std::string KSGenericHud::coinCollectSound;

namespace {

// The sound name is static and outlives any single HUD, so this entry gives the reset layer a
// function that clears it.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KSGenericHud coin collect sound",
                                   [] { KSGenericHud::coinCollectSound.clear(); });

}  // namespace

namespace {

using zobrin::KSNumberIncrementerLabel;

constexpr const char* kRefreshSuccess = KSUserDataManager::kRefreshUserDataSuccessNotification;

NativeHUDBridge* Bridge() {
    return NativeHUDBridge::getInstance();
}

zobrin::ZBRNotificationCenter* Center() {
    return zobrin::ZBRNotificationCenter::sharedNotificationCenter();
}

// Above a billion the million letter is dropped, so large thresholds keep
// numbers whole for longer.
int DepthFor(int64_t threshold) {
    // 999999999 still gives 4, 1000000000 gives 3. The result is the depth handed to
    // FormatNumberWithSigns.
    return threshold <= 999999999 ? 4 : 3;
}

bool FacebookLoggedIn() {
    return KSFacebookAdapter::GetInstance()->IsLoggedIn();
}

std::string UserId() {
    return KSUserDataManager::GetInstance()->GetUserId();
}

// The native HUD and the layout's own picture loader both take their address from here, so they
// show the same picture.
std::string ProfilePictureURL() {
    std::string token;
    return zobrin::ZBRUtils::GetFacebookProfilePicURL(UserId(), "square", 150, 150, token);
}

}  // namespace

// The empty name passed on keeps the main constructor from building anything. The real name is
// stored afterwards, and the layout waits for LoadContent.
KSGenericHud::KSGenericHud(const std::string& layoutName) : KSGenericHud(nullptr, "", false, 0) {
    m_layoutName = layoutName;
}

KSGenericHud::KSGenericHud(KSGameDelegate* delegate, const std::string& layoutName, bool profileMaskFlag,
                           int meterType)
    : KSCasinoHUD(0, 0, 0, 0),
      m_layoutName(layoutName),
      m_delegate(delegate),
      m_profileMaskFlag(profileMaskFlag),
      m_meterType(meterType),
      m_fontManager(std::make_unique<zobrin::PlatformFontAssetManager>()) {
    // The font configuration must be loaded before the layout, because CreateCustomObject
    // configures each label from it.
    m_fontManager->LoadFontConfigFile(kFontConfigFile, "");
    // Virtual calls made from a constructor stop at this class, so a derived HUD's own
    // CreateCustomObject is not used for a layout loaded here.
    if (!m_layoutName.empty()) LoadHudLayout();
    Center()->addObserver(this, engine::callfuncO_selector(&KSGenericHud::OnNativeHUDLoaded),
                          kNativeHUDLoaded, nullptr);
    // Set by the layout load above when one of its custom widgets brought a cart controller.
    if (m_cartButtonController) {
        zobrin::KSWidgetsManager::GetInstance();
        zobrin::KSWidgetsManager::AddController(m_cartButtonController,
                                                m_cartButtonController->GetControllerName());
    }
}

KSGenericHud::~KSGenericHud() {
    Center()->removeObserver(this, kNativeHUDLoaded);
    // The refresh observer exists only between a negative balance and its notification, so it is
    // removed only if the HUD dies in between.
    if (m_observingRefresh) Center()->removeObserver(this, kRefreshSuccess);
    if (m_cartButtonController) {
        KSCartButtonController* cart = m_cartButtonController;
        m_cartButtonController = nullptr;
        // The view goes with the display list after this and gives up its
        // controller on unload: it must not find the one deleted here.
        if (auto* view = cart->GetView<zobrin::KSWidgetView>())
            if (view->GetController<zobrin::KSWidgetController>() == cart) view->SetController(nullptr);
        // After a reload the new HUD's controller holds the name: it stays registered.
        zobrin::KSWidgetsManager::GetInstance();
        // The name may belong to another controller by now, so the pointer is compared and not
        // just the name. Removing by name alone could take the newer HUD's controller out of the
        // registry.
        if (zobrin::KSWidgetsManager::GetController(cart->GetControllerName()) == cart) {
            zobrin::KSWidgetsManager::RemoveController(cart);
        } else {
            // The registry does not hold this controller, so the HUD tells it of its removal and
            // deletes it itself.
            cart->ControllerRemoved();
            delete cart;
        }
    }
}

void KSGenericHud::LoadHudLayout() {
    LoadLayout(m_layoutName, 1);
}

void KSGenericHud::LoadContent() {
    // A layout already built by the constructor is not built a second time.
    if (GetLayoutObjectCount() == 0) LoadHudLayout();
}

// ---- Layout objects ----

zobrin::ZBRDrawable* KSGenericHud::CreateCustomObject(engine::String* frameName,
                                                      const zobrin::layoutData& entry, bool animated) {
    using zobrin::CreateObjectFromLayout;
    if (entry.type == "Button") {
        auto* button = CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
        button->SetCallback(this, engine::callfuncO_selector(&KSGenericHud::ButtonCallBack));
        button->ReturnSelf();
        addDisplayChild(button);
        AddToInteractiveList(button);
        if (entry.name.find("Facebook") != std::string::npos) {
            // The login button makes sense only while logged out, the invite button only while
            // logged in. For a logged-in player "FacebookLogin" is hidden and "FacebookInvite"
            // stays. The hidden one is disabled too.
            const bool loggedIn = FacebookLoggedIn();
            const bool login = entry.name.find("Login") != std::string::npos;
            const bool invite = entry.name.find("Invite") != std::string::npos;
            if ((login && loggedIn) || (invite && !loggedIn)) {
                button->SetVisible(false);
                button->DisableButton();
            }
        }
        return button;
    }
    if (entry.type == "Label") {
        auto* label = CreateObjectFromLayout<KSNumberIncrementerLabel>(frameName, entry, animated);
        // The entry name is also the key of the label's font record, so renaming a label in the
        // layout means renaming it in the font configuration.
        m_fontManager->ConfigureLabelWithCustomization(label, "0", entry.name);
        label->incrementer->InitValues(0, 0, kCountUpFrames);
        addDisplayChild(label);
        // emplace keeps the first label when two entries share a name; the later one is drawn but
        // gets no updates. The meter maps below use assignment, so there the last entry wins.
        m_labels.emplace(entry.name, label);
        return label;
    }
    if (entry.type == "Bar") {
        auto* meter = CreateObjectFromLayout<zobrin::KSMeterObject>(frameName, entry, animated);
        meter->SetMeterTo(0);
        meter->setMeterType(static_cast<zobrin::KSMeterType>(m_meterType));
        addDisplayChild(meter);
        m_meters[entry.name] = meter;
        // This entry is what makes SetMetreProgression accept the name; progress for a name
        // without a bar is ignored.
        m_meterProgress[entry.name] = 0;
        return meter;
    }
    if (entry.type == "Profile") {
        auto* loader = CreateObjectFromLayout<zobrin::KSProfilePicLoader>(frameName, entry, false);
        addDisplayChild(loader);
        return loader;
    }
    if (entry.type == "CustomWidget") {
        // Custom widgets come from the delegate, so a HUD without one skips them.
        zobrin::KSWidgetView* view = m_delegate ? m_delegate->CreateWidgetView(entry.name) : nullptr;
        if (!view) return nullptr;
        view->InitWithLayoutData(entry);
        addDisplayChild(view);
        AddToInteractiveList(view);
        // Only a cart controller is remembered. It is needed for registration, the per-frame
        // refresh and the cleanup in the destructor.
        if (auto* controller = view->GetController<KSCartButtonController>())
            m_cartButtonController = controller;
        return view;
    }
    if (entry.type == kCurrencyPosType) {
        // Such an entry draws nothing and only marks a place. The name needs to contain one of the
        // keys, and the first match wins. These are the keys HUDCoinFlyAnim looks up for the ends
        // of its flights.
        for (const char* key : {"primary", "secondary", "tertiary"}) {
            if (entry.name.find(key) != std::string::npos) {
                m_currencyPositions[key] = engine::Point{entry.x, entry.y};
                break;
            }
        }
    }
    return nullptr;
}

// ---- Numbers and texts ----

void KSGenericHud::ApplyFontSize(KSNumberIncrementerLabel* label, const std::string& name) {
    // A name without a font record leaves the label at its present scale.
    if (zobrin::CustomFontVO* record = m_fontManager->GetCustomFontVOFromConfig(name))
        label->SetScaleFromCenter(record->getFontSize());
}

KSNumberIncrementerLabel* KSGenericHud::GetHudLabel(const std::string& name) const {
    auto found = m_labels.find(name);
    return found == m_labels.end() ? nullptr : found->second;
}

void KSGenericHud::UpdateHudLabel(const std::string& name, int64_t value, bool animate) {
    std::string text;
    KSNumberIncrementerLabel* label = GetHudLabel(name);
    // A name the layout does not have ends here, before the bridge is called, so the native HUD
    // hears only of numbers that also have a label.
    if (!label) return;
    // TweeningStatus is read here as true when no count is under way; Update relies on the same
    // reading when it pauses finished labels.
    zobrin::KSIncrementer* counter = label->incrementer;
    // The count towards this value goes on; showing it now would cut it short.
    if (!counter->TweeningStatus() && counter->GetStartValue() == value && !animate) return;
    const int depth = DepthFor(m_defaultFormatThreshold);
    if (animate) {
        label->setFormattingSignSize(depth);
        label->StartUpdate();
        // Only growth is rolled. Going from 500 to 200 gets a duration of 1 and the bridge
        // receives the final text at once; going from 200 to 500 gets kCountUpFrames.
        if (value < counter->GetStartValue()) {
            counter->UpdateTo(value, 1);
            text = zobrin::ZBRUtils::FormatNumberWithSigns(value, depth);
        } else {
            counter->UpdateTo(value, kCountUpFrames);
            // Update leaves the labels alone until this flag is set, so without it the count would
            // never advance.
            m_rollupStarted = true;
        }
    } else {
        text = zobrin::ZBRUtils::FormatNumberWithSigns(value, depth);
        // Start and end are both set to the value, so nothing is left to count and a later call
        // can compare against it.
        counter->InitValues(value, value, kCountUpFrames);
        label->SetText(text);
    }
    ApplyFontSize(label, name);
    Bridge()->UpdateHudLabel(name, text, 0);
}

void KSGenericHud::UpdateHudLabel(const std::string& name, const std::string& text) {
    KSNumberIncrementerLabel* label = GetHudLabel(name);
    if (!label) return;
    // Marks the label as plain text. Update skips such labels; otherwise it would overwrite the
    // text with the incrementer's number during the next count.
    label->setContainsHardText(true);
    label->SetText(text);
    Bridge()->UpdateHudLabel(name, text, 0);
}

void KSGenericHud::SetPrimaryCurrencyInHUD(int64_t value) {
    // The switch guards this short form and RefreshHUD. The form with a name and an animate flag
    // does not check it, so a direct call still changes the label.
    if (m_disableUpdate) return;
    SetPrimaryCurrencyInHUD("PrimaryCurrency", value, true);
    KSMachineVO* machine = m_delegate ? m_delegate->getActiveMachine() : nullptr;
    // A machine can only be non-null if the delegate is, so the delegate needs no second check.
    // The amount posted is the casino manager's current balance, not the value passed in.
    if (machine && !m_delegate->getIsJackpotLoungeActive())
        fennics::FennicManager::PostCoinUpdateToKSMachines(
            KSCasinoManager::GetInstance()->GetPrimaryCurrency(), machine->machine_name,
            KSUserDataManager::GetInstance()->GetUserIdWithPrefix());
}

void KSGenericHud::SetPrimaryCurrencyInHUD(const std::string& name, int64_t value, bool animate) {
    // A negative amount is never shown. The label keeps its old number while the user data is
    // fetched from the server.
    if (value < 0) {
        // The spinner goes when the refresh notification arrives, which it
        // also does after a failed refresh.
        if (m_delegate) m_delegate->ShowLoadSpinner(kRefreshSpinner);
        KSUserDataManager::GetInstance()->UserDataRefreshServer("");
        // Several negative amounts in a row each ask the server, but register a single observer.
        if (!m_observingRefresh) {
            m_observingRefresh = true;
            Center()->addObserver(this, engine::callfuncO_selector(&KSGenericHud::RefreshHUDAfterServerSave),
                                  kRefreshSuccess, nullptr);
        }
        return;
    }
    UpdateHudLabel(name, value, animate);
    KSCasinoHUD::SetPrimaryCurrencyInHUD(value);
}

void KSGenericHud::RefreshHUDAfterServerSave(engine::Object*) {
    // Flag and observer are cleared before RefreshHUD runs: if the record still holds a negative
    // balance, that call starts another refresh and must be able to register again.
    m_observingRefresh = false;
    Center()->removeObserver(this, kRefreshSuccess);
    if (m_delegate) m_delegate->HideLoadSpinner(kRefreshSpinner);
    RefreshHUD(false);
}

void KSGenericHud::SetSecondaryCurrencyInHUD(int64_t value) {
    if (m_disableUpdate) return;
    SetSecondaryCurrencyInHUD("SecondaryCurrency", value, true);
}

void KSGenericHud::SetSecondaryCurrencyInHUD(const std::string& name, int64_t value, bool animate) {
    UpdateHudLabel(name, value, animate);
    KSCasinoHUD::SetSecondaryCurrencyInHUD(value);
}

void KSGenericHud::SetPowerupsCountInHUD(long count) {
    if (m_disableUpdate) return;
    SetPowerupsCountInHUD("PowerupsCount", count, true);
}

void KSGenericHud::SetPowerupsCountInHUD(const std::string&, long count, bool animate) {
    // The name argument is ignored; the count goes to the "PowerupsCount" label whatever the
    // caller passes.
    UpdateHudLabel("PowerupsCount", count, animate);
    KSCasinoHUD::SetPowerupsCountInHUD(count);
}

void KSGenericHud::SetXPInHUD(int64_t) {
    // The argument is ignored as well: the level manager is the source of the progress, so callers
    // have to update it first.
    SetXPInHUD("XPMeter", static_cast<int64_t>(KSLevelManager::GetInstance()->GetLevelBarProgress()), true);
}

void KSGenericHud::SetXPInHUD(const std::string& name, int64_t value, bool animate) {
    UpdateHudLabel(name, value, animate);
    KSLevelManager* levels = KSLevelManager::GetInstance();
    const float progress = levels->GetLevelBarProgress();
    // The bridge gets the name as requested, together with both levels. The switch to the blast
    // meter happens only inside SetMetreProgression, for the layout's own bars.
    Bridge()->SetMetreProgression(name, progress, animate, levels->GetCurrentLevel(),
                                  levels->GetUpdatedLevel());
    SetMetreProgression(name, progress);
}

void KSGenericHud::SetMetreProgression(const std::string& requested, float fraction) {
    std::string name = requested;
    // With a multiplier of 2 or more, progress for "XPMeter" is stored under "XPBlastMeter", and
    // the normal bar keeps its last value. With a factor of 2, a call with 0.4 sets the blast bar
    // to 0.4.
    if (KSCasinoManager::GetInstance()->getXPMultiplierFactor() >= 2 && name == "XPMeter")
        name = "XPBlastMeter";
    // A fraction above 1 is dropped, not cut to 1, so the bar stays where it was. Exactly 1 is
    // accepted.
    if (fraction > 1.0f) return;
    auto found = m_meterProgress.find(name);
    if (found == m_meterProgress.end()) return;
    // Only the number is stored; the bar itself moves at the next Update.
    found->second = fraction;
}

float KSGenericHud::GetMetreProgression(const std::string& name) const {
    auto found = m_meterProgress.find(name);
    // -1 says there is no such bar, which keeps it apart from an empty bar at 0.
    return found == m_meterProgress.end() ? -1.0f : found->second;
}

// ---- Whole-HUD operations ----

void KSGenericHud::RefreshHUD(bool animate) {
    if (m_disableUpdate) return;
    ++m_refreshCount;
    // The record may be null; each number then falls back to 0, so the labels are still written.
    KSUserData* record = KSGame::GetUserData();
    SetPrimaryCurrencyInHUD("PrimaryCurrency", record ? record->GetPrimaryCurrency() : 0, animate);
    SetSecondaryCurrencyInHUD("SecondaryCurrency", record ? record->GetSecondaryCurrency() : 0, animate);
    SetPowerupsCountInHUD("PowerupsCount", record ? record->GetUserPowerUpCount() : 0, animate);
    // The level uses the text form, so it is never rolled and Update leaves it alone.
    UpdateHudLabel("Level", zobrin::ZBRUtils::FormatNumberWithComma(record ? record->GetUserLevel() : 0));
    SetXPInHUD("XPMeter", static_cast<int64_t>(KSLevelManager::GetInstance()->GetLevelBarProgress()), true);

    const int unread = KSPlatformSDKManager::GetInstance()->GetInboxUnreadMessageCount();
    // With no unread messages the count is blanked instead of showing 0, and its bubble is hidden.
    if (unread != 0) {
        UpdateHudLabel("InboxCount", unread, animate);
        SetViewVisiblity("InfoBubble", true);
    } else {
        UpdateHudLabel("InboxCount", std::string());
        SetViewVisiblity("InfoBubble", false);
    }

    // A user id without "KS_" is treated like a logged-in Facebook user. This step only hides the
    // button that does not fit; it does not bring the other one back, which NativeHUDLoaded does.
    if (FacebookLoggedIn() || UserId().find("KS_") == std::string::npos) {
        Bridge()->UpdateUserProfilePicture(ProfilePictureURL(), m_profileMaskFlag);
        SetViewVisiblity("FacebookLogin", false);
    } else {
        Bridge()->UpdateUserProfilePicture("", m_profileMaskFlag);
        SetViewVisiblity("FacebookInvite", false);
    }

    if (m_cartButtonController) {
        // The cart view decides which sale views are visible and returns them as pairs of name and
        // state. A view that lacks this interface is skipped.
        if (auto* view = m_cartButtonController->GetView<IKSCartButtonView>())
            for (const auto& status : view->GetNativeSaleStatus())
                SetViewVisiblity(status.first, status.second);
    }
    // Sent last, so listeners find the labels and visibility already up to date.
    KSGame::GetInstance()->HandleEvent("REFRESH_HUD");
}

void KSGenericHud::Update(int64_t time) {
    KSCasinoHUD::Update(time);
    // Runs on every frame, also without a rollup, so a stored progress reaches its bar within one
    // frame.
    for (auto& meter : m_meters) meter.second->SetMeterTo(m_meterProgress[meter.first]);
    if (m_cartButtonController) m_cartButtonController->RefreshUIOnUpdate(time);
    if (!m_rollupStarted) return;

    // The threshold differs from the one in UpdateHudLabel, so a number may be formatted with
    // another depth while it rolls than when it is set directly.
    const int depth = DepthFor(m_currencyFormatThreshold);
    bool counting = false;
    for (auto& entry : m_labels) {
        KSNumberIncrementerLabel* label = entry.second;
        if (label->getContainsHardText()) continue;
        // Finished labels are paused but still get their text written below. That puts the exact
        // final number on the label and the bridge in the last pass.
        if (label->incrementer->TweeningStatus()) {
            label->PauseUpdate();
        } else {
            label->StartUpdate();
            label->Update();
            counting = true;
        }
        const std::string text = zobrin::ZBRUtils::FormatNumberWithSigns(label->incrementer->Value(), depth);
        label->SetText(text);
        ApplyFontSize(label, entry.first);
        Bridge()->UpdateHudLabel(entry.first, text, 0);
    }
    // The rollup ends with the first pass in which no label was counting. That pass has already
    // written all final texts.
    if (!counting) m_rollupStarted = false;
}

void KSGenericHud::Draw() {
    // Hiding stops the drawing only; Update goes on, so the numbers are current when the HUD shows
    // again.
    if (getIsHudVisible()) KSCasinoHUD::Draw();
}

void KSGenericHud::EnableAllButtons() {
    // The layout's buttons and the native HUD's buttons are separate sets, so both have to be
    // switched together, here and in DisableAllButtons.
    m_hudEnabled = true;
    KSCasinoHUD::EnableAllButtons();
    Bridge()->EnableAllButtons();
}

void KSGenericHud::DisableAllButtons() {
    m_hudEnabled = false;
    KSCasinoHUD::DisableAllButtons();
    Bridge()->DisableAllButtons();
}

void KSGenericHud::SetViewVisiblity(const std::string& name, bool visible) {
    if (zobrin::ZBRDrawable* view = GetLayoutObjectByName<zobrin::ZBRDrawable>(name))
        view->SetVisible(visible);
    // Recorded and passed on even if the layout has no such object, because the view may exist
    // only in the native HUD.
    m_viewVisible[name] = visible;
    Bridge()->SetViewVisiblity(name, visible);
}

bool KSGenericHud::GetViewVisiblity(const std::string& name) const {
    auto found = m_viewVisible.find(name);
    // False also for a name that was never set through SetViewVisiblity, even if the layout object
    // of that name is being drawn.
    return found != m_viewVisible.end() && found->second;
}

void KSGenericHud::ShowWebGameHUD() {
    // The two flags are a pair: this method and HideWebGameHUD set them to opposite values, and a
    // change to one belongs with a change to the other.
    m_webGameHUDShown = true;
    m_hudHidden = false;
    Bridge()->ShowWebGameHUD();
}

void KSGenericHud::HideWebGameHUD() {
    m_webGameHUDShown = false;
    m_hudHidden = true;
    Bridge()->HideWebGameHUD();
}

void KSGenericHud::ButtonCallBack(engine::Object* button) {
    // The buttons stay in the interactive list while the HUD is hidden, so taps on a hidden HUD
    // are dropped here.
    if (!getIsHudVisible() || !m_delegate) return;
    if (auto* tapped = dynamic_cast<zobrin::KSButton*>(button))
        m_delegate->HandleHudButtons(tapped->getName());
}

void KSGenericHud::CollectCoinsFrom(engine::Point point) {
    if (m_delegate) m_delegate->CollectCoinsFrom(point);
}

// ---- Profile picture and level-up ----

zobrin::KSProfilePicLoader* KSGenericHud::ProfileLoader() const {
    return GetLayoutObjectByName<zobrin::KSProfilePicLoader>("Profile");
}

void KSGenericHud::SetProfilePicture() {
    zobrin::KSProfilePicLoader* loader = ProfileLoader();
    // A layout without a "Profile" entry has no loader, and there is then nothing to set.
    if (!loader) return;
    if (!FacebookLoggedIn()) {
        // Without a login the old picture is hidden, so it does not stay up after a logout.
        loader->HideProfilePic();
        return;
    }
    // Only a plain id gets a cache file: the picture is not written anywhere else.
    loader->Init(ProfilePictureURL(), ProfilePictureCache::PathForUser(UserId()), m_profileMaskFlag,
                 m_profileMaskImage);
}

void KSGenericHud::ReSetProfilePicture() {
    // The loader is reset first, so that SetProfilePicture starts from a clean state and not on
    // top of the earlier picture.
    if (zobrin::KSProfilePicLoader* loader = ProfileLoader()) loader->ResetProfilePic();
    SetProfilePicture();
}

void KSGenericHud::ShowLevelUpAnim() {
    Bridge()->OnUserLevelUp();
    PlayNativeAnim("LevelupAnim");
    PlaySoundCoinFly();
    Bridge()->UpdatePendingXPProgress();
}

void KSGenericHud::PlayNativeAnim(const std::string&) {}

void KSGenericHud::PlaySoundCoinFly() {
    // The name is passed as it stands, so coinCollectSound has to be set before the first level-up
    // for a sound to be heard.
    engine::AudioEngine::getInstance().playEffect(coinCollectSound, false);
}

void KSGenericHud::NativeHUDLoaded() {
    // A native HUD that has just loaded has not received the earlier calls, so progress and button
    // visibility are sent to it again.
    SetXPInHUD("XPMeter", static_cast<int64_t>(KSLevelManager::GetInstance()->GetLevelBarProgress()), true);
    const bool loggedIn = FacebookLoggedIn();
    // Exactly one of the two is visible afterwards: logged out shows the login, logged in shows
    // the invite.
    SetViewVisiblity("FacebookLogin", !loggedIn);
    SetViewVisiblity("FacebookInvite", loggedIn);
}

}  // namespace kestova
