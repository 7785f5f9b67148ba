/*
 * Fills the popup's frame in two stages. CreateCustomObject builds the labels the layout names and
 * keeps pointers to them, and ArrangeLayoutObjects then shows one of two sets and writes its
 * texts, according to AnyLoginExists. Arranging can be repeated at will, because it sets the
 * visibility of both sets each time. A label absent from the layout leaves its pointer null, which
 * the small helpers above the class skip.
 */
#include "account/BaseSignInWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "framework/ui/widgets/KSWidgetsManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserDataManager.h"
#include "platform/KSGenericUtils.h"

namespace kestova {

namespace {

constexpr int kAlignLeft = 0;
// The analytics target of the account widgets' events.
constexpr int kAccountTrackingTarget = 3;

std::string PopupText(const std::string& key) {
    zobrin::KSPopupTextsManager* texts = KSGame::GetPopupTextsManager();
    return texts ? texts->GetPopupText(key) : std::string();
}

// Takes null because a layout may lack the object: the label pointers start as null, and a lookup
// by name may find nothing.
void Show(zobrin::ZBRBasicObject* object, bool visible) {
    if (object) object->SetVisible(visible);
}

void SetText(zobrin::KSBMFontLabel* label, const std::string& text) {
    if (label) label->SetText(text);
}

}  // namespace

BaseSignInWidgetView::~BaseSignInWidgetView() {
    zobrin::KSWidgetsManager::ReleaseControllerOf(this);
}

// The first login found ends the search. The e-mail login has no adapter to ask; it counts as
// present when the stored address is not empty, and a missing key reads as empty through the
// default.
bool BaseSignInWidgetView::AnyLoginExists() {
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (social->GetAppleSignInStatus()) return true;
    if (social->GetGoogleSignInStatus()) return true;
    if (KSFacebookAdapter::GetInstance()->IsLoggedIn()) return true;
    return !zobrin::ZBRUserDefaults::standardUserDefaults()->getString("EMAIL_LOGGED_IN", "").empty();
}

// Builds only labels with one of the five known names; for anything else it returns null and
// leaves the members alone.
zobrin::ZBRDrawable* BaseSignInWidgetView::CreateCustomObject(engine::String* frameName,
                                                              const zobrin::layoutData& entry, bool) {
    if (entry.type != "Label") return nullptr;
    // The slot points at the member that will keep the label, so a single load call below serves
    // all five names.
    zobrin::KSBMFontLabel** slot = nullptr;
    bool leftAligned = false;
    if (entry.name == "Title") {
        slot = &titleLabel;
    } else if (entry.name == "UserId") {
        slot = &userIdLabel;
        leftAligned = true;
    } else if (entry.name == "Version") {
        slot = &versionLabel;
        leftAligned = true;
    } else if (entry.name == "CoinValue") {
        slot = &coinValueLabel;
    } else if (entry.name == "EnergyValue") {
        slot = &energyValueLabel;
    }
    if (!slot) return nullptr;
    *slot = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>("", frameName, entry);
    // The id and version labels start hidden, so a guest does not see them before
    // ArrangeLayoutObjects has decided on the state.
    if (*slot && leftAligned) {
        (*slot)->SetAlignment(kAlignLeft);
        (*slot)->SetVisible(false);
    }
    return *slot;
}

void BaseSignInWidgetView::ArrangeLayoutObjects() {
    // The coin picture is not one of the labels kept by CreateCustomObject, so it is looked up by
    // name on each call.
    zobrin::ZBRBasicObject* coinStack = GetLayoutObjectByName("CoinStack");
    const bool loggedIn = AnyLoginExists();
    Show(userIdLabel, loggedIn);
    Show(versionLabel, loggedIn);
    Show(coinStack, !loggedIn);
    Show(coinValueLabel, !loggedIn);
    Show(energyValueLabel, !loggedIn);
    // Only the texts of the visible state are written. The hidden labels keep their old text,
    // which is replaced when their state comes back.
    if (loggedIn) {
        SetText(titleLabel, PopupText("ManageAccountPopupTitle"));
        KSUserDataManager* users = KSGame::GetUserDataManager();
        // Without a user-data manager the label shows the bare "User ID: " prefix.
        SetText(userIdLabel, "User ID: " + (users ? users->GetKSID() : std::string()));
        SetText(versionLabel, "Version: " + KSGenericUtils::GetInstance()->GetVersionName());
        return;
    }
    SetText(titleLabel, PopupText("ConnectForCoinBonusTitle"));
    // Configured amounts of the popup texts, not the player's balances.
    SetText(coinValueLabel, zobrin::ZBRUtils::FormatWithCommas(PopupText("CoinValue")));
    SetText(energyValueLabel, zobrin::ZBRUtils::FormatWithCommas(PopupText("EnergyValue")));
}

// The name is copied before the popup is loaded and cleared afterwards, so a second unload finds
// it empty and opens nothing. It is cleared even when there is no game instance to load the popup.
void BaseSignInWidgetView::OnViewUnload() {
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    const std::string followUp = social->getAutoReloadPopupName();
    if (followUp.empty()) return;
    if (KSGame* game = KSGame::GetInstance()) game->LoadPopup(followUp, false, false, nullptr);
    social->setAutoReloadPopupName("");
}

// Does not close the popup itself: it posts the close notice, without a payload, and then sends
// the event with the balances read at that moment.
void BaseSignInWidgetView::ClosingParent() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(kCloseNotification, nullptr);
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        "player_action", "manage_account", "close", "", "", "", std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()),
        kAccountTrackingTarget);
}

}  // namespace kestova
