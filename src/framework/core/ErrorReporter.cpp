/*
 * Passes error reports to the one installed reporter, or keeps them until one arrives. The report
 * methods all end in Send, which delivers at once or queues and logs; Install then hands over the
 * queue, oldest first. One mutex guards the reporter pointer and the queue.
 */
#include "framework/core/ErrorReporter.h"

#include "engine/Log.h"
#include "framework/core/Mutex.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRProcessState.h"

#include <deque>
#include <utility>

namespace zobrin {

namespace {

// Holds its own copies of the strings, since it can outlive the call that reported.
struct KeptReport {
    std::string tag;
    std::string message;
    std::string owner;
    bool fromMainThread;
};

system_util::Mutex g_lock;
ErrorReporter* g_reporter = nullptr;
std::deque<KeptReport> g_kept;

// Calls the reporter outside the lock: a reporter may itself reach code that reports.
void Deliver(ErrorReporter* reporter, const KeptReport& report) {
    if (report.fromMainThread)
        reporter->ReportErrorFromMainThread(report.tag, report.message, report.owner);
    else
        reporter->ReportError(report.tag, report.message, report.owner);
}

void Send(KeptReport report) {
    ErrorReporter* reporter = nullptr;
    {
        system_util::MutexGuard hold(g_lock);
        reporter = g_reporter;
        if (!reporter) {
            // A full queue gives up its oldest report to make room for the new one.
            if (g_kept.size() >= ErrorReporter::kMaxKeptReports) g_kept.pop_front();
            g_kept.push_back(report);
        }
    }
    // The pointer is used after the lock is released, and Uninstall does not wait for a delivery
    // in progress, so a reporter must outlive such calls.
    if (reporter) {
        Deliver(reporter, report);
        return;
    }
    engine::log("[ErrorReporter] %s: %s", report.tag.c_str(), report.message.c_str());
}

// As at load: no reporter, nothing kept. The tracker, a higher floor, has
// uninstalled itself by the time this runs; a stand-in a test left installed
// is forgotten, and reports kept for a reporter that never came are dropped.
const ZBRResetEntry kReset(ZBRResetLayer::kFrameworkCore, "ErrorReporter", [] {
    system_util::MutexGuard hold(g_lock);
    g_reporter = nullptr;
    g_kept.clear();
});

}  // namespace

void ErrorReporter::Install(ErrorReporter* reporter) {
    std::deque<KeptReport> kept;
    {
        system_util::MutexGuard hold(g_lock);
        g_reporter = reporter;
        // Swapping under the lock hands each kept report to one Install call. Installing null
        // leaves the queue as it is, and the loop below has nothing to deliver.
        if (reporter) kept.swap(g_kept);
    }
    for (const KeptReport& report : kept) Deliver(reporter, report);
}

void ErrorReporter::Uninstall(ErrorReporter* reporter) {
    system_util::MutexGuard hold(g_lock);
    // The comparison keeps a reporter that was already replaced from removing its successor.
    if (g_reporter == reporter) g_reporter = nullptr;
}

ErrorReporter* ErrorReporter::Installed() {
    system_util::MutexGuard hold(g_lock);
    return g_reporter;
}

void ErrorReporter::Report(const std::string& tag, const std::string& message, const std::string& owner) {
    Send({tag, message, owner, false});
}

void ErrorReporter::ReportFromMainThread(const std::string& tag, const std::string& message,
                                         const std::string& owner) {
    Send({tag, message, owner, true});
}

void ErrorReporter::ReportFramework(const std::string& tag, const std::string& message) {
    Report(tag, message, FrameworkOwner());
}

void ErrorReporter::ReportFrameworkFromMainThread(const std::string& tag, const std::string& message) {
    ReportFromMainThread(tag, message, FrameworkOwner());
}

std::string ErrorReporter::FrameworkOwner() {
    return ZBRDeploymentSettings::GetString(kFrameworkOwnerSetting);
}

size_t ErrorReporter::KeptReportCount() {
    system_util::MutexGuard hold(g_lock);
    return g_kept.size();
}

}  // namespace zobrin
