#include "analytics/KSInHouseAnalytics.h"

#include "engine/Dictionary.h"
#include "engine/Log.h"
#include "engine/String.h"
#include "framework/core/ZBRDeploymentSettings.h"
#include "framework/core/ZBRFileSaverAdapter.h"
#include "framework/core/ZBRJSONParser.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRString.h"
#include "framework/core/ZBRTimerPool.h"
#include "framework/core/ZBRUserDefaults.h"
#include "framework/core/ZBRUtils.h"

namespace kestova {

namespace {

int64_t Now() {
    return static_cast<int64_t>(zobrin::ZBRTimerPool::GetCurrentTime());
}

void AddText(engine::Dictionary* record, const char* key, const std::string& value) {
    record->setObject(zobrin::ZBRString::createWithString(value), key);
}

void AddNumber(engine::Dictionary* record, const char* key, int64_t value) {
    record->setObject(zobrin::ZBRString::createWithLongLong(value), key);
}

zobrin::ZBRString* TextEntry(const std::string& text) {
    return zobrin::ZBRString::createWithString(text);
}

}  // namespace

KSInHouseAnalytics::KSInHouseAnalytics() {
    m_queueData = new engine::Array();
    RestoreQueue();
    m_userAgent = zobrin::ZBRFileSaverAdapter::GetUserAgent();
}

KSInHouseAnalytics::~KSInHouseAnalytics() {
    if (m_observerRegistered)
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->removeObserver(this,
                                                                                  kResponseNotification);
    m_restartTimer.invalidate();
    engine::safeRelease(m_postDataConnection);
    engine::safeRelease(m_queueData);
}

void KSInHouseAnalytics::Initialize(const std::string& appId, const std::string& userId,
                                    const std::string& fbId, const std::string& platform,
                                    const std::string& url, const std::string& version) {
    m_appId = appId;
    m_userId = userId;
    m_fbId = fbId;
    m_platform = platform;
    m_url = url;
    m_version = version;
    m_jackpotTier = "0";
    m_sessionStarted = false;
    m_lastStopTime = 0;
    m_accumulatedSessionLength = 0;
    const int64_t now = Now();
    m_sessionPartStart = now;
    m_serverTimeStamp = now;
    m_serverTimeTakenAt = now;
    m_batchPending = zobrin::ZBRUserDefaults::standardUserDefaults()->getBool(kBatchPendingKey, false);
    m_recordCounter = 0;
    m_sessionId.clear();
}

void KSInHouseAnalytics::SetServerTimeStamp(int64_t seconds) {
    m_serverTimeStamp = seconds;
    m_serverTimeTakenAt = Now();
    m_accumulatedSessionLength = 0;
    m_sessionId = m_userId + "_" + std::to_string(seconds);
}

bool KSInHouseAnalytics::UpdateServerTimeStamp(int64_t seconds) {
    const int64_t now = Now();
    const int64_t offset = seconds - now;
    if (offset >= kLargestClockGap || offset <= -kLargestClockGap) return false;
    m_serverTimeStamp = seconds;
    m_serverTimeTakenAt = now;
    const int64_t gap = m_lastStopTime != 0 ? m_sessionPartStart - m_lastStopTime : 0;
    if (gap >= kNewSessionGap) {
        m_sessionId = m_userId + "_" + std::to_string(seconds);
        m_accumulatedSessionLength = 0;
        m_lastStopTime = 0;
        m_recordCounter = 0;
    }
    return true;
}

int64_t KSInHouseAnalytics::GetCurrentServerTime() const {
    return m_serverTimeStamp + (Now() - m_serverTimeTakenAt);
}

int64_t KSInHouseAnalytics::GetSessionLength() const {
    return m_accumulatedSessionLength + (Now() - m_sessionPartStart);
}

void KSInHouseAnalytics::ResetLocalTimer() {
    m_sessionPartStart = Now();
}

void KSInHouseAnalytics::StartSession() {
    if (m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = true;
    int64_t gap = 0;
    if (m_lastStopTime != 0) {
        const int64_t now = Now();
        m_accumulatedSessionLength += m_lastStopTime - m_sessionPartStart;
        m_sessionPartStart = now;
        gap = now - m_lastStopTime;
    }
    if (gap >= kNewSessionGap) UpdateServerTimeStamp(GetCurrentServerTime());
    if (!m_observerRegistered) {
        m_observerRegistered = true;
        zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callfuncO_selector(&KSInHouseAnalytics::Response), kResponseNotification, nullptr);
    }
    StartRestartTimer();
    TrackInhouseAnalytics("game_action", "session_start", "", "", "", "", "", "", "", "", "", "", "");
    ProcessQueue();
}

void KSInHouseAnalytics::StopSession() {
    if (!m_sessionStarted || m_userId.empty()) return;
    m_sessionStarted = false;
    m_lastStopTime = Now();
    TrackInhouseAnalytics("game_action", "session_stop", "", "", "", "", "", "", "", "", "", "", "");
    ProcessQueue();
}

void KSInHouseAnalytics::StartRestartTimer() {
    m_restartTimer.invalidate();
    m_restartTimer = zobrin::ZBRTimerHandle(zobrin::ZBRTimer::setTimerWithDurationInMainThread(
        kCycleSeconds, this, engine::callfunc_selector(&KSInHouseAnalytics::RestartTimer), false));
}

void KSInHouseAnalytics::RestartTimer() {
    StartRestartTimer();
    ProcessQueue();
}

void KSInHouseAnalytics::TrackInhouseAnalytics(const std::string& category, const std::string& action,
                                               const std::string& label, const std::string& value1,
                                               const std::string& value2, const std::string& value3,
                                               const std::string& coins, const std::string& xp,
                                               const std::string& other, const std::string& level,
                                               const std::string& vipTier, const std::string& vipStatusPoints,
                                               const std::string& vipRewardPoints) {
    ++m_recordCounter;
    engine::Dictionary* record = new engine::Dictionary();
    record->reserve(24);
    AddText(record, "app_id", m_appId);
    AddText(record, "user_id", m_userId);
    AddText(record, "fb_id", m_fbId);
    AddText(record, "platform", m_platform);
    AddText(record, "category", category);
    AddText(record, "action", action);
    AddText(record, "opt_label", label);
    AddText(record, "opt_value1", value1);
    AddText(record, "opt_value2", value2);
    AddText(record, "opt_value3", value3);
    AddText(record, "coins", coins);
    AddText(record, "xp", xp);
    AddText(record, "other", other);
    AddText(record, "level", level);
    AddText(record, "monetization_factor", m_monetizationFactor);
    AddText(record, "vip_tier", vipTier);
    AddText(record, "vip_status_points", vipStatusPoints);
    AddText(record, "vip_reward_points", vipRewardPoints);
    AddNumber(record, "opt_counter", m_recordCounter);
    AddText(record, "version", m_version);
    AddNumber(record, "session_duration", GetSessionLength());
    AddNumber(record, "event_time", GetCurrentServerTime());
    AddText(record, "session_id", m_sessionId);
    AddText(record, "blob_id", m_blobId);
    m_queueData->addObject(TextEntry(zobrin::ZBRJSONParser::GetEscapedJsonString(record)));
    record->release();
    SaveQueuedData();
}

void KSInHouseAnalytics::SetBatchPending(bool pending) {
    m_batchPending = pending;
    zobrin::ZBRUserDefaults::standardUserDefaults()->setBool(pending, kBatchPendingKey);
}

void KSInHouseAnalytics::ProcessQueue() {
    if (m_queueData->empty() || m_postDataConnection) return;
    auto* head = dynamic_cast<engine::String*>(m_queueData->objectAtIndex(0));
    std::string batch = head ? head->getString() : std::string();
    m_queueData->removeObjectAtIndex(0);
    if (!m_batchPending) {
        // The head record and up to 30 more: at most 31 in one request.
        size_t more = std::min<size_t>(m_queueData->count(), kRecordsAfterHead);
        for (size_t i = 0; i < more; ++i) {
            auto* next = dynamic_cast<engine::String*>(m_queueData->objectAtIndex(0));
            batch += ",";
            if (next) batch += next->getString();
            m_queueData->removeObjectAtIndex(0);
        }
        SetBatchPending(true);
    }
    m_queueData->insertObject(TextEntry(batch), 0);
    const std::string body = MakeRequestBody(batch, zobrin::ZBRDeploymentSettings::GetString(kSaltSetting));
    zobrin::ZBRHTTPClient* client =
        zobrin::ZBRHTTPClient::SendDataToServer(m_url, m_userAgent, body, kResponseNotification);
    setPostDataConnection(client);
    if (client) client->release();  // the one the client came with; the field keeps its own
}

std::string KSInHouseAnalytics::MakeRequestBody(const std::string& batch, const std::string& salt) {
    const std::string payload = "[" + batch + "]";
    const std::string digest = zobrin::ZBRUtils::digestString(payload + salt);
    // Percent-encoded, so that "+", "&" or "%" in a record reach the tracker
    // as they are and its digest still matches.
    return "KestoAnalyticsTracker=" + zobrin::ZBRUtils::urlEncode(payload) +
           "&hashValue=" + zobrin::ZBRUtils::urlEncode(digest);
}

void KSInHouseAnalytics::Response(engine::Object* reply) {
    if (!m_postDataConnection) return;  // no request of ours is waiting for this reply
    auto* text = dynamic_cast<engine::String*>(reply);
    if (text && !text->getString().empty() && text->getString()[0] == '1' && !m_queueData->empty()) {
        m_queueData->removeObjectAtIndex(0);
        SetBatchPending(false);
        SaveQueuedData();
    }
    engine::safeRelease(m_postDataConnection);
}

void KSInHouseAnalytics::SaveQueuedData() {
    zobrin::ZBRFileSaverAdapter::SaveFileContentToDocuments(
        kQueueFileName, zobrin::ZBRJSONParser::GetEscapedJsonString(m_queueData), false);
}

void KSInHouseAnalytics::RestoreQueue() {
    const std::string path = zobrin::ZBRFileSaverAdapter::GetFilePathInDocuments(kQueueFileName);
    if (path.empty() || !zobrin::ZBRFileSaverAdapter::FileExistAtPath(path)) return;
    const std::string text = zobrin::ZBRFileSaverAdapter::GetFileFileContent(path);
    engine::Object* parsed = zobrin::ZBRJSONParser::ParseDataWithoutAutorelease(text);
    auto* entries = dynamic_cast<engine::Array*>(parsed);
    size_t skipped = 0;
    if (entries) {
        for (engine::Object* entry : *entries) {
            if (auto* record = dynamic_cast<engine::String*>(entry))
                m_queueData->addObject(TextEntry(record->getString()));
            else
                ++skipped;
        }
    }
    if (parsed) parsed->release();
    if (entries && skipped == 0) return;
    // A damaged file is kept for inspection: the next save would replace it.
    const std::string aside = zobrin::ZBRFileSaverAdapter::KeepDamagedFileAside(kQueueFileName, text);
    if (!entries) {
        engine::log(
            "[KSInHouseAnalytics] %s could not be read as a list of records; kept as %s, starting "
            "with an empty queue",
            kQueueFileName, aside.c_str());
        return;
    }
    engine::log(
        "[KSInHouseAnalytics] %s held %zu entries that are not records; kept as %s, %zu records "
        "restored",
        kQueueFileName, skipped, aside.c_str(), m_queueData->count());
    SaveQueuedData();  // the records read stay on disk
}

}  // namespace kestova
