/*
 * Builds one tab of the gift center from its layout, keeps its texts and buttons in step with the
 * remaining claims and sends, and runs its bulk actions. Layout entries become controls stored by
 * name, and later code looks them up and skips those the layout did not make. OnInitcompleted sets
 * the first button states, and RefreshUI brings texts and buttons up to date after each change. A
 * claim-all press marks the reward tiles and sets two flags; OnViewUpdate then works through the
 * tiles over as many frames as they need. One flag says that this walk is unfinished, the other
 * that the currency animation is still owed.
 */
#include "gifting/KSGiftTabWidgetView.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/KSPopupTextsManager.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSScrollBarWidgetModel.h"
#include "framework/ui/controls/KSScrollBarWidgetView.h"
#include "framework/ui/controls/KSTileScroller.h"
#include "framework/ui/text/KSBMFontLabel.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "gifting/KSFBGiftTileModel.h"
#include "gifting/KSGiftTabWidget.h"
#include "gifting/KSGiftingDataDelegate.h"
#include "gifting/KSGiftingSystem.h"
#include "gifting/KSRewardTileModel.h"

#include <set>
#include <utility>

namespace kestova {

namespace {

constexpr int kTrackInhouse = 3;

// Without a texts manager the text is empty, which FbInvite answers with its built-in message.
std::string PopupText(const std::string& key) {
    zobrin::KSPopupTextsManager* texts = KSGame::GetPopupTextsManager();
    return texts ? texts->GetPopupText(key) : std::string();
}

// Null without a gifting system. DefaultType and DefaultValue turn that into empty strings, so
// callers need no check of their own.
KSGiftingConfig* DefaultConfig() {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    return gifting ? gifting->GetGiftConfig(std::string()) : nullptr;
}

std::string DefaultType() {
    KSGiftingConfig* config = DefaultConfig();
    return config ? config->type : std::string();
}

std::string DefaultValue() {
    KSGiftingConfig* config = DefaultConfig();
    return config ? config->value : std::string();
}

}  // namespace

// The login state is read in the initializer list because UpdateText chooses between guest and
// friend wording by it. The text templates are thus ready before the layout asks for its labels.
KSGiftTabWidgetView::KSGiftTabWidgetView(engine::Object* parent, const std::string& widgetId)
    : KSWidgetView(widgetId),
      parentWidget(parent),
      isFbLoggedIn(KSFacebookAdapter::GetInstance()->IsLoggedIn()) {
    UpdateType();
    UpdateText();
}

// The rewarding system must not keep a destroyed view as its claim handler.
KSGiftTabWidgetView::~KSGiftTabWidgetView() {
    if (KSRewardingSystem* rewards = KSGame::GetRewardingSystem()) rewards->ForgetClaimHandler(this);
}

// Until a bool model is set, the widget id decides which tab this is.
bool KSGiftTabWidgetView::IsClaimTab() const {
    auto* flag = GetModel<zobrin::KSGenericWidgetModel<bool>>();
    return flag ? flag->value : widgetId == kClaimTabId;
}

// Uses find rather than the index operator, which would add an empty entry for an unknown name.
// Null is a normal answer: a layout may leave a button out, and guests get no invite buttons.
zobrin::KSButton* KSGiftTabWidgetView::GetButton(const std::string& name) const {
    auto found = buttons.find(name);
    return found == buttons.end() ? nullptr : found->second;
}

zobrin::KSBMFontLabel* KSGiftTabWidgetView::GetLabel(const std::string& name) const {
    auto found = labels.find(name);
    return found == labels.end() ? nullptr : found->second;
}

void KSGiftTabWidgetView::Disable(const std::string& name) {
    if (zobrin::KSButton* button = GetButton(name)) button->DisableButton();
}

void KSGiftTabWidgetView::Enable(const std::string& name) {
    if (zobrin::KSButton* button = GetButton(name)) button->EnableButton();
}

// Buttons and labels live in separate maps, so a name is tried in both; one found in neither
// changes nothing.
void KSGiftTabWidgetView::Show(const std::string& name, bool visible) {
    if (zobrin::KSButton* button = GetButton(name)) button->SetVisible(visible);
    if (zobrin::KSBMFontLabel* label = GetLabel(name)) label->SetVisible(visible);
}

// ---- Counts and texts ------------------------------------------------------------------------

int64_t KSGiftTabWidgetView::UnclaimedRewards() const {
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    return rewards ? rewards->GetRewadsListingCount(kPlacement) : 0;
}

int64_t KSGiftTabWidgetView::RemainingClaims() const {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    return gifting ? gifting->GetRemainingAvailableClaimCount(DefaultType(), DefaultValue()) : 0;
}

int64_t KSGiftTabWidgetView::RemainingSends() const {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    return gifting ? gifting->GetRemainingAvailableSendCount(DefaultType(), DefaultValue()) : 0;
}

// Counts what is waiting to be claimed, whereas RemainingClaims counts what the player may still
// claim. With 3 received gifts and 2 listed rewards this gives 5, even if only 1 gift claim is
// left.
int64_t KSGiftTabWidgetView::CountClaimable() const {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    KSRewardingSystem* rewards = KSGame::GetRewardingSystem();
    const int64_t gifts = gifting ? gifting->GetAppRequestCountFor("send") : 0;
    const int64_t listed = rewards ? static_cast<int64_t>(rewards->GetRewads(kPlacement).size()) : 0;
    return gifts + listed;
}

// Chooses the templates only; ClaimText and SendText put the numbers in. Gift claims and rewards
// are added up for the choice: 0 claims left with 2 rewards waiting still gives the normal claim
// text, and only a sum of 0 gives the "no more" text.
void KSGiftTabWidgetView::UpdateText() {
    if (isFbLoggedIn) {
        claimTextTemplate =
            PopupText(RemainingClaims() + UnclaimedRewards() != 0 ? "GiftingCenterClaimText"
                                                                  : "GiftingCenterNoMoreToClaimText");
        sendTextTemplate =
            PopupText(RemainingSends() != 0 ? "GiftingCenterSendText" : "GiftingCenterNoMoreToSendText");
    } else {
        claimTextTemplate = PopupText("GiftingCenterGuestClaimText");
        sendTextTemplate = PopupText("GiftingCenterGuestSendText");
    }
}

// Works on the stored template and leaves its "{value}" in place, so each refresh can fill in a
// fresh count.
std::string KSGiftTabWidgetView::ClaimText() {
    return zobrin::ZBRString::replaceString(claimTextTemplate, "{value}",
                                            std::to_string(RemainingClaims() + UnclaimedRewards()));
}

std::string KSGiftTabWidgetView::SendText() {
    return zobrin::ZBRString::replaceString(sendTextTemplate, "{value}", std::to_string(RemainingSends()));
}

// ---- Building --------------------------------------------------------------------------------

zobrin::KSButton* KSGiftTabWidgetView::AddButton(engine::String* frameName, const zobrin::layoutData& entry,
                                                 bool animated, engine::Object* target,
                                                 engine::SEL_CallFuncO callback) {
    auto* button = zobrin::CreateObjectFromLayout<zobrin::KSButton>(frameName, entry, animated);
    button->SetCallback(target, callback);
    addDisplayChild(button);
    AddToInteractiveList(button);
    // Stored under the layout's name, by which Disable, Enable and Show find it. A second button
    // of the same name would replace the first in the map.
    buttons[entry.name] = button;
    return button;
}

zobrin::KSBMFontLabel* KSGiftTabWidgetView::AddLabel(const std::string& text, engine::String* frameName,
                                                     const zobrin::layoutData& entry) {
    zobrin::KSBMFontLabel* label = LoadAndAddLabelFromConfig<zobrin::KSBMFontLabel>(text, frameName, entry);
    // A label that could not be loaded is not stored, so every pointer in the map can be used.
    if (label) labels[entry.name] = label;
    return label;
}

// Null is returned for entries this view does not know or does not want now, and also for the
// scroll bar and the lists, which are added as child widgets here.
zobrin::ZBRDrawable* KSGiftTabWidgetView::CreateCustomObject(engine::String* frameName,
                                                             const zobrin::layoutData& entry, bool animated) {
    const std::string& type = entry.type;
    const std::string& name = entry.name;
    if (type == "Button") {
        // The tab buttons call methods of KSGiftTabWidget, so parentWidget must be one. The switch
        // belongs to the parent because it removes this view and builds another.
        if (name == "ClaimBtn")
            return AddButton(frameName, entry, animated, parentWidget,
                             engine::callfuncO_selector(&KSGiftTabWidget::LoadClaimTab));
        if (name == "SendBtn")
            return AddButton(frameName, entry, animated, parentWidget,
                             engine::callfuncO_selector(&KSGiftTabWidget::LoadSendTab));
        // A guest gets neither invite button; later calls that name them find nothing and do
        // nothing.
        if ((name == "InviteBtn" || name == "InviteFriendsBtn") && isFbLoggedIn)
            return AddButton(frameName, entry, animated, this,
                             engine::callfuncO_selector(&KSGiftTabWidgetView::FbInvite));
        if (name == "SendAllBtn")
            return AddButton(frameName, entry, animated, this,
                             engine::callfuncO_selector(&KSGiftTabWidgetView::SendAll));
        if (name == "ClaimAllBtn")
            return AddButton(frameName, entry, animated, this,
                             engine::callfuncO_selector(&KSGiftTabWidgetView::ClaimAll));
        return nullptr;
    }
    if (type == "Label") {
        if (name == "SendText") return AddLabel(SendText(), frameName, entry);
        if (name == "ClaimText") return AddLabel(ClaimText(), frameName, entry);
        if (name == "EmptyText") return AddLabel(kEmptyText, frameName, entry);
        // The count is shown from 1 upwards. If it is 0 while the layout is read, no label is
        // made, and RefreshUI has none to update later.
        claimCount = CountClaimable();
        if (name == "ClaimCountValue" && claimCount >= 1)
            return AddLabel(std::to_string(claimCount), frameName, entry);
        return nullptr;
    }
    if (type == "Badge") {
        // Follows the same rule as the count label, so the two appear together. The badge is made
        // once; a further badge entry is ignored.
        claimCount = CountClaimable();
        if (name != "ClaimCount" || claimCount < 1 || badge) return nullptr;
        badge = zobrin::CreateObjectFromLayout<zobrin::ZBRBasicObject>(frameName, entry, animated);
        badge->SetVisible(true);
        addDisplayChild(badge);
        return badge;
    }
    if (type == "ScrollBar") {
        MakeScrollBar(entry);
        return nullptr;
    }
    // The scroller has to exist before the tiles are added to it, and the entry's name decides
    // which list fills it.
    if (type == "VScroller") {
        MakeTileScroller(entry);
        if (name == "SendList") AddSendList();
        if (name == "ClaimList") AddClaimList();
        return nullptr;
    }
    return nullptr;
}

void KSGiftTabWidgetView::MakeTileScroller(const zobrin::layoutData& entry) {
    if (tileScroller) return;  // one list per tab
    tileScroller = new zobrin::KSTileScroller(entry.name, zobrin::kTileScrollerVertical);
    tileScroller->InitWithLayoutData(entry);
    tileScroller->LoadLayout(kTileScrollerLayout, 1);
    AddWidget(tileScroller);
    AddToInteractiveList(tileScroller);
}

void KSGiftTabWidgetView::MakeScrollBar(const zobrin::layoutData& entry) {
    // The bar follows the list, so the layout names the list first.
    if (!tileScroller) return;
    auto* barModel = new zobrin::KSScrollBarWidgetModel(tileScroller);
    barModel->AddLayout(kScrollBarLayout, 1);
    auto* bar = new zobrin::KSScrollBarWidgetView(entry.name);
    bar->initWithModel(barModel);
    bar->InitWithLayoutData(entry);
    AddToInteractiveList(bar);
    AddWidget(bar);
}

// ---- Buttons ---------------------------------------------------------------------------------

bool KSGiftTabWidgetView::CanClaimAll() const {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    // Without a gifting system or a login there are no gifts to check, so nothing here blocks the
    // button. OnInitcompleted still disables it when no claims and no rewards are left.
    if (!gifting || !isFbLoggedIn) return true;
    std::map<std::string, FBAppRequestDetailsVO*> received;
    gifting->GetAppRequestsFor(received, "send");
    // Gifts of one type and value have the same claims left: a list of many
    // gifts asks once per kind of gift, not once per gift.
    std::set<std::pair<std::string, std::string>> asked;
    for (const auto& entry : received) {
        KSGiftingDataVO* gift = entry.second->appRequest ? entry.second->appRequest->giftData : nullptr;
        // Requests without gift data are passed over. With 40 gifts of one type and value and 2 of
        // another, the claims left are asked for twice, not 42 times. One kind with no claims left
        // is enough to rule out claiming all.
        if (!gift || !asked.emplace(gift->type, gift->value).second) continue;
        if (gifting->GetRemainingAvailableClaimCount(gift->type, gift->value) == 0) return false;
    }
    return true;
}

void KSGiftTabWidgetView::OnInitcompleted() {
    // Hidden first because guests leave this method early, and for them the text has to stay
    // hidden.
    Show("EmptyText", false);
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (IsClaimTab()) {
        const int64_t claims = gifting ? gifting->GetRemainingClaimCount(DefaultType(), DefaultValue()) : 0;
        // Unclaimed rewards keep the button usable after the gift claims have run out, but a kind
        // of gift that fails CanClaimAll disables it regardless.
        if (!CanClaimAll() || (claims == 0 && UnclaimedRewards() == 0)) Disable("ClaimAllBtn");
    } else {
        const int64_t sends = gifting ? gifting->GetRemainingSendCount(DefaultType(), DefaultValue()) : 0;
        if (sends == 0) Disable("SendAllBtn");
    }
    if (!isFbLoggedIn) return;
    // An empty list swaps the plain invite button for the larger offer with its text; a filled
    // list swaps them back. Exactly one of the two buttons is left visible, provided the layout
    // has both.
    if (isListEmpty) {
        Enable("InviteFriendsBtn");
        Show("InviteFriendsBtn", true);
        Show("EmptyText", true);
        Show("InviteBtn", false);
    } else {
        Show("InviteFriendsBtn", false);
        Show("EmptyText", false);
        Show("InviteBtn", true);
        if (!IsClaimTab()) Enable("InviteBtn");
    }
}

void KSGiftTabWidgetView::FlyCurrency(engine::Dictionary* summary) {
    zobrin::KSButton* button = GetButton("ClaimAllBtn");
    // The animation starts at the centre of the claim-all button, in world coordinates. Without
    // the button it starts at this view's own origin.
    const int x = GetWorldCoordinateX(button ? static_cast<int>(button->GetCenterX()) : 0);
    const int y = GetWorldCoordinateY(button ? static_cast<int>(button->GetCenterY()) : 0);
    auto* product = KSGame::GetCustomeGameDelegate<KSGiftingDataDelegate>();
    if (!product) return;
    // A summary says what was collected; without one the default gift type stands in for it.
    if (summary)
        product->UpdateCurrencyInHudWith(summary, x, y);
    else
        product->UpdateCurrencyInHudWith(DefaultType(), x, y);
}

void KSGiftTabWidgetView::RefreshUI(bool refreshTiles, bool afterClaimAll, engine::Dictionary* summary) {
    // Has to come first, since the label texts set below are filled from the templates it chooses,
    // and the last claim or send changes the template.
    UpdateText();
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (IsClaimTab()) {
        if (zobrin::KSBMFontLabel* label = GetLabel("ClaimText")) label->SetText(ClaimText());
        const int64_t claims = gifting ? gifting->GetRemainingClaimCount(DefaultType(), DefaultValue()) : 0;
        if (claims == 0 && UnclaimedRewards() == 0) Disable("ClaimAllBtn");
        if (afterClaimAll) {
            // Cleared along with the animation, so that a reward collection reported later does
            // not fly the currency a second time for the same press.
            isClaimAllFromButton = false;
            FlyCurrency(summary);
        }
    } else {
        claimCount = CountClaimable();
        if (zobrin::KSBMFontLabel* label = GetLabel("ClaimCountValue"))
            label->SetText(std::to_string(claimCount));
        if (zobrin::KSBMFontLabel* label = GetLabel("SendText")) label->SetText(SendText());
        const int64_t sends = gifting ? gifting->GetRemainingSendCount(DefaultType(), DefaultValue()) : 0;
        if (sends == 0) Disable("SendAllBtn");
    }
    if (refreshTiles && tileScroller) tileScroller->RefreshChildUI();
}

void KSGiftTabWidgetView::ClaimAll(engine::Object*) {
    // The tiles are marked before the walk can start, because WalkClaims passes over a tile whose
    // claim status is not set.
    for (KSRewardTileModel* tileModel : claimAllTileModels) tileModel->ActivateClaimAll();
    isClaimAllFromButton = true;
    isClaimAllPending = true;
    // Comes after both flags are set: should the gifts be collected at once, the refresh that
    // follows clears isClaimAllFromButton, and setting it afterwards would leave it standing.
    if (KSGiftingSystem* gifting = KSGame::GetGiftingSystem()) gifting->CollectAllGifts();
}

void KSGiftTabWidgetView::SendAll(engine::Object*) {
    KSGiftingSystem* gifting = KSGame::GetGiftingSystem();
    if (!gifting) return;
    gifting->SendGiftToAllUsers(gifting->GetGiftObject(std::string()));
}

void KSGiftTabWidgetView::FbInvite(engine::Object*) {
    std::string message = PopupText("GiftingCenterInviteMessage");
    if (message.empty()) message = kDefaultInviteMessage;
    KSFacebookAdapter::GetInstance()->InviteFriends(message);
    const KSCasinoBalanceTexts b = KSCasinoManager::GetInstance()->GetBalanceTexts();
    KestovaAnalyticsManager::GetInstance()->TrackInhousePlayerAction(
        "giftcenter", "invite", "click", "", b.coins, b.xp, b.energy, kTrackInhouse, "");
}

// Tiles are refreshed for every collection, but the currency flies only while a claim-all press
// still owes its animation. That covers a press whose gifts have not reported back yet.
void KSGiftTabWidgetView::HandleRewardCollection(engine::Dictionary*) {
    if (tileScroller) tileScroller->RefreshChildUI();
    if (isClaimAllFromButton) {
        FlyCurrency(nullptr);
        isClaimAllFromButton = false;
    }
}

// ---- Claim all and self-claims, a tile at a time ---------------------------------------------

bool KSGiftTabWidgetView::WalkClaims(std::vector<KSRewardTileModel*>& models, bool afterClaimAll) {
    for (KSRewardTileModel* tileModel : models) {
        // A tile whose auto-claim returns true ends the walk for this frame, and the next frame
        // starts again at the first tile. With tiles A and B: A starts in frame 1; in frame 2 A
        // declines and B starts; in frame 3 both decline, the list is emptied and the walk is
        // done.
        if (tileModel->GetAllClaimStatus() && tileModel->ActivateAutoClaim()) return false;
        // Reached for each tile passed over. On the claim tab the first such refresh clears
        // isClaimAllFromButton, so a press animates once however many tiles follow.
        RefreshUI(false, afterClaimAll && isClaimAllFromButton, nullptr);
    }
    models.clear();
    return true;
}

void KSGiftTabWidgetView::OnViewUpdate() {
    // A claim-all walk has precedence, and self-claiming tiles wait until it is done. An empty
    // list finishes at once, so a press without reward tiles holds them up for one update only.
    if (isClaimAllPending) {
        if (WalkClaims(claimAllTileModels, true)) isClaimAllPending = false;
    } else {
        WalkClaims(autoClaimTileModels, false);
    }
}

// Other parts of the game learn by notification name that the tab has gone, so the view needs no
// pointers to them.
void KSGiftTabWidgetView::OnViewUnload() {
    zobrin::ZBRNotificationCenter* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    center->postNotification(kClosedNotification, false);
    center->postNotification(kBadgeNotification, false);
}

}  // namespace kestova
