// The framework gifting manager's creation, player-record lists and their
// expiry, profile-picture folder, gifting data, loading screen and accessors.
#include "gifting/framework/KSGiftingManager.h"

#include "account/KSFacebookAdapter.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/EngineUtils.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/ui/ZBRScreenManager.h"
#include "game/data/KSGameDataManager.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/framework/KSGiftingLoadingScreen.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "platform/KSGenericUtils.h"
#include "platform/sdk/KSFacebookEvents.h"

#include <cstdlib>

namespace zobrin {

namespace {

// Set by the constructor itself, before GetInstance's own assignment, and cleared by
// DestroyInstanceForTest. CallsBlocked reads it directly so that it doesn't create a manager
// merely to tidy one up.
KSGiftingManager* s_instance = nullptr;

constexpr const char* kGetGiftData = "Gifting.getGiftData";
// Stands in for a sheet cooldown below 1, which would otherwise expire list entries almost at
// once.
constexpr int64_t kDefaultCooldown = 86400;

using kestova::KSFacebookEvents;

// Holds the function that yields a notification's name, not the name itself, so the name is asked
// for when observers are added or removed and not while the table is being initialised.
struct Observed {
    const char* (*name)();
    void (KSGiftingManager::*handler)(engine::Object*);
};

// The Facebook outcomes the manager follows; the account changes keep what
// was received for one account from being collected or answered by another.
const Observed kObserved[] = {
    {&KSFacebookEvents::FBSendGiftSuccessNotification, &KSGiftingManager::SendGiftSuccess},
    {&KSFacebookEvents::FBSendGiftFailedNotification, &KSGiftingManager::SendGiftFailed},
    {&KSFacebookEvents::FBSendGiftCancelledNotification, &KSGiftingManager::SendGiftCancelled},
    {&KSFacebookEvents::FBRequestGiftSuccessNotification, &KSGiftingManager::RequestGiftSuccess},
    {&KSFacebookEvents::FBRequestGiftFailedNotification, &KSGiftingManager::RequestGiftFailed},
    {&KSFacebookEvents::FBRequestGiftCancelledNotification, &KSGiftingManager::RequestGiftCancelled},
    {&KSFacebookEvents::FBInviteSuccessNotification, &KSGiftingManager::OnInviteSuccess},
    {&KSFacebookEvents::FBInviteFailedNotification, &KSGiftingManager::OnInviteFailed},
    {&KSFacebookEvents::FBInviteCancelledNotification, &KSGiftingManager::OnInviteCancelled},
    {&KSFacebookEvents::FBAppRequestsLoadedNotification, &KSGiftingManager::RefreshGiftData},
    {&KSFacebookEvents::FBAppRequestsFailedNotification, &KSGiftingManager::RefreshGiftData},
    {&KSFacebookEvents::FBDeleteAppRequestSuccessNotification, &KSGiftingManager::OnDeleteAppRequestSuccess},
    {&KSFacebookEvents::FBDeleteAppRequestFailedNotification, &KSGiftingManager::OnDeleteAppRequestFailed},
    {&KSFacebookEvents::FBSessionLoginSuccess, &KSGiftingManager::OnFacebookLogin},
    {&KSFacebookEvents::FBSessionLogoutSuccess, &KSGiftingManager::OnFacebookLogout},
};

const char* RequestStatusName() {
    return KSGiftingManager::GB_REQUEST_STATUS_UPDATED;
}

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

// The reference that comes with new is the manager's own; the destructor gives it back.
engine::Array* NewArray() {
    return new engine::Array();
}

// Takes the pointer by reference so that the caller's variable is nulled too, which makes a second
// call on it harmless. Null is accepted.
template <class T>
void Release(T*& object) {
    if (object) object->release();
    object = nullptr;
}

}  // namespace

KSGiftingManager* KSGiftingManager::GetInstance() {
    if (!s_instance) s_instance = new KSGiftingManager();
    return s_instance;
}

// Drops the loading screen whatever its count says, since the operations it was counting are no
// longer awaited. It does nothing when no manager exists yet.
void KSGiftingManager::CallsBlocked() {
    KSGiftingManager* manager = s_instance;
    if (!manager) return;
    // The outbox sends the collects again; the screen waited for their first try only.
    manager->m_awaitedCollects.clear();
    // The next request for gifting data starts with its full number of re-sends.
    manager->retryMarker = 0;
    KSGiftingLoadingScreen* screen = manager->loadingScreen;
    if (!screen) return;
    // Detached before closing, so code reached from ClosePopUp finds no current loading screen and
    // can't close this one again. The local pointer still carries the manager's reference until
    // the release at the end.
    manager->loadingScreen = nullptr;
    // A reload that took the screens down already unloaded it: closing it
    // then would tell the popup queue of a popup it never had.
    if (!screen->getContentUnloaded() && !screen->getExitingPopUp() && !screen->getExited())
        screen->ClosePopUp();
    screen->release();
}

void KSGiftingManager::DestroyInstanceForTest() {
    if (s_instance) s_instance->release();
    s_instance = nullptr;
}

// The order matters: the defaults must be set before the lists are expired, because the cooldowns
// come from them, and the lists must be expired before the counts are taken. The arrays exist
// before the Facebook requests are asked for.
KSGiftingManager::KSGiftingManager() {
    // The screens reach the manager through GetInstance while it is still
    // being built (the loading screen asks for its layout name).
    s_instance = this;
    RegisterWithOutbox();
    AddObservers();
    setGiftingDefaultsVO(ReadDefaults());
    isBotCollectible = false;
    requestsArray = NewArray();
    giftArray = NewArray();
    collectGiftUserList = NewArray();
    pendingGiftUserList = NewArray();
    pendingInviteUserList = NewArray();
    invitedUserList = NewArray();
    deletedRequestUserList = NewArray();
    deletedInviteUserList = NewArray();
    // Expiring first gives back used-up allowance: with a send limit of 5 and three entries of
    // which one is too old, UpdateCounts finds two entries and leaves 3 gifts, not 2.
    CheckAndResetGiftingPlayerBlob();
    UpdateCounts();
    kestova::KSFacebookAdapter* facebook = kestova::KSFacebookAdapter::GetInstance();
    if (facebook->IsLoggedIn()) {
        // The account is noted before its requests are fetched, so the manager already knows whose
        // requests they are.
        m_facebookUserId = facebook->GetSessionUserId();
        UpdateAppRequests();
    }
    ResetProfilePicDir();
}

KSGiftingManager::~KSGiftingManager() {
    RemoveObservers();
    // Gives up only the manager's own reference and doesn't close the screen; the screen stack
    // holds a separate one.
    if (loadingScreen) loadingScreen->release();
    loadingScreen = nullptr;
    // Walks the addresses of the members, not copies of them, so that Release nulls the members
    // themselves.
    for (engine::Array** list :
         {&requestsArray, &giftArray, &collectGiftUserList, &pendingGiftUserList, &pendingInviteUserList,
          &invitedUserList, &deletedRequestUserList, &deletedInviteUserList})
        Release(*list);
    Release(giftingDataDic);
    Release(giftingDefaultsVO);
    Release(m_orphanLists);
}

// Registers the whole table plus the request status notification, which stands outside the table
// because its name is a constant of the manager. RemoveObservers has to mirror both parts; an
// observer left behind would be called on a destroyed manager.
void KSGiftingManager::AddObservers() {
    for (const Observed& observed : kObserved)
        Center()->addObserver(this, static_cast<engine::SEL_CallFuncO>(observed.handler), observed.name(),
                              nullptr);
    Center()->addObserver(this, engine::callfuncO_selector(&KSGiftingManager::OnFBRequestUpdate),
                          RequestStatusName(), nullptr);
}

void KSGiftingManager::RemoveObservers() {
    for (const Observed& observed : kObserved) Center()->removeObserver(this, observed.name());
    Center()->removeObserver(this, RequestStatusName());
}

void KSGiftingManager::OnFBRequestUpdate(engine::Object*) {
    engine::log("[KSGiftingManager] OnFBRequestUpdate");
}

// Asks for the gifting data at once, then stores the layout names. The screens fetch these names
// from the manager when they load; the loading screen, for one, passes loadingName to LoadLayout.
void KSGiftingManager::InitManager(const std::string& popupBase, const std::string& playerCell,
                                   const std::string& popupSend, const std::string& popupCollect,
                                   const std::string& popupInbox, const std::string& loading) {
    GetGiftingDataFromServer(false);
    popupBaseName = popupBase;
    playerCellName = playerCell;
    popupSendName = popupSend;
    popupCollectName = popupCollect;
    popupInboxName = popupInbox;
    loadingName = loading;
}

// Uses the first row only. A missing sheet, an empty one and a first row of another type all end
// in the empty defaults, so callers can use the result without a null check.
KSGiftingDefaultsVO* KSGiftingManager::ReadDefaults() {
    engine::Array* rows = kestova::KSGameDataManager::GetVOArray<KSGiftingDefaultsVO>(GIFT_DEFAULTS_SHEET);
    if (rows && rows->count() > 0)
        if (auto* defaults = dynamic_cast<KSGiftingDefaultsVO*>(rows->objectAtIndex(0))) return defaults;
    // Without the sheet every limit is 0 and every text empty: the manager
    // records nothing and offers nothing rather than failing.
    engine::log("[KSGiftingManager] the sheet %s has no row; empty defaults are used", GIFT_DEFAULTS_SHEET);
    return new KSGiftingDefaultsVO();
}

// ---- The player's lists ----------------------------------------------------------------------------

engine::Array* KSGiftingManager::GetUserList(const char* name) {
    // Finds the named list, creating it and its parent dictionary on demand, so the result is
    // never null. With a player record the lists live in the record's parameters; without one they
    // live in m_orphanLists, which the manager owns. Callers must not release the list, as its
    // dictionary holds it.
    kestova::KSUserData* record = kestova::KSGame::GetUserData();
    engine::Dictionary* parameters = record ? record->getParameters() : nullptr;
    engine::Dictionary* lists = nullptr;
    if (parameters) {
        lists = dynamic_cast<engine::Dictionary*>(parameters->objectForKey("giftUserList"));
        if (!lists) {
            lists = engine::Dictionary::create();
            parameters->setObject(lists, "giftUserList");
        }
    } else {
        if (!m_orphanLists) m_orphanLists = new engine::Dictionary();
        lists = m_orphanLists;
    }
    // A stored value that isn't an array counts as missing and is replaced by an empty list.
    auto* list = dynamic_cast<engine::Array*>(lists->objectForKey(name));
    if (!list) {
        list = engine::Array::create();
        lists->setObject(list, name);
    }
    return list;
}

// Reads the digits after the last underscore, so the part before it may contain underscores
// itself: "10_25_1700000000" gives 1700000000. An entry with no underscore, or with no number
// after it, gives 0 and thus looks very old to the expiry check.
int64_t KSGiftingManager::GetTimeStampFromBlobId(const std::string& entry) {
    const size_t mark = entry.rfind('_');
    if (mark == std::string::npos) return 0;
    return std::strtoll(entry.c_str() + mark + 1, nullptr, 10);
}

// Removes entries of the "sent" and "request" lists that have outlived their cooldown. The
// "invite" list isn't handled here, so its entries don't age out in this pass.
void KSGiftingManager::CheckAndResetGiftingPlayerBlob() {
    int64_t sentCooldown = giftingDefaultsVO ? giftingDefaultsVO->sentGiftingCooldown : 0;
    int64_t requestCooldown = giftingDefaultsVO ? giftingDefaultsVO->requestGiftingCooldown : 0;
    if (sentCooldown < 1) sentCooldown = kDefaultCooldown;
    if (requestCooldown < 1) requestCooldown = kDefaultCooldown;
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    // Without a user data manager the time is 0, no entry's age exceeds its cooldown, and the
    // lists stay as they are.
    const int64_t now = users ? users->GetCurrentServerTime() : 0;
    const std::pair<const char*, int64_t> lists[] = {{"sent", sentCooldown}, {"request", requestCooldown}};
    for (const auto& entry : lists) {
        engine::Array* list = GetUserList(entry.first);
        // The index moves on only when an entry is kept, because a removal shifts the next entry
        // into the same place.
        for (size_t i = 0; i < list->count();) {
            auto* text = dynamic_cast<engine::String*>(list->objectAtIndex(i));
            const int64_t stamp = text ? GetTimeStampFromBlobId(text->getString()) : 0;
            // An entry exactly as old as the cooldown stays: with 86400, an age of 86400 is kept
            // and 86401 is removed.
            if (now - stamp > entry.second)
                list->removeObjectAtIndex(i);
            else
                ++i;
        }
    }
}

// Each allowance is the sheet's limit less the length of its list, so it is right only after
// expired entries are gone. Nothing is clamped: a limit of 5 with seven entries gives -2.
void KSGiftingManager::UpdateCounts() {
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    requestLeftForUser = defaults->giftRequestLimit - static_cast<int>(GetUserList("request")->count());
    giftsLeftForUser = defaults->giftSendLimit - static_cast<int>(GetUserList("sent")->count());
    invitesLeftForUser = defaults->giftInviteLimit - static_cast<int>(GetUserList("invite")->count());
}

// Empties the picture folder once it reaches a set age, so old profile pictures don't pile up. The
// age runs from a time stamp in the user defaults and is measured in seconds of the device clock,
// unlike the list expiry, which uses server time.
void KSGiftingManager::ResetProfilePicDir() {
    profilePicDir = ZBRFileSaverAdapter::GetFilePathInDocuments("Assets") + "/GiftingProfilePics/";
    const int64_t now = kestova::KSUserDataManager::DeviceMilliseconds() / 1000;
    ZBRUserDefaults* settings = ZBRUserDefaults::standardUserDefaults();
    int64_t last = settings->getLongLong(GIFT_PROFILEPIC_CLEAR_TIME, 0);
    bool changed = false;
    // A missing folder has nothing to delete, so only its age starts anew.
    if (!ZBRFileSaverAdapter::FileExistAtPath(profilePicDir)) {
        last = now;
        // A stamp of 0 means no clearing was ever recorded; the folder's age is then unknown and
        // it is cleared.
        changed = true;
    } else if (now - last >= GIFT_PROFILEPIC_CLEAR_DURATION || last == 0) {
        ZBRFileSaverAdapter::RemoveFileInDocuments("Assets/GiftingProfilePics");
        last = now;
        changed = true;
    }
    if (changed) {
        settings->setLongLong(last, GIFT_PROFILEPIC_CLEAR_TIME);
        settings->synchronize();
    }
    // Needed on every path: the folder may have been missing from the start or just been removed
    // above.
    ZBRFileSaverAdapter::CreateFolderInPath(profilePicDir);
}

// ---- Gifting data ------------------------------------------------------------------------------------

void KSGiftingManager::GetGiftingDataFromServer(bool) {
    // A call already waiting would not be sent again by the client; its
    // answer serves this one too.
    if (Waiting(kGetGiftData)) return;
    // Only a fresh request resets the counter. The re-sends go straight to SendGiftingDataCall,
    // since resetting it there would let them go on for ever.
    retryMarker = 0;
    SendGiftingDataCall();
}

// Shared by the first try and the re-sends, so it leaves retryMarker alone. Without a user data
// manager the user id goes out as an empty string. kParamsEnd closes the parameter list and must
// stay last.
void KSGiftingManager::SendGiftingDataCall() {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    kestova::KSGenericUtils* utils = kestova::KSGenericUtils::GetInstance();
    JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSGiftingManager::GetGiftingDataFromServerSuccess), this,
        engine::callfuncO_selector(&KSGiftingManager::GetGiftingDataFromServerFailed), kGetGiftData,
        users ? users->GetUserIdWithPrefix() : std::string(), utils->GetPlatform(), utils->GetGameVersion(),
        JSONRPCClient::kParamsEnd);
}

// The subtraction is done in 64 bits and stops at 0: a limit of 20 with 23 collected leaves 0,
// with 15 it leaves 5.
void KSGiftingManager::ApplyCollectedCount(int64_t collected) {
    numberOfGiftCollected = static_cast<int>(collected);
    const int64_t left = static_cast<int64_t>(ReadDefaults()->giftCollectLimit) - collected;
    collectsLeftForUser = left > 0 ? static_cast<int>(left) : 0;
}

void KSGiftingManager::GetGiftingDataFromServerSuccess(engine::Object* reply) {
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    auto* data = answer ? dynamic_cast<engine::Dictionary*>(answer->objectForKey("data")) : nullptr;
    // Each value is taken only if it is present as a string, so a reply lacking one keeps what was
    // known before. The dictionary is then retained, as it has to outlast the reply that carried
    // it.
    if (data) {
        retryMarker = 0;
        if (auto* collected = dynamic_cast<engine::String*>(data->objectForKey("giftCollected")))
            ApplyCollectedCount(ZBRString(collected->getString()).longLongValue());
        if (auto* bot = dynamic_cast<engine::String*>(data->objectForKey("isBotGiftCollectable")))
            isBotCollectible = bot->boolValue();
        setGiftingDataDic(data);
    }
    if (!data) GetGiftingDataFromServerFailed(reply);
    Center()->postNotification(GET_GIFTING_DATA_FROM_SERVER_SUCCESS, data);
}

void KSGiftingManager::GetGiftingDataFromServerFailed(engine::Object* reply) {
    // Every failure counts, so the re-sends end whatever the server answers.
    if (retryMarker < kMaxResends) {
        // Counted before sending, so that even a failure reported from within the call moves
        // towards the limit. One request thus makes at most 1 + kMaxResends calls, and observers
        // hear of the failure only after the last.
        ++retryMarker;
        SendGiftingDataCall();
        return;
    }
    retryMarker = 0;
    Center()->postNotification(GET_GIFTING_DATA_FROM_SERVER_FAILED, reply);
}

bool KSGiftingManager::Waiting(const char* method) {
    return ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method);
}

// ---- The loading screen --------------------------------------------------------------------------------

void KSGiftingManager::ShowLoadingPopup() {
    // One screen serves overlapping operations: the first call creates and pushes it, later ones
    // only raise the count. Each call needs a matching RemoveLoadingPopup, or the screen stays up.
    if (!loadingScreen) {
        loadingScreen = new KSGiftingLoadingScreen(false);
        loadingScreen->retain();  // ours; the stack takes over the first
        ZBRScreenManager* screens = EngineUtils::GetInstance()->screenManager;
        if (screens)
            screens->AddScreen(loadingScreen);
        else
            loadingScreen->release();
    }
    loadingScreen->IncrementLoaderCount();
}

// Closes the screen when the last operation ends: after two shows, the first removal leaves a
// count of 1 and the screen up, the second closes it. With force it closes at any count, and late
// removals from the other operations return at the null check.
void KSGiftingManager::RemoveLoadingPopup(bool force) {
    if (!loadingScreen) return;
    loadingScreen->DecrementLoaderCount();
    if (loadingScreen->getLoaderCount() > 0 && !force) return;
    KSGiftingLoadingScreen* screen = loadingScreen;
    // Cleared before closing, so a ShowLoadingPopup reached from ClosePopUp makes a new screen and
    // doesn't count on one that is leaving.
    loadingScreen = nullptr;
    // A screen already on its way out isn't closed a second time, but the manager's reference must
    // be released either way.
    if (!screen->getExitingPopUp() && !screen->getExited()) screen->ClosePopUp();
    screen->release();
}

// ---- Accessors ------------------------------------------------------------------------------------------

void KSGiftingManager::setGiftingDataDic(engine::Dictionary* data) {
    if (data == giftingDataDic) return;
    // Retained before the old one is released, in case the new dictionary is kept alive only by
    // the old.
    if (data) data->retain();
    if (giftingDataDic) giftingDataDic->release();
    giftingDataDic = data;
}

void KSGiftingManager::setGiftingDefaultsVO(KSGiftingDefaultsVO* defaults) {
    if (defaults == giftingDefaultsVO) return;
    if (defaults) defaults->retain();
    if (giftingDefaultsVO) giftingDefaultsVO->release();
    giftingDefaultsVO = defaults;
}

// Null is allowed and leaves the manager without a list. The caller keeps its own reference,
// because the manager takes a separate one.
void KSGiftingManager::setCollectGiftUserList(engine::Array* list) {
    if (list == collectGiftUserList) return;
    if (list) list->retain();
    if (collectGiftUserList) collectGiftUserList->release();
    collectGiftUserList = list;
}

namespace {

// Registered during static initialisation, so a reset of this layer destroys the manager. The next
// GetInstance builds a new one, which expires the lists and works out the counts again.
const ZBRResetEntry kReset(ZBRResetLayer::kFeature, "KSGiftingManager",
                           &KSGiftingManager::DestroyInstanceForTest);

}  // namespace

}  // namespace zobrin
