/*
 * Plays the Java side of Facebook gifting for native code under test. Install registers answers
 * for the static methods of one Java class; those that return data read a shared state when
 * called, so a test can change friends or requests between calls. Deletions, dialogs, loads and
 * fetches are read from the recorded Java calls instead, and so tell what was asked for, whatever
 * the state did. The JSON builders make the request texts that a test puts into the state.
 */
#include "support/FacebookGiftingKit.h"

#include <json/json.h>

#include <algorithm>

namespace zbrtest {

namespace control = jni::hosttest;
using jni::Value;

// The state is shared with the registered handlers, which may outlive the kit.
FacebookGiftingKit::FacebookGiftingKit() : m_state(std::make_shared<State>()) {}

void FacebookGiftingKit::Install() {
    // Each handler that needs the state captures this pointer by value, not the kit itself, so it
    // stays valid after the kit is destroyed.
    std::shared_ptr<State> s = m_state;
    // Methods are registered by name and JNI signature, and both have to agree with the native
    // call: "()Z" takes nothing and returns a boolean.
    control::registerStaticMethod(kClass, "IsLoggedIn", "()Z",
                                  [s](const std::vector<Value>&) { return Value(s->loggedIn); });
    control::registerStaticMethod(kClass, "HadFriendsPermissionGranted", "()Z",
                                  [s](const std::vector<Value>&) { return Value(s->friendsPermission); });
    control::registerStaticMethod(kClass, "GetSessionUserId", "()Ljava/lang/String;",
                                  [s](const std::vector<Value>&) { return Value(s->sessionUserId); });
    // Answers from the same field as GetSessionUserId, so the two ids cannot differ in a test.
    control::registerStaticMethod(kClass, "GetUserID", "()Ljava/lang/String;",
                                  [s](const std::vector<Value>&) { return Value(s->sessionUserId); });
    control::registerStaticMethod(kClass, "GetFirstName", "()Ljava/lang/String;",
                                  [s](const std::vector<Value>&) { return Value(s->firstName); });
    control::registerStaticMethod(kClass, "GetUserName", "()Ljava/lang/String;",
                                  [s](const std::vector<Value>&) { return Value(s->userName); });
    // Count, ids and names all come from one list, so they agree as long as the state is not
    // changed between the calls.
    control::registerStaticMethod(kClass, "GetFriendsCount", "()I", [s](const std::vector<Value>&) {
        return Value(static_cast<int>(s->friends.size()));
    });
    control::registerStaticMethod(kClass, "GetFriendsData", "()[Ljava/lang/String;",
                                  [s](const std::vector<Value>&) {
                                      jni::StringArray ids;
                                      ids.reserve(s->friends.size());
                                      for (const Friend& f : s->friends) ids.push_back(f.id);
                                      return Value(std::move(ids));
                                  });
    // Same order as the ids: entry i of both arrays belongs to the same friend.
    control::registerStaticMethod(kClass, "GetFriendsName", "()[Ljava/lang/String;",
                                  [s](const std::vector<Value>&) {
                                      jni::StringArray names;
                                      names.reserve(s->friends.size());
                                      for (const Friend& f : s->friends) names.push_back(f.name);
                                      return Value(std::move(names));
                                  });
    // These two calls return nothing and leave the state alone. Their trace is the recorded call,
    // which FriendFetches and RequestLoads count.
    control::registerAnswer(kClass, "PopulateFriendsDetails", "(Z)V", Value());
    control::registerAnswer(kClass, "GetAppRequests", "()V", Value());
    control::registerStaticMethod(kClass, "GetAppRequestArraySize", "()I", [s](const std::vector<Value>&) {
        return Value(static_cast<int>(s->requests.size()));
    });
    // A request is read one field at a time, by its index in the current list and the field's
    // name. An unknown field gives an empty string.
    control::registerStaticMethod(kClass, "GetAppRequestsData", "(ILjava/lang/String;)Ljava/lang/String;",
                                  [s](const std::vector<Value>& args) {
                                      const int index = args.at(0).asInt();
                                      const std::string field = args.at(1).asString();
                                      // With two requests, indexes 0 and 1 are answered; -1 and 2
                                      // give an empty string instead of reading outside the list.
                                      if (index < 0 || index >= static_cast<int>(s->requests.size()))
                                          return Value("");
                                      const Request& r = s->requests[index];
                                      if (field == "id") return Value(r.id);
                                      if (field == "message") return Value(r.message);
                                      if (field == "data") return Value(r.data);
                                      if (field == "from") return Value(r.from);
                                      return Value("");
                                  });
    control::registerStaticMethod(
        kClass, "DeleteAppRequest", "(Ljava/lang/String;)V", [s](const std::vector<Value>& args) {
            // A refused deletion keeps the request in the list. The Java method returns nothing,
            // so the caller gets the same answer either way, and Deletions lists the id in both
            // cases.
            if (!s->deletionsSucceed) return Value();
            const std::string id = args.at(0).asString();
            // Removes the requests with this id; an unknown id changes nothing. Later indexes move
            // down: after deleting b from a, b, c, request c is found at index 1, no longer at 2.
            s->requests.erase(std::remove_if(s->requests.begin(), s->requests.end(),
                                             [&](const Request& r) { return r.id == id; }),
                              s->requests.end());
            return Value();
        });
    // Four strings and then a string array; Dialogs reads the recorded arguments back in this
    // order.
    control::registerAnswer(
        kClass, "SendOrRequestGift",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
        Value());
}

// The value is written as a JSON string even when it holds a number. Members come out sorted by
// name: type "coins", value "100" and name "Coins" give
// {"extra":"","name":"Coins","type":"coins","value":"100"}.
std::string FacebookGiftingKit::GiftJson(const std::string& type, const std::string& value,
                                         const std::string& name) {
    Json::Value gift;
    gift["type"] = type;
    gift["value"] = value;
    gift["name"] = name;
    gift["extra"] = "";
    Json::FastWriter writer;
    std::string text = writer.write(gift);
    // FastWriter ends its text with a newline, which would otherwise become part of the string
    // when the gift is embedded in a data block.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string FacebookGiftingKit::DataBlock(const std::string& action, const std::string& giftJson,
                                          int64_t requestTime) {
    Json::Value block;
    block["action_type"] = action;
    // The gift goes in as text, not as an object, so its quotes are escaped and a reader has to
    // parse twice: the block first, then this member.
    block["gift_type"] = giftJson;
    // The time is a JSON number, unlike the string members. The cast selects the 64-bit integer
    // type, so values above 2147483647 are kept whole.
    block["request_time"] = static_cast<Json::Int64>(requestTime);
    Json::FastWriter writer;
    std::string text = writer.write(block);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

// Returns a request without adding it to the state; the test has to put it into the list itself.
FacebookGiftingKit::Request FacebookGiftingKit::FromFriend(const std::string& requestId,
                                                           const std::string& senderId,
                                                           const std::string& data,
                                                           const std::string& senderName) {
    Json::Value from;
    from["id"] = senderId;
    from["name"] = senderName;
    Json::FastWriter writer;
    std::string text = writer.write(from);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    // Filled by position: id, message, data, sender. The sender is JSON text as well, since
    // GetAppRequestsData hands out its fields as strings.
    return Request{requestId, "A gift for you", data, text};
}

// Ids in the order of the calls, repeated if a request was deleted twice.
std::vector<std::string> FacebookGiftingKit::Deletions() const {
    std::vector<std::string> ids;
    for (const auto& call : control::recordedCallsTo(kClass, "DeleteAppRequest"))
        ids.push_back(call.args.at(0).asString());
    return ids;
}

std::vector<FacebookGiftingKit::Dialog> FacebookGiftingKit::Dialogs() const {
    std::vector<Dialog> dialogs;
    // Expects the five arguments of the registered signature; at() throws if a recorded call has
    // fewer.
    for (const auto& call : control::recordedCallsTo(kClass, "SendOrRequestGift"))
        dialogs.push_back(Dialog{call.args.at(0).asString(), call.args.at(1).asString(),
                                 call.args.at(2).asString(), call.args.at(3).asString(),
                                 call.args.at(4).asStringArray()});
    return dialogs;
}

size_t FacebookGiftingKit::RequestLoads() const {
    // Counts the calls still on record, so clearing the recorded calls starts it again from zero.
    return control::recordedCallsTo(kClass, "GetAppRequests").size();
}

size_t FacebookGiftingKit::FriendFetches() const {
    return control::recordedCallsTo(kClass, "PopulateFriendsDetails").size();
}

}  // namespace zbrtest
