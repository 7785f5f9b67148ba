// Test support for the gifting services: a scripted Java Facebook side with
// a session, friends and pending app requests (its gift and request dialogs
// and deletions are recorded), and the app-request records senders make.
// The scripted state lives in the kit; install it after resetting the Java side.
#pragma once

#include "java/JavaSideControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zbrtest {

class FacebookGiftingKit {
public:
    static constexpr const char* kClass = "com/zobrin/zbrjavalib/KSFacebookManager";

    struct Friend {
        std::string id;
        std::string name;
    };
    // One pending app request as the Java side holds it; "from" is JSON text.
    struct Request {
        std::string id;
        std::string message;
        std::string data;
        std::string from;
    };

    FacebookGiftingKit();
    // Registers the scripted methods.
    void Install();

    // The data block a sender writes: the gift's JSON text as a JSON string.
    static std::string DataBlock(const std::string& action, const std::string& giftJson, int64_t requestTime);
    // A gift's JSON text.
    static std::string GiftJson(const std::string& type, const std::string& value,
                                const std::string& name = "");
    // A request from a sender with the data block.
    static Request FromFriend(const std::string& requestId, const std::string& senderId,
                              const std::string& data, const std::string& senderName = "Friend");

    // The ids passed to the Java DeleteAppRequest, oldest first.
    std::vector<std::string> Deletions() const;
    // The SendOrRequestGift dialogs: action, data block, title, message, ids.
    struct Dialog {
        std::string action;
        std::string data;
        std::string title;
        std::string message;
        std::vector<std::string> ids;
    };
    std::vector<Dialog> Dialogs() const;
    size_t RequestLoads() const;
    size_t FriendFetches() const;

    struct State {
        bool loggedIn = true;
        bool friendsPermission = true;
        std::string sessionUserId = "fb-self";
        std::string firstName = "Ann";
        std::string userName = "Ann Lee";
        std::vector<Friend> friends;
        std::vector<Request> requests;
        // Deleting a request takes it off the Java side's list.
        bool deletionsSucceed = true;
    };
    State& state() { return *m_state; }

private:
    std::shared_ptr<State> m_state;
};

}  // namespace zbrtest
