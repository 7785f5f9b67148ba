// The default Java side's marketing inbox: messages handed to it come back
// through the marketing facade text for text (quotes, backslashes, control
// characters and UTF-8 included), a read is recorded and marks its message,
// and a reset of the Java side empties the inbox.
#include "java/DefaultJavaClasses.h"

#include "analytics/KSPlatformSDKManager.h"
#include "java/JavaSideControl.h"
#include "support/TempAppFolders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kestova::KSPlatformSDKManager;
using kestova::LPInboxMessageVO;

class DefaultInboxTest : public zbrtest::TempAppFoldersTest {
protected:
    void SetUp() override {
        TempAppFoldersTest::SetUp();
        KSPlatformSDKManager::Purge();
        KSPlatformSDKManager::GetInstance()->InitializeLeanplum(false, "app", "dev", "live");
    }
    void TearDown() override {
        KSPlatformSDKManager::Purge();
        TempAppFoldersTest::TearDown();
    }
};

TEST_F(DefaultInboxTest, MessagesComeBackUnchangedAndAReadMarksItsMessage) {
    const std::string awkward = "say \"hi\" \\ back\nslash\t\x01 caf\xC3\xA9";
    jni::hosttest::setInboxMessages({{"a", awkward, "sub", "/data/a.png", false}, {"b", "B", "", "", true}});
    engine::Array* messages = KSPlatformSDKManager::GetInstance()->GetInboxMessages();
    ASSERT_NE(messages, nullptr);
    ASSERT_EQ(messages->count(), 2u);
    auto* first = static_cast<LPInboxMessageVO*>(messages->objectAtIndex(0));
    EXPECT_EQ(first->messageId, "a");
    EXPECT_EQ(first->title, awkward);
    EXPECT_EQ(first->imageFilePath, "/data/a.png");
    EXPECT_FALSE(first->isRead);
    EXPECT_TRUE(static_cast<LPInboxMessageVO*>(messages->objectAtIndex(1))->isRead);
    messages->release();

    KSPlatformSDKManager::GetInstance()->ReadMessage("a");
    KSPlatformSDKManager::GetInstance()->ReadMessage("nobody");
    EXPECT_EQ(jni::hosttest::inboxReads(), (std::vector<std::string>{"a", "nobody"}));
    EXPECT_TRUE(jni::hosttest::inboxMessages()[0].isRead);
    EXPECT_EQ(jni::hosttest::recordedCallsTo("com/zobrin/zbrjavalib/KSLeanplumManager", "ReadMessage").size(),
              2u);

    jni::hosttest::resetJavaSide();
    EXPECT_TRUE(jni::hosttest::inboxMessages().empty());
    EXPECT_TRUE(jni::hosttest::inboxReads().empty());
}

}  // namespace
