/*
 * Shows the gifting inbox as a scrolling list of rows and turns taps on a row or a bulk button
 * into requests to the gifting manager. Outcomes come back as notifications, whose handlers either
 * rebuild the list through LoadElements or post a removal for the row held in removedCell. A
 * removal runs from PostRemoval through DeleteInboxCellItem to a tween that slides the later rows
 * up and finally renumbers them. The row lists, removedCell and pendingRemovals each hold their
 * own reference to a row, and isAnimating keeps taps and a second removal out while one is
 * running.
 */
#include "gifting/framework/KSGiftingInboxScreen.h"

#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/BoxedNumber.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/display/TweenObject.h"
#include "framework/display/Tweener.h"
#include "framework/display/ZBRBasicObject.h"
#include "framework/ui/controls/KSButton.h"
#include "framework/ui/controls/KSGLScroller.h"
#include "framework/ui/text/ZBRBMFontLabel.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/framework/KSGiftingDefaultsVO.h"
#include "gifting/framework/KSGiftingLookups.h"
#include "gifting/framework/KSGiftingManager.h"
#include "platform/sdk/KSFacebookEvents.h"

#include <algorithm>

namespace zobrin {

using giftinglookups::Manager;

namespace {

constexpr const char* kHintText = "Add friends to send and receive gifts daily!";
constexpr kestova::TrackingTarget kInHouse = 1;
constexpr kestova::TrackingTarget kEconomyTarget = 3;

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// Two callers hand over an unchecked dynamic_cast result, so dictionary can be null and is passed
// on to TextMember as it is. Parsing to 64 bits keeps coin amounts beyond the 32-bit range whole.
int64_t Int64In(engine::Dictionary* dictionary, const char* key) {
    return ZBRString(TextMember(dictionary, key)).longLongValue();
}

}  // namespace

KSGiftingInboxScreen::KSGiftingInboxScreen(bool fromTab, bool applyTween)
    : KSGiftingPopupBase(fromTab, applyTween) {
    currentScreenType = GiftingScreenSrcCollect;
    if (!fromTab) Manager()->RefreshGiftData();
}

KSGiftingInboxScreen::~KSGiftingInboxScreen() {
    // The stack unloads a screen before it goes; this covers one never loaded.
    RemoveObservers();
    // A tween calls back into this object, so a removal still in progress has to be taken off the
    // Tweener before the members it touches are gone.
    Tweener::RemoveTweensInAScreen(this);
    DropPendingRemovals();
    UnloadRows(cells);
    UnloadRows(removedCells);
    engine::safeRelease(removedCell);
    if (scroller) {
        scroller->clear();
        KSGLScroller::Destroy(scroller);
        scroller = nullptr;
    }
    engine::safeRelease(shade);
}

// Gives the screen its own reference to the row, apart from the one in cells, so the pointer stays
// valid when the list is unloaded. The new row is retained before the old one is released, and
// passing the current row changes nothing.
void KSGiftingInboxScreen::setRemovedCell(KSGiftingInboxCell* cell) {
    if (cell == removedCell) return;
    if (cell) cell->retain();
    engine::safeRelease(removedCell);
    removedCell = cell;
}

// ---- Loading and unloading ---------------------------------------------------------------------

void KSGiftingInboxScreen::AddObserver(const char* name, engine::SEL_CallFuncO callback) {
    Center()->addObserver(this, callback, name, nullptr);
}

void KSGiftingInboxScreen::LoadContent() {
    // Set before the first registration so that RemoveObservers knows there is something to undo.
    observing = true;
    AddObserver(KSGiftingManager::GIFTING_DATA_UPDATED,
                engine::callfuncO_selector(&KSGiftingInboxScreen::UpdateUI));
    AddObserver(KSGiftingManager::GIFTING_COLLECT_SUCCESS,
                engine::callfuncO_selector(&KSGiftingInboxScreen::GiftingCollectSuccess));
    AddObserver(KSGiftingManager::GIFTING_COLLECTALL_SUCCESS,
                engine::callfuncO_selector(&KSGiftingInboxScreen::GiftingCollectAllSuccess));
    AddObserver(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_SUCCESS,
                engine::callfuncO_selector(&KSGiftingInboxScreen::GiftingDataFromServerSuccess));
    AddObserver(KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_FAILED,
                engine::callfuncO_selector(&KSGiftingInboxScreen::GiftingDataFromServerFailed));
    AddObserver(kestova::KSFacebookEvents::FBInviteSuccessNotification(),
                engine::callfuncO_selector(&KSGiftingInboxScreen::OnInviteSuccess));
    AddObserver(KSGiftingManager::COLLECT_BOT_SUCCESS,
                engine::callfuncO_selector(&KSGiftingInboxScreen::CollectBotSuccess));
    AddObserver(KSGiftingManager::COLLECT_BOT_FAILED,
                engine::callfuncO_selector(&KSGiftingInboxScreen::CollectBotFailed));
    // The screen listens to a name it posts itself: PostRemoval sends it and DeleteInboxCellItem
    // does the work.
    AddObserver(deleteNotificationName.c_str(),
                engine::callfuncO_selector(&KSGiftingInboxScreen::DeleteInboxCellItem));
    AddObserver(KSGiftingManager::GIFT_SEND_SUCCESS,
                engine::callfuncO_selector(&KSGiftingInboxScreen::OnGiftSentSuccess));

    // The scroller has to exist before the layout is read, because CreateCustomObject gives it the
    // clipping rectangle and ArrangeLayoutObjects may already fill it with rows.
    scroller = new KSGLScroller();
    scroller->setScrollerType(kScrollTranslateVertical);

    KSGiftingPopupBase::LoadContent();
    LoadLayout(Manager()->getPopupCollectName(), 1);
    ArrangeLayoutObjects();
    if (KSButton* close = getCloseButton()) AddToInteractiveList(close);
}

// Runs from both UnloadContent and the destructor; the flag turns the second call into a no-op. A
// name observed anywhere in this class must also stand in this list, including the two friends
// notifications that PopupScreenRevealed adds later.
void KSGiftingInboxScreen::RemoveObservers() {
    if (!observing) return;
    observing = false;
    for (const char* name :
         {KSGiftingManager::GIFTING_DATA_UPDATED, KSGiftingManager::GIFTING_COLLECT_SUCCESS,
          KSGiftingManager::GIFTING_COLLECTALL_SUCCESS,
          KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_SUCCESS,
          KSGiftingManager::GET_GIFTING_DATA_FROM_SERVER_FAILED,
          kestova::KSFacebookEvents::FBInviteSuccessNotification(), KSGiftingManager::COLLECT_BOT_SUCCESS,
          KSGiftingManager::COLLECT_BOT_FAILED, deleteNotificationName.c_str(),
          KSGiftingManager::GIFT_SEND_SUCCESS, kestova::KSFacebookEvents::FBFriendsDataReceivedNotification(),
          kestova::KSFacebookEvents::FBFriendsDataFailedNotification()})
        Center()->removeObserver(this, name);
}

// Releases the reference that the list holds on each row. The vector is swapped into a local
// first, so the member is already empty if unloading a row leads back into this screen.
void KSGiftingInboxScreen::UnloadRows(std::vector<KSGiftingInboxCell*>& rows) {
    std::vector<KSGiftingInboxCell*> unloading;
    unloading.swap(rows);
    for (KSGiftingInboxCell* row : unloading) {
        row->UnloadContent();
        row->release();
    }
}

void KSGiftingInboxScreen::UnloadContent() {
    RemoveObservers();
    engine::safeRelease(shade);
    clipRect = engine::Rect();
    // The scroller lets go of its children before UnloadRows releases the rows below; the reverse
    // order could leave it pointing at freed rows.
    if (scroller) {
        scroller->clear();
        KSGLScroller::Destroy(scroller);
        scroller = nullptr;
    }
    KSGiftingPopupBase::UnloadContent();
    setRemovedCell(nullptr);
    DropPendingRemovals();
    UnloadRows(cells);
    UnloadRows(removedCells);
}

// Claims the layout entries this screen needs to keep hold of and passes the others to the base
// class. An entry whose button or label field is already filled yields nullptr, so a repeated name
// neither creates a second object nor overwrites the pointer.
ZBRDrawable* KSGiftingInboxScreen::CreateCustomObject(engine::String* frameName, const layoutData& entry,
                                                      bool animated) {
    const std::string& name = entry.name;
    if (entry.type == "Button") {
        // The name is mapped to the address of a member, so the three buttons share one creation
        // path and the callback can be chosen by comparing addresses.
        KSButton** field = name == "HelpAllBtn"      ? &helpAllButton
                           : name == "CollectAllBtn" ? &collectAllButton
                           : name == "InviteAllBtn"  ? &inviteAllButton
                                                     : nullptr;
        if (!field) return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
        if (*field) return nullptr;
        auto* button = CreateObjectFromLayout<KSButton>(frameName, entry, animated);
        button->SetCallback(this, field == &helpAllButton
                                      ? engine::callfuncO_selector(&KSGiftingInboxScreen::HelpAllAction)
                                  : field == &collectAllButton
                                      ? engine::callfuncO_selector(&KSGiftingInboxScreen::CollectAllAction)
                                      : engine::callfuncO_selector(&KSGiftingInboxScreen::InviteAllAction));
        addDisplayChild(button);
        AddToInteractiveList(button);
        *field = button;
        return button;
    }
    if (name == "GiftingLimit") return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
    if (entry.type == "Rect") {
        // Kept as the template for rows: CreateCellsWithData derives their positions from it and
        // SetScrollerLimit their height.
        if (name == "CollectCell") cellLayout = entry;
        if (name == "CollectScrollRect") {
            // Treats the entry as centred on x and y and halves its size. With x 400 and w 800 the
            // left edge is 400 - 200 = 200 and the width is 400, so the rectangle runs from 200 to
            // 600.
            clipRect.origin = engine::Point{entry.x - entry.w / 4, entry.y - entry.h / 4};
            clipRect.size = engine::Size{entry.w / 2, entry.h / 2};
            if (scroller) {
                scroller->SetClippingRect(clipRect);
                scroller->SetTo(0);
            }
        }
        return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
    }
    if (name == "Label") {
        if (hintLabel) return nullptr;
        auto* label = CreateObjectFromLayout<ZBRBMFontLabel>(frameName, entry, animated);
        label->InitWithString(kHintText, Manager()->getGiftMessageLabelFont(), 1);
        label->SetScaleFromCenter(Manager()->getGiftMessageFontScale());
        label->SetOrigin(engine::Point{entry.x, entry.y});
        addDisplayChild(label);
        hintLabel = label;
        return label;
    }
    if (name == "Shade") {
        // This instance is not added as a display child. DrawPopUp draws it explicitly after the
        // scroller, while the base class still handles the same entry in its own way.
        if (!shade) {
            shade = CreateObjectFromLayout<ZBRBasicObject>(frameName, entry, false);
            shade->SetVisible(false);
        }
        return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
    }
    return KSGiftingPopupBase::CreateCustomObject(frameName, entry, animated);
}

void KSGiftingInboxScreen::ArrangeLayoutObjects() {
    if (!isFbLoggedIn) {
        for (KSButton* button : {collectAllButton, helpAllButton, inviteAllButton})
            if (button) button->SetVisible(false);
        if (ZBRBasicObject* frame = GetLayoutObjectByName("CollectFrame")) frame->SetVisible(false);
    }
    // When the manager already holds data, the success handler is called directly and the list
    // appears without a server request.
    if (engine::Dictionary* data = Manager()->getGiftingDataDic()) GiftingDataFromServerSuccess(data);
}

// Chooses how the first data arrives. A logged-in user without the friends permission has friend
// details fetched first, and FriendsDetailsPopulated then asks for gifting data; otherwise a
// request is sent only if the manager holds none. The loading popup raised here is taken down by
// the two GiftingDataFromServer handlers.
void KSGiftingInboxScreen::PopupScreenRevealed() {
    KSGiftingPopupBase::PopupScreenRevealed();
    AddObserver(kestova::KSFacebookEvents::FBFriendsDataReceivedNotification(),
                engine::callfuncO_selector(&KSGiftingInboxScreen::FriendsDetailsPopulated));
    // Success and failure share one callback, so gifting data is requested even when the friend
    // details could not be fetched.
    AddObserver(kestova::KSFacebookEvents::FBFriendsDataFailedNotification(),
                engine::callfuncO_selector(&KSGiftingInboxScreen::FriendsDetailsPopulated));
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (!facebook->IsUserFriendsPermissionGranted() && facebook->IsLoggedIn()) {
        facebook->PopulateFriendsDetails(true);
        Manager()->ShowLoadingPopup();
    } else if (!Manager()->getGiftingDataDic()) {
        Manager()->ShowLoadingPopup();
        Manager()->GetGiftingDataFromServer(false);
    }
}

void KSGiftingInboxScreen::FriendsDetailsPopulated(engine::Object*) {
    Manager()->GetGiftingDataFromServer(false);
}

void KSGiftingInboxScreen::Update(int64_t now) {
    KSGiftingPopupBase::Update(now);
}

void KSGiftingInboxScreen::DrawPopUp() {
    // The order is the stacking order: rows first, the shade over them, and a child popup on top.
    if (scroller) scroller->Draw();
    if (shade) shade->Draw();
    DrawFromChildPopup();
}

bool KSGiftingInboxScreen::HandleTouchAtX(int x, int y) {
    KSPopupScreen::HandleTouchAtX(x, y);
    // During a removal the scroller gets no touches, because the positions and indices of the rows
    // are changing. The base class still sees the touch, and the result is true either way. The
    // move and end handlers follow the same rule.
    if (!isAnimating && scroller) scroller->HandleTouchAtX(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool KSGiftingInboxScreen::HandleTouchMoveAtX(int x, int y) {
    KSPopupScreen::HandleTouchMoveAtX(x, y);
    if (!isAnimating && scroller) scroller->HandleTouchMoveAtX(static_cast<float>(x), static_cast<float>(y));
    return true;
}

bool KSGiftingInboxScreen::HandleTouchEndAtX(int x, int y) {
    KSPopupScreen::HandleTouchEndAtX(x, y);
    if (!isAnimating && scroller) scroller->HandleTouchEndAtX(static_cast<float>(x), static_cast<float>(y));
    return true;
}

// ---- The manager's outcomes --------------------------------------------------------------------------

void KSGiftingInboxScreen::GiftingDataFromServerSuccess(engine::Object* object) {
    setApplyTween(false);
    auto* data = dynamic_cast<engine::Dictionary*>(object);
    // Anything but a dictionary, null included, counts as a failure, which still closes the
    // loading popup.
    if (!data) {
        GiftingDataFromServerFailed(object);
        return;
    }
    // Both amounts are stored for later: a tap on a row or on the collect-all button passes them
    // to the manager.
    giftCoins = Int64In(data, "giftCoins");
    botGiftCoins = Int64In(data, "botGiftCoins");
    isBotCollectible = Manager()->getIsBotCollectible();
    LoadElements();
    Manager()->RemoveLoadingPopup(false);
}

void KSGiftingInboxScreen::GiftingDataFromServerFailed(engine::Object*) {
    setApplyTween(false);
    Manager()->RemoveLoadingPopup(false);
}

// Only the first update after refreshGate was set to 0 rebuilds the list. With the gate at 0, one
// update loads and leaves 1, and the next merely counts up to 2. The bulk actions and
// GiftFriendsBack open the gate again by resetting it.
void KSGiftingInboxScreen::UpdateUI(engine::Object*) {
    if (refreshGate == 0) LoadElements();
    ++refreshGate;
}

void KSGiftingInboxScreen::TrackCoinsCollected(int64_t amount) {
    // A zero or negative amount ends here, so it reaches neither the analytics nor OnGiftCollect.
    if (amount <= 0) return;
    kestova::KSUserData* record = kestova::KSUserDataManager::GetInstance()->getKSUserObject();
    const std::string coins = record ? std::to_string(record->GetPrimaryCurrency()) : std::string("0");
    const std::string xp = record ? std::to_string(record->GetXp()) : std::string("0");
    kestova::KestovaAnalyticsManager::GetInstance()->TrackEconomySource(
        0, "coins", "gifting", "gifting", "", std::to_string(amount), coins, xp, "", kEconomyTarget);
    OnGiftCollect(amount);
}

// Queues a removal. The entry in pendingRemovals is what DeleteInboxCellItem checks before it
// acts, so it has to be stored before the notification goes out.
void KSGiftingInboxScreen::PostRemoval(KSGiftingInboxCell* cell) {
    cell->retain();  // given up by DeleteInboxCellItem
    pendingRemovals.push_back(cell);
    Center()->postNotification(deleteNotificationName.c_str(), cell);
}

// Gives back the references of removals that were posted but not yet handled. Should such a
// notification still arrive, DeleteInboxCellItem finds no entry for it and does nothing.
void KSGiftingInboxScreen::DropPendingRemovals() {
    std::vector<KSGiftingInboxCell*> pending;
    pending.swap(pendingRemovals);
    for (KSGiftingInboxCell* row : pending) row->release();
}

void KSGiftingInboxScreen::GiftingCollectSuccess(engine::Object* object) {
    isBotCollectible = Manager()->getIsBotCollectible();
    TrackCoinsCollected(Int64In(dynamic_cast<engine::Dictionary*>(object), "coins"));
    // removedCell is the row whose tap started the collect. Only its removal is posted here; the
    // list is not rebuilt.
    if (removedCell) PostRemoval(removedCell);
    GiftFriendsBack();
}

void KSGiftingInboxScreen::GiftingCollectAllSuccess(engine::Object* object) {
    isBotCollectible = Manager()->getIsBotCollectible();
    TrackCoinsCollected(Int64In(dynamic_cast<engine::Dictionary*>(object), "coins"));
    // CollectAllAction clears removedCell, so a bulk collect normally takes the branch that
    // rebuilds the list. A row that was tapped in the meantime is removed instead.
    if (removedCell)
        PostRemoval(removedCell);
    else
        LoadElements();
    GiftFriendsBack();
}

void KSGiftingInboxScreen::CollectBotSuccess(engine::Object* object) {
    // Cleared after success and failure alike, so CollectAllAction stops including the daily gift
    // until the flag is read from the manager again.
    isBotCollectible = false;
    auto* result = dynamic_cast<engine::Dictionary*>(object);
    if (result && result->objectForKey("coinAwarded")) TrackCoinsCollected(Int64In(result, "coinAwarded"));
    LoadElements();
}

void KSGiftingInboxScreen::CollectBotFailed(engine::Object*) {
    isBotCollectible = false;
    LoadElements();
}

void KSGiftingInboxScreen::OnInviteSuccess(engine::Object*) {
    if (removedCell)
        PostRemoval(removedCell);
    else
        LoadElements();
}

void KSGiftingInboxScreen::OnGiftSentSuccess(engine::Object*) {
    // After a bulk send removedCell is null and nothing happens here; the rebuild then comes
    // through UpdateUI, whose gate the bulk action opened.
    if (removedCell) PostRemoval(removedCell);
}

// Answers collected gifts by sending one to each sender the manager allows. Called after a single
// or a bulk collect, it sends nothing if the list is missing or no sender qualifies.
void KSGiftingInboxScreen::GiftFriendsBack() {
    engine::Array* senders = Manager()->getCollectGiftUserList();
    if (!senders) return;
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    // A send limit of -1 lifts the check on gifts left, but CanSentGiftToFriend still has to agree
    // for each sender.
    const bool unlimited = defaults && defaults->giftSendLimit == -1;
    engine::Array* friends = engine::Array::create();
    for (engine::Object* object : *senders) {
        auto* id = dynamic_cast<engine::String*>(object);
        if (!id) continue;
        if (Manager()->CanSentGiftToFriend(id->getString(), true) &&
            (Manager()->getGiftsLeftForUser() > 0 || unlimited))
            friends->addObject(ZBRString::createWithString(id->getString()));
    }
    if (friends->count() == 0) return;
    Manager()->SendGift(friends, nullptr);
    // Lets the next data update rebuild the list after the gifts have been sent back.
    refreshGate = 0;
}

// ---- Row actions
// -------------------------------------------------------------------------------------------

void KSGiftingInboxScreen::TrackRowAction(const std::string& action, const std::string& count) {
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackGUI(
        "giftcenter", "collect", action, std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetCurrentLevel()), kInHouse, count, "");
}

void KSGiftingInboxScreen::OnScrollObjectTouch(engine::Object* object, bool isDelete) {
    auto* row = dynamic_cast<KSGiftingInboxCell*>(object);
    if (!row) return;
    const GF_InboxCellType type = row->GetCellType();
    // A delete needs no server answer: the user id goes into the manager's list for that kind of
    // row and the removal is posted at once. Bot and collect rows have no such list, so deleting
    // them is ignored.
    if (isDelete) {
        engine::Array* list = nullptr;
        if (type == GF_InboxCellHelp || type == GF_InboxCellGift)
            list = Manager()->getDeletedRequestUserList();
        if (type == GF_InboxCellInvite) list = Manager()->getDeletedInviteUserList();
        if (!list) return;
        list->addObject(ZBRString::createWithString(row->getUserID()));
        PostRemoval(row);
        return;
    }
    // The row that recedes on a collect's confirmation is the one tapped last:
    // a tap the manager does not send, while an earlier collect waits for its
    // resend, must not take that place, or an uncredited gift is shown collected.
    if ((type == GF_InboxCellBot || type == GF_InboxCellCollect) && Manager()->IsCollectWaiting()) return;
    std::string action;
    engine::Dictionary* info = row->getCellInfo();
    switch (type) {
        case GF_InboxCellBot:
            // The bot gift has no sender, so no row info is passed and the amount comes from
            // botGiftCoins rather than giftCoins.
            Manager()->CollectGift(nullptr, botGiftCoins, true);
            action = "collect";
            break;
        case GF_InboxCellCollect:
            Manager()->CollectGift(info, giftCoins, false);
            action = "collect";
            break;
        case GF_InboxCellHelp:
            Manager()->SendGift(nullptr, info);
            action = "help";
            break;
        case GF_InboxCellGift: {
            engine::Array* ids = engine::Array::create();
            ids->addObject(ZBRString::createWithString(TextMember(info, "id")));
            Manager()->SendGift(ids, nullptr);
            action = "help";
            break;
        }
        case GF_InboxCellInvite: {
            engine::Array* ids = engine::Array::create();
            ids->addObject(ZBRString::createWithString(TextMember(info, "id")));
            Manager()->InviteUser(ids);
            action = "invite";
            break;
        }
        default:
            return;
    }
    TrackRowAction(action, "1");
    // Remembered so that the success handlers know which row to remove. An unknown row type
    // returns before this point and leaves the previous choice in place.
    setRemovedCell(row);
}

void KSGiftingInboxScreen::HelpAllAction(engine::Object*) {
    if (isAnimating) return;
    // Forgets the row tapped last; otherwise the success of this bulk send would remove it as if
    // it had been the one answered.
    setRemovedCell(nullptr);
    refreshGate = 0;
    engine::Array* ids = engine::Array::create();
    engine::Dictionary* request = nullptr;
    int count = 0;
    for (KSGiftingInboxCell* row : cells) {
        // The first row marked as over the limit ends the loop, so rows after it are left out as
        // well.
        if (row->getLimitExceeded()) break;
        if (row->GetCellType() == GF_InboxCellGift) {
            ids->addObject(ZBRString::createWithString(row->getUserID()));
            ++count;
        } else if (row->GetCellType() == GF_InboxCellHelp) {
            request = row->getCellInfo();
            ++count;
        }
    }
    if (ids->count() == 0 && !request) return;
    Manager()->SendGift(ids, request);
    TrackRowAction("help_all", std::to_string(count));
}

// Collects as many gifts as the user's remaining allowance permits, with the daily gift taking the
// first place. With 3 collects left, the daily gift available and 5 collect rows, the daily gift
// leaves 2, two rows are added, and collected ends at 3.
void KSGiftingInboxScreen::CollectAllAction(engine::Object*) {
    if (isAnimating) return;
    setRemovedCell(nullptr);
    refreshGate = 0;
    int left = Manager()->getCollectsLeftForUser();
    int collected = 0;
    bool dailyGift = false;
    if (isBotCollectible && left >= 1) {
        dailyGift = true;
        --left;
        ++collected;
    }
    engine::Array* requestIds = engine::Array::create();
    for (KSGiftingInboxCell* row : cells) {
        if (left < 1 || row->getLimitExceeded()) break;
        if (row->GetCellType() != GF_InboxCellCollect) continue;
        requestIds->addObject(ZBRString::createWithString(TextMember(row->getCellInfo(), "request_id")));
        --left;
        ++collected;
    }
    // The daily gift alone is enough for a request, in which case the id list is empty.
    if (requestIds->count() > 0 || dailyGift) Manager()->AcceptAllGifts(requestIds, giftCoins, dailyGift);
    if (collected >= 1) TrackRowAction("collect_all", std::to_string(collected));
}

void KSGiftingInboxScreen::InviteAllAction(engine::Object*) {
    if (isAnimating) return;
    setRemovedCell(nullptr);
    refreshGate = 0;
    engine::Array* ids = engine::Array::create();
    for (KSGiftingInboxCell* row : cells) {
        if (row->getLimitExceeded()) break;
        if (row->GetCellType() == GF_InboxCellInvite)
            ids->addObject(ZBRString::createWithString(row->getUserID()));
    }
    // Without an invite row nothing is sent and nothing is tracked.
    if (ids->count() == 0) return;
    Manager()->InviteUser(ids);
    TrackRowAction("invite_all", NumberToString<unsigned int>(ids->count()));
}

// ---- The list
// -------------------------------------------------------------------------------------------------

bool KSGiftingInboxScreen::Animate() const {
    // A screen opened outside the tabs always animates its rows. One opened from a tab starts only
    // once generationCount reaches 2.
    return !openedFromTab || generationCount >= 2;
}

// Rebuilds the list from the manager's data. The scroller is cleared before the rows are released,
// and the counters start from zero before GenerateAllCellType because SetTextAndButtonStatus reads
// them afterwards. With no data the list is simply left empty.
void KSGiftingInboxScreen::LoadElements() {
    if (scroller) {
        scroller->clear();
        scroller->SetTo(0);
    }
    UnloadRows(cells);
    UnloadRows(removedCells);
    if (!Manager()->getGiftingDataDic()) return;
    helpAllCount = 0;
    inviteAllCount = 0;
    collectRowCount = 0;
    GenerateAllCellType();
    if (isFbLoggedIn) SetTextAndButtonStatus();
    // The rows are new, so the old choice no longer applies. With removedCell null, a removal
    // tween still running moves none of them, and clearing isAnimating lets touches through again.
    setRemovedCell(nullptr);
    isAnimating = false;
}

// Appends one row per dictionary after the rows already present and returns the index the next row
// would get. It uses up the array, emptying and releasing it, so the caller must hand over a
// reference and not touch the array afterwards.
int KSGiftingInboxScreen::CreateCellsWithData(engine::Array* cellData, GF_InboxCellType) {
    if (!cellData) return 0;
    int index = static_cast<int>(cells.size());
    const bool animate = Animate();
    for (engine::Object* object : *cellData) {
        auto* info = dynamic_cast<engine::Dictionary*>(object);
        // Entries of another type are skipped without using up an index, so they leave no gap in
        // the list.
        if (!info) continue;
        auto* row = new KSGiftingInboxCell(info, index, animate);
        // Rows go downwards as y falls, half the layout height apart. With y 400 and h 200, row 0
        // sits at 400 - 50 = 350, row 1 at 250 and row 2 at 150.
        const engine::Point centre{
            cellLayout.x - cellLayout.w / 4,
            cellLayout.y - cellLayout.h / 4 - (cellLayout.h / 2) * static_cast<float>(index)};
        row->SetCenter(centre.x, centre.y);
        row->setInitialPos(centre);
        row->setBaseScreen(this);
        if (scroller) {
            scroller->AddChild(static_cast<ZBRDrawable*>(row));
            scroller->AddToInteractiveList(row);
        }
        // The reference from new now belongs to cells and is given up in UnloadRows, or moves to
        // removedCells when the row is removed.
        cells.push_back(row);
        ++index;
    }
    cellData->removeAllObjects();
    cellData->release();
    return index;
}

// Works out how far the list may scroll. With rows 100 high and a clip height of 350, six rows
// give 600 - 250 = 350, which exceeds 87.5 and gains one more row to become 450. Two rows give 200
// - 250, which is raised to 0, so a short list does not scroll.
void KSGiftingInboxScreen::SetScrollerLimit(bool resetPosition, bool applyLimit) {
    const float rowHeight = cellLayout.h / 2;
    const float total = rowHeight * static_cast<float>(cells.size());
    setTotalCellHeight(total);
    float limit = std::max(0.0f, total - (clipRect.size.height - rowHeight));
    if (limit > clipRect.size.height / 4) limit += rowHeight;
    if (applyLimit) {
        if (scroller) scroller->SetScrollerUpperLimit(limit);
        // Kept as the base value from which the removal tween subtracts.
        scrollUpperLimit = limit;
    }
    if (resetPosition && scroller) scroller->SetTo(0);
}

void KSGiftingInboxScreen::SetTextAndButtonStatus() {
    // All three buttons start disabled and are enabled again only where there is something to act
    // on, so the method can be called after any change to the counts.
    for (KSButton* button : {collectAllButton, helpAllButton, inviteAllButton})
        if (button) button->DisableButton();
    if (helpAllCount != 0 && helpAllButton) helpAllButton->EnableButton();
    KSGiftingDefaultsVO* defaults = getGiftingDefaultsVO();
    if (defaults) {
        if (collectRowCount == 0) {
            ShowFooterText(defaults->giftCollectEmptyMsg);
        } else {
            const int collected = Manager()->getNumberOfGiftCollected();
            const int limit = defaults->giftCollectLimit;
            if (collected >= limit) {
                ShowFooterText(defaults->giftCollectLimitExceededMsg);
            } else {
                if (collectAllButton) collectAllButton->EnableButton();
                std::string text = ZBRString::replaceString(defaults->giftCollectLeftMsg, "%collected",
                                                            std::to_string(std::min(collected, limit)));
                ShowFooterText(ZBRString::replaceString(text, "%limit", std::to_string(limit)));
            }
        }
    }
    if (inviteAllCount != 0 && inviteAllButton) inviteAllButton->EnableButton();
}

// ---- Row removal
// ----------------------------------------------------------------------------------------------

void KSGiftingInboxScreen::DeleteInboxCellItem(engine::Object* object) {
    auto* row = dynamic_cast<KSGiftingInboxCell*>(object);
    // Every inbox hears the name: only its own removals are its to give up.
    auto pending = std::find(pendingRemovals.begin(), pendingRemovals.end(), row);
    if (!row || pending == pendingRemovals.end()) return;
    // The same row can be posted twice, for instance by a collect and then by the gift sent back.
    // Once it has left cells, the later notification starts no animation and only releases its
    // reference.
    const bool listed = std::find(cells.begin(), cells.end(), row) != cells.end() && !row->IsRemoved();
    if (listed && isAnimating) {
        // One removal at a time: this one waits for the running one to end,
        // keeping the reference it was posted with.
        Center()->postNotification(deleteNotificationName.c_str(), row);
        return;
    }
    pendingRemovals.erase(pending);
    if (listed) {
        isAnimating = true;
        setRemovedCell(row);
        ZBRBasicObject* base = row->GetBaseObject();
        // Without a base object the height is 0; the tween then covers no distance and
        // ScrollAnimTweenUpdate treats the row as fully receded.
        removedCellHeight = base ? base->GetHeight() : 0;
        Tweener::AddTween(zobrin::kTweenEaseNone, 0, static_cast<float>(removedCellHeight), kRemovalFrames,
                          this, engine::callfunc_selector(&KSGiftingInboxScreen::ScrollAnimTweenComplete),
                          engine::callfuncO_selector(&KSGiftingInboxScreen::ScrollAnimTweenUpdate), 0);
    }
    // Balances the retain in PostRemoval. During the animation the row is still held by cells and
    // by removedCell.
    row->release();
}

// Moves the list to the tween's current value, the distance closed so far. For a row 80 high and a
// value of 20, the depth factor is 25 and each later row sits 20 above its initial position.
void KSGiftingInboxScreen::ScrollAnimTweenUpdate(engine::Object* object) {
    if (!removedCell) return;
    auto* number = dynamic_cast<BoxedNumber<double>*>(object);
    const float value = number ? static_cast<float>(number->getValue()) : 0.0f;
    // A row without height leaves at once: nothing to recede by.
    removedCell->SetDepthFactor(removedCellHeight > 0 ? static_cast<float>(value / removedCellHeight * 100)
                                                      : 100.0f);
    const int removedIndex = removedCell->GetCellIndex();
    for (KSGiftingInboxCell* row : cells) {
        if (row->GetCellIndex() <= removedIndex) continue;
        row->SetCenterY(row->getInitialPos().y + value);
    }
    // The limit shrinks along with the list, but scrollUpperLimit itself stays unchanged until the
    // tween completes, so each step subtracts from the same base.
    if (scroller) scroller->SetScrollerUpperLimit(std::max(0.0f, scrollUpperLimit - value));
}

// Makes the removal final: the gap in the indices is closed, the row moves from cells to
// removedCells, and the buttons and scroll limit are brought up to date.
void KSGiftingInboxScreen::ScrollAnimTweenComplete() {
    scrollUpperLimit = std::max(0.0f, scrollUpperLimit - static_cast<float>(removedCellHeight));
    removedCellHeight = 0;
    isAnimating = false;
    if (!removedCell) return;
    KSGiftingInboxCell* row = removedCell;
    const int removedIndex = row->GetCellIndex();
    for (KSGiftingInboxCell* other : cells) {
        if (other->GetCellIndex() <= removedIndex) continue;
        // Indices stay consecutive: when row 2 of rows 0 to 4 goes, 3 becomes 2 and 4 becomes 3.
        // The place reached by the tween becomes the initial position, from which the next removal
        // measures.
        other->SetCellIndex(other->GetCellIndex() - 1);
        other->setInitialPos(engine::Point{other->GetCenterX(), other->GetCenterY()});
    }
    row->SetRemoved(true);
    row->SetCellIndex(-1);
    cells.erase(std::remove(cells.begin(), cells.end(), row), cells.end());
    removedCells.push_back(row);  // the list's reference moves with it
    const GF_InboxCellType type = row->GetCellType();
    if (type == GF_InboxCellHelp || type == GF_InboxCellGift) --helpAllCount;
    if (type == GF_InboxCellInvite) --inviteAllCount;
    // Safe to drop only now that removedCells holds the row, which stays there until the next
    // rebuild or unload.
    setRemovedCell(nullptr);
    SetTextAndButtonStatus();
    // Runs after the erase, since the limit is computed from the size of cells. The scroll
    // position is kept so the list does not jump to the top.
    SetScrollerLimit(false, true);
}

// A limit of -1 means no cap. With a limit of 5, 7 rows give 5 and 3 rows give 3.
int KSGiftingInboxScreen::Capped(int rows, int limit) {
    return limit != -1 && rows >= limit ? limit : rows;
}

}  // namespace zobrin
