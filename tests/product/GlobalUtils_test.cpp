// The product's utility: installed only when no utility came first, and its
// help desk opened through the framework's utility with the player's
// purchases, level and times and the contact rule they give.
#include "product/GlobalUtils.h"

#include "casino/KSCasinoManager.h"
#include "casino/bets/WLUtility.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRJSONParser.h"
#include "game/hub/KSGame.h"
#include "game/user/KSUserData.h"
#include "java/JavaSideControl.h"
#include "java/JavaValue.h"
#include "support/CasinoTestKit.h"
#include "support/helpdesk/HelpShiftManager.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace control = jni::hosttest;
using jni::Value;

// Must match the class name the help-desk bridge looks up, or the answer registered in SetUp would
// not be found and no ShowFAQs call would be recorded.
constexpr const char* kHelpDeskClass = "com/zobrin/zbrjavalib/KSHelpShiftManager";

// Reaches the slot the utilities are installed in.
class UtilitySlot : public whitelabel::WLUtility {
public:
    // Deriving from WLUtility gives access to its static instance pointer. It is returned by
    // reference, so a test can empty the slot as well as read it.
    static whitelabel::WLUtility*& Installed() { return _instance; }
};

// Scans the entries in order and returns a copy of the first match. An absent key gives a default
// Value, not an error.
Value Member(const Value& map, const std::string& key) {
    for (const auto& entry : map.asMap())
        if (entry.first == key) return entry.second;
    return Value();
}

class GlobalUtilsTest : public zbrtest::CasinoTest {
protected:
    void SetUp() override {
        CasinoTest::SetUp();
        kestova::HelpShiftManager::GetInstance()->Initialize("key", "support.example", "app_1",
                                                             "https://support.example/faq?p=android");
        control::registerAnswer(kHelpDeskClass, "ShowFAQs", "(Ljava/util/HashMap;)V", Value());
        // Cleared last, so that Java calls made while the help desk was being initialised don't
        // count towards a test.
        control::clearRecordedCalls();
    }
    // Loads a player record from JSON text into the shared user data. The fatal check inside
    // leaves only this function, not the calling test, so a record that doesn't parse is reported
    // as a failure while the test goes on with the previous data.
    static void SetRecord(const std::string& json) {
        auto* blob = dynamic_cast<engine::Dictionary*>(zobrin::ZBRJSONParser::ParseData(json));
        ASSERT_NE(blob, nullptr);
        // Past every migration step, so the values stand as given.
        blob->setObject(engine::String::create("68"), "blobVersion");
        blob->setObject(engine::String::create("Ana"), "firstName");
        kestova::KSUserData* user = kestova::KSGame::GetUserData();
        user->InitWithDictionary(blob);
        if (!user->IsInitialised()) user->InitUserData();
    }
};

TEST_F(GlobalUtilsTest, TheProductsUtilityIsInstalledOnlyWhereNoneCameFirst) {
    // A reference to the slot itself, not a copy of the pointer, so the later assignment of null
    // really empties it.
    whitelabel::WLUtility*& slot = UtilitySlot::Installed();
    whitelabel::WLUtility* earlier = whitelabel::WLUtility::GetInstance();
    ASSERT_NE(earlier, nullptr);
    // The reset between tests let any earlier test's utility go.
    ASSERT_FALSE(lvb::GlobalUtils::HasInstance());
    // With the slot taken, getInstance hands back the utility already there and creates none of
    // its own, which is why HasInstance stays false.
    EXPECT_EQ(lvb::GlobalUtils::getInstance(), earlier);
    EXPECT_FALSE(lvb::GlobalUtils::HasInstance());

    // An empty slot: the product's utility goes in and stays (both live for the process).
    slot = nullptr;
    whitelabel::WLUtility* product = lvb::GlobalUtils::getInstance();
    EXPECT_TRUE(lvb::GlobalUtils::HasInstance());
    EXPECT_EQ(lvb::GlobalUtils::getInstance(), product);
    EXPECT_EQ(whitelabel::WLUtility::GetInstance(), product);
}

TEST_F(GlobalUtilsTest, TheFrameworksUtilityOpensTheFaqWithThePlayersFiguresAndContactRule) {
    // The slot must be empty before getInstance runs, or the product's utility would not be
    // installed and the framework's call below would reach a different one.
    UtilitySlot::Installed() = nullptr;
    lvb::GlobalUtils::getInstance();
    // The contact text follows the purchase count: 3 purchases expect ALWAYS and 0 expect
    // AFTER_VIEWING_FAQS.
    const struct {
        const char* record;
        const char* purchases;
        const char* lastLogin;
        const char* contact;
    } cases[] = {
        {R"({"monetization_count": "3", "lastLogin": "", "joiningDate": "1690000000"})", "3", "0", "ALWAYS"},
        {R"({"monetization_count": "0", "lastLogin": "1700000000"})", "0", "1700000000",
         "AFTER_VIEWING_FAQS"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record);
        SetRecord(c.record);
        // Cleared for every row, after the record is loaded, so the single call asserted below
        // belongs to this row.
        control::clearRecordedCalls();
        whitelabel::WLUtility::GetInstance()->OpenHelpShift("delete_account");
        const auto calls = control::recordedCallsTo(kHelpDeskClass, "ShowFAQs");
        ASSERT_EQ(calls.size(), 1u);
        const Value metadata = Member(calls[0].args.at(0), "customMetadata");
        EXPECT_EQ(Member(calls[0].args.at(0), "enableContactUs").asString(), c.contact);
        EXPECT_EQ(Member(metadata, "numberOfPurchases").asString(), c.purchases);
        EXPECT_EQ(Member(metadata, "lastLogin").asString(), c.lastLogin);
        // The records set no level, so the expected text is taken from the casino manager's
        // current value instead of a fixed number.
        EXPECT_EQ(Member(metadata, "level").asString(),
                  std::to_string(kestova::KSCasinoManager::GetInstance()->GetCurrentLevel()));
        EXPECT_EQ(kestova::HelpShiftManager::GetInstance()->GetEntryPoint(), "delete_account");
    }
}

}  // namespace
