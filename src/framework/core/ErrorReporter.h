// Where the framework sends its reports of failures that should not happen:
// a tag, a message and the owner address of the reporting code. The game's
// error tracker installs itself here when it is made. Until a reporter is
// installed a report is written to the log and kept, in order, for the first
// reporter installed, so that what reaches the error service does not depend
// on when the tracker was made. The framework owns this seam; it never
// includes the tracker.
#pragma once

#include <cstddef>
#include <string>

namespace zobrin {

class ErrorReporter {
public:
    // Deployment setting: the owner address the framework's own reports carry.
    static constexpr const char* kFrameworkOwnerSetting = "frameworkErrorOwner";
    // Reports kept while no reporter is installed; older ones are dropped past it.
    static constexpr size_t kMaxKeptReports = 1000;

    virtual ~ErrorReporter() = default;

    // Any thread.
    virtual void ReportError(const std::string& tag, const std::string& message,
                             const std::string& owner) = 0;
    // Main thread only: the report is queued at once rather than posted.
    virtual void ReportErrorFromMainThread(const std::string& tag, const std::string& message,
                                           const std::string& owner) = 0;

    // The reporter takes the reports kept so far. The caller keeps ownership
    // and uninstalls it before it goes away.
    static void Install(ErrorReporter* reporter);
    // Does nothing unless the reporter is the installed one.
    static void Uninstall(ErrorReporter* reporter);
    static ErrorReporter* Installed();

    // The framework's calls: to the installed reporter, or the log and the kept reports.
    static void Report(const std::string& tag, const std::string& message, const std::string& owner);
    static void ReportFromMainThread(const std::string& tag, const std::string& message,
                                     const std::string& owner);
    // Report with the framework's own owner address.
    static void ReportFramework(const std::string& tag, const std::string& message);
    static void ReportFrameworkFromMainThread(const std::string& tag, const std::string& message);

    static std::string FrameworkOwner();
    // How many reports are kept for the next reporter.
    static size_t KeptReportCount();
};

}  // namespace zobrin
