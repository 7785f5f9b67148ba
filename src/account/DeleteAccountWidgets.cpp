/*
 * Leads the player through deleting an account in three pages, each a widget in its own popup:
 * information, a delete page with two boxes to tick, and a final confirmation. A page opens the
 * next one through LoadOverlayPopup and closes its own host. The delete page hands itself to the
 * user-data manager and moves on only when a successful answer arrives under kDeleteKey. The local
 * data is wiped later, when the player leaves the confirmation by relaunch, exit or close. The
 * pages share the label tables and the two analytics helpers.
 */
#include "account/DeleteAccountWidgets.h"

#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/display/ZBRTextureCache.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSRadioButton.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "lobby/KSGenericHud.h"
#include "platform/KSGenericUtils.h"

#include <cstring>

namespace kestova {

namespace {

constexpr const char* kOpenedFrom = "open_from_manage_account";
// The user-data manager's answers are matched against this key, and the delegate is removed under
// it, so it must equal the key the manager reports for a deletion.
constexpr const char* kDeleteKey = "DeleteMyAccount";

// Pairs the name of a layout entry with the key of its popup text. Each page has its own table
// because entry names repeat: "Title" stands for "DeleteInfoTitle" on the information page and for
// "DeleteConfirmationTitle" on the last one.
struct LabelText {
    const char* entry;
    const char* key;
};

const LabelText kInfoTexts[] = {{"Title", "DeleteInfoTitle"},      {"Message1", "DeleteInfoMsgContact"},
                                {"Message2", "DeleteInfoMsgOR"},   {"Message3", "DeleteInfoMsgHistory"},
                                {"Message4", "DeleteInfoMsgNote"}, {"Readmoretxt", "DeleteClickInfo"}};
const LabelText kDeleteTexts[] = {{"Title1", "DeleteMyAccountTitle"},
                                  {"Message5", "DeleteMyAccountMessage1"},
                                  {"Message6", "DeleteMyAccountMessage2"}};
const LabelText kConfirmationTexts[] = {{"Title", "DeleteConfirmationTitle"},
                                        {"Message1", "DeleteConfirmationMessage1"},
                                        {"Message2", "DeleteConfirmationMessage2"},
                                        {"Message3", "DeleteConfirmationMessage3"}};

std::string Coins() {
    return std::to_string(KSCasinoManager::GetInstance()->GetPrimaryCurrency());
}
std::string XP() {
    return std::to_string(KSCasinoManager::GetInstance()->GetXP());
}
std::string Energy() {
    return std::to_string(KSCasinoManager::GetInstance()->GetSecondaryCurrency());
}

// Carries all three balances, read at the time of the call, so its place before or after a wipe
// decides which amounts are reported.
void PlayerAction(const char* action, const char* label) {
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent("player_action", action, label, kOpenedFrom,
                                                                "", "", Coins(), XP(), Energy(), 3);
}

// Unlike PlayerAction, this event carries the coins and the XP but not the energy.
void Gui(const char* screen, const char* action) {
    KestovaAnalyticsManager::GetInstance()->TrackGUI(screen, action, kOpenedFrom, Coins(), XP(), "", 3, "",
                                                     "");
}

void LoadOverlayPopup(const char* name) {
    if (KSGame* hub = KSGame::GetInstance()) hub->LoadPopup(name, true, false, nullptr);
}

void Close(zobrin::KSWidgetViewParent* parent) {
    if (parent) parent->TriggerClose();
}

// The popup text of the entry's label, when the entry is one of the page's
// labels; a label the font configuration does not know is left out.
template <size_t N>
bool AddLabel(zobrin::KSWidgetView* view, const LabelText (&texts)[N], engine::String* frameName,
              const zobrin::layoutData& entry) {
    if (entry.type != "Label") return false;
    for (const LabelText& text : texts) {
        if (entry.name != text.entry) continue;
        zobrin::KSPopupTextsManager* popupTexts = KSGame::GetPopupTextsManager();
        // Without a texts manager the label is still added, only empty.
        const std::string shown = popupTexts ? popupTexts->GetPopupText(text.key) : std::string();
        view->LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(shown, frameName, entry);
        return true;
    }
    // A label missing from the table also counts as handled, so the caller stops there. False is
    // returned only for entries that are not labels, which the caller then checks for buttons and
    // other types.
    return true;
}

// Wipes everything the account left on the device.
void WipeLocalAccount() {
    if (KSGame* hub = KSGame::GetInstance()) hub->DeleteAccount();
}

}  // namespace

// ---- The info page ----

zobrin::ZBRDrawable* GenericDeleteInfoWidget::CreateCustomObject(engine::String* frameName,
                                                                 const zobrin::layoutData& entry,
                                                                 bool animated) {
    if (AddLabel(this, kInfoTexts, frameName, entry)) return nullptr;
    if (entry.type != "Button") return nullptr;
    engine::SEL_CallFuncO callback = nullptr;
    if (entry.name == "DeleteAccountBtn")
        callback = engine::callfuncO_selector(&GenericDeleteInfoWidget::OnDeleteAccountButtonClicked);
    else if (entry.name == "ContactUsBtn")
        callback = engine::callfuncO_selector(&GenericDeleteInfoWidget::OnContactUsButtonClicked);
    else if (entry.name == "ReadMoreBtn")
        callback = engine::callfuncO_selector(&GenericDeleteInfoWidget::OnReadMoreButtonClicked);
    if (callback) AddButtonFromLayout(frameName, entry, animated, callback);
    return nullptr;
}

void GenericDeleteInfoWidget::OnContactUsButtonClicked(engine::Object*) {
    whitelabel::WLUtility::GetInstance()->OpenHelpShift("delete_account");
    Close(parent);
}

// The next popup is requested and both events are sent before this page closes; the close stays
// last so that no work is left for a widget whose host is going away.
void GenericDeleteInfoWidget::OnDeleteAccountButtonClicked(engine::Object*) {
    LoadOverlayPopup("DeleteMyAccountPopup");
    PlayerAction("delete_account", "confirm");
    Gui("delete_account_confirmation", "trigger");
    Close(parent);
}

// The address is copied into a local first, so opening it after the close needs nothing from this
// widget.
void GenericDeleteInfoWidget::OnReadMoreButtonClicked(engine::Object*) {
    const std::string address = KSGameDataManager::GetInstance()->getAccountDeleteURL();
    PlayerAction("delete_account", "read_more");
    Close(parent);
    KSGenericUtils::GetInstance()->OpenURL(address);
}

// Sent on every unload, not just when the player dismisses the page: after a press of the delete
// button the log holds "confirm" and, once the view unloads, "close" as well.
void GenericDeleteInfoWidget::OnViewUnload() {
    PlayerAction("delete_account", "close");
}

// ---- The delete page ----

DeleteMyAccountWidget::~DeleteMyAccountWidget() {
    // A widget destroyed without unloading must not be told of a late answer.
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(kDeleteKey, this);
}

zobrin::ZBRDrawable* DeleteMyAccountWidget::CreateCustomObject(engine::String* frameName,
                                                               const zobrin::layoutData& entry,
                                                               bool animated) {
    if (AddLabel(this, kDeleteTexts, frameName, entry)) return nullptr;
    if (entry.type == "Button") {
        if (entry.name == "DeleteBtn")
            deleteButton = AddButtonFromLayout(
                frameName, entry, animated,
                engine::callfuncO_selector(&DeleteMyAccountWidget::OnDeleteButtonClicked));
        else if (entry.name == "UnsubscribeBtn")
            unsubscribeButton = AddButtonFromLayout(
                frameName, entry, animated,
                engine::callfuncO_selector(&DeleteMyAccountWidget::OnUnsubscribeBtnClicked));
        return nullptr;
    }
    // The search lets through any animation whose name contains "RadioButton", but only the two
    // exact names below get a box; "RadioButton2", for instance, builds nothing.
    if (entry.type == "Animation" && entry.name.find("RadioButton") != std::string::npos) {
        zobrin::KSRadioButton** slot = nullptr;
        if (entry.name == "RadioButton")
            slot = &firstBox;
        else if (entry.name == "RadioButton1")
            slot = &secondBox;
        if (!slot) return nullptr;
        auto* box = zobrin::CreateObjectFromLayout<zobrin::KSRadioButton>(frameName, entry, animated);
        // Both boxes report to the same member, which can do without the sender because it reads
        // the state of both.
        box->SetCallback(this, engine::callfuncO_selector(&DeleteMyAccountWidget::SelectRadio));
        addDisplayChild(box);
        // A box is not made by AddButtonFromLayout, so it has to be put on the display list and
        // the touch list by hand; without the second it would be seen but not answer.
        AddToInteractiveList(box);
        *slot = box;
    }
    return nullptr;
}

// Deleting starts out disabled, and SelectRadio enables it once both boxes are ticked. The
// unsubscribe button follows showUnsubscribe as it stands at this call, so the flag must be set
// before it.
void DeleteMyAccountWidget::OnInitcompleted() {
    if (deleteButton) deleteButton->DisableButton();
    if (unsubscribeButton) unsubscribeButton->SetVisible(showUnsubscribe);
}

// Both states are read again on each tap, so unticking works like ticking: with the first box
// alone the delete button stays disabled, the second enables it, and clearing either disables it
// again. A box the layout lacks counts as unticked.
void DeleteMyAccountWidget::SelectRadio(engine::Object*) {
    firstBoxTicked = firstBox && firstBox->GetSelectionState();
    secondBoxTicked = secondBox && secondBox->GetSelectionState();
    if (!deleteButton) return;
    if (BothBoxesTicked())
        deleteButton->EnableButton();
    else
        deleteButton->DisableButton();
}

// The boxes are checked again here, so the request does not depend on the button's disabled state
// alone. The events record that the deletion was asked for, not that it succeeded; without a
// user-data manager neither the request nor the events are sent.
void DeleteMyAccountWidget::OnDeleteButtonClicked(engine::Object*) {
    if (!BothBoxesTicked()) return;
    KSUserDataManager* users = KSGame::GetUserDataManager();
    if (!users) return;
    users->DeleteAccount(this);
    Gui("delete_account_confirmation", "confirm");
    PlayerAction("delete_account_confirmation", "confirm");
}

// A failure or an answer for another key is ignored, which leaves the page open for another try.
// After the close only free functions are called and no member is read; keep it so, as the
// widget's host is then closing.
void DeleteMyAccountWidget::UpdateUIAfterFetchingData(const std::string& key, bool success, engine::Object*) {
    if (!success || key != kDeleteKey) return;
    Close(parent);
    Gui("delete_account_final", "trigger");
    LoadOverlayPopup("DeleteConfirmationPopup");
}

void DeleteMyAccountWidget::OnUnsubscribeBtnClicked(engine::Object*) {
    engine::Dictionary* config = KSGameDataManager::GetInstance()->getGameConfig();
    // A missing configuration, a missing entry and a value that is not a string all end as a null
    // link, and an empty string is treated alike: the press is logged and nothing opens.
    auto* link = config ? dynamic_cast<engine::String*>(config->objectForKey("UnsubscribeLink")) : nullptr;
    if (!link || link->getString().empty()) {
        engine::log("[DeleteMyAccountWidget] no unsubscribe link in the game configuration");
        return;
    }
    KSGenericUtils::GetInstance()->OpenURL(link->getString());
}

void DeleteMyAccountWidget::ClosingParent() {
    Gui("delete_account_confirmation", "close");
}

// Ends the wait for an answer when the page goes first; the confirmation popup is then not opened
// by this widget.
void DeleteMyAccountWidget::OnViewUnload() {
    if (KSUserDataManager* users = KSGame::GetUserDataManager())
        users->RemoveUIRefreshDelegate(kDeleteKey, this);
}

// ---- The confirmation ----

zobrin::ZBRDrawable* DeleteConfirmationWidget::CreateCustomObject(engine::String* frameName,
                                                                  const zobrin::layoutData& entry,
                                                                  bool animated) {
    if (AddLabel(this, kConfirmationTexts, frameName, entry)) return nullptr;
    if (entry.type != "Button") return nullptr;
    // The entry name is compared letter for letter, so the spelling here and in the layout must
    // change together or the button is not built.
    if (entry.name == "RelauchAppBtn")
        AddButtonFromLayout(frameName, entry, animated,
                            engine::callfuncO_selector(&DeleteConfirmationWidget::OnRelaunchAppBtnClicked));
    else if (entry.name == "ExitAppBtn")
        AddButtonFromLayout(frameName, entry, animated,
                            engine::callfuncO_selector(&DeleteConfirmationWidget::OnExitAppBtnClicked));
    return nullptr;
}

// The event goes first so that it reports the balances from before the wipe. The picture and the
// textures are then cleared, and the reload comes last, so it starts with the account's data
// already gone.
void DeleteConfirmationWidget::OnRelaunchAppBtnClicked(engine::Object*) {
    PlayerAction("delete_account_final", "relaunch");
    WipeLocalAccount();
    // The cast gives null when there is no HUD or it is of another type, and the picture reset is
    // then skipped.
    if (auto* hud = dynamic_cast<KSGenericHud*>(KSCasinoManager::GetInstance()->getHUD()))
        hud->ReSetProfilePicture();
    zobrin::ZBRTextureCache::CleanUpTextures();
    if (KSGame* hub = KSGame::GetInstance()) hub->InitiateReLoading();
}

// Leaving by this button takes the same path as closing the popup, so it is reported as "close"
// too.
void DeleteConfirmationWidget::OnExitAppBtnClicked(engine::Object*) {
    ClosingParent();
}

// Closing the confirmation does not lead back to the game: it reports the balances, wipes the
// local data and then finishes the activity. The event must stay ahead of the wipe for its amounts
// to be those of the deleted account.
void DeleteConfirmationWidget::ClosingParent() {
    Gui("delete_account_final", "close");
    WipeLocalAccount();
    KSGenericUtils::GetInstance()->FinishActivity();
}

}  // namespace kestova
