/*
 * Shows a scrolling list of friends with tick marks and sends a gift, a request or an invite to
 * the ticked ones, with currentScreenType choosing which. LoadContent builds the layout and then
 * calls GenerateUserCells, which fetches the friends, makes the cells and ticks as many as the
 * manager still allows. Touches on cells arrive in OnScrollObjectTouch, which keeps
 * selectedUserIDs, selectedCount and the action button in step. The action button leads to
 * RunAction, which hands the ids to KSGiftingManager. A gifting data update or a change in the
 * search text rebuilds the whole list and its selection.
 */
#include "gifting/framework/KSGiftingInviteScreen.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGLScroller.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingManager.h"
#include "gifting/framework/KSGiftingPlayerCell.h"
#include "platform/sdk/KSFacebookEvents.h"

#include <algorithm>

namespace zobrin {

namespace {

constexpr int kInHouseTracking = 1;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// Gives an empty string for a null entry, an entry that isn't a dictionary or a value that isn't
// text. GenerateUserCells relies on this when the platform has no data for a friend.
std::string TextOf(engine::Object* entry, const char* key) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(entry);
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// An entry without a usable index gives -1, which the range check in GenerateUserCells turns down
// before reading the platform's array.
int IndexOf(engine::Object* entry) {
    auto* dictionary = dynamic_cast<engine::Dictionary*>(entry);
    auto* text = dictionary ? dynamic_cast<engine::String*>(dictionary->objectForKey("index")) : nullptr;
    return text ? text->intValue() : -1;
}

}  // namespace

KSGiftingInviteScreen::KSGiftingInviteScreen(GiftingScreenSrc openedFrom, GiftingScreenSrc type,
                                             bool openedFromTab, bool applyTween)
    : KSGiftingPopupBase(openedFromTab, applyTween), openedFrom(openedFrom) {
    currentScreenType = type;
}

// Covers a screen destroyed without UnloadContent. After an unload the observing flag is off, the
// lists and the shade are null and the cells are gone, so those are not freed twice.
KSGiftingInviteScreen::~KSGiftingInviteScreen() {
    StopObserving();
    ReleaseFriendLists();
    ReleaseCells();
    KSGLScroller::Destroy(scroller);
    scroller = nullptr;
    if (sendShade) sendShade->release();
}

// ---- Per tab ------------------------------------------------------------------------------------------

int KSGiftingInviteScreen::LimitOfType() const {
    KSGiftingDefaultsVO* d = GiftingDefaultsVO;
    // The fallback is 0 and not a negative number, because SetPlayerCellState takes a negative
    // limit as unlimited selection.
    if (!d) return 0;
    switch (currentScreenType) {
        case GiftingScreenSrcRequest:
            return d->giftRequestLimit;
        case GiftingScreenSrcSend:
            return d->giftSendLimit;
        case GiftingScreenSrcInvite:
            return d->giftInviteLimit;
        default:
            return 0;
    }
}

int KSGiftingInviteScreen::RemainingOfType() const {
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    switch (currentScreenType) {
        case GiftingScreenSrcRequest:
            return manager->getRequestLeftForUser();
        case GiftingScreenSrcSend:
            return manager->getGiftsLeftForUser();
        case GiftingScreenSrcInvite:
            return manager->getInvitesLeftForUser();
        // With 0 left and a limit of 0, SetPlayerCellState selects nobody on an unknown tab.
        default:
            return 0;
    }
}

// ---- Loading --------------------------------------------------------------------------------------------

KSButton* KSGiftingInviteScreen::MakeButton(engine::String* frameName, const layoutData& entry,
                                            bool animated) {
    auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
    addDisplayChild(button);
    AddToInteractiveList(button);
    return button;
}

// Runs for the entries of the layout and picks out the ones this screen needs by name. The cell,
// scroll area and shade entries are noted and still go on to the base class, while the search
// field and the buttons handled here are returned directly.
ZBRDrawable* KSGiftingInviteScreen::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                       bool animated) {
    const bool isButton = entry.type.find("Button") != std::string::npos;
    if (!isButton) {
        if (entry.name == "SearchTextLbl") {
            KSGiftingManager* manager = KSGiftingManager::GetInstance();
            auto* field = new ZBRTextFieldTTF(manager->getGiftLabelFont(), 20, 0);
            field->InitFromLayout(frameName, entry, animated);
            field->SetScaleFromCenter(manager->getGiftLabelFontScale());
            field->SetVerticalAlignment(engine::VerticalTextAlignment::Top);
            // Layout sizes are halved on screen while positions are used as they are: an entry of
            // 400 by 100 gives a field of 200 by 50 centred on its x and y.
            field->SetDimensions(engine::Size{entry.w / 2, entry.h / 2});
            field->SetCenter(engine::Point{entry.x, entry.y});
            addDisplayChild(field);
            field->setDelegate(this);
            field->setPlaceHolder(kSearchPlaceholder);
            searchField = field;
            return field;
        }
        if (entry.name == "SendCell") {
            cellLayout = entry;
        } else if (entry.name.find("SendScrollRect") != std::string::npos) {
            // The entry gives the centre and the rectangle needs a corner, so a quarter of the
            // layout size, half of the halved size, is taken off. For x = 300 and w = 400 the left
            // edge is 200 and the width 200, which puts the middle back at 300.
            scrollRect.origin = {entry.x - entry.w / 4, entry.y - entry.h / 4};
            scrollRect.size = {entry.w / 2, entry.h / 2};
            if (scroller) {
                scroller->SetClippingRect(scrollRect);
                scroller->SetTo(0);
            }
        } else if (entry.name == "SendShade" && !sendShade) {
            // The shade is not added as a display child, so DrawPopUp draws it and this screen
            // releases it. The check for an existing shade keeps a second entry from replacing one
            // that is still held.
            sendShade = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, animated);
            sendShade->SetVisible(false);
        }
        return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
    }
    if (entry.name.find("BackBtn") != std::string::npos) {
        backBtn = MakeButton(frameName, entry, animated);
        backBtn->SetCallback(this, engine::callfuncO_selector(&KSGiftingInviteScreen::BackButton));
        return backBtn;
    }
    if (entry.name == "SendBtn" || entry.name == "SendAllBtn" || entry.name == "SearchClearBtn") {
        KSButton* button = MakeButton(frameName, entry, animated);
        // These buttons start hidden and disabled. The two send buttons get no callback here
        // because it depends on the tab, so GenerateUserCells sets it.
        button->DisableButton();
        button->SetVisible(false);
        if (entry.name == "SendBtn") {
            sendBtn = button;
        } else if (entry.name == "SendAllBtn") {
            sendAllBtn = button;
        } else {
            searchClearBtn = button;
            button->SetCallback(this,
                                engine::callfuncO_selector(&KSGiftingInviteScreen::OnSearchClearBtnAction));
        }
        return button;
    }
    if (entry.name.find("FbInviteBtn") != std::string::npos) {
        fbInviteBtn = MakeButton(frameName, entry, animated);
        fbInviteBtn->SetCallback(this, engine::callfuncO_selector(&KSGiftingInviteScreen::FBInviteBtnAction));
        return fbInviteBtn;
    }
    return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
}

// The order matters: the scroller must exist before the layout is read so that it can take the
// clipping rectangle, and the cells come last because they need the cell layout, the scroll area
// and the buttons.
void KSGiftingInviteScreen::LoadContent() {
    KSGiftingPopupBase::LoadContent();
    ZBRNotificationCenter* center = Center();
    center->addObserver(this, engine::callfuncO_selector(&KSGiftingInviteScreen::UpdateUI),
                        KSGiftingManager::GIFTING_DATA_UPDATED, nullptr);
    // Success, failure and cancellation of a Facebook invite all end in the same handler.
    for (const char* name : {kestova::KSFacebookEvents::FBInviteSuccessNotification(),
                             kestova::KSFacebookEvents::FBInviteFailedNotification(),
                             kestova::KSFacebookEvents::FBInviteCancelledNotification()})
        center->addObserver(this, engine::callfuncO_selector(&KSGiftingInviteScreen::OnInviteSuccess), name,
                            nullptr);
    observing = true;

    scroller = new KSGLScroller();
    scroller->setScrollerType(kScrollTranslateVertical);
    LoadLayout(KSGiftingManager::GetInstance()->getPopupSendName(), 1);

    searchPanel = GetLayoutObjectByName("SearchPanel");
    if (sendBtn) sendBtn->SetVisible(true);
    // actionBtn points at whichever of sendBtn and sendAllBtn is in use. The selection code works
    // through it, and ToggleActionButton moves it from one to the other.
    actionBtn = sendBtn;
    if (fbInviteBtn) fbInviteBtn->SetVisible(false);

    // Without a Facebook login there are no friends to pick, and the invite tab has its own
    // buttons, so in both cases the send and search controls are hidden.
    if (!isFbLoggedIn || currentScreenType == GiftingScreenSrcInvite) {
        for (ZBRDrawable* hidden :
             {static_cast<ZBRDrawable*>(actionBtn),
              static_cast<ZBRDrawable*>(GetLayoutObjectByName("SendFrame")),
              static_cast<ZBRDrawable*>(GetLayoutObjectByName("SendFrame2")),
              static_cast<ZBRDrawable*>(searchPanel), static_cast<ZBRDrawable*>(searchClearBtn),
              static_cast<ZBRDrawable*>(searchField), static_cast<ZBRDrawable*>(sendShade)})
            if (hidden) hidden->SetVisible(false);
        // The touch handlers test this flag and not whether the field is visible, so hiding the
        // field alone would not be enough.
        searchEnabled = false;
        if (currentScreenType == GiftingScreenSrcInvite) {
            if (MobileInvite) MobileInvite->SetVisible(true);
            if (isFbLoggedIn && fbInviteBtn) fbInviteBtn->SetVisible(true);
        }
    }
    GenerateUserCells("");
}

// ---- The list
// ------------------------------------------------------------------------------------------------

void KSGiftingInviteScreen::ReleaseFriendLists() {
    // Goes through the addresses of the members so that the pointers themselves become null.
    // Otherwise the next call would release the same list again.
    for (engine::Array** list : {&invitableFriends, &eligibleFriends, &requestableFriends}) {
        if (*list) (*list)->release();
        *list = nullptr;
    }
}

void KSGiftingInviteScreen::ReleaseCells() {
    // The scroller only lists them.
    if (scroller) scroller->RemoveAllChildrens();
    // The scroller has been emptied by now, so it holds no pointer to a cell that is destroyed
    // here.
    for (KSGiftingPlayerCell* cell : cells) cell->Destroy();
    cells.clear();
}

// Rebuilds everything from the manager's current lists, so ticks the player changed by hand are
// lost. An empty search shows the start of the list, any other text the friends whose names
// contain it.
void KSGiftingInviteScreen::GenerateUserCells(const std::string& search) {
    ReleaseCells();
    selectedUserIDs.clear();
    ReleaseFriendLists();
    if (scroller) scroller->SetTo(0);
    friendCount = 0;
    selectedCount = 0;

    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    KSGiftingDefaultsVO* d = GiftingDefaultsVO;
    engine::Array* list = nullptr;
    engine::SEL_CallFuncO action = nullptr;
    std::string emptyMessage;
    int listSize = 0;
    switch (currentScreenType) {
        case GiftingScreenSrcRequest:
            // The member keeps the reference for ReleaseFriendLists, and the local `list` lets the
            // rest of the method work the same way for the three tabs.
            list = requestableFriends = manager->GetRequestableFriendList();
            action = engine::callfuncO_selector(&KSGiftingInviteScreen::RequestGiftAction);
            // The comma puts both assignments under the one condition. Without defaults listSize
            // stays 0 and no friend is shown.
            if (d) emptyMessage = d->giftRequestEmptyMsg, listSize = d->requestTabListCount;
            break;
        case GiftingScreenSrcSend:
            list = eligibleFriends = manager->GetGiftEligibleFriendList();
            action = engine::callfuncO_selector(&KSGiftingInviteScreen::SendGiftAction);
            if (d) emptyMessage = d->giftSendEmptyMsg, listSize = d->sendTabListCount;
            break;
        case GiftingScreenSrcInvite:
            list = invitableFriends = manager->GetInvitableFriendList();
            action = engine::callfuncO_selector(&KSGiftingInviteScreen::InviteButtonAction);
            if (d) emptyMessage = d->giftInviteEmptyMsg, listSize = d->inviteTabListCount;
            break;
        default:
            break;
    }
    friendCount = list ? static_cast<int32_t>(list->count()) : 0;
    // Both buttons get the same action, since ToggleActionButton may swap them at any later
    // selection.
    for (KSButton* button : {sendBtn, sendAllBtn})
        if (button && action) button->SetCallback(this, action);

    const bool invite = currentScreenType == GiftingScreenSrcInvite;
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    // Holds positions in `list`, not in `cells`. If a search matches entries 3 and 8, `shown` is
    // {3, 8} and they become cells 0 and 1.
    std::vector<int> shown;
    if (search.empty()) {
        for (int n = 0; n < friendCount && (listSize == -1 || n < listSize); ++n) shown.push_back(n);
    } else {
        // Both sides are put in upper case, so "an" finds "Dana" as well as "ANNA".
        const std::string wanted = ZBRString::toUpper(search);
        for (int n = 0; n < friendCount; ++n) {
            engine::Object* entry = list->objectAtIndex(n);
            const std::string name =
                invite ? facebook->GetNonPlayingFriendsName(IndexOf(entry)) : TextOf(entry, "name");
            if (ZBRString::toUpper(name).find(wanted) == std::string::npos) continue;
            // The size counts matches, not entries looked at, so a friend far down the list can
            // still be found.
            if (listSize != -1 && static_cast<int>(shown.size()) >= listSize) continue;
            shown.push_back(n);
        }
    }

    const float w = cellLayout.w;
    const float h = cellLayout.h;
    for (size_t k = 0; k < shown.size(); ++k) {
        auto* cell = new KSGiftingPlayerCell(static_cast<int32_t>(k));
        // Keeps the cell's position in `list`, which the loop that fills in names and ids uses to
        // find the entry again.
        cell->setFbArrIndex(shown[k]);
        // The whole-number division k / 2 puts two cells at the same height: 0 and 1 in the first
        // row, 2 and 3 in the next. With y = 400 and h = 100 the rows are centred at 375, 325 and
        // so on. The x is the same for both, and the cell gets k through its constructor.
        cell->SetCenter(cellLayout.x - w / 4, cellLayout.y - h / 4 - (h / 2) * static_cast<float>(k / 2));
        cell->setBaseScreen(this);
        if (scroller) {
            scroller->AddChild(static_cast<ZBRDrawable*>(cell));
            scroller->AddToInteractiveList(static_cast<ZBRTouchable*>(cell));
        }
        cells.push_back(cell);
    }
    // A search without matches never reaches SetPlayerCellState, so the single send button is
    // brought back here rather than leaving Send All from the earlier list.
    if (!search.empty()) ToggleActionButton(0);

    if (search.empty() && isFbLoggedIn && cells.empty()) {
        SetPopupTitleAndSubTitle("", emptyMessage);
        // On the invite tab this second call follows the empty-list message with the Facebook
        // invite texts. A search that finds nobody changes neither.
        if (invite && d) SetPopupTitleAndSubTitle(d->inviteTitleFB, d->inviteSubTitleFB);
    }

    // The platform's list of invitable friends, read once for every cell.
    engine::Array* invitable = nullptr;
    if (invite && !cells.empty())
        invitable = dynamic_cast<engine::Array*>(facebook->GetInvitableFriendsData());
    for (KSGiftingPlayerCell* cell : cells) {
        engine::Object* entry = list->objectAtIndex(static_cast<unsigned>(cell->getFbArrIndex()));
        if (invite) {
            const int i = IndexOf(entry);
            // Missing platform data or an index out of range gives null, and the cell then gets an
            // empty picture address.
            engine::Object* data = invitable && i >= 0 && i < static_cast<int>(invitable->count())
                                       ? invitable->objectAtIndex(i)
                                       : nullptr;
            cell->SetUserName(facebook->GetNonPlayingFriendsName(i));
            cell->SetUserFbId(facebook->GetNonPlayingFriendsID(i), TextOf(data, "url"));
        } else {
            cell->SetUserName(TextOf(entry, "name"));
            cell->SetUserFbId(TextOf(entry, "userID"));
        }
    }
    // Runs after the ids are filled in, because SetPlayerCellState stores getUserID in the
    // selection. Each cell is ticked first and loses the tick again if no place is left: with 10
    // cells and 4 remaining, the first 4 stay ticked and the other 6 don't.
    for (KSGiftingPlayerCell* cell : cells) {
        cell->ToggleTick(true);
        SetPlayerCellState(cell, true);
    }
    // Done once here, when the ticks are final. Passing `initial` as true kept SetPlayerCellState
    // from doing it halfway through the loop.
    ChangeUnselectedCells();
    SetScrollerLimit();
}

// Clears the search text along with the list, so the field doesn't show a search that is no longer
// applied.
void KSGiftingInviteScreen::UpdateUI(engine::Object*) {
    if (searchField) searchField->setString("");
    GenerateUserCells("");
}

// ---- Selection --------------------------------------------------------------------------------------------

void KSGiftingInviteScreen::SetPlayerCellState(KSGiftingPlayerCell* cell, bool initial) {
    if (!cell) return;
    const int remaining = RemainingOfType();
    // A negative limit means unlimited, and the manager's remaining number is then left out of the
    // decision.
    if (LimitOfType() < 0) {
        selectedUserIDs.push_back(cell->getUserID());
        ++selectedCount;
    } else if (selectedCount < remaining) {
        ++selectedCount;
        selectedUserIDs.push_back(cell->getUserID());
        // The last free place has just been taken, so the unticked cells are disabled. With 3
        // remaining this happens at the third tick.
        if (selectedCount == remaining && !initial) ChangeUnselectedCells();
    } else {
        // The cell was ticked before this call, so with no place left the tick has to be taken
        // back.
        cell->ToggleTick(false);
    }
    // The button's state must be settled before ToggleActionButton below, which carries it over to
    // the other button.
    if (actionBtn) {
        if (!selectedUserIDs.empty() && selectedCount >= 1)
            actionBtn->EnableButton();
        else
            actionBtn->DisableButton();
    }
    const int32_t all = static_cast<int32_t>(cells.size());
    // Send All appears when all the cells are ticked and there are more than two: 3 of 3 switches
    // to it, 2 of 2 keeps the single button.
    ToggleActionButton(selectedCount == all && selectedCount > 2 ? 1 : 0);
}

void KSGiftingInviteScreen::OnScrollObjectTouch(engine::Object* object, bool) {
    auto* cell = dynamic_cast<KSGiftingPlayerCell*>(object);
    if (!cell) return;
    // The tick is read as it stands after the touch: a ticked cell is a new choice to record, an
    // unticked one has to leave the selection.
    if (cell->GetIsSelected()) {
        SetPlayerCellState(cell, false);
        return;
    }
    const std::string id = cell->getUserID();
    // This removes every entry equal to the id while the count drops by one, so selectedCount
    // matches the list as long as the ids are unique.
    selectedUserIDs.erase(std::remove(selectedUserIDs.begin(), selectedUserIDs.end(), id),
                          selectedUserIDs.end());
    --selectedCount;
    // A place has come free, so the cells disabled when the selection was full can be picked
    // again.
    ResetAllCells();
    if (selectedUserIDs.empty() && actionBtn) actionBtn->DisableButton();
    ToggleActionButton(selectedCount == static_cast<int32_t>(cells.size()) ? 1 : 0);
}

void KSGiftingInviteScreen::ChangeUnselectedCells() {
    for (KSGiftingPlayerCell* cell : cells)
        if (!cell->GetIsSelected()) cell->DisablePlayerCell();
}

void KSGiftingInviteScreen::ResetAllCells() {
    for (KSGiftingPlayerCell* cell : cells) cell->EnablePlayerCell();
}

// Mode 1 uses sendAllBtn and any other mode sendBtn. Asking for the current mode changes nothing.
void KSGiftingInviteScreen::ToggleActionButton(int32_t mode) {
    if (mode == actionMode) return;
    // Visibility and state are read before the old button is hidden and disabled below. Read
    // later, they would describe the button just switched off and be passed on to the new one.
    const bool visible = actionBtn && actionBtn->IsVisible();
    const bool disabled = actionBtn && actionBtn->getCurrentState() == kButtonStateDisabled;
    KSButton* off = mode == 1 ? sendBtn : sendAllBtn;
    if (off) {
        off->SetVisible(false);
        off->DisableButton();
    }
    actionBtn = mode == 1 ? sendAllBtn : sendBtn;
    actionMode = mode;
    if (!actionBtn) return;
    actionBtn->SetVisible(visible);
    if (disabled)
        actionBtn->DisableButton();
    else
        actionBtn->EnableButton();
}

void KSGiftingInviteScreen::SetScrollerLimit() {
    const float h = cellLayout.h;
    // Counts full pairs, so 11 cells give 5.
    const float rows = static_cast<float>(cells.size() / 2);
    const float R = scrollRect.size.height;
    float U = (h / 2) * rows - R;
    if (U < 0) U = 0;
    // Adds one more row height once the overhang passes a quarter of the visible height. With h =
    // 100, R = 180 and 11 cells, U is 250 - 180 = 70, which is over 45 and becomes 120, just
    // enough for the sixth row. With 8 cells U is 20 and stays as it is.
    if (U > R / 4) U += h / 2;
    if (scroller) scroller->SetScrollerUpperLimit(U);
}

// ---- Actions
// ----------------------------------------------------------------------------------------------------

void KSGiftingInviteScreen::RunAction(const char* tracked) {
    // The ids are copied into a new array for the manager. selectedUserIDs itself is left alone
    // and stays until the list is next rebuilt.
    engine::Array* ids = engine::Array::create();
    for (const std::string& id : selectedUserIDs) ids->addObject(ZBRString::createWithString(id));
    KSGiftingManager* manager = KSGiftingManager::GetInstance();
    switch (currentScreenType) {
        case GiftingScreenSrcRequest:
            manager->RequestGift(ids);
            break;
        case GiftingScreenSrcSend:
            manager->SendGift(ids, nullptr);
            break;
        case GiftingScreenSrcInvite:
            manager->InviteUser(ids);
            break;
        default:
            // Leaves before the tracking call, so an unknown tab reports nothing.
            return;
    }
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "giftcenter", tracked, "send_all", "", "", "", kInHouseTracking,
        NumberToString(static_cast<int>(selectedUserIDs.size())), "");
}

// An empty selection is stopped here, so neither the manager nor the tracking sees an action for
// nobody. The request and invite actions do the same.
void KSGiftingInviteScreen::SendGiftAction(engine::Object*) {
    if (!selectedUserIDs.empty()) RunAction("send");
}

void KSGiftingInviteScreen::RequestGiftAction(engine::Object*) {
    if (!selectedUserIDs.empty()) RunAction("request");
}

void KSGiftingInviteScreen::InviteButtonAction(engine::Object*) {
    if (!selectedUserIDs.empty()) RunAction("invite");
}

// Works without the ticked cells: the adapter gets just the invite message, or an empty text when
// there are no defaults.
void KSGiftingInviteScreen::FBInviteBtnAction(engine::Object*) {
    kestova::KSFacebookAdapter::GetInstance()->InviteFriends(
        GiftingDefaultsVO ? GiftingDefaultsVO->inviteMessage : std::string());
}

void KSGiftingInviteScreen::OnSearchClearBtnAction(engine::Object*) {
    if (searchField) searchField->setString("");
    GenerateUserCells("");
}

// ---- Drawing and touches
// ------------------------------------------------------------------------------------------

void KSGiftingInviteScreen::DrawPopUp() {
    // Drawn from back to front: the list, the shade over it, then the popup's own objects on top.
    if (scroller) scroller->Draw();
    if (sendShade) sendShade->Draw();
    DrawFromChildPopup();
}

bool KSGiftingInviteScreen::HandleTouchAtX(int x, int y) {
    const bool handled = KSGiftingPopupBase::HandleTouchAtX(x, y);
    // The scroller gets the touch even if the base class has handled it, and its own answer is
    // dropped. The move and end handlers do the same.
    if (scroller) scroller->HandleTouchAtX(static_cast<float>(x), static_cast<float>(y));
    if (searchField && searchPanel && searchEnabled && searchPanel->ContainsPoint(x, y)) {
        // The placeholder is real text in the field, so it is removed before typing starts. A
        // search the player has already typed is kept.
        if (searchField->getText() == kSearchPlaceholder) searchField->setText("");
        searchField->HandleTouchEnd(x, y);
    }
    return handled;
}

bool KSGiftingInviteScreen::HandleTouchMoveAtX(int x, int y) {
    const bool handled = KSGiftingPopupBase::HandleTouchMoveAtX(x, y);
    if (scroller) scroller->HandleTouchMoveAtX(static_cast<float>(x), static_cast<float>(y));
    return handled;
}

bool KSGiftingInviteScreen::HandleTouchEndAtX(int x, int y) {
    const bool handled = KSGiftingPopupBase::HandleTouchEndAtX(x, y);
    if (scroller) scroller->HandleTouchEndAtX(static_cast<float>(x), static_cast<float>(y));
    // A hidden search (invite tab, no Facebook login) must not take the keyboard.
    if (searchField && searchEnabled) searchField->HandleTouchEndAtX(x, y);
    return handled;
}

// ---- The search field
// ---------------------------------------------------------------------------------------------

bool KSGiftingInviteScreen::onTextFieldInsertText(ZBRTextFieldTTF* field, const char* text, int length) {
    // Takes exactly `length` bytes instead of relying on a closing zero. The new text is added to
    // the field's current string, so "an" followed by "n" searches for "ann".
    const std::string inserted =
        text && length > 0 ? std::string(text, static_cast<size_t>(length)) : std::string();
    GenerateUserCells((field ? field->getString() : std::string()) + inserted);
    return false;
}

bool KSGiftingInviteScreen::onTextFieldDeleteBackward(ZBRTextFieldTTF* field, const char*, int length) {
    std::string rest = field ? field->getString() : std::string();
    // The deleted character may take several bytes.
    const size_t cut = length > 0 ? static_cast<size_t>(length) : 1;
    // In UTF-8 an "é" has two bytes, so deleting it from "né" with a length of 2 leaves "n". A cut
    // longer than the text gives an empty search, which brings back the normal list.
    rest = cut <= rest.size() ? rest.substr(0, rest.size() - cut) : std::string();
    if (rest.empty() && field) field->setString("");
    GenerateUserCells(rest);
    return false;
}

// Closing the keyboard rebuilds the list from the field's text, so the ticks are set afresh as
// well.
bool KSGiftingInviteScreen::onTextFieldDetachWithIME(ZBRTextFieldTTF* field) {
    GenerateUserCells(field ? field->getString() : std::string());
    return false;
}

// ---- Unloading
// ------------------------------------------------------------------------------------------------------

void KSGiftingInviteScreen::StopObserving() {
    // The flag lets both UnloadContent and the destructor call this. The names removed below have
    // to match the ones LoadContent adds.
    if (!observing) return;
    observing = false;
    ZBRNotificationCenter* center = Center();
    center->removeObserver(this, KSGiftingManager::GIFTING_DATA_UPDATED);
    center->removeObserver(this, kestova::KSFacebookEvents::FBInviteSuccessNotification());
    center->removeObserver(this, kestova::KSFacebookEvents::FBInviteFailedNotification());
    center->removeObserver(this, kestova::KSFacebookEvents::FBInviteCancelledNotification());
}

void KSGiftingInviteScreen::UnloadContent() {
    // Observers go first, so no notification can rebuild the list while it is being taken apart.
    StopObserving();
    ReleaseFriendLists();
    scrollRect = engine::Rect();
    if (sendShade) sendShade->release();
    sendShade = nullptr;
    // Must come before the scroller is destroyed, because ReleaseCells takes the cells out of it.
    ReleaseCells();
    KSGLScroller::Destroy(scroller);
    scroller = nullptr;
    KSGiftingPopupBase::UnloadContent();
}

}  // namespace zobrin
