// The in-house error tracker: takes reports of failures that should not
// happen (a tag, a message and the owner address of the reporting code) and
// queues them for the error service. Reports are never shown to the player.
// Sending is not wired yet; reports wait in the queue.
#pragma once

#include "engine/Object.h"
#include "framework/core/Mutex.h"

#include <string>
#include <vector>

namespace kestova {

class KSInhouseErrorTracker : public engine::Object {
public:
    struct Report {
        std::string tag;
        std::string message;
        std::string owner;
    };

    static KSInhouseErrorTracker* GetInstance();

    // Any thread.
    void TrackErrorMessage(const std::string& tag, const std::string& message, const std::string& owner);
    // Main thread only.
    void TrackErrorMessageFromMainThread(const std::string& tag, const std::string& message,
                                         const std::string& owner);

    // The reporter's identity, sent with every report. Any thread.
    void Initialize(const std::string& userId, const std::string& appId, const std::string& platform,
                    const std::string& version);
    std::string GetUserId() const;

    // Reports not yet sent, oldest first.
    std::vector<Report> GetQueuedReports() const;
    void ClearQueue();

    // The owner address the framework's own reports carry (a setting).
    static std::string GetFrameworkOwner();
    static void SetFrameworkOwner(const std::string& owner);

private:
    KSInhouseErrorTracker() = default;
    void AddToQueue(Report report);

    mutable system_util::Mutex m_lock;
    std::vector<Report> m_queue;
    std::string m_userId;
    std::string m_appId;
    std::string m_platform;
    std::string m_version;
};

}  // namespace kestova
