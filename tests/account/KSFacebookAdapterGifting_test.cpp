// The Facebook facade's gifting half: the data block of gifts, requests and
// invitations, the pending app requests read into records, and the friend
// lists, against the Java side stand-in.
#include "account/KSFacebookAdapter.h"

#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "support/FacebookGiftingKit.h"
#include "support/JavaBridgeTest.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSFacebookAdapter;
using zbrtest::FacebookGiftingKit;
namespace control = jni::hosttest;

using KSFacebookAdapterGiftingTest = zbrtest::JavaBridgeTest;

engine::Array* Ids(std::initializer_list<const char*> ids) {
    engine::Array* array = engine::Array::create();
    for (const char* id : ids) array->addObject(engine::String::create(id));
    return array;
}

TEST_F(KSFacebookAdapterGiftingTest, TheGiftTextTravelsEscapedInsideTheDataBlock) {
    const struct {
        const char* gift;
        const char* stored;
    } cases[] = {
        {"plain", "plain"},
        {R"({"type":"coins"})", R"({\"type\":\"coins\"})"},
        {"back\\slash", "back\\\\slash"},
        {"two\nlines", "two\\nlines"},
    };
    for (const auto& c : cases) {
        const std::string gift = c.gift;
        const std::string text = KSFacebookAdapter::GiftDataBlock("send", &gift, 1800000000);
        EXPECT_NE(text.find(std::string("\"gift_type\":\"") + c.stored + "\""), std::string::npos) << text;
        Json::Value parsed = zbrtest::ParseJsonText(text);
        EXPECT_EQ(parsed["gift_type"].asString(), c.gift) << "read back, the gift's own text";
        EXPECT_NE(text.find("\"request_time\":1800000000"), std::string::npos) << "a bare number: " << text;
    }
}

TEST_F(KSFacebookAdapterGiftingTest, GiftsRequestsAndInvitationsReachTheJavaSide) {
    FacebookGiftingKit kit;
    kit.Install();
    control::registerAnswer(FacebookGiftingKit::kClass, "InviteFriends",
                            "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;)V",
                            jni::Value());
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    facebook->SendGift(R"({"type":"coins"})", "Title", "Message", Ids({"1", "2"}), 42);
    facebook->RequestGift("{}", "Ask", "Please", Ids({"3"}), 43);
    auto dialogs = kit.Dialogs();
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].action, "send");
    EXPECT_EQ(dialogs[0].title, "Title");
    EXPECT_EQ(dialogs[0].message, "Message");
    EXPECT_EQ(dialogs[0].ids, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(zbrtest::ParseJsonText(dialogs[0].data)["action_type"].asString(), "send");
    EXPECT_EQ(dialogs[1].action, "request");
    EXPECT_EQ(zbrtest::ParseJsonText(dialogs[1].data)["request_time"].asInt64(), 43);

    facebook->InviteFriends("Join", "Play with me", Ids({"9"}), 44);
    auto invite = OnlyCall(FacebookGiftingKit::kClass, "InviteFriends");
    Json::Value block = zbrtest::ParseJsonText(invite.args.at(0).asString());
    EXPECT_EQ(block["action_type"].asString(), "recommend");
    EXPECT_EQ(block["request_time"].asInt64(), 44);
    EXPECT_FALSE(block.isMember("gift_type"));
    EXPECT_EQ(invite.args.at(1).asString(), "Join");

    facebook->DeleteAppRequest("r1");
    EXPECT_EQ(kit.Deletions(), std::vector<std::string>{"r1"});
}

TEST_F(KSFacebookAdapterGiftingTest, PendingRequestsWithoutAReadableSenderAreLeftOut) {
    FacebookGiftingKit kit;
    kit.Install();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    engine::Array* none = facebook->GetAppRequestsData();
    EXPECT_EQ(none->count(), 0u);
    none->release();

    kit.state().requests = {FacebookGiftingKit::FromFriend("r1", "f1", "d1", "Bo"),
                            {"r2", "m2", "d2", ""},
                            FacebookGiftingKit::FromFriend("r3", "f3", "d3", "Cy \"%s\" /..")};
    engine::Array* requests = facebook->GetAppRequestsData();
    ASSERT_EQ(requests->count(), 2u);
    Json::Value first =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetEscapedJsonString(requests->objectAtIndex(0)));
    EXPECT_EQ(first["request_id"].asString(), "r1");
    EXPECT_EQ(first["message"].asString(), "A gift for you");
    EXPECT_EQ(first["data"].asString(), "d1");
    EXPECT_EQ(first["id"].asString(), "f1");
    EXPECT_EQ(first["name"].asString(), "Bo");
    Json::Value second =
        zbrtest::ParseJsonText(zobrin::ZBRJSONParser::GetEscapedJsonString(requests->objectAtIndex(1)));
    EXPECT_EQ(second["name"].asString(), "Cy \"%s\" /..") << "outside text stays verbatim";
    requests->release();
}

TEST_F(KSFacebookAdapterGiftingTest, FriendListsPairUpByPosition) {
    FacebookGiftingKit kit;
    kit.state().friends = {{"1", "Ann"}, {"2", "Bo"}};
    kit.Install();
    KSFacebookAdapter* facebook = KSFacebookAdapter::GetInstance();
    EXPECT_TRUE(facebook->IsUserFriendsPermissionGranted());
    EXPECT_EQ(facebook->GetFriendsCount(), 2);
    EXPECT_EQ(facebook->GetFriendsData(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(facebook->GetFriendsName(), (std::vector<std::string>{"Ann", "Bo"}));
    control::registerAnswer(FacebookGiftingKit::kClass, "GetInvitableFriends", "()Ljava/lang/String;",
                            jni::Value("not json"));
    EXPECT_EQ(facebook->GetInvitableFriendsData(), nullptr);
    EXPECT_EQ(facebook->GetInvitableFriendsCount(), 0u);
    control::registerAnswer(FacebookGiftingKit::kClass, "GetInvitableFriends", "()Ljava/lang/String;",
                            jni::Value(R"([{"url": "https://x/p.png"}])"));
    auto* invitable = dynamic_cast<engine::Array*>(facebook->GetInvitableFriendsData());
    ASSERT_NE(invitable, nullptr);
    EXPECT_EQ(invitable->count(), 1u);
    EXPECT_EQ(facebook->GetInvitableFriendsCount(), 1u);
}

}  // namespace
