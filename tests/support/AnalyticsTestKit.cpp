/*
 * Starts the analytics afresh and turns what they queued into JSON records a test can compare.
 * AnalyticsRecords walks the live tracker's queue and parses each entry with
 * ParseAnalyticsPayload; the event names, named records and GUI texts are all built from its
 * result. Error reports take another path: they wait in the notification center until it is
 * processed, then sit in the error tracker's own queue. Marketing and attribution calls are read
 * from the recorded Java calls instead.
 */
#include "support/AnalyticsTestKit.h"

#include "analytics/KSInHouseAnalytics.h"
#include "analytics/KSPlatformSDKManager.h"
#include "analytics/KestovaAnalyticsManager.h"
#include "engine/String.h"
#include "framework/core/ZBRAppendJournal.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRUserDefaults.h"

#include <sstream>

namespace zbrtest {

// The old facade goes first, then the stored queue, journal and batch flag, and last the new
// facade is made. In this order nothing an earlier test stored is there when the new tracker is
// set up.
void RestartAnalytics(const std::string& trackerURL) {
    kestova::KestovaAnalyticsManager::Purge();
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kestova::KSInHouseAnalytics::kQueueFileName);
    zobrin::ZBRFileSaverAdapter::RemoveFileInDocuments(kestova::KSInHouseAnalytics::kJournalFileName);
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(false,
                                                             kestova::KSInHouseAnalytics::kBatchPendingKey);
    kestova::KestovaAnalyticsManager* analytics = kestova::KestovaAnalyticsManager::GetInstance();
    analytics->SetVersion("1.0.0");
    analytics->InitializeInHouseAnalytics("app", kestova::kPlatFormAndroid, trackerURL);
}

// Opens a journal object of its own on the file, so the result shows what is on disk and not what
// a running tracker holds in memory.
std::vector<std::string> JournalTexts(const std::string& fileName) {
    zobrin::ZBRAppendJournal journal(fileName);
    journal.Open();
    std::vector<std::string> texts;
    for (const zobrin::ZBRAppendJournal::Record& record : journal.Records()) texts.push_back(record.text);
    return texts;
}

// A lone object gives one record and an array gives one per element. Text that does not parse, or
// parses to a plain value, gives an empty list and no error, so a test should check the size as
// well.
std::vector<Json::Value> ParseAnalyticsPayload(const std::string& payload) {
    std::vector<Json::Value> records;
    Json::Value parsed;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(payload);
    if (!Json::parseFromStream(reader, in, &parsed, &errors)) return records;
    if (parsed.isObject()) {
        records.push_back(parsed);
        return records;
    }
    if (!parsed.isArray()) return records;
    for (const Json::Value& record : parsed) records.push_back(record);
    return records;
}

std::vector<Json::Value> AnalyticsRecords() {
    std::vector<Json::Value> records;
    kestova::KSInHouseAnalytics* tracker =
        kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics();
    if (!tracker) return records;
    for (engine::Object* entry : *tracker->getQueueData()) {
        auto* text = dynamic_cast<engine::String*>(entry);
        if (!text) continue;
        // An entry may hold several records joined by commas, without brackets. The brackets added
        // here make it an array: {"a":1},{"a":2} becomes [{"a":1},{"a":2}] and gives two records.
        for (Json::Value& record : ParseAnalyticsPayload("[" + text->getString() + "]"))
            records.push_back(record);
    }
    return records;
}

std::vector<std::string> AnalyticsEventNames() {
    std::vector<std::string> names;
    for (const Json::Value& record : AnalyticsRecords())
        names.push_back(record["category"].asString() + "|" + record["action"].asString() + "|" +
                        record["opt_label"].asString());
    return names;
}

std::vector<Json::Value> AnalyticsRecordsNamed(const std::string& name) {
    std::vector<Json::Value> named;
    for (const Json::Value& record : AnalyticsRecords()) {
        const std::string label = record["opt_label"].asString();
        // The action counts only when the label is empty. A record with action "open" and label
        // "shop" is found under "shop" and not under "open".
        if (label == name || (label.empty() && record["action"].asString() == name)) named.push_back(record);
    }
    return named;
}

std::vector<std::string> GuiEvents() {
    std::vector<std::string> events;
    for (const Json::Value& record : AnalyticsRecords()) {
        if (record["category"].asString() != "gui") continue;
        std::string event = "gui";
        // The order of this list is the order of the fields in the text, and tests compare against
        // it. An absent value adds an empty field, so there are always eight bars.
        for (const char* key :
             {"action", "opt_label", "opt_value1", "coins", "xp", "other", "opt_value2", "opt_value3"})
            event += "|" + record[key].asString();
        events.push_back(event);
    }
    return events;
}

void ClearAnalyticsRecords() {
    kestova::KSInHouseAnalytics* tracker =
        kestova::KestovaAnalyticsManager::GetInstance()->GetInHouseAnalytics();
    if (!tracker) return;
    tracker->getQueueData()->removeAllObjects();
    // Saving after the removal empties the stored queue too; otherwise the old records would stay
    // in the file.
    tracker->SaveQueuedData();
}

// The tracker first: made now, it takes what the framework reported before it.
std::vector<kestova::KSInhouseErrorTracker::Report> QueuedErrorReports() {
    kestova::KSInhouseErrorTracker* tracker = kestova::KSInhouseErrorTracker::GetInstance();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    return tracker->GetQueuedReports();
}

// Delivery comes before clearing. A report posted but not yet delivered would otherwise reach the
// queue later and look like one from the next step.
void ClearErrorReports() {
    kestova::KSInhouseErrorTracker* tracker = kestova::KSInhouseErrorTracker::GetInstance();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
    tracker->ClearQueue();
}

void StartMarketingAutomation() {
    kestova::KSPlatformSDKManager::Purge();
    kestova::KSPlatformSDKManager::GetInstance()->InitializeLeanplum(false, "lp-app", "lp-dev", "lp-live");
}

std::vector<jni::hosttest::RecordedCall> MarketingCalls(const std::string& method) {
    return jni::hosttest::recordedCallsTo(kLeanplumJavaClass, method);
}

std::vector<jni::hosttest::RecordedCall> AttributionCalls(const std::string& method) {
    return jni::hosttest::recordedCallsTo(kAppsFlyerJavaClass, method);
}

}  // namespace zbrtest
