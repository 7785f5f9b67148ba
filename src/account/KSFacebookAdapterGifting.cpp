// The Facebook facade's gifting half: friend lists, pending app requests,
// gifts, gift requests and invitations, all passed to the Java side.
#include "account/KSFacebookAdapter.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRString.h"
#include "platform/sdk/KSFacebookSocialJni.h"

#include <json/json.h>

namespace kestova {

std::vector<std::string> KSFacebookAdapter::GetFriendsData() {
    return KSGetFriendsDataJni();
}

std::vector<std::string> KSFacebookAdapter::GetFriendsName() {
    return KSGetFriendsNameJni();
}

int KSFacebookAdapter::GetNonPlayingFriendsCount() {
    return KSGetNonPlayingFriendsCountJni();
}

std::string KSFacebookAdapter::GetPlayingFriendsList() {
    return GetPlayingFriendsListJni();
}

void KSFacebookAdapter::SetFriendListLimits(int first, int second, int third, int fourth) {
    KSSetFriendListLimitsJni(first, second, third, fourth);
}

std::string KSFacebookAdapter::GetNonPlayingFriendsName(int index) {
    return KSGetNonPlayingFriendsNameJni(index);
}

std::string KSFacebookAdapter::GetNonPlayingFriendsID(int index) {
    return KSGetNonPlayingFriendsIDJni(index);
}

zobrin::PackedTexts KSFacebookAdapter::GetNonPlayingFriendsIDs(size_t count) {
    return KSGetNonPlayingFriendsIDsJni(count);
}

// The friends' JSON text is fetched from the Java side on each call and parsed here; nothing is
// kept between calls.
engine::Object* KSFacebookAdapter::GetInvitableFriendsData() {
    return zobrin::ZBRJSONParser::ParseData(GetInvitableFriendsDataJni());
}

// Counts the entries of the top-level array in the same JSON text that GetInvitableFriendsData
// parses. The text is fetched afresh, so a count and a list taken one after the other come from
// two separate fetches.
size_t KSFacebookAdapter::GetInvitableFriendsCount() {
    return zobrin::ZBRJSONParser::TopArrayLength(GetInvitableFriendsDataJni());
}

void KSFacebookAdapter::GetAllRequests() {
    GetAllRequestsJni();
}

// Builds one flat record per pending request, joining the request's own fields with those of its
// sender. The array is made with new and returned without a release here, unlike the records,
// which come from create().
engine::Array* KSFacebookAdapter::GetAppRequestsData() {
    auto* requests = new engine::Array();
    // The count is read once, and then each field is a separate Java call by index, so the loop
    // relies on the Java side's list staying as it is until the loop ends.
    const int count = GetAppRequestArraySizeJni();
    for (int index = 0; index < count; ++index) {
        // The "from" field is itself JSON text. The cast gives null when it does not parse to a
        // dictionary, and that request is skipped, so the result can be shorter than the count:
        // three requests with the second lacking a sender give two records. A position in the
        // array is therefore not a request index; use "request_id" instead.
        auto* sender = dynamic_cast<engine::Dictionary*>(
            zobrin::ZBRJSONParser::ParseData(GetAppRequestsDataJni(index, "from")));
        if (!sender) continue;  // no sender to answer or to thank
        engine::Dictionary* record = engine::Dictionary::create();
        // The request's own id is stored as "request_id" because the plain "id" key is filled
        // below with the sender's id.
        record->setObject(zobrin::ZBRString::createWithString(GetAppRequestsDataJni(index, "id")),
                          "request_id");
        record->setObject(zobrin::ZBRString::createWithString(GetAppRequestsDataJni(index, "message")),
                          "message");
        record->setObject(zobrin::ZBRString::createWithString(GetAppRequestsDataJni(index, "data")), "data");
        // A key the sender lacks is simply not set, so readers of a record must expect "id" or
        // "name" to be missing.
        for (const char* key : {"id", "name"})
            if (engine::Object* value = sender->objectForKey(key)) record->setObject(value, key);
        requests->addObject(record);
    }
    return requests;
}

// Takes the id that GetAppRequestsData stores as "request_id", not the sender's "id".
void KSFacebookAdapter::DeleteAppRequest(const std::string& requestId) {
    DeleteAppRequestJni(requestId.c_str());
}

// Two overloads share this name, told apart by whether a string stands between the friends and the
// time. This one goes through GiftDataBlock, which escapes the gift type.
void KSFacebookAdapter::SendGift(const std::string& giftType, const std::string& title,
                                 const std::string& message, engine::Array* friendIds, int64_t requestTime) {
    SendOrRequestGift("send", giftType, title, message, friendIds, requestTime);
}

void KSFacebookAdapter::RequestGift(const std::string& giftType, const std::string& title,
                                    const std::string& message, engine::Array* friendIds,
                                    int64_t requestTime) {
    SendOrRequestGift("request", giftType, title, message, friendIds, requestTime);
}

// The action is both written into the data block and passed to Java on its own; taking both from
// one parameter keeps them in agreement.
void KSFacebookAdapter::SendOrRequestGift(const std::string& actionType, const std::string& giftType,
                                          const std::string& title, const std::string& message,
                                          engine::Array* friendIds, int64_t requestTime) {
    // The block is held in a named string because the pointer from c_str() is valid only while
    // that string lives, and it has to last through the call.
    const std::string data = GiftDataBlock(actionType, &giftType, requestTime);
    SendOrRequestGiftJni(actionType.c_str(), data.c_str(), title.c_str(), message.c_str(), friendIds);
}

void KSFacebookAdapter::InviteFriends(const std::string& title, const std::string& message,
                                      engine::Array* friendIds, int64_t requestTime) {
    // An invitation carries no gift: the null pointer makes GiftDataBlock leave out the
    // "gift_type" key altogether.
    const std::string data = GiftDataBlock("recommend", nullptr, requestTime);
    InviteFriendsJni(data.c_str(), title.c_str(), message.c_str(), friendIds);
}

// This overload has its own Java call, which takes no separate action, so "send" travels only
// inside the data block.
void KSFacebookAdapter::SendGift(const std::string& giftType, const std::string& title,
                                 const std::string& message, engine::Array* friendIds,
                                 const std::string& fourth, int64_t requestTime) {
    const std::string data = UnescapedGiftDataBlock("send", giftType, requestTime);
    SendGiftJni(data.c_str(), title.c_str(), message.c_str(), fourth.c_str(), friendIds);
}

void KSFacebookAdapter::RequestGift(const std::string& giftType, const std::string& title,
                                    const std::string& message, engine::Array* friendIds,
                                    const std::string& fourth, int64_t requestTime) {
    const std::string data = UnescapedGiftDataBlock("request", giftType, requestTime);
    RequestGiftJni(data.c_str(), title.c_str(), message.c_str(), fourth.c_str(), friendIds);
}

void KSFacebookAdapter::SendAppInvite(const std::string& appLinkURL) {
    KSSendAppInvitWithAppLinkURLJni(appLinkURL.c_str(), "");
}

void KSFacebookAdapter::SendAppInviteWithCustomImage(const std::string& appLinkURL,
                                                     const std::string& imageURL) {
    KSSendAppInvitWithAppLinkURLJni(appLinkURL.c_str(), imageURL.c_str());
}

// Writes the JSON that travels with a request. The gift type is a pointer so that null can mean
// "no such key", which differs from an empty gift type, whose key is still written.
std::string KSFacebookAdapter::GiftDataBlock(const std::string& actionType, const std::string* giftType,
                                             int64_t requestTime) {
    engine::Dictionary* block = engine::Dictionary::create();
    block->setObject(zobrin::ZBRString::createWithString(actionType), "action_type");
    if (giftType) {
        // The framework's writer does not escape: the gift's own JSON text
        // goes in already escaped, as the inside of a JSON string literal.
        const std::string quoted = Json::valueToQuotedString(giftType->c_str());
        // The quoting adds a quote mark at each end, and the substr takes them off again. A gift
        // type of {"a":1} has 7 characters, becomes 11 with two backslashes and two outer quotes,
        // and substr(1, 9) leaves {\"a\":1}. An empty gift type quotes to 2 characters and yields
        // an empty text, so the length never goes below zero.
        block->setObject(zobrin::ZBRString::createWithString(quoted.substr(1, quoted.size() - 2)),
                         "gift_type");
    }
    block->setObject(zobrin::ZBRString::createWithLongLong(requestTime), "request_time");
    return zobrin::ZBRJSONParser::GetJsonString(block);
}

// Writes the same three keys as GiftDataBlock but puts the gift type in exactly as given. It is a
// reference here, so "gift_type" is present in every block.
std::string KSFacebookAdapter::UnescapedGiftDataBlock(const std::string& actionType,
                                                      const std::string& giftType, int64_t requestTime) {
    engine::Dictionary* block = engine::Dictionary::create();
    block->setObject(zobrin::ZBRString::createWithString(actionType), "action_type");
    block->setObject(zobrin::ZBRString::createWithString(giftType), "gift_type");
    block->setObject(zobrin::ZBRString::createWithLongLong(requestTime), "request_time");
    return zobrin::ZBRJSONParser::GetJsonString(block);
}

}  // namespace kestova
