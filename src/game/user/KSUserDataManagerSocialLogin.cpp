// The login half of the user-data manager: linking a social or e-mail login
// to the account, acting on the server's verdict, moving a login to the
// account that owns it, and saving the Facebook profile on the server.
#include "account/KSFacebookAdapter.h"
#include "account/KSSocialLoginAdapter.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "framework/core/KSDynamoDBParser.h"
#include "framework/core/ZBRDebugLog.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNumberConversion.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUserDefaults.h"
#include "game/hub/KSGame.h"
#include "game/hub/KSGameDelegate.h"
#include "game/hub/KSSequenceController.h"
#include "game/user/KSUserData.h"
#include "game/user/KSUserDataManager.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "platform/KSGenericUtils.h"

#include <set>

namespace kestova {

namespace {

// The first six names are keys into the saved settings, and the last one names a popup. A changed
// key would leave the values already saved on a device unread.
constexpr const char* kLoginTypeKey = "LOGIN_TYPE";
constexpr const char* kIncompleteSwitchKey = "INCOMPLETE_SWITCHACCOUNT";
constexpr const char* kShowSwitchAccountKey = "SHOW_SWITCH_ACCOUNT";
constexpr const char* kAppleLinkedKey = "APPLE_LINKED";
constexpr const char* kEmailLoggedInKey = "EMAIL_LOGGED_IN";
constexpr const char* kFBSyncRewardKey = "SSO_ENABLE_FB_SYNC_REWARD";
constexpr const char* kSwitchAccountsPopup = "SwitchAccountsPopup";

zobrin::ZBRUserDefaults* Settings() {
    return zobrin::ZBRUserDefaults::standardUserDefaults();
}

// Show and hide are paired by tag, so a request must hide with the tag it showed with. Without a
// game delegate there is no screen to draw on and the call does nothing.
void Spinner(const std::string& tag, bool show) {
    KSGameDelegate* delegate = KSGame::GetKSGameDelegate();
    if (!delegate) return;
    if (show)
        delegate->ShowLoadSpinner(tag);
    else
        delegate->HideLoadSpinner(tag);
}

// A null object, an object that is no dictionary and a missing member all give null, because
// dynamic_cast passes null through. Callers can therefore nest lookups and test only the last
// result.
engine::Dictionary* DictionaryMember(engine::Object* object, const char* key) {
    auto* dict = dynamic_cast<engine::Dictionary*>(object);
    return dict ? dynamic_cast<engine::Dictionary*>(dict->objectForKey(key)) : nullptr;
}

// Gives empty text for a null dictionary, a missing member or a member that is not a string, so
// callers cannot tell these cases from a member that is really empty.
std::string TextMember(engine::Dictionary* dict, const char* key) {
    auto* text = dict ? dynamic_cast<engine::String*>(dict->objectForKey(key)) : nullptr;
    return text ? text->getString() : std::string();
}

// The whole number a reply's member is; 0 for one that is none ("200abc").
int64_t NumberMember(engine::Dictionary* dict, const char* key) {
    auto* text = dict ? dynamic_cast<zobrin::ZBRString*>(dict->objectForKey(key)) : nullptr;
    return text ? zobrin::WholeNumberOf(text->getString()).value_or(0) : 0;
}

void SetText(engine::Dictionary* dict, const char* key, const std::string& value) {
    dict->setObject(zobrin::ZBRString::createWithString(value), key);
}

// The proof a provider login brings; empty for "email", whose proof is the
// server's own record of the sign-in that just passed.
std::string LoginToken(const std::string& type) {
    // The token is read from the adapter when the request is built, so each request carries the
    // one the adapter holds at that moment.
    if (type == "facebook") return KSFacebookAdapter::GetInstance()->GetFBAccessToken();
    if (type == "apple") return KSSocialLoginAdapter::GetInstance()->GetAppleLoginToken();
    if (type == "google") return KSSocialLoginAdapter::GetInstance()->GetGoogleLoginToken();
    return std::string();
}

// A type other than the three providers gets the e-mail label. Callers that may see an unknown
// type have to filter it first, as RunLinkActions and TrackLinkFailure do.
const char* LinkLabel(const std::string& type) {
    if (type == "facebook") return "link_fb";
    if (type == "apple") return "link_apple";
    if (type == "google") return "link_google";
    return "link_email";
}

// A Facebook link started from the gift center is credited to that place; the hub remembers it as
// the sync popup's name. Other types, and a Facebook link without a hub, count as account
// management.
std::string LinkAction(const std::string& type) {
    KSGame* hub = KSGame::GetInstance();
    if (type == "facebook" && hub && hub->getFbSyncPopupName() == "giftcenter") return "giftcenter";
    return "manage_account";
}

// Adds the player's two balances and XP to the event, read at the time of tracking. An event sent
// after a balance change therefore reports the changed figures.
void Track(const std::string& category, const std::string& action, const std::string& label,
           const std::string& value1, const std::string& value2, const std::string& value3) {
    KSCasinoManager* casino = KSCasinoManager::GetInstance();
    KestovaAnalyticsManager::GetInstance()->TrackAnalyticsEvent(
        category, action, label, value1, value2, value3, std::to_string(casino->GetPrimaryCurrency()),
        std::to_string(casino->GetXP()), std::to_string(casino->GetSecondaryCurrency()), 3);
}

// The parallel sequencers are suspended before loading begins again, so that they do not run on
// beside it. The flag is handed to InitiateLoading as its second argument; the callers here pass
// false.
void RestartLoading(bool facebookWithoutReload) {
    if (KSSequenceController* sequencer = KSSequenceController::GetInstance())
        sequencer->SuspendAllParallelSequencer();
    KSGame::GetInstance()->InitiateLoading(true, facebookWithoutReload);
}

// One "Game.updateSocialLogin" call. The client does not retain its targets,
// so the call keeps itself until its one callback has run; it carries the
// link's type, listener and send time, which the manager's handlers read.
class SocialLoginCall;

// The calls not yet answered, so that a listener that goes away can be
// forgotten by each of them. Main thread only.
std::set<SocialLoginCall*>& LiveSocialLoginCalls() {
    // Holds plain pointers and owns nothing. The constructor of a call adds it and the destructor
    // removes it, so an entry here always points to a living object.
    static std::set<SocialLoginCall*> calls;
    return calls;
}

class SocialLoginCall : public engine::Object {
public:
    SocialLoginCall(std::string type, KSUserDataManager::KSUserDataUIRefreshDelegate* delegate)
        : m_type(std::move(type)), m_delegate(delegate) {
        LiveSocialLoginCalls().insert(this);
    }
    ~SocialLoginCall() override { LiveSocialLoginCalls().erase(this); }
    // Clears the listener only if it is the one going away. The call itself stays in flight, and
    // its reply is still processed by the manager, just with nobody to tell.
    void Forget(KSUserDataManager::KSUserDataUIRefreshDelegate* delegate) {
        if (m_delegate == delegate) m_delegate = nullptr;
    }

    void Send(const std::string& method, const std::string& blobId, const std::string& loginText) {
        // This reference belongs to the pending callback and is given back by Finish. The creator
        // may release its own right after Send; without this one the client would call into a
        // freed object.
        retain();
        KSGenericUtils* utils = KSGenericUtils::GetInstance();
        zobrin::JSONRPCClient::CallServerMethodWithParams(
            this, engine::callfuncO_selector(&SocialLoginCall::Succeeded), this,
            engine::callfuncO_selector(&SocialLoginCall::Failed), method, blobId, loginText,
            utils->GetPlatform(), utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
    }
    void Succeeded(engine::Object* reply) { Finish(true, reply); }
    // The client's failure object is dropped here, so the failure handler and its listeners get
    // null.
    void Failed(engine::Object*) { Finish(false, nullptr); }

private:
    // Both callbacks end here: the manager is first set up for this call, then the matching
    // handler runs, then the references are given back. It must run exactly once per retain taken
    // for the call, or the call would leak or be freed too early.
    void Finish(bool success, engine::Object* reply) {
        // Kept over the handlers: they may drop the last other reference to the reply.
        if (reply) reply->retain();
        // If the manager is gone, the reply is dropped, but the references below are still
        // released.
        if (KSUserDataManager* users = KSUserDataManager::GetInstance()) {
            // The handlers read the type and listener from the manager, where a later link may
            // have replaced them. If Apple is sent and then e-mail, the member says "email" when
            // Apple's reply arrives, and this puts "apple" back first.
            users->PrepareSocialLoginReply(m_type, m_delegate);
            if (success)
                users->UpdateSocialLoginSuccess(reply);
            else
                users->UpdateSocialLoginFailure(reply);
        }
        if (reply) reply->release();
        // May destroy this object, so it has to stay the last statement and no member may be
        // touched after it.
        release();
    }
    std::string m_type;
    // Borrowed, not retained. A listener that dies before the reply must first go through
    // ForgetSocialLoginDelegate.
    KSUserDataManager::KSUserDataUIRefreshDelegate* m_delegate;
};

}  // namespace

// ---- Linking ----------------------------------------------------------------------------------------

void KSUserDataManager::ForgetSocialLoginDelegate(KSUserDataUIRefreshDelegate* delegate) {
    if (!delegate) return;
    // A listener can be known in two places: in calls still waiting for an answer, and in the
    // manager's table once a reply has been prepared. Both have to be cleared. Forget only changes
    // a pointer, so the set is not altered while it is walked.
    for (SocialLoginCall* call : LiveSocialLoginCalls()) call->Forget(delegate);
    RemoveUIRefreshDelegate(kUpdateSocialLoginKey, delegate);
}

// Makes one reply's type and listener the current ones just before its handler runs.
// SocialLoginCall::Finish calls it for successes and failures alike.
void KSUserDataManager::PrepareSocialLoginReply(const std::string& type,
                                                KSUserDataUIRefreshDelegate* delegate) {
    m_socialLoginType = type;
    if (delegate)
        AddUIRefreshDelegate(kUpdateSocialLoginKey, delegate);
    else
        m_uiRefreshDelegates.erase(kUpdateSocialLoginKey);
}

// Sends a link request for the current account. The listener is not registered here but travels in
// the call object and is registered when the reply comes, so two links of different types can be
// out together without mixing up their listeners.
void KSUserDataManager::UpdateSocialLogin(const std::string& type, const std::string& email,
                                          const std::string& loginId, KSUserDataUIRefreshDelegate* delegate) {
    m_socialLoginType = type;
    engine::Dictionary* login = engine::Dictionary::create();
    SetText(login, "loginType", type);
    // An e-mail login is identified by loginId alone; the email and loginToken members are sent
    // for the other types only.
    if (type != "email") SetText(login, "email", email);
    SetText(login, "loginId", loginId);
    SetText(login, "ksId", m_ksid);
    if (type != "email") SetText(login, "loginToken", LoginToken(type));
    // Tagged by login type: an Apple and an e-mail link may be out together.
    const std::string method = "Game.updateSocialLogin|" + type;
    SocialLoginCall* call = new SocialLoginCall(type, delegate);
    if (!zobrin::JSONRPCClient::GetInstance() ||
        zobrin::ZBRDataConnectionContainer::CheckCurrentZBRDataConnections(method)) {
        // The client would drop the call: tell the delegate now rather than never.
        engine::log("[KSUserDataManager] the social-login update cannot be sent now");
        // Stands in for the retain in Send, since Failed ends in Finish, which releases once. The
        // count goes from 1 to 2, back to 1 in Finish, and to 0 at the release below. The listener
        // is thus told before this method returns.
        call->retain();
        call->Failed(nullptr);
        call->release();
        return;
    }
    call->Send(method, m_blobID, zobrin::ZBRJSONParser::GetEscapedJsonString(login));
    // Drops the creator's reference; from here the call lives on the one it took in Send.
    call->release();
    // The start of the linking time that the success handler works out and reports to analytics.
    // It is taken from the server clock, as the end is, so the device clock plays no part.
    m_socialLoginRequestTime = GetCurrentServerTime();
    Spinner(kUpdateSocialLoginKey, true);
}

// Reads two verdicts. The outer status says whether the request was accepted. The status inside
// "data" then picks the path: 1 finishes the link in place if the game is loaded, 2 offers a
// switch to another account, and 3 loads the game again.
void KSUserDataManager::UpdateSocialLoginSuccess(engine::Object* reply) {
    // The reply is passed to listeners and read again after they have run, so the method holds a
    // reference of its own until the end.
    if (reply) reply->retain();
    Spinner(kUpdateSocialLoginKey, false);
    const int64_t linkingTime = GetCurrentServerTime() - m_socialLoginRequestTime;
    bool rewardDue = false;
    auto* answer = dynamic_cast<engine::Dictionary*>(reply);
    // The status passes either as the exact text "200" or as a member that reads as the whole
    // number 200. "200abc" fails both tests, and so does a reply that is no dictionary.
    if (TextMember(answer, "status") != "200" && NumberMember(answer, "status") != 200) {
        TriggerUIRefreshDelegate(kCustomUpdateSocialLoginKey, false, reply);
        TrackLinkFailure(m_socialLoginType, TextMember(answer, "message"));
    } else {
        TriggerUIRefreshDelegate(kCustomUpdateSocialLoginKey, true, reply);
        setIsAnyLoginExist(1);
        // Saved for every accepted reply, whatever the inner outcome, but written to storage only
        // by the synchronize calls in the branches below.
        Settings()->setString(m_socialLoginType, kLoginTypeKey);
        engine::Dictionary* data = DictionaryMember(answer, "data");
        const int64_t outcome = NumberMember(data, "status");
        const std::string blobId = TextMember(data, "blobId");
        // With outcome 2 the blobId names the account being offered, not one this login was just
        // linked to. Tracking a link or saving the Facebook profile under it would be premature,
        // so the link actions are skipped.
        if (outcome != 2) RunLinkActions(m_socialLoginType, blobId, linkingTime, true);
        KSGame* hub = KSGame::GetInstance();
        const bool loaded = hub->getGameLoadingCompleted();
        if (outcome == 2) {
            // Null if the server sent no blobData; the offer's figures are then empty texts rather
            // than a failure.
            engine::Dictionary* other = DictionaryMember(data, "blobData");
            engine::Dictionary* offer = engine::Dictionary::create();
            SetText(offer, "newBlobId", blobId);
            SetText(offer, "loginType", m_socialLoginType);
            SetText(offer, "Coin", TextMember(other, "coins"));
            SetText(offer, "Energy", TextMember(other, "energy"));
            SetText(offer, "Level", TextMember(other, "level"));
            SetText(offer, "XP", TextMember(other, "xp"));
            SetText(offer, "LevelFactor", TextMember(other, "levelFactor"));
            Settings()->synchronize();
            if (loaded) {
                hub->LoadPopup(kSwitchAccountsPopup, true, true, offer);
            } else {
                // With loading unfinished the popup cannot be shown yet, so the offer is put into
                // the settings and written out before loading restarts.
                // ShowStoredSwitchAccountOffer picks it up later.
                Settings()->setEngineObject(offer, kShowSwitchAccountKey);
                Settings()->synchronize();
                RestartLoading(false);
            }
        } else if (outcome == 1) {
            // The switch marker is emptied and written out before any reload, so that the new
            // loading run does not find the old value.
            Settings()->setString("", kIncompleteSwitchKey);
            Settings()->synchronize();
            if (loaded) {
                if (KSFacebookAdapter::GetInstance()->IsLoggedIn())
                    KestovaAnalyticsManager::GetInstance()->InitializeInHouseAnalyticsWithFBID(
                        GetFacebookIDWithPrefix());
                // Only noted here, because the reward popup has to wait until the listeners have
                // been told of the link at the end of the method.
                rewardDue = true;
                if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate())
                    delegate->SSOSyncingWithoutReloadSuccess();
            } else {
                RestartLoading(false);
            }
        } else if (outcome == 3) {
            Settings()->setString("", kIncompleteSwitchKey);
            Settings()->synchronize();
            // Outcome 3 loads again in both cases. A loaded game passes true as the second
            // argument and leaves the sequencers alone; an unfinished load is restarted with the
            // sequencers suspended first.
            if (loaded)
                hub->InitiateLoading(true, true);
            else
                RestartLoading(false);
        }
    }
    // True here means that the server answered, not that the login was linked: a refused request
    // gets here too. This listener has to read the status in the reply, while the custom listeners
    // were given the verdict as their flag.
    TriggerUIRefreshDelegate(kUpdateSocialLoginKey, true, reply);
    if (rewardDue) {
        if (KSGameDelegate* delegate = KSGame::GetKSGameDelegate()) delegate->ShowRewardPopup();
    }
    if (reply) reply->release();
}

// Reached when the call failed or could not be sent. Listeners under both keys get false and a
// null reply, so they must not read it.
void KSUserDataManager::UpdateSocialLoginFailure(engine::Object*) {
    Spinner(kUpdateSocialLoginKey, false);
    engine::log("UpdateSocialLoginFailed");
    TriggerUIRefreshDelegate(kUpdateSocialLoginKey, false, nullptr);
    TriggerUIRefreshDelegate(kCustomUpdateSocialLoginKey, false, nullptr);
}

// These listeners sit under a key of their own, which PrepareSocialLoginReply does not touch. They
// are not replaced when a reply brings its own listener.
void KSUserDataManager::AddUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate) {
    AddUIRefreshDelegate(kCustomUpdateSocialLoginKey, delegate);
}

void KSUserDataManager::RemoveUpdateSocialLoginCustomDelegate(KSUserDataUIRefreshDelegate* delegate) {
    RemoveUIRefreshDelegate(kCustomUpdateSocialLoginKey, delegate);
}

// ---- Link actions and their analytics --------------------------------------------------------

void KSUserDataManager::RunLinkActions(const std::string& type, const std::string& blobId,
                                       int64_t linkingTime, bool afterLink) {
    // Shared by a fresh link, with afterLink true, and by a moved login, with afterLink false. A
    // move repeats the tracking and the saving of the profile but leaves out the CRM details, the
    // login flag and the reward mark.
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    if (type == "facebook") {
        KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
        if (afterLink && facebook->IsLoggedIn()) {
            KSPlatformSDKManager* crm = KSPlatformSDKManager::GetInstance();
            const std::string id = facebook->GetUserID();
            const std::string email = facebook->GetEmail();
            const std::string firstName = facebook->GetFirstName();
            // Facebook may withhold some of these, and an empty value is skipped so that it does
            // not overwrite what the SDK was given before.
            if (!id.empty()) crm->SetFacebookId(id);
            if (!email.empty()) crm->SetUserEmail(email);
            if (!firstName.empty()) crm->SetUserFirstName(firstName);
        }
        SetFacebookID(social->GetFacebookId());
        if (afterLink) social->setIsFBLoginExist(true);
        TrackLinkEvent(type, blobId);
        TrackLinkingTime(type, blobId, linkingTime);
        KSUserData* record = m_userObject;
        // The Facebook reward is marked as given, and the record saved, only for a player who has
        // the SSO reward, lacks the Facebook one and has the sync-reward setting off or absent.
        // With that setting on, the status is left as it is.
        if (afterLink && record && record->GetSSORewardedStatus() && !record->GetFBRewardedStatus() &&
            !Settings()->getBool(kFBSyncRewardKey, false)) {
            record->UpdateFBRewardedStatus();
            SaveModifiedUserData();
        }
        // Saved under the blobId from the reply, which after a move can differ from the account
        // now loaded.
        SaveFacebookDetails(blobId);
    } else if (type == "apple" || type == "google" || type == "email") {
        TrackLinkEvent(type, blobId);
        TrackLinkingTime(type, blobId, linkingTime);
        if (type == "apple") Settings()->setBool(true, kAppleLinkedKey);
    }
}

void KSUserDataManager::TrackLinkEvent(const std::string& type, const std::string& blobId) {
    KSSocialLoginAdapter* social = KSSocialLoginAdapter::GetInstance();
    std::string detail;
    if (type == "facebook") {
        detail = social->GetFacebookLoginEmail();
    } else if (type == "apple") {
        detail = social->GetAppleLoginEmail();
        // Apple may give no address, so the Apple id is reported in its place.
        if (detail.empty()) detail = social->GetAppleId();
    } else if (type == "google") {
        detail = social->GetGoogleLoginEmail();
    } else {
        detail = Settings()->getString(kEmailLoggedInKey, "");
    }
    Track("player_action", LinkAction(type), LinkLabel(type), "success", blobId, detail);
}

void KSUserDataManager::TrackLinkingTime(const std::string& type, const std::string& blobId,
                                         int64_t linkingTime) {
    Track("sysops", "linking_time", LinkLabel(type), std::to_string(linkingTime), blobId, "");
}

void KSUserDataManager::TrackLinkFailure(const std::string& type, const std::string& message) {
    // An unknown or empty type is not tracked at all; without this check LinkLabel would count it
    // as an e-mail failure.
    for (const char* known : {"facebook", "apple", "google", "email"}) {
        if (type != known) continue;
        Track("player_action", LinkAction(type), LinkLabel(type), "fail", "", message);
        return;
    }
}

// ---- Moving a login -----------------------------------------------------------------------------

void KSUserDataManager::SyncBlobID(const std::string& newBlobId, const std::string& oldBlobId,
                                   const std::string& loginId, const std::string& email,
                                   const std::string& loginType, KSUserDataUIRefreshDelegate* delegate) {
    // The manager itself is the callback target here, so the listener is registered at once rather
    // than carried by a call object.
    AddUIRefreshDelegate(kSyncBlobIDKey, delegate);
    engine::Dictionary* move = engine::Dictionary::create();
    SetText(move, "newBlobId", newBlobId);
    SetText(move, "oldBlobId", oldBlobId);
    SetText(move, "loginId", loginId);
    // The address is left out when it is empty, whatever the type, while the token below depends
    // on the type alone.
    if (!email.empty()) SetText(move, "email", email);
    SetText(move, "loginType", loginType);
    SetText(move, "ksId", m_ksid);
    if (loginType != "email") SetText(move, "loginToken", LoginToken(loginType));
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SyncBlobIDSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SyncBlobIDFailure), "Game.syncBlobId", m_blobID,
        zobrin::ZBRJSONParser::GetEscapedJsonString(move), utils->GetPlatform(), utils->GetGameVersion(),
        zobrin::JSONRPCClient::kParamsEnd);
    m_socialLoginRequestTime = GetCurrentServerTime();
    Spinner(kSyncBlobIDKey, true);
}

// Finishes a move: the link actions run first, under the account id from the reply, and the
// listener is told after them. A reply without "data" gives an empty id.
void KSUserDataManager::SyncBlobIDSuccess(engine::Object* reply) {
    if (reply) reply->retain();
    Spinner(kSyncBlobIDKey, false);
    const int64_t linkingTime = GetCurrentServerTime() - m_socialLoginRequestTime;
    const std::string blobId = TextMember(DictionaryMember(reply, "data"), "blobId");
    RunLinkActions(m_socialLoginType, blobId, linkingTime, false);
    TriggerUIRefreshDelegate(kSyncBlobIDKey, true, reply);
    if (reply) reply->release();
}

void KSUserDataManager::SyncBlobIDFailure(engine::Object*) {
    Spinner(kSyncBlobIDKey, false);
    TriggerUIRefreshDelegate(kSyncBlobIDKey, false, nullptr);
}

// Shows the offer that an outcome of 2 left behind while the game was still loading. Returns false
// if none is stored, so the caller can carry on with its own next step.
bool KSUserDataManager::ShowStoredSwitchAccountOffer() {
    auto* offer = dynamic_cast<engine::Dictionary*>(Settings()->getEngineObject(kShowSwitchAccountKey));
    if (!offer) return false;
    // Removing the setting may drop the last reference to the offer, and the popup still needs it.
    offer->retain();
    Settings()->RemoveObjectForKey(kShowSwitchAccountKey);
    // The removal is written out before the popup opens, so that the same offer does not come up
    // again at the next start.
    Settings()->synchronize();
    KSGame::GetInstance()->LoadPopup(kSwitchAccountsPopup, true, true, offer);
    offer->release();
    return true;
}

// ---- The Facebook profile ---------------------------------------------------------------------------

void KSUserDataManager::SaveFacebookDetails(const std::string& blobId) {
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    engine::Dictionary* profile = engine::Dictionary::create();
    SetText(profile, "fbId", facebook->GetUserID());
    SetText(profile, "firstName", facebook->GetFirstName());
    SetText(profile, "lastName", facebook->GetLastName());
    SetText(profile, "userName", facebook->GetUserName());
    SetText(profile, "gender", facebook->GetGender());
    SetText(profile, "email", facebook->GetEmail());
    KSGenericUtils* utils = KSGenericUtils::GetInstance();
    zobrin::JSONRPCClient::CallServerMethodWithParams(
        this, engine::callfuncO_selector(&KSUserDataManager::SaveFacebookDetailsSuccess), this,
        engine::callfuncO_selector(&KSUserDataManager::SaveFacebookDetailsFailed), "User.saveFacebookDetails",
        blobId, zobrin::ZBRJSONParser::GetEscapedJsonString(profile), utils->GetPlatform(),
        utils->GetGameVersion(), zobrin::JSONRPCClient::kParamsEnd);
}

void KSUserDataManager::SaveFacebookDetailsSuccess(engine::Object* reply) {
    // The server answers in DynamoDB's typed form, which has to be decoded before the record can
    // use it. A reply without usable data leaves the record untouched.
    engine::Dictionary* data = DictionaryMember(reply, "data");
    engine::Dictionary* decoded = data ? KSDynamoDBParser::decodeWithValue(data) : nullptr;
    if (!decoded) return;
    // The profile holds names and the e-mail: release builds leave it out.
    zobrin::ZBRDebugLog("SaveFacebookDetailsSuccess:: %s",
                        zobrin::ZBRJSONParser::GetJsonString(decoded).c_str());
    // There may be no player record when the answer arrives; the decoded profile is then dropped.
    if (KSUserData* record = m_userObject) {
        record->UpdateParameterDict(decoded);
        record->UpdateFacebookDetails(decoded);
    }
}

}  // namespace kestova
