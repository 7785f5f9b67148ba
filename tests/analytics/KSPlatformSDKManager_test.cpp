// The marketing-automation facade: calls dropped before its set-up, the
// attributes and events reaching the Java side, and the inbox with its
// expired messages removed.
#include "analytics/KSPlatformSDKManager.h"

#include "framework/core/ZBRClock.h"
#include "framework/core/ZBRTimerPool.h"
#include "support/AnalyticsTestKit.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

namespace {

using kestova::KSPlatformSDKManager;

// Drives the marketing facade and then reads back the calls that the fake Java side recorded. The
// fixture fixes the clock at g_now and purges the singleton around each test, so a test starts
// with the facade not set up and must call InitializeLeanplum itself. An inbox answer has to be
// registered before that call, because the set-up already reads the inbox.
time_t g_now = 1800000000;
time_t FakeNow() {
    return g_now;
}

class MarketingFacadeTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        zobrin::ZBRClock::SetSource(&FakeNow);
        KSPlatformSDKManager::Purge();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the facade goes while the fake clock and the
        // temporary folders are still there.
        KSPlatformSDKManager::Purge();
        zobrin::ZBRClock::SetSource(nullptr);
        TempAppFoldersTest::TearDown();
    }
    static KSPlatformSDKManager* M() { return KSPlatformSDKManager::GetInstance(); }
    static void Inbox(const std::string& text) {
        jni::hosttest::registerAnswer(zbrtest::kLeanplumJavaClass, "GetInboxMessages", "()Ljava/lang/String;",
                                      jni::Value(text));
    }
};

TEST_F(MarketingFacadeTest, CallsBeforeTheSetUpAreDroppedNotQueued) {
    M()->SetUserAttributeLowOnCoins(true);
    M()->LogCustomEvent("game_install");
    M()->ShowAppInbox();
    // Null means not set up; an inbox that holds nothing gives an array of count 0 instead, as the
    // last test shows.
    EXPECT_EQ(M()->GetInboxMessages(), nullptr);
    EXPECT_EQ(M()->GetInboxUnreadMessageCount(), 0);
    M()->InitializeLeanplum(true, "app", "dev", "live");
    M()->InitializeLeanplum(false, "other", "d", "l");
    // Looked at only after the set-up, since a queue would have been emptied into the Java side at
    // that point.
    EXPECT_TRUE(zbrtest::MarketingCalls("SetUserAttributeLowOnCoins").empty());
    EXPECT_TRUE(zbrtest::MarketingCalls("LogCustomEvent").empty());
    const auto starts = zbrtest::MarketingCalls("Initialize");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].args[0].asBool());
    EXPECT_EQ(starts[0].args[1].asString(), "app");
    EXPECT_EQ(starts[0].args[2].asString(), "dev");
    EXPECT_EQ(starts[0].args[3].asString(), "live");
}

TEST_F(MarketingFacadeTest, AttributesReachTheirJavaMethodsUnchanged) {
    M()->InitializeLeanplum(false, "app", "dev", "live");
    // 12345678901 does not fit in 32 bits, so a narrowing anywhere on the way to the Java long
    // would show.
    M()->SetUserAttributesCoinAndXP(12345678901LL, 7, 12);
    M()->SetLastCancelledPurchaseInfo("pack", 4.99f);
    M()->SetCustomStringUserAttribute("name", "value");
    M()->SetUserAttributeNPSActive(true);
    const auto coins = zbrtest::MarketingCalls("SetUserAttributesCoinAndXP");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0].signature, "(JJJ)V");
    EXPECT_EQ(coins[0].args[0].asLong(), 12345678901LL);
    ASSERT_EQ(zbrtest::MarketingCalls("SetLastCancelledPurchaseInfo").size(), 1u);
    EXPECT_EQ(zbrtest::MarketingCalls("SetLastCancelledPurchaseInfo")[0].args[0].asString(), "pack");
    // The Java method names differ from the facade's: SetCustomStringUserAttribute arrives as
    // SetCustomStringAttribute, and SetUserAttributeNPSActive as SetNPSActive.
    ASSERT_EQ(zbrtest::MarketingCalls("SetCustomStringAttribute").size(), 1u);
    EXPECT_EQ(zbrtest::MarketingCalls("SetCustomStringAttribute")[0].args[1].asString(), "value");
    EXPECT_EQ(zbrtest::MarketingCalls("SetNPSActive").size(), 1u);
}

TEST_F(MarketingFacadeTest, ExpiredInboxMessagesAreRemovedAndTheRestListedInOrder) {
    // With the clock at 1800000000, "due" at 1800000000.9 has expired, so the fraction is ignored
    // and an equal second counts. "unmarked" is long past but has no expiryDate, so it stays;
    // "later" is one second ahead.
    Inbox("[{\"messageId\":\"due\",\"expiryDate\":1,\"expiryDatetime\":" + std::to_string(g_now) +
          ".9},{\"messageId\":\"unmarked\",\"expiryDatetime\":1},{\"messageId\":\"later\",\"title\":\"T\","
          "\"isRead\":true,\"expiryDate\":1,\"expiryDatetime\":" +
          std::to_string(g_now + 1) + "}]");
    M()->InitializeLeanplum(false, "app", "dev", "live");
    const auto removed = zbrtest::MarketingCalls("RemoveInboxMessage");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0].args[0].asString(), "due");

    engine::Array* messages = M()->GetInboxMessages();
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->count(), 3u) << "the stand-in keeps what it was told";
    auto* later = static_cast<kestova::LPInboxMessageVO*>(messages->objectAtIndex(2));
    EXPECT_EQ(later->messageId, "later");
    EXPECT_EQ(later->title, "T");
    EXPECT_TRUE(later->isRead);
    auto* unmarked = static_cast<kestova::LPInboxMessageVO*>(messages->objectAtIndex(1));
    EXPECT_FALSE(unmarked->isRead);
    EXPECT_EQ(unmarked->subtitle, "");
    // The caller owns the array it was given and must release it, also when it is empty.
    messages->release();

    Inbox("not json");
    messages = M()->GetInboxMessages();
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->count(), 0u);
    messages->release();
}

}  // namespace
