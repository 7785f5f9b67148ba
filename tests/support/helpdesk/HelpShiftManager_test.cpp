// The help-desk front end: the configurations each request hands the Java
// side, the one-time set-up, and the sessions reported to analytics and the
// hub.
#include "support/helpdesk/HelpShiftManager.h"

#include "engine/Dictionary.h"
#include "framework/core/EngineUtils.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "platform/sdk/KSHelpShiftManagerJni.h"
#include "support/AnalyticsTestKit.h"
#include "support/HubTestKit.h"
#include "support/helpdesk/HelpShiftHSTagsVO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kestova::HelpShiftManager;

// Slash-separated class name in the form JNI lookups take. The same text registers the answers and
// finds the recorded calls, so both uses must keep to this one constant.
constexpr const char* kHelpDeskClass = "com/zobrin/zbrjavalib/KSHelpShiftManager";
constexpr const char* kMap = "Ljava/util/HashMap;";

// Each test starts with the manager initialised, the Java answers registered and the call record
// empty, so what a test finds in the record comes from its own requests.
class HelpShiftManagerTest : public zbrtest::HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        // Taken after the fixture's reset, which lets the manager go.
        manager = HelpShiftManager::GetInstance();
        delegate = InstallDelegate();
        zbrtest::RestartAnalytics();
        namespace control = jni::hosttest;
        // The signature is put together around kMap and reads "(Ljava/util/HashMap;)V": one map
        // in, nothing out. With a void result the registered answer is an empty Value.
        control::registerAnswer(kHelpDeskClass, "ShowFAQs", std::string("(") + kMap + ")V", jni::Value());
        control::registerAnswer(kHelpDeskClass, "ShowFAQSection",
                                std::string("(Ljava/lang/String;") + kMap + ")V", jni::Value());
        control::registerAnswer(kHelpDeskClass, "ShowConversationWithConfig", std::string("(") + kMap + ")V",
                                jni::Value());
        // Set-up comes before the record is cleared, so that a call made while initialising cannot
        // upset the exact counts in OnlyCall.
        manager->Initialize("key", "support.example", "app_1", "https://faq?han=1&hpn=1&p=android");
        control::clearRecordedCalls();
    }
    // The count check is non-fatal, so a missing call is reported under the method's name and an
    // empty call is returned rather than reading calls[0] of an empty list.
    static jni::hosttest::RecordedCall OnlyCall(const char* method) {
        const auto calls = jni::hosttest::recordedCallsTo(kHelpDeskClass, method);
        EXPECT_EQ(calls.size(), 1u) << method;
        return calls.empty() ? jni::hosttest::RecordedCall() : calls[0];
    }
    // The configuration map's top-level text members.
    static std::string Member(const jni::Value& map, const std::string& key) {
        // A linear search over the entries. A missing key gives "<absent>" and a member that is
        // not text gives "<object>", so a test can tell a left-out setting from a nested one
        // without reading a value as the wrong type.
        for (const auto& entry : map.asMap())
            if (entry.first == key)
                return entry.second.type() == jni::Value::Type::String ? entry.second.asString() : "<object>";
        return "<absent>";
    }

    HelpShiftManager* manager = nullptr;
    zbrtest::RecordingDelegate* delegate = nullptr;
};

TEST_F(HelpShiftManagerTest, EachRequestHandsItsConfigurationToTheJavaSide) {
    // With an empty section id the request arrives as ShowFAQs, whose single argument is the map.
    // With "42" below it arrives as ShowFAQSection, where the id is argument 0 and the map moves
    // to argument 1.
    manager->ShowFAQSection("", nullptr, nullptr, "settings", true);
    const jni::Value faq = OnlyCall("ShowFAQs").args.at(0);
    EXPECT_EQ(Member(faq, "enableContactUs"), "AFTER_VIEWING_FAQS") << "an empty section is the FAQ";
    EXPECT_EQ(Member(faq, "requireEmail"), "yes");
    EXPECT_EQ(Member(faq, "customMetadata"), "<object>");

    jni::hosttest::clearRecordedCalls();
    manager->ShowFAQSection("42", nullptr, nullptr, "settings", true);
    const auto section = OnlyCall("ShowFAQSection");
    EXPECT_EQ(section.args.at(0).asString(), "42");
    // The contact setting depends on the route: AFTER_VIEWING_FAQS for the whole FAQ, ALWAYS for a
    // single section.
    EXPECT_EQ(Member(section.args.at(1), "enableContactUs"), "ALWAYS");

    jni::hosttest::clearRecordedCalls();
    // The conversation's map leaves enableContactUs out altogether but still asks for the email.
    // The third argument is kept as the entry point and read back below.
    manager->ShowConversation(nullptr, nullptr, "delete_account");
    const jni::Value conversation = OnlyCall("ShowConversationWithConfig").args.at(0);
    EXPECT_EQ(Member(conversation, "enableContactUs"), "<absent>");
    EXPECT_EQ(Member(conversation, "requireEmail"), "yes");
    EXPECT_EQ(manager->GetEntryPoint(), "delete_account");

    // This clear is essential: the check below looks at calls to every Java class and method, so
    // the conversation's call would make it fail.
    jni::hosttest::clearRecordedCalls();
    manager->ShowInbox(nullptr, "settings");
    EXPECT_TRUE(jni::hosttest::recordedCalls().empty()) << "the inbox sends nothing";
}

TEST_F(HelpShiftManagerTest, ASecondSetUpKeepsTheFirstBridge) {
    auto* adapter = manager->GetAdapter();
    ASSERT_NE(adapter, nullptr);
    // Every argument differs from those in SetUp, so an overwritten domain or a rebuilt adapter
    // would show. The pointer comparison proves that it is the same adapter object, not an equal
    // one.
    manager->Initialize("other", "other.example", "app_2", "https://other");
    EXPECT_EQ(manager->GetAdapter(), adapter);
    EXPECT_EQ(manager->GetDomain(), "support.example");
}

TEST_F(HelpShiftManagerTest, SessionsReachAnalyticsAndTheHub) {
    // The conversation comes first because it sets the entry point that both session records are
    // expected to carry.
    manager->ShowConversation(nullptr, nullptr, "loading_screen");
    // The exported native function is called the way the Java side would call it. A frame is
    // stepped before the flag is checked, and the same is done for the end of the session.
    jni::hosttest::callNative(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionStarted);
    Frame();
    EXPECT_TRUE(zobrin::EngineUtils::GetInstance()->getIsHelpshiftSessionInProgress());
    jni::hosttest::callNative(&Java_com_zobrin_zbrjavalib_KSHelpShiftManager_HSSessionEnded);
    Frame();
    EXPECT_FALSE(zobrin::EngineUtils::GetInstance()->getIsHelpshiftSessionInProgress());
    const auto& events = delegate->events;
    const auto start = std::find(events.begin(), events.end(), "HELPSHIFT_SESSION_START");
    ASSERT_NE(start, events.end());
    // The search for the end event begins at the start event, so an end that was reported before
    // the start does not satisfy it.
    EXPECT_NE(std::find(start, events.end(), "HELPSHIFT_SESSION_END"), events.end());
    std::vector<std::string> support;
    // A support record is recognised by its action or by its label. One start and one end are
    // expected to give two such records.
    for (const Json::Value& record : zbrtest::AnalyticsRecords())
        if (record["action"].asString() == "support" || record["opt_label"].asString() == "support")
            support.push_back(record.toStyledString());
    EXPECT_EQ(support.size(), 2u);
    // The whole serialised record is searched, so the check holds whichever field carries the
    // entry point.
    for (const std::string& record : support)
        EXPECT_NE(record.find("loading_screen"), std::string::npos) << record;
}

}  // namespace
