/*
 * Runs the player's club membership over JSON-RPC. Initialize starts a chain in which each reply
 * triggers the next call: the tier table, the member record and, when points are pending or no
 * record exists, a server time and a signed member write. Once initialized, AddPoints and
 * AddPurchaseData collect what is to be sent, ask the server time and write when it arrives.
 * Writes go through ServerOutbox, and RegisterWithOutbox ties each kind of write to the handlers
 * that post the outcome as KRCEvents.
 */
#include "rewards/club/KestoRewardsClubManager.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/DictionaryMembers.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRUtils.h"
#include "net/jsonrpc/JSONRPCClient.h"
#include "net/jsonrpc/ServerOutbox.h"
#include "rewards/club/KRCEvents.h"

#include <cstdio>
#include <initializer_list>

namespace kestova {

// Null until GetInstance first runs. The member-write handlers read it directly, so that a late
// answer does not create a manager.
KestoRewardsClubManager* KestoRewardsClubManager::s_instance = nullptr;

namespace {

const char kNotInitialized[] = "[KRC] : ERROR - KRCManager not initialized!";
// GetCurrentTier caps its result here, and CheckForTierUpgrade posts no event for a step taken
// from this tier.
const int kTopTier = 4;
const char kMask[] = "***";
// Each sequence asks the time under a tag of its own: the client drops a call
// whose method string is still in flight, so a purchase's ask would drop the
// points' ask and its write with it.
const char kMemberTime[] = "KestoRewardClub.getServerTime|member";
const char kPointsTime[] = "KestoRewardClub.getServerTime|points";
const char kPurchaseTime[] = "KestoRewardClub.getServerTime|purchase";
// What the log puts before a points or purchase write's masked body.
const char kDataLogPrefix[] = "[KRC] : Data to Server : ";

void Post(const char* name) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, false);
}

// A missing dictionary, a missing key and a value that is not an engine String all give 0, so
// callers cannot tell a real zero from an absent number.
double NumberMember(engine::Dictionary* from, const char* key) {
    auto* text = from ? dynamic_cast<engine::String*>(from->objectForKey(key)) : nullptr;
    return text ? text->doubleValue() : 0;
}

// The tier, member and time replies all carry their payload under this one key.
engine::Dictionary* ResultData(engine::Object* answer) {
    return zobrin::DictionaryMember(dynamic_cast<engine::Dictionary*>(answer), "data");
}

// A delivered answer is not yet an accepted write: the success handlers go on only when the status
// in the body is 200 as well.
bool AnsweredOK(engine::Object* answer) {
    return zobrin::IntMember(dynamic_cast<engine::Dictionary*>(answer), "status") == 200;
}

// "%lf": the club server compares the signed text with the one it receives.
std::string PointsText(double points) {
    // The format writes six decimals, so 12.5 becomes 12.500000. Even the largest double needs
    // little more than 300 characters, so the buffer is wide enough.
    char text[512];
    std::snprintf(text, sizeof text, "%lf", points);
    return text;
}

// The club server shares the key: 32 lower-case hexadecimal characters.
bool IsRequestKey(const std::string& key) {
    // Upper-case digits are refused because the key is hashed as text, where a change of case
    // gives another digest.
    if (key.size() != 32) return false;
    for (char c : key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// The signature: MD5 of the signed fields and the request key, all joined
// with "|". Empty when the deployment has no usable key.
std::string Signature(std::initializer_list<std::string> fields) {
    const std::string key =
        zobrin::ZBRDeploymentSettings::GetString(KestoRewardsClubManager::kRequestKeySetting);
    // The log names the setting's state but not its value. The empty result makes SendSigned stop
    // before anything is queued.
    if (!IsRequestKey(key)) {
        engine::log("[KRC] : ERROR - the request key setting is missing or malformed");
        return "";
    }
    std::string text;
    // Each field is followed by the separator and the key comes last, so fields a and b are hashed
    // as a|b| and then the key. The order of the fields is part of the signature.
    for (const std::string& field : fields) text += zobrin::ZBRUtils::WellFormedUtf8(field) + "|";
    return zobrin::ZBRUtils::digestString(text + key);
}

// A signed field as the body sends it: the same well-formed text the
// signature is taken over (the club recomputes it from what it decodes).
zobrin::ZBRString* SignedField(const std::string& text) {
    return zobrin::ZBRString::createWithString(zobrin::ZBRUtils::WellFormedUtf8(text));
}

// The object's JSON for the log: the member's e-mail, names and gender are
// personal data and never reach the log.
std::string MaskedJson(engine::Dictionary* object) {
    // Masking works on a copy because the same body is sent afterwards with its real values.
    engine::Dictionary* copy = engine::Dictionary::create();
    for (const auto& entry : *object) {
        const bool personal = entry.key == "email" || entry.key == "firstName" || entry.key == "lastName" ||
                              entry.key == "gender";
        copy->setObject(personal ? zobrin::ZBRString::createWithString(kMask) : entry.object, entry.key);
    }
    return zobrin::ZBRJSONParser::GetJsonString(copy);
}

// The server time of a "KestoRewardClub.getServerTime" reply ("data" →
// "currentTime"), or null when the reply carries none.
engine::String* CurrentTime(engine::Object* answer) {
    engine::Dictionary* data = ResultData(answer);
    return data ? dynamic_cast<engine::String*>(data->objectForKey("currentTime")) : nullptr;
}

// The time must not be null; callers test CurrentTime's result first. A fraction is cut off:
// 1234.9 gives 1234.
int64_t Seconds(engine::String* time) {
    return static_cast<int64_t>(time->doubleValue());
}

}  // namespace

// ---- The singleton ---------------------------------------------------------------------------

KestoRewardsClubManager* KestoRewardsClubManager::GetInstance() {
    if (!s_instance) s_instance = new KestoRewardsClubManager();  // one reference, kept for the process
    return s_instance;
}

void KestoRewardsClubManager::Purge() {
    engine::safeRelease(s_instance);
}

KestoRewardsClubManager::~KestoRewardsClubManager() {
    // Gives back the reference that setTierInfoArray took.
    engine::safeRelease(tierInfoArray);
}

void KestoRewardsClubManager::setTierInfoArray(engine::Array* rows) {
    // Null is a valid argument and clears the table, after which GetCurrentTier gives 0.
    engine::assignRetained(tierInfoArray, rows);
}

// ---- Queries and commands --------------------------------------------------------------------

void KestoRewardsClubManager::Initialize(KRCMode mode, const std::string& memberEmail,
                                         const std::string& second, const std::string& first,
                                         const std::string& last, const std::string& memberGender,
                                         double pending) {
    // Only a completed start-up blocks another one; EnableReInit lifts the block.
    if (isInitialized) {
        engine::log("[KRC] : ERROR - KRCManager cannot be re-initialized!");
        return;
    }
    // The e-mail identifies the member in the later calls. The names and gender are what a new
    // member is written with; for a member the club already knows, OnUserDataSuccess replaces them
    // with the recorded ones.
    email = memberEmail;
    secondText = second;
    firstName = first;
    lastName = last;
    gender = memberGender;
    // Held apart from points until the member record arrives: 100 recorded and 20 pending then
    // make 120.
    pendingPoints = pending;
    // Any mode other than production takes the staging address. It must be set before the first
    // call below, which already uses it.
    serverURL = zobrin::ZBRDeploymentSettings::GetString(mode == KRCModeProduction ? kProductionURLSetting
                                                                                   : kStagingURLSetting);
    GetKRCDataFromServer();
}

void KestoRewardsClubManager::EnableReInit() {
    // Lowers the flag and nothing else. Until the next start-up completes, the point and tier
    // queries give 0 or null and additions are refused.
    isInitialized = false;
}

bool KestoRewardsClubManager::IsWelcomePopupActive() {
    // Reading clears the flag: the first call after a successful member write returns true and the
    // next one false. Call it only where the answer is acted on.
    const bool pending = welcomePopupPending;
    welcomePopupPending = false;
    return pending;
}

double KestoRewardsClubManager::GetPoints() const {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return 0;
    }
    return points;
}

int KestoRewardsClubManager::GetTier() {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return 0;
    }
    // Worked out afresh from the points, which also refreshes the cached tier; that is why this
    // query is not const.
    return GetCurrentTier();
}

double KestoRewardsClubManager::GetTierMaxPoints(int index) const {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return 0;
    }
    // The index is a row's position in the table from 0. An index outside the table and a missing
    // table both give 0, the same answer as a row without a threshold.
    if (!tierInfoArray || index < 0 || static_cast<size_t>(index) >= tierInfoArray->count()) return 0;
    return NumberMember(dynamic_cast<engine::Dictionary*>(tierInfoArray->objectAtIndex(index)), "max_points");
}

engine::Array* KestoRewardsClubManager::GetTierMaxPoints() const {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return nullptr;
    }
    // Borrowed: the next setTierInfoArray releases this array, so a caller that keeps it needs a
    // reference of its own.
    return tierInfoArray;
}

// The last row in table order whose threshold is reached decides, so the rows have to come in
// rising order. With ids 0, 1, 2 and thresholds 100, 500, 1000, a member with 600 points passes
// the first two rows and gets 1 + 1 = tier 2.
int KestoRewardsClubManager::GetCurrentTier() {
    int tier = 0;
    if (tierInfoArray) {
        for (engine::Object* item : *tierInfoArray) {
            auto* row = dynamic_cast<engine::Dictionary*>(item);
            // Reaching the threshold exactly is enough: 500 points already leave a tier whose
            // max_points is 500.
            if (row && NumberMember(row, "max_points") <= points) tier = zobrin::IntMember(row, "id") + 1;
        }
    }
    if (tier > kTopTier) tier = kTopTier;
    // Overwrites the tier that CheckForTierUpgrade compares from. Running this between an addition
    // and that check would move the tier on without the upgrade event.
    currentTier = tier;
    return tier;
}

void KestoRewardsClubManager::AddPoints(double amount) {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return;
    }
    // The balance rises at once, without waiting for the server. Of the other two, pendingPoints
    // keeps only the latest addition while unsentPoints sums them until a write takes them: adding
    // 10 and then 5 during one time request leaves 5 and 15.
    points += amount;
    pendingPoints = amount;
    unsentPoints += amount;
    // Has to follow the raised balance, and it relies on the cached tier still being the one from
    // before the addition.
    CheckForTierUpgrade();
    UpdateKRCInfoToServer();
}

void KestoRewardsClubManager::CheckForTierUpgrade() {
    // The cached tier serves as the row index, since the row at that position holds the threshold
    // that ends the tier. Past the last row there is nothing left to reach.
    if (!tierInfoArray || currentTier < 0 || static_cast<size_t>(currentTier) >= tierInfoArray->count())
        return;
    auto* row = dynamic_cast<engine::Dictionary*>(tierInfoArray->objectAtIndex(currentTier));
    if (!row || points < NumberMember(row, "max_points")) return;
    // Only the current row is compared, so one call climbs at most one tier. In tier 1 with a
    // threshold of 500, going from 480 to 530 points moves to tier 2 and posts the event once.
    const int before = currentTier++;
    if (before != kTopTier) Post(KRCEvents::OnTierUpgrade());
}

void KestoRewardsClubManager::AddPurchaseData(const std::string& appId, const std::string& item,
                                              const std::string& amount, const std::string& platform) {
    if (!isInitialized) {
        engine::log("%s", kNotInitialized);
        return;
    }
    purchaseAppId = appId;
    purchaseItem = item;
    purchaseAmount = amount;
    purchasePlatform = platform;
    // Queued before the flag is tested, so a purchase made during a time request is in the list
    // when the answer comes. Unlike points, purchases are not merged: two of them make two writes
    // that share one server time.
    unsentPurchases.push_back(Purchase{appId, item, amount, platform});
    // The purchases made while the time is asked go out with its answer.
    if (purchaseTimeAsked) return;
    // Raised before the request goes out, because a handler that ran within the call would lower
    // it and a later assignment would leave it stuck.
    purchaseTimeAsked = true;
    AskServerTime(kPurchaseTime,
                  engine::callfuncO_selector(&KestoRewardsClubManager::OnServerTimeForPurchase),
                  engine::callfuncO_selector(&KestoRewardsClubManager::OnPurchaseTimeFailed));
}

void KestoRewardsClubManager::BecomeInitialized() {
    isInitialized = true;
    // The cached tier follows the member's points from the start, so that the
    // first addition does not report tiers the member already had.
    GetCurrentTier();
}

// ---- The start-up chain ----------------------------------------------------------------------

void KestoRewardsClubManager::GetKRCDataFromServer() {
    engine::log("[KRC] : Server Call - GameData.getKRCGameData");
    // Success and failure each take a target and a handler, then come the method and its
    // parameters, here none, closed by kParamsEnd.
    zobrin::JSONRPCClient::CallServerURLWithParams(
        serverURL, this, engine::callfuncO_selector(&KestoRewardsClubManager::OnGameDataSuccess), this,
        engine::callfuncO_selector(&KestoRewardsClubManager::OnGameDataFailed), "GameData.getKRCGameData",
        zobrin::JSONRPCClient::kParamsEnd);
}

void KestoRewardsClubManager::OnGameDataSuccess(engine::Object* answer) {
    engine::log("[KRC] : Success - GameData.getKRCGameData");
    engine::Dictionary* content = zobrin::DictionaryMember(ResultData(answer), "content");
    // A reply without tier rows does not stop the start-up: the table becomes null, the tier stays
    // 0 and the member record is still asked for.
    setTierInfoArray(content ? dynamic_cast<engine::Array*>(content->objectForKey("tierData")) : nullptr);
    GetUserDataFromServer();
}

void KestoRewardsClubManager::OnGameDataFailed(engine::Object*) {
    // The chain ends here with the manager still uninitialized, so Initialize may be called again.
    Post(KRCEvents::OnInitializeFailed());
    engine::log("[KRC] : Failed - GameData.getKRCGameData");
}

void KestoRewardsClubManager::GetUserDataFromServer() {
    engine::log("[KRC] : Server Call - KestoRewardClub.getKestoRewards");
    zobrin::JSONRPCClient::CallServerURLWithParams(
        serverURL, this, engine::callfuncO_selector(&KestoRewardsClubManager::OnUserDataSuccess), this,
        engine::callfuncO_selector(&KestoRewardsClubManager::OnUserDataFailed),
        "KestoRewardClub.getKestoRewards", email, zobrin::JSONRPCClient::kParamsEnd);
}

void KestoRewardsClubManager::OnUserDataSuccess(engine::Object* answer) {
    engine::log("[KRC] : Success - KestoRewardClub.getKestoRewards");
    engine::Dictionary* data = ResultData(answer);
    // A record with content means the club knows this member; an empty or missing one leads to the
    // member write at the end.
    if (data && data->count() > 0) {
        firstName = zobrin::TextMember(data, "firstName");
        lastName = zobrin::TextMember(data, "lastName");
        gender = zobrin::TextMember(data, "gender");
        joiningDate = NumberMember(data, "joiningDate");
        const double recorded = NumberMember(data, "kestoPoints");
        // Pending points must be written before the club counts as started, so no event is posted
        // here: the outcome of that write decides between OnInitialize and OnInitializeFailed.
        if (pendingPoints > 0) {
            points = recorded + pendingPoints;
            SaveUserDataToServer();
        } else {
            points = recorded;
            // Comes before the event, so that observers can query points and tier straight away.
            BecomeInitialized();
            Post(KRCEvents::OnInitialize());
        }
        return;
    }
    points += pendingPoints;
    // Sent even when no points are pending, because the club has no record of this member yet.
    SaveUserDataToServer();
}

void KestoRewardsClubManager::OnUserDataFailed(engine::Object*) {
    engine::log("[KRC] : Failed - KestoRewardClub.getKestoRewards");
    Post(KRCEvents::OnInitializeFailed());
}

// ---- Server time, then the write --------------------------------------------------------------

void KestoRewardsClubManager::AskServerTime(const char* tag, engine::SEL_CallFuncO success,
                                            engine::SEL_CallFuncO failure) {
    // No write can be prepared before this reply, since the server time is both the seed in the
    // body and a part of the signature.
    zobrin::JSONRPCClient::CallServerURLWithParams(serverURL, this, success, this, failure, tag, email,
                                                   zobrin::JSONRPCClient::kParamsEnd);
}

void KestoRewardsClubManager::OnServerTimeFailed(engine::Object*) {
    engine::log("[KRC] : Failed - KestoRewardClub.getServerTime");
}

void KestoRewardsClubManager::OnPointsTimeFailed(engine::Object* error) {
    // The points stay unsent and go with the next addition's write.
    pointsTimeAsked = false;
    OnServerTimeFailed(error);
}

void KestoRewardsClubManager::OnPurchaseTimeFailed(engine::Object* error) {
    // The queued purchases stay in the list. Lowering the flag lets the next purchase ask again,
    // and its answer takes them all along.
    purchaseTimeAsked = false;
    OnServerTimeFailed(error);
}

void KestoRewardsClubManager::SaveUserDataToServer() {
    AskServerTime(kMemberTime, engine::callfuncO_selector(&KestoRewardsClubManager::OnServerTimeForMember),
                  engine::callfuncO_selector(&KestoRewardsClubManager::OnServerTimeFailed));
}

void KestoRewardsClubManager::OnServerTimeForMember(engine::Object* answer) {
    engine::String* time = CurrentTime(answer);
    if (!time) {
        OnServerTimeFailed(answer);  // a reply without a time cannot seed the write
        return;
    }
    SaveUserDataToServerWithTime(Seconds(time));
}

void KestoRewardsClubManager::SaveUserDataToServerWithTime(int64_t serverTime) {
    engine::log("[KRC] : Server Call - KestoRewardClub.setKestoRewards");
    // Formatted once, and the same text goes into the body and the signature. It carries only the
    // pending points, not the balance that includes the recorded ones.
    const std::string pointsText = PointsText(pendingPoints);
    engine::Dictionary* member = engine::Dictionary::create();
    member->setObject(SignedField(email), "email");
    member->setObject(SignedField(firstName), "firstName");
    member->setObject(SignedField(lastName), "lastName");
    member->setObject(SignedField(gender), "gender");
    member->setObject(SignedField(pointsText), "kestoPoints");
    member->setObject(zobrin::ZBRString::createWithLongLong(serverTime), "seed");
    // The fields are signed in the order they were set above, with the time last. A field added to
    // one list has to be added to the other.
    const std::string signature =
        Signature({email, firstName, lastName, gender, pointsText, std::to_string(serverTime)});
    const std::string key =
        SendSigned(kMemberKind, "KestoRewardClub.setKestoRewards", member, signature, "[KRC] : User Blob ");
    // An empty key means that nothing was queued, so no answer will ever come; the failure is
    // reported here instead.
    if (key.empty()) {
        OnSetUserDataFailed(nullptr);
        return;
    }
    // Kept so that the outbox handlers can tell the answer to this start-up's write from that of
    // an older one.
    memberWriteKey = key;
}

std::string KestoRewardsClubManager::SendSigned(const char* kind, const char* method,
                                                engine::Dictionary* body, const std::string& signature,
                                                const char* bodyLogPrefix) {
    // Nothing is queued without a signature. Callers read an empty result as refused, and any
    // other as the key of the outbox entry.
    if (signature.empty()) return "";
    engine::log("[KRC] : Hash Value : %s", signature.c_str());
    engine::log("%s%s", bodyLogPrefix, MaskedJson(body).c_str());
    if (serverURL.empty()) {
        // An entry without an address would go to the game server.
        engine::log("[KRC] : ERROR - no club server address");
        return "";
    }
    return zobrin::ServerOutbox::GetInstance()->SendTo(serverURL, kind, method,
                                                       zobrin::ZBRJSONParser::GetJsonString(body), signature,
                                                       zobrin::JSONRPCClient::kParamsEnd);
}

void KestoRewardsClubManager::RegisterWithOutbox() {
    // The handlers find the manager when they run. A member write read back
    // after a restart starts no club: only the start-up that sent it waits
    // for it. A write that was not settled is sent again by the outbox, so
    // its try tells nobody.
    zobrin::ServerOutbox* outbox = zobrin::ServerOutbox::GetInstance();
    // Gives the manager only while the outbox settles the very entry this start-up is waiting for,
    // and null otherwise.
    auto awaitedMemberWrite = [] {
        const zobrin::ServerOutbox::Entry* entry = zobrin::ServerOutbox::GetInstance()->GetSettlingEntry();
        KestoRewardsClubManager* club = s_instance;
        if (!club || !entry || entry->key != club->memberWriteKey)
            return static_cast<KestoRewardsClubManager*>(nullptr);
        // Forgotten once matched, so the same write cannot complete the start-up twice.
        club->memberWriteKey.clear();
        return club;
    };
    outbox->RegisterKind(kMemberKind, {[awaitedMemberWrite](engine::Object* answer) {
                                           if (KestoRewardsClubManager* club = awaitedMemberWrite())
                                               club->OnSetUserDataSuccess(answer);
                                       },
                                       [awaitedMemberWrite](engine::Object* answer) {
                                           if (KestoRewardsClubManager* club = awaitedMemberWrite())
                                               club->OnSetUserDataFailed(answer);
                                       },
                                       nullptr});
    // Points and purchase answers are taken without a key test, so those read back after a restart
    // are reported too. GetInstance is passed as a function and creates the manager if there is
    // none yet.
    outbox->RegisterKind(kPointsKind, zobrin::ServerOutbox::HandlersOf(
                                          &GetInstance, &KestoRewardsClubManager::OnUpdatePointsSuccess,
                                          &KestoRewardsClubManager::OnUpdatePointsFailed));
    outbox->RegisterKind(kPurchaseKind, zobrin::ServerOutbox::HandlersOf(
                                            &GetInstance, &KestoRewardsClubManager::OnUpdatePurchaseSuccess,
                                            &KestoRewardsClubManager::OnUpdatePurchaseFailed));
}

void KestoRewardsClubManager::OnSetUserDataSuccess(engine::Object* answer) {
    if (!AnsweredOK(answer)) {
        isInitialized = false;
        Post(KRCEvents::OnInitializeFailed());
        engine::log("[KRC] : Failed - KestoRewardClub.setKestoRewards");
        return;
    }
    BecomeInitialized();
    // Raised only after a successful member write, so a known member who starts without pending
    // points gets no welcome. It is set before the event so that an observer of OnInitialize can
    // already ask for it.
    welcomePopupPending = true;
    Post(KRCEvents::OnInitialize());
    engine::log("[KRC] : Success - KestoRewardClub.setKestoRewards");
}

// Also called directly with null when the write could not be queued, so the argument must stay
// unused or be tested first. The same holds for the points and purchase failure handlers.
void KestoRewardsClubManager::OnSetUserDataFailed(engine::Object*) {
    Post(KRCEvents::OnInitializeFailed());
    engine::log("[KRC] : Failed - KestoRewardClub.setKestoRewards");
}

// ---- Points ---------------------------------------------------------------------------------

void KestoRewardsClubManager::UpdateKRCInfoToServer() {
    // The additions made while the time is asked go out with its answer, in one write.
    if (pointsTimeAsked) return;
    pointsTimeAsked = true;
    AskServerTime(kPointsTime, engine::callfuncO_selector(&KestoRewardsClubManager::OnServerTimeForPoints),
                  engine::callfuncO_selector(&KestoRewardsClubManager::OnPointsTimeFailed));
}

void KestoRewardsClubManager::OnServerTimeForPoints(engine::Object* answer) {
    // Lowered before the reply is examined: a reply without a time returns early, and a raised
    // flag would then hold back all later points.
    pointsTimeAsked = false;
    engine::String* time = CurrentTime(answer);
    if (!time) {
        OnServerTimeFailed(answer);
        return;
    }
    engine::log("[KRC] : Server Call - KestoRewardClub.updateKestoRewards");
    // Takes the whole unsent sum, so additions of 10 and 5 go out together as 15.000000.
    const std::string pointsText = PointsText(unsentPoints);
    const std::string seed = std::to_string(Seconds(time));
    engine::Dictionary* update = engine::Dictionary::create();
    update->setObject(SignedField(email), "email");
    update->setObject(SignedField(pointsText), "kestoPoints");
    update->setObject(SignedField(seed), "seed");
    const std::string signature = Signature({email, pointsText, seed});
    const std::string key =
        SendSigned(kPointsKind, "KestoRewardClub.updateKestoRewards", update, signature, kDataLogPrefix);
    // Leaves before unsentPoints is cleared, so the sum is kept and goes out with the next
    // addition's write.
    if (key.empty()) {
        OnUpdatePointsFailed(nullptr);
        return;
    }
    // The outbox has them now, and sends them until the club answers.
    unsentPoints = 0;
}

void KestoRewardsClubManager::OnUpdatePointsSuccess(engine::Object* answer) {
    if (!AnsweredOK(answer)) {
        OnUpdatePointsFailed(answer);
        return;
    }
    // The balance was already raised in AddPoints and is not touched here; the answer only settles
    // the pending amount.
    pendingPoints = 0;
    Post(KRCEvents::OnPointUpdateSuccess());
    engine::log("[KRC] : Success - KestoRewardClub.updateKestoRewards");
}

void KestoRewardsClubManager::OnUpdatePointsFailed(engine::Object*) {
    Post(KRCEvents::OnPointUpdateFailed());
    engine::log("[KRC] : Failed - KestoRewardClub.updateKestoRewards");
}

// ---- Purchases ------------------------------------------------------------------------------

void KestoRewardsClubManager::OnServerTimeForPurchase(engine::Object* answer) {
    purchaseTimeAsked = false;
    engine::String* time = CurrentTime(answer);
    if (!time) {
        OnServerTimeFailed(answer);
        return;
    }
    std::vector<Purchase> waiting;
    // The list is emptied before anything is sent. SendPurchase can post a failure event, and an
    // observer that adds a purchase in response then fills a fresh list instead of disturbing this
    // loop.
    waiting.swap(unsentPurchases);
    for (const Purchase& bought : waiting) SendPurchase(bought, time);
}

void KestoRewardsClubManager::SendPurchase(const Purchase& bought, engine::String* time) {
    engine::log("[KRC] : Server Call - KestoPurchases.updatePurchase");
    engine::Dictionary* purchase = engine::Dictionary::create();
    purchase->setObject(SignedField(email), "email");
    purchase->setObject(SignedField(bought.appId), "appid");
    purchase->setObject(SignedField(bought.item), "item");
    purchase->setObject(SignedField(bought.amount), "amount");
    purchase->setObject(SignedField(bought.platform), "platform");
    purchase->setObject(time, "seed");  // as the server sent it
    // The values are signed in the order of the body's fields, with the time as whole seconds at
    // the end.
    const std::string signature = Signature(
        {email, bought.appId, bought.item, bought.amount, bought.platform, std::to_string(Seconds(time))});
    const std::string key =
        SendSigned(kPurchaseKind, "KestoPurchases.updatePurchase", purchase, signature, kDataLogPrefix);
    if (key.empty()) OnUpdatePurchaseFailed(nullptr);
}

void KestoRewardsClubManager::OnUpdatePurchaseSuccess(engine::Object* answer) {
    if (!AnsweredOK(answer)) {
        // A refusal inside a delivered answer takes the same path as a failed delivery, so
        // observers see one failure event either way.
        OnUpdatePurchaseFailed(answer);
        return;
    }
    Post(KRCEvents::OnPurchaseUpdateSuccess());
    engine::log("[KRC] : Success - KestoPurchases.updatePurchase");
}

void KestoRewardsClubManager::OnUpdatePurchaseFailed(engine::Object*) {
    Post(KRCEvents::OnPurchaseUpdateFailed());
    engine::log("[KRC] : Failed - KestoPurchases.updatePurchase");
}

namespace {

// Made empty again on next use; the tier rows come with the next loading.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFeature, "KestoRewardsClubManager",
                                   &KestoRewardsClubManager::Purge);

}  // namespace

}  // namespace kestova
