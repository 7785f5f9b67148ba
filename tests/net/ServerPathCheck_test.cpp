// The check of names and paths a server sends before they become files: plain relative pieces pass, anything
// else is refused and reported.
#include "net/ServerPathCheck.h"

#include "analytics/KSInhouseErrorTracker.h"
#include "support/AnalyticsTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zobrin::ServerPathCheck;

TEST(ServerPathCheck, OnlyPlainRelativePiecesPass) {
    struct Case {
        std::string text;
        bool path;  // as a relative path
        bool name;  // as a single name
    } cases[] = {
        {"slot1", true, true},       {"Assets/Machines/slot1", true, false},
        {"pack.v2.zip", true, true}, {"..pack", true, true},  // only a whole ".." component climbs
        {"a/b../c", true, false},    {"", false, false},
        {"/etc", false, false},      {"..", false, false},
        {"../x", false, false},      {"Assets/../../x", false, false},
        {"Assets/..", false, false}, {"a\\b", false, false},
        {"..\\x", false, false},     {std::string("a\0b", 3), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ServerPathCheck::IsPlainRelativePath(c.text), c.path) << c.text;
        EXPECT_EQ(ServerPathCheck::IsPlainName(c.text), c.name) << c.text;
    }
}

TEST(ServerPathCheck, ARefusedValueIsReportedToTheErrorTracker) {
    zbrtest::ClearErrorReports();
    EXPECT_TRUE(ServerPathCheck::AcceptPath("Assets/ok", "fileDestination", "Owner"));
    EXPECT_TRUE(zbrtest::QueuedErrorReports().empty());
    EXPECT_FALSE(ServerPathCheck::AcceptName("../up", "id", "Owner"));
    ASSERT_EQ(zbrtest::QueuedErrorReports().size(), 1u);
    EXPECT_EQ(zbrtest::QueuedErrorReports()[0].tag, "Owner unsafe id");
    EXPECT_NE(zbrtest::QueuedErrorReports()[0].message.find("../up"), std::string::npos);
    zbrtest::ClearErrorReports();
}

}  // namespace
