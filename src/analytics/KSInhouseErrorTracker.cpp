#include "analytics/KSInhouseErrorTracker.h"

namespace kestova {

namespace {
system_util::Mutex g_ownerLock;
std::string g_frameworkOwner = "framework@zobrin.com";
}  // namespace

KSInhouseErrorTracker* KSInhouseErrorTracker::GetInstance() {
    static KSInhouseErrorTracker* tracker = new KSInhouseErrorTracker();  // lives for the process
    return tracker;
}

void KSInhouseErrorTracker::TrackErrorMessage(const std::string& tag, const std::string& message,
                                              const std::string& owner) {
    AddToQueue(Report{tag, message, owner});
}

void KSInhouseErrorTracker::TrackErrorMessageFromMainThread(const std::string& tag,
                                                            const std::string& message,
                                                            const std::string& owner) {
    AddToQueue(Report{tag, message, owner});
}

void KSInhouseErrorTracker::AddToQueue(Report report) {
    system_util::MutexGuard guard(m_lock);
    m_queue.push_back(std::move(report));
}

void KSInhouseErrorTracker::Initialize(const std::string& userId, const std::string& appId,
                                       const std::string& platform, const std::string& version) {
    system_util::MutexGuard guard(m_lock);
    m_userId = userId;
    m_appId = appId;
    m_platform = platform;
    m_version = version;
}

std::string KSInhouseErrorTracker::GetUserId() const {
    system_util::MutexGuard guard(m_lock);
    return m_userId;
}

std::vector<KSInhouseErrorTracker::Report> KSInhouseErrorTracker::GetQueuedReports() const {
    system_util::MutexGuard guard(m_lock);
    return m_queue;
}

void KSInhouseErrorTracker::ClearQueue() {
    system_util::MutexGuard guard(m_lock);
    m_queue.clear();
}

std::string KSInhouseErrorTracker::GetFrameworkOwner() {
    system_util::MutexGuard guard(g_ownerLock);
    return g_frameworkOwner;
}

void KSInhouseErrorTracker::SetFrameworkOwner(const std::string& owner) {
    system_util::MutexGuard guard(g_ownerLock);
    g_frameworkOwner = owner;
}

}  // namespace kestova
