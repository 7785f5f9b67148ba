// The framework gifting manager's Facebook side: received gifts and requests
// from the pending app requests, gifts, gift-backs, requests and invitations
// with their outcomes, and the friends eligible for each.
#include "account/KSFacebookAdapter.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "casino/KSCasinoManager.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/PackedTexts.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "game/user/KSUserDataManager.h"
#include "gifting/framework/KSGiftingManager.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

namespace zobrin {

namespace {

// Handed to Facebook by gifts and requests alike. The analytics calls use their own text,
// "giftbox", so changing one leaves the other as it is.
constexpr const char* kGiftType = "GiftBox";

ZBRNotificationCenter* Center() {
    return ZBRNotificationCenter::sharedNotificationCenter();
}

kestova::KSFacebookAdapter* Facebook() {
    return kestova::KSFacebookAdapter::GetInstance();
}

// The time put into the "<id>_<seconds>" entries and passed along with each send. It is 0 while
// there is no user data manager.
int64_t ServerNow() {
    kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance();
    return users ? users->GetCurrentServerTime() : 0;
}

void SaveUserData() {
    if (kestova::KSUserDataManager* users = kestova::KSUserDataManager::GetInstance())
        users->SaveModifiedUserData();
}

// An object that is null or no string gives "", so callers can't tell a missing text from an empty
// one.
std::string TextOf(engine::Object* object) {
    auto* text = dynamic_cast<engine::String*>(object);
    return text ? text->getString() : std::string();
}

std::string TextIn(engine::Dictionary* dictionary, const char* key) {
    return dictionary ? TextOf(dictionary->objectForKey(key)) : std::string();
}

// One text per element in the array's order, with "" for an element that is no string, so count
// and positions stay the same. A null array gives an empty list. The texts are copies, so the
// array may be changed while they are walked.
std::vector<std::string> Texts(engine::Array* array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    texts.reserve(array->count());
    for (engine::Object* object : *array) texts.push_back(TextOf(object));
    return texts;
}

void AddText(engine::Array* array, const std::string& text) {
    array->addObject(ZBRString::createWithString(text));
}

// Decides whether a success handler records the addressees at all: with a limit of 20 or -1 the
// entries are added, with 0 or -5 the list stays as it was.
bool Limited(int limit) {
    // 0 and other negatives record nothing; -1 records without a limit.
    return limit > 0 || limit == -1;
}

std::string Decimal(int64_t value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace

// ---- Received requests and gifts -----------------------------------------------------------------------

void KSGiftingManager::UpdateAppRequests() {
    Facebook()->GetAllRequests();
}

// Sorts the pending app requests into the two lists by the "action_type" inside their "data" text.
// The lists are emptied in place and filled again, so pointers handed out by the getters stay
// valid. Observers are told only once both are complete.
void KSGiftingManager::RefreshGiftData(engine::Object*) {
    SaveUserData();
    requestsArray->removeAllObjects();
    giftArray->removeAllObjects();
    // Requests and gifts have separate sender sets: one friend may have one of each listed at the
    // same time.
    std::set<std::string> requestSenders;
    std::set<std::string> giftSenders;
    engine::Array* appRequests = Facebook()->GetAppRequestsData();
    for (engine::Object* object : *appRequests) {
        auto* request = dynamic_cast<engine::Dictionary*>(object);
        auto* data =
            request ? dynamic_cast<engine::Dictionary*>(ZBRJSONParser::ParseData(TextIn(request, "data")))
                    : nullptr;
        // Skips an entry that is no dictionary or whose "data" isn't a JSON object. It is left on
        // Facebook, not deleted.
        if (!data) continue;
        // A request without an "id" has the sender "", so several such requests count as coming
        // from one sender and only the first is listed.
        const std::string sender = TextIn(request, "id");
        const std::string requestId = TextIn(request, "request_id");
        const std::string action = TextIn(data, "action_type");
        std::set<std::string>* senders = nullptr;
        engine::Array* listed = nullptr;
        // The action only has to contain the word. "request" is tested first, so an action
        // containing both words is listed as a request.
        if (action.find("request") != std::string::npos) {
            senders = &requestSenders;
            listed = requestsArray;
        } else if (action.find("send") != std::string::npos) {
            senders = &giftSenders;
            listed = giftArray;
        } else {
            continue;
        }
        // insert().second is true only for a sender not yet in the set. With requests from A, B
        // and A again, the first two are listed and the third is deleted on Facebook.
        if (senders->insert(sender).second)
            listed->addObject(request);
        else
            Facebook()->DeleteAppRequest(requestId);
    }
    // The array is handed over with a reference that is given back here, after the loop, because
    // the loop works on the objects the array holds.
    appRequests->release();
    Center()->postNotification(GIFTING_DATA_UPDATED);
}

void KSGiftingManager::OnDeleteAppRequestSuccess(engine::Object*) {
    // Counts down the deletions SendGiftSuccess started, and the last answer fetches the app
    // requests anew. With three deletions the count goes 3, 2, 1, 0 and the third answer asks.
    // RefreshGiftData doesn't count its deletions, so the test is "<= 0" and not "== 0".
    if (--pendingDeleteCount <= 0) UpdateAppRequests();
}

void KSGiftingManager::OnDeleteAppRequestFailed(engine::Object*) {
    // A failed deletion counts as answered too. Otherwise one failure would keep the count above
    // zero and the new fetch would never come.
    if (--pendingDeleteCount <= 0) UpdateAppRequests();
}

// ---- Sending
// -----------------------------------------------------------------------------------------------

void KSGiftingManager::SendGift(engine::Array* friendIds, engine::Dictionary* receivedRequest) {
    // Adds one user to the shared loading screen. Each of the three outcome handlers takes one
    // away, so a path that shows without an outcome, or the reverse, would upset the count.
    ShowLoadingPopup();
    pendingGiftUserList->removeAllObjects();
    engine::Array* recipients = nullptr;
    if (friendIds) {
        // The outcome handlers get no list of addressees, so the ids are kept here until then.
        // SendGiftSuccess turns them into "sent" entries and the other two outcomes drop them.
        for (const std::string& id : Texts(friendIds)) AddText(pendingGiftUserList, id);
        recipients = friendIds;
        // Both branches leave this method with one reference of its own: a retain on the caller's
        // array, or the one a new array is made with. The single release at the end fits either.
        recipients->retain();
    } else {
        recipients = new engine::Array();
    }
    if (receivedRequest) {
        if (engine::Object* sender = receivedRequest->objectForKey("id")) recipients->addObject(sender);
        // The sender being answered is noted like any chosen friend, so a successful send gives
        // them a "sent" entry as well.
        AddText(pendingGiftUserList, TextIn(receivedRequest, "id"));
        // Only queued here. The received request is deleted on Facebook once the gift has gone
        // out, so a failed send doesn't lose it.
        requestIdsToDelete.push_back(TextIn(receivedRequest, "request_id"));
    }
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    Facebook()->SendGift(kGiftType, defaults->sendTitle, defaults->sendMessage, recipients, ServerNow());
    recipients->release();
}

void KSGiftingManager::SendGiftSuccess(engine::Object*) {
    engine::log("[KSGiftingManager] SendGiftSuccess");
    // The gifts are out, so the requests they answer can go. The queue may hold several ids after
    // FulfillAllRequests, or ids left from an earlier cancelled send.
    for (const std::string& requestId : requestIdsToDelete) Facebook()->DeleteAppRequest(requestId);
    pendingDeleteCount = static_cast<int>(requestIdsToDelete.size());
    requestIdsToDelete.clear();
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    engine::Array* sent = GetUserList("sent");
    if (Limited(defaults->giftSendLimit)) {
        // One time is read for the whole batch. Friend "1001" at second 1700000000 becomes
        // "1001_1700000000"; GetTimeStampFromBlobId reads the number after the last "_", and the
        // friend lists look for the id followed by "_".
        const std::string stamp = "_" + Decimal(ServerNow());
        for (const std::string& id : Texts(pendingGiftUserList)) AddText(sent, id + stamp);
    }
    // Taken before the list is emptied, since the analytics call below still needs the number.
    const int count = static_cast<int>(pendingGiftUserList->count());
    pendingGiftUserList->removeAllObjects();
    // Counted after the new entries are in. With a limit of 50, three older entries and two gifts
    // just sent, the list holds five and 45 are left.
    giftsLeftForUser = defaults->giftSendLimit - static_cast<int>(sent->count());
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackFacebookGiftSent(
        "giftbox", count, Decimal(casino->GetPrimaryCurrency()), Decimal(casino->GetXP()),
        Decimal(casino->GetCurrentLevel()));
    SaveUserData();
    // With no deletion started no answer will count down to the fetch, so it is asked for here.
    // Otherwise the delete handlers do it after the last answer, when the answered requests have
    // been dealt with.
    if (pendingDeleteCount == 0) UpdateAppRequests();
    Center()->postNotification(GIFT_SEND_SUCCESS);
    Center()->postNotification(GB_REQUEST_STATUS_UPDATED);
    RemoveLoadingPopup(false);
}

void KSGiftingManager::SendGiftFailed(engine::Object*) {
    // Unlike a cancelled send, a failed one forgets the queued deletions, so a later send to other
    // friends won't delete requests that were never answered with a gift.
    requestIdsToDelete.clear();
    pendingGiftUserList->removeAllObjects();
    Center()->postNotification(GB_REQUEST_STATUS_UPDATED);
    RemoveLoadingPopup(false);
}

void KSGiftingManager::SendGiftCancelled(engine::Object*) {
    // The queued request ids stay: the next successful send deletes them.
    pendingGiftUserList->removeAllObjects();
    Center()->postNotification(GB_REQUEST_STATUS_UPDATED);
    RemoveLoadingPopup(false);
}

void KSGiftingManager::FulfillAllRequests() {
    // Has to come before the loading screen is shown: with nothing to send there is no outcome
    // that would close it.
    if (requestsArray->count() == 0) return;
    ShowLoadingPopup();
    auto* recipients = new engine::Array();
    // One send serves the whole list. Three received requests give three recipients, three pending
    // ids and three queued deletions, which SendGiftSuccess then settles together.
    for (engine::Object* object : *requestsArray) {
        auto* request = dynamic_cast<engine::Dictionary*>(object);
        if (!request) continue;
        if (engine::Object* sender = request->objectForKey("id")) recipients->addObject(sender);
        requestIdsToDelete.push_back(TextIn(request, "request_id"));
        AddText(pendingGiftUserList, TextIn(request, "id"));
    }
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    Facebook()->SendGift(kGiftType, defaults->sendTitle, defaults->sendMessage, recipients, ServerNow());
    recipients->release();
}

// ---- Requesting
// ---------------------------------------------------------------------------------------------

void KSGiftingManager::RequestGift(engine::Array* friendIds) {
    ShowLoadingPopup();
    pendingGiftUserList->removeAllObjects();
    // Kept for RequestGiftSuccess, which records them in the "request" list. A null list gives no
    // ids here.
    for (const std::string& id : Texts(friendIds)) AddText(pendingGiftUserList, id);
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    Facebook()->RequestGift(kGiftType, defaults->requestTitle, defaults->requestMessage, friendIds,
                            ServerNow());
}

void KSGiftingManager::RequestGiftSuccess(engine::Object*) {
    // This is the record's own array and not a copy, so the entries added below show in the second
    // log line and in the count of requests left.
    engine::Array* requested = GetUserList("request");
    engine::log("[KSGiftingManager] RequestGiftSuccess: users: %s",
                ZBRJSONParser::GetJsonString(requested).c_str());
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    if (Limited(defaults->giftRequestLimit)) {
        const std::string stamp = "_" + Decimal(ServerNow());
        for (const std::string& id : Texts(pendingGiftUserList)) AddText(requested, id + stamp);
    }
    kestova::KSCasinoManager* casino = kestova::KSCasinoManager::GetInstance();
    kestova::KestovaAnalyticsManager::GetInstance()->TrackFacebookGiftRequest(
        "giftbox", static_cast<int>(pendingGiftUserList->count()), Decimal(casino->GetPrimaryCurrency()),
        Decimal(casino->GetXP()), Decimal(casino->GetCurrentLevel()));
    pendingGiftUserList->removeAllObjects();
    // Needs the list with the new entries in it. With a limit of 20, four older entries and one
    // new one, 15 are left.
    requestLeftForUser = defaults->giftRequestLimit - static_cast<int>(requested->count());
    SaveUserData();
    UpdateAppRequests();
    engine::log("[KSGiftingManager] RequestGiftSuccess: users after: %s",
                ZBRJSONParser::GetJsonString(requested).c_str());
    Center()->postNotification(GB_REQUEST_STATUS_UPDATED);
    RemoveLoadingPopup(false);
}

void KSGiftingManager::RequestGiftFailed(engine::Object*) {
    engine::log("[KSGiftingManager] RequestGiftFailed");
    // A failure is handled just like a cancel: the pending ids go, the screens are told and the
    // loading screen loses its user.
    RequestGiftCancelled();
}

void KSGiftingManager::RequestGiftCancelled(engine::Object*) {
    pendingGiftUserList->removeAllObjects();
    Center()->postNotification(GB_REQUEST_STATUS_UPDATED);
    RemoveLoadingPopup(false);
}

// ---- Inviting
// ------------------------------------------------------------------------------------------------

void KSGiftingManager::InviteUser(engine::Array* friendIds) {
    ShowLoadingPopup();
    for (const std::string& id : Texts(friendIds)) AddText(pendingInviteUserList, id);
    KSGiftingDefaultsVO* defaults = ReadDefaults();
    Facebook()->InviteFriends(defaults->inviteTitle, defaults->inviteMessage, friendIds, ServerNow());
}

void KSGiftingManager::OnInviteSuccess(engine::Object*) {
    // Invited ids are kept bare, without "_" and a time. That is why GetInvitableFriendList looks
    // for them without asking for the underscore.
    if (Limited(ReadDefaults()->giftInviteLimit))
        for (const std::string& id : Texts(pendingInviteUserList)) AddText(invitedUserList, id);
    pendingInviteUserList->removeAllObjects();
    RemoveLoadingPopup(false);
}

void KSGiftingManager::OnInviteFailed(engine::Object*) {
    OnInviteCancelled();
}

void KSGiftingManager::OnInviteCancelled(engine::Object*) {
    pendingInviteUserList->removeAllObjects();
    RemoveLoadingPopup(false);
}

// ---- Account changes
// ------------------------------------------------------------------------------------------

void KSGiftingManager::OnFacebookLogin(engine::Object*) {
    const std::string user = Facebook()->GetSessionUserId();
    // A login to the account already in use keeps the lists and the sends still pending. Only a
    // change of account drops them.
    if (user == m_facebookUserId) return;
    DropAddresseeData();
    m_facebookUserId = user;
}

void KSGiftingManager::OnFacebookLogout(engine::Object*) {
    DropAddresseeData();
    // With the account forgotten, the next login that has a user id counts as a change, even for
    // the same account.
    m_facebookUserId.clear();
}

void KSGiftingManager::DropAddresseeData() {
    // Only what was received for or is pending with one account goes. The "sent" and "request"
    // lists in the player record and the invited and deleted lists aren't touched. The arrays stay
    // the same objects, and the notification comes last so that observers find them empty.
    requestsArray->removeAllObjects();
    giftArray->removeAllObjects();
    pendingGiftUserList->removeAllObjects();
    pendingInviteUserList->removeAllObjects();
    collectGiftUserList->removeAllObjects();
    requestIdsToDelete.clear();
    Center()->postNotification(GIFTING_DATA_UPDATED);
}

// ---- Friend lists
// ----------------------------------------------------------------------------------------------

namespace {

// The entries' texts where they are (the array keeps them), with an empty one
// for an entry that is no text.
void AppendTextViews(engine::Array* array, std::vector<std::string_view>* views) {
    // The views point into the strings the array holds, so the array must neither change nor be
    // released while they are in use. Views are appended, which lets one list collect several
    // arrays.
    if (!array) return;
    views->reserve(views->size() + array->count());
    for (engine::Object* object : *array) {
        auto* text = dynamic_cast<engine::String*>(object);
        views->push_back(text ? std::string_view(text->getString()) : std::string_view());
    }
}

// The ids by their texts in one open-addressed table: one allocation however
// many ids there are, and a text is hashed once to find the ids equal to it.
// Equal ids share one slot and are chained through `next`.
class IdIndex {
public:
    // Keeps a reference to the ids, not a copy: the vector and the texts behind its views must
    // outlive the index. `next` starts as kEnd throughout, so an id without an equal one is
    // already a finished chain.
    explicit IdIndex(const std::vector<std::string_view>& ids) : m_ids(ids), m_next(ids.size(), kEnd) {
        // A power of two at least twice the number of ids; 20 ids give 64 slots, as 32 is less
        // than 40. The table is thus at most half full, and both probing loops rely on meeting a
        // free slot to end.
        size_t capacity = 16;
        while (capacity < 2 * ids.size()) capacity *= 2;
        m_slots.assign(capacity, Slot{kEnd, 0});
        // Works because the capacity is a power of two: with 64 slots the mask is 63, and hash &
        // 63 equals hash % 64.
        m_mask = capacity - 1;
    }

    // Takes each index at most once. A second Add of the same index would make its chain point to
    // itself and MarkEqual would not end.
    void Add(size_t index) {
        const std::string_view id = m_ids[index];
        const size_t hash = Hash(id);
        for (size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            Slot& slot = m_slots[at];
            if (slot.first == kEnd) {
                slot = Slot{index, hash};
                return;
            }
            // The stored hash is compared first, so texts are compared only when the full hashes
            // agree, not for each neighbour met while probing.
            if (slot.hash == hash && m_ids[slot.first] == id) {
                // The new index goes to the front of the chain. If ids 2 and 5 are equal, the slot
                // ends up with 5, next[5] is 2 and next[2] is kEnd.
                m_next[index] = slot.first;
                slot.first = index;
                return;
            }
        }
    }

    // Marks every id equal to the text.
    void MarkEqual(std::string_view text, std::vector<bool>* found) const {
        const size_t hash = Hash(text);
        for (size_t at = hash & m_mask;; at = (at + 1) & m_mask) {
            const Slot& slot = m_slots[at];
            // A free slot ends the search: Add would have used it for this text, and nothing is
            // ever taken out of the table.
            if (slot.first == kEnd) return;
            if (slot.hash == hash && m_ids[slot.first] == text) {
                for (size_t index = slot.first; index != kEnd; index = m_next[index]) (*found)[index] = true;
                return;
            }
        }
    }

private:
    // The largest size_t, which can't be a position in a vector, so it marks both a free slot and
    // the end of a chain.
    static constexpr size_t kEnd = static_cast<size_t>(-1);
    struct Slot {
        size_t first;
        size_t hash;
    };
    static size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }

    // A reference, so the index is only valid as long as the caller's vector.
    const std::vector<std::string_view>& m_ids;
    std::vector<size_t> m_next;
    std::vector<Slot> m_slots;
    size_t m_mask = 0;
};

// Which ids occur in entries, for one set of ids against any number of entry
// lists: the ids are indexed once. Every id that occurs in an entry is one of
// the entry's substrings of that id's length: those are looked up instead of
// searching every entry for every id, which grows with both lists multiplied.
class IdMatcher {
public:
    // Sorts the ids by what Mark needs: the empty ones apart, the others in the index, and the
    // distinct lengths. Ids of lengths 4, 4 and 6 give the lengths {4, 6}, so entries are cut into
    // pieces of those two sizes only.
    explicit IdMatcher(const std::vector<std::string_view>& ids) : m_index(ids) {
        std::vector<bool> lengthSeen;
        for (size_t i = 0; i < ids.size(); ++i) {
            const size_t length = ids[i].size();
            if (length == 0) {
                // An empty id has no piece to look up, so its position is kept apart and Mark
                // handles it on its own.
                m_empty.push_back(i);
                continue;
            }
            m_index.Add(i);
            if (length >= lengthSeen.size()) lengthSeen.resize(length + 1, false);
            lengthSeen[length] = true;
        }
        // The ids' lengths, each once, shortest first.
        for (size_t length = 1; length < lengthSeen.size(); ++length)
            if (lengthSeen[length]) m_lengths.push_back(length);
    }

    // Sets found[i] for each id that occurs in some entry (followed by "_"
    // when asked); leaves the others as they are.
    void Mark(const std::vector<std::string_view>& entries, bool followedByUnderscore,
              std::vector<bool>* found) const {
        for (size_t i : m_empty) {
            // The empty id occurs in every entry (followed by "_" in those that have one).
            for (std::string_view entry : entries)
                if (!followedByUnderscore || entry.find('_') != std::string_view::npos) (*found)[i] = true;
        }
        for (std::string_view text : entries) {
            // For the entry "1001_1700000000" and length 4, only the piece at 0 is followed by
            // "_", so "1001" is the one lookup made. Without the underscore rule each of the 12
            // pieces of that length is looked up.
            for (size_t length : m_lengths) {
                // The lengths ascend, so once one is longer than the entry the rest are too.
                if (length > text.size()) break;
                for (size_t start = 0; start + length <= text.size(); ++start) {
                    // The bounds test must stay in front of the character test: a piece that ends
                    // the entry has no character after it to read.
                    if (followedByUnderscore &&
                        (start + length >= text.size() || text[start + length] != '_'))
                        continue;
                    m_index.MarkEqual(text.substr(start, length), found);
                }
            }
        }
    }

private:
    IdIndex m_index;
    std::vector<size_t> m_empty;
    std::vector<size_t> m_lengths;
};

// IdsContainedInEntries over texts held elsewhere.
std::vector<bool> IdsInEntries(const std::vector<std::string_view>& ids,
                               const std::vector<std::string_view>& entries, bool followedByUnderscore) {
    // Answers are by position: found[i] belongs to ids[i], and equal ids get equal answers.
    // Without ids or entries they all stay false.
    std::vector<bool> found(ids.size(), false);
    if (ids.empty() || entries.empty()) return found;
    IdMatcher(ids).Mark(entries, followedByUnderscore, &found);
    return found;
}

}  // namespace

std::vector<bool> KSGiftingManager::IdsContainedInEntries(const std::vector<std::string>& ids,
                                                          const std::vector<std::string>& entries,
                                                          bool followedByUnderscore) {
    // The view vectors are temporaries that live until the call returns. The result holds only
    // flags, so nothing in it points back into them.
    return IdsInEntries(std::vector<std::string_view>(ids.begin(), ids.end()),
                        std::vector<std::string_view>(entries.begin(), entries.end()), followedByUnderscore);
}

std::vector<std::string> KSGiftingManager::FriendsEligibleAgainst(const char* listName,
                                                                  bool withDeletedRequests,
                                                                  std::vector<std::string>* names) {
    kestova::KSFacebookAdapter* facebook = Facebook();
    // A negative count is treated as no friends. With a count of 5, four ids and five names, four
    // friends are walked, and both lists are cut to that length so that ids[i] and friendNames[i]
    // stay a pair.
    const int count = facebook->GetFriendsCount();
    std::vector<std::string> ids = facebook->GetFriendsData();
    std::vector<std::string> friendNames = facebook->GetFriendsName();
    // The Java side's count and its lists may disagree: only friends with
    // both an id and a name are walked.
    size_t walked = count > 0 ? static_cast<size_t>(count) : 0;
    walked = std::min({walked, ids.size(), friendNames.size()});
    ids.resize(walked);
    friendNames.resize(walked);
    // The lists' texts are looked at where the arrays keep them.
    std::vector<std::string_view> entries;
    AppendTextViews(GetUserList(listName), &entries);
    std::vector<bool> excluded(walked, false);
    const std::vector<std::string_view> idViews(ids.begin(), ids.end());
    // Indexes the ids once for both passes. It looks into `ids` through the views, so that vector
    // must stay unchanged until the last Mark is done.
    const IdMatcher matcher(idViews);
    // A friend is excluded when the id followed by "_" occurs in an entry of the named list.
    matcher.Mark(entries, true, &excluded);
    if (withDeletedRequests) {
        entries.clear();
        AppendTextViews(deletedRequestUserList, &entries);
        // Adds to the same flags, so a friend found in either list is excluded. These entries are
        // matched by the id alone, with no "_" required.
        matcher.Mark(entries, false, &excluded);
    }
    std::vector<std::string> eligible;
    eligible.reserve(walked);
    names->reserve(names->size() + walked);
    for (size_t i = 0; i < walked; ++i) {
        if (excluded[i]) continue;
        // Moving the text out empties what the matcher's views look at, which is fine only because
        // both Mark calls are behind us. The name is appended in the same step to keep the two
        // results in line.
        eligible.push_back(std::move(ids[i]));
        names->push_back(std::move(friendNames[i]));
    }
    return eligible;
}

namespace {

// The texts move into the entries.
engine::Array* FriendEntries(std::vector<std::string> ids, std::vector<std::string> names) {
    // The caller gets the list with the reference it was made with and has to release it. Both
    // vectors must have the same length, since names[i] is read for each id.
    auto* list = new engine::Array();
    list->reserve(ids.size());
    // Each object is handed over with the one reference it was made with:
    // thousands of friends would otherwise fill the autorelease pool.
    for (size_t i = 0; i < ids.size(); ++i) {
        auto* entry = new engine::Dictionary();
        entry->reserve(2);
        auto* id = new ZBRString(std::move(ids[i]));
        id->setAsString();
        entry->adoptObject(id, "userID");
        auto* name = new ZBRString(std::move(names[i]));
        name->setAsString();
        entry->adoptObject(name, "name");
        list->adoptObject(entry);
    }
    return list;
}

}  // namespace

engine::Array* KSGiftingManager::GetGiftEligibleFriendList() {
    std::vector<std::string> names;
    // Leaves out friends with a "sent" entry and those in the deleted request list.
    std::vector<std::string> ids = FriendsEligibleAgainst("sent", true, &names);
    return FriendEntries(std::move(ids), std::move(names));
}

engine::Array* KSGiftingManager::GetRequestableFriendList() {
    std::vector<std::string> names;
    // Only the "request" list counts here; a deleted request doesn't keep a friend from being
    // asked.
    std::vector<std::string> ids = FriendsEligibleAgainst("request", false, &names);
    return FriendEntries(std::move(ids), std::move(names));
}

engine::Array* KSGiftingManager::GetInvitableFriendList() {
    kestova::KSFacebookAdapter* facebook = Facebook();
    const size_t count = facebook->GetInvitableFriendsCount();
    // The ids are only looked up, never kept: they stay packed as read.
    const PackedTexts ids = facebook->GetNonPlayingFriendsIDs(count);
    // A friend invited or whose invitation was deleted is left out: both
    // lists are looked through at once.
    std::vector<std::string_view> passedOver;
    AppendTextViews(invitedUserList, &passedOver);
    AppendTextViews(deletedInviteUserList, &passedOver);
    const std::vector<bool> leftOut = IdsInEntries(ids.Views(), passedOver, false);
    auto* list = new engine::Array();
    list->reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (leftOut[i]) continue;
        // The number is the friend's place in Facebook's invitable list, not in the result. With
        // four friends and the second left out, the entries are "0", "2" and "3"; numbering them
        // anew would point to other friends.
        auto* index = new ZBRString(std::to_string(i));
        index->setAsInt();
        auto* entry = new engine::Dictionary();
        entry->reserve(1);
        entry->adoptObject(index, "index");
        list->adoptObject(entry);
    }
    return list;
}

bool KSGiftingManager::CanSentGiftToFriend(const std::string& friendId, bool flag) {
    // One id gives one answer, hence [0]. Only the "sent" list is asked; the deleted requests play
    // no part in this case.
    if (flag) return !IdsContainedInEntries({friendId}, Texts(GetUserList("sent")), true)[0];
    // Without the flag the answer is about every Facebook friend at once.
    std::vector<std::string> ids = Facebook()->GetFriendsData();
    std::vector<bool> sent = IdsContainedInEntries(ids, Texts(GetUserList("sent")), true);
    std::vector<bool> deleted = IdsContainedInEntries(ids, Texts(deletedRequestUserList), false);
    // One friend with a "sent" entry or a deleted request is enough for a no, whatever `friendId`
    // is. With no friends at all the answer is yes.
    for (size_t i = 0; i < ids.size(); ++i)
        if (sent[i] || deleted[i]) return false;
    return true;
}

}  // namespace zobrin
