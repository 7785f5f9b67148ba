// Test support: the analytics facade started afresh with an in-house tracker
// (no user yet, so nothing is posted until a test gives it one), and the
// tracker's records read back from its queue, batches split into records.
#pragma once

#include "analytics/KSInhouseErrorTracker.h"
#include "java/JavaSideControl.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace zbrtest {

// An address nothing listens on: a tracker with a user posts there and fails.
constexpr const char* kUnreachableTrackerURL = "https://127.0.0.1:9/v2/tpc-tracker.php";

// Drops the facade (and its tracker, queue file and batch flag) and makes a
// new one with an in-house tracker for the app id "app" on Android.
void RestartAnalytics(const std::string& trackerURL = kUnreachableTrackerURL);

// Every record waiting in the tracker's queue, oldest first; none without a tracker.
std::vector<Json::Value> AnalyticsRecords();
// The records as "category|action|label" texts, oldest first.
std::vector<std::string> AnalyticsEventNames();
// The records whose "opt_label" (or, with an empty label, "action") is the name.
std::vector<Json::Value> AnalyticsRecordsNamed(const std::string& name);
// The "gui" records as "gui|" and the TrackGUI texts in their argument order
// (action, label, value 1, coins, xp, other, value 2, value 3) joined by "|".
std::vector<std::string> GuiEvents();
// Empties the tracker's queue (and its file).
void ClearAnalyticsRecords();

// The texts of the live records of a journal file in the documents folder,
// oldest write first, as a restart would read them.
std::vector<std::string> JournalTexts(const std::string& fileName);

// Parses the entries of a queue text or a posted payload ("[...]") into records.
std::vector<Json::Value> ParseAnalyticsPayload(const std::string& payload);

// The error tracker's queued reports once the reports posted so far (the
// posting forms hand them over at the next delivery) have been delivered.
std::vector<kestova::KSInhouseErrorTracker::Report> QueuedErrorReports();

// Delivers the reports posted so far, then empties the error tracker's queue.
void ClearErrorReports();

constexpr const char* kLeanplumJavaClass = "com/zobrin/zbrjavalib/KSLeanplumManager";
constexpr const char* kAppsFlyerJavaClass = "com/zobrin/zbrjavalib/KSAppsFlyerManager";

// The marketing-automation facade set up afresh (as an enabled game
// configuration does), so its calls reach the Java side stand-in.
void StartMarketingAutomation();
// The calls the Java side received for that method, oldest first.
std::vector<jni::hosttest::RecordedCall> MarketingCalls(const std::string& method);
std::vector<jni::hosttest::RecordedCall> AttributionCalls(const std::string& method);

}  // namespace zbrtest
