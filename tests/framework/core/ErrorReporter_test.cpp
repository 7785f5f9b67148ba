// The framework's error seam: reports before any reporter is installed are
// logged and kept in order for the first one, each with the form it was made
// in; an installed reporter gets them at once; only the installed reporter can
// uninstall itself; the kept reports are bounded.
#include "framework/core/ErrorReporter.h"

#include "engine/LogCapture.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zobrin::ErrorReporter;

// Both report methods append to the same list, so the list keeps the overall order, and the "any"
// or "main" prefix tells which method was called.
class RecordingReporter : public ErrorReporter {
public:
    void ReportError(const std::string& tag, const std::string& message, const std::string& owner) override {
        got.push_back("any " + tag + "|" + message + "|" + owner);
    }
    void ReportErrorFromMainThread(const std::string& tag, const std::string& message,
                                   const std::string& owner) override {
        got.push_back("main " + tag + "|" + message + "|" + owner);
    }
    std::vector<std::string> got;
};

// The installed reporter and the kept reports are static state shared by all tests. Draining
// before and after each test gives it a start with no reporter and a kept count of zero, whatever
// ran earlier.
class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        zbrtest::UseDeploymentSettings();  // the committed owner address
        DrainKept();
    }
    void TearDown() override { DrainKept(); }
    // Hands whatever earlier code kept to a throwaway reporter.
    static void DrainKept() {
        // Only the installed reporter can be removed, so the current one is asked for and passed
        // back.
        ErrorReporter::Uninstall(ErrorReporter::Installed());
        RecordingReporter drain;
        ErrorReporter::Install(&drain);
        // Installing already handed the kept reports over. The local reporter must be uninstalled
        // before it goes out of scope, or the seam would keep a pointer to a dead object.
        ErrorReporter::Uninstall(&drain);
    }
};

TEST_F(ErrorReporterTest, ReportsBeforeAReporterAreLoggedKeptAndHandedOverInOrder) {
    engine::hosttest::LogCapture log;
    ErrorReporter::Report("tag one", "message one", "a@zobrin.invalid");
    ErrorReporter::ReportFromMainThread("tag two", "message two", "b@zobrin.invalid");
    // This form takes no owner; the expected list below shows that FrameworkOwner() is filled in.
    ErrorReporter::ReportFramework("tag three", "message three");
    EXPECT_TRUE(log.contains("[ErrorReporter] tag one: message one"));
    EXPECT_TRUE(log.contains("[ErrorReporter] tag two: message two"));
    EXPECT_EQ(ErrorReporter::KeptReportCount(), 3u);

    RecordingReporter reporter;
    ErrorReporter::Install(&reporter);
    EXPECT_EQ(ErrorReporter::Installed(), &reporter);
    EXPECT_EQ(ErrorReporter::KeptReportCount(), 0u);
    const std::string owner = ErrorReporter::FrameworkOwner();
    EXPECT_EQ(owner, "framework@zobrin.invalid");
    // The second entry keeps its "main" prefix although it was delivered late, so a kept report
    // remembers its form as well as its texts.
    EXPECT_EQ(reporter.got, (std::vector<std::string>{"any tag one|message one|a@zobrin.invalid",
                                                      "main tag two|message two|b@zobrin.invalid",
                                                      "any tag three|message three|" + owner}));

    // The earlier reports did reach the log. Clearing it makes the check below speak about the
    // fourth report only.
    log.clear();
    ErrorReporter::ReportFrameworkFromMainThread("tag four", "message four");
    EXPECT_EQ(reporter.got.back(), "main tag four|message four|" + owner);
    EXPECT_FALSE(log.contains("tag four")) << "an installed reporter takes the report instead of the log";
    EXPECT_EQ(ErrorReporter::KeptReportCount(), 0u);
    ErrorReporter::Uninstall(&reporter);
}

TEST_F(ErrorReporterTest, OnlyTheInstalledReporterUninstallsAndAGoneOneGetsNothing) {
    RecordingReporter first, second;
    ErrorReporter::Install(&first);
    // Installing over another reporter replaces it without an uninstall in between.
    ErrorReporter::Install(&second);
    ErrorReporter::Uninstall(&first);  // no longer the installed one: nothing happens
    EXPECT_EQ(ErrorReporter::Installed(), &second);
    ErrorReporter::Report("t", "m", "o");
    EXPECT_TRUE(first.got.empty());
    EXPECT_EQ(second.got.size(), 1u);

    ErrorReporter::Uninstall(&second);
    EXPECT_EQ(ErrorReporter::Installed(), nullptr);
    // With no reporter left, the report is kept again, and the one that was uninstalled sees
    // nothing of it.
    ErrorReporter::Report("after", "m", "o");
    EXPECT_EQ(second.got.size(), 1u);
    EXPECT_EQ(ErrorReporter::KeptReportCount(), 1u);
}

TEST_F(ErrorReporterTest, KeptReportsAreBoundedAndTheNewestStay) {
    engine::hosttest::LogCapture quiet;
    // With a limit of N the loop makes reports 0 to N + 4. The five oldest, 0 to 4, are dropped,
    // so the first one handed over is "5" and the last is N + 4.
    const size_t extra = 5;
    for (size_t i = 0; i < ErrorReporter::kMaxKeptReports + extra; ++i)
        ErrorReporter::Report("t", std::to_string(i), "o");
    EXPECT_EQ(ErrorReporter::KeptReportCount(), ErrorReporter::kMaxKeptReports);
    RecordingReporter reporter;
    ErrorReporter::Install(&reporter);
    // Must stop the test on a mismatch, because front() and back() on an empty list are undefined.
    ASSERT_EQ(reporter.got.size(), ErrorReporter::kMaxKeptReports);
    EXPECT_EQ(reporter.got.front(), "any t|" + std::to_string(extra) + "|o");
    EXPECT_EQ(reporter.got.back(),
              "any t|" + std::to_string(ErrorReporter::kMaxKeptReports + extra - 1) + "|o");
    ErrorReporter::Uninstall(&reporter);
}

}  // namespace
