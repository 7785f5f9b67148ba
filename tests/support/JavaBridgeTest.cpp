/*
 * Records delivered notifications and checks that a test leaves the Java side as it found it. A
 * log registers one listener per name, and each delivery goes from the notification centre through
 * that listener into the log, which retains the payload. The fixture counts the live local
 * references once the old state is cleared and compares with that count at the end.
 */
#include "support/JavaBridgeTest.h"

#include "engine/AutoreleasePool.h"
#include "engine/String.h"
#include "framework/core/JniCall.h"
#include "framework/core/ZBRNotificationCenter.h"

namespace zbrtest {

namespace {

// The callback receives only the payload, so each name gets its own listener to carry it.
class Listener : public engine::Object {
public:
    Listener(NotificationLog* recorder, std::string name) : m_recorder(recorder), m_name(std::move(name)) {}
    void Fire(engine::Object* payload) { m_recorder->Add(m_name, payload); }
    const std::string& name() const { return m_name; }

private:
    // Not owned: the log owns its listeners and takes them off the notification centre before it
    // goes.
    NotificationLog* m_recorder;
    std::string m_name;
};

}  // namespace

NotificationLog::NotificationLog(const std::vector<std::string>& names) {
    for (const std::string& name : names) Listen(name);
}

NotificationLog::~NotificationLog() {
    auto* center = zobrin::ZBRNotificationCenter::sharedNotificationCenter();
    for (engine::Object* object : m_listeners) {
        auto* listener = static_cast<Listener*>(object);
        // Unregistered before the release, while the listener and the name it is registered under
        // still exist.
        center->removeObserver(listener, listener->name().c_str());
        listener->release();
    }
    for (Delivery& delivery : m_deliveries) engine::safeRelease(delivery.payload);
}

void NotificationLog::Listen(const std::string& name) {
    auto* listener = new Listener(this, name);
    m_listeners.push_back(listener);
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->addObserver(
        listener, engine::callfuncO_selector(&Listener::Fire), name.c_str(), nullptr);
}

void NotificationLog::Add(const std::string& name, engine::Object* payload) {
    // The sender may drop its reference after the delivery; this one keeps the payload readable
    // until the log's destructor releases it.
    if (payload) payload->retain();
    m_deliveries.push_back({name, payload});
}

std::vector<std::string> NotificationLog::names() const {
    std::vector<std::string> names;
    for (const Delivery& delivery : m_deliveries) names.push_back(delivery.name);
    return names;
}

size_t NotificationLog::Count(const std::string& name) const {
    size_t count = 0;
    for (const Delivery& delivery : m_deliveries) count += delivery.name == name;
    return count;
}

std::string NotificationLog::TextOf(const Delivery& delivery) {
    if (!delivery.payload) return "<none>";
    auto* string = dynamic_cast<engine::String*>(delivery.payload);
    return string ? string->getString() : "<object>";
}

void DeliverNotifications() {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ProcessFiredNotifications();
}

void JavaBridgeTest::SetUp() {
    // A fresh Java side: the library resolves its classes and methods again.
    jnicall::ForgetResolvedMethods();
    jni::hosttest::resetJavaSide();
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    // Drained before the count below, so that objects left from earlier work don't affect the
    // starting figure.
    engine::AutoreleasePool::shared().drain();
    m_liveAtStart = jni::hosttest::liveLocalReferences();
}

void JavaBridgeTest::TearDown() {
    EXPECT_EQ(jni::hosttest::liveLocalReferences(), m_liveAtStart) << "local references left behind";
    EXPECT_EQ(jni::hosttest::unreleasedStringChars(), 0u) << "string bytes not released";
    EXPECT_EQ(jni::hosttest::localReferenceOverflows(), 0u);
    // Only the misuse check can be switched off; leaked references and string bytes fail the test
    // either way.
    if (!m_allowErrors) {
        EXPECT_EQ(jni::hosttest::referenceErrors(), 0u) << "misuse of the Java side";
    }
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->ClearFiredNotifications();
    // Reset after the checks above, which read the Java side's counters.
    jni::hosttest::resetJavaSide();
}

jni::hosttest::RecordedCall JavaBridgeTest::OnlyCall(const std::string& className,
                                                     const std::string& method) {
    std::vector<jni::hosttest::RecordedCall> calls = jni::hosttest::recordedCallsTo(className, method);
    EXPECT_EQ(calls.size(), 1u) << className << "." << method;
    // The expectation doesn't stop the test, so there must be something to return: an empty call
    // when there was none, the latest when there were several.
    return calls.empty() ? jni::hosttest::RecordedCall{} : calls.back();
}

size_t JavaBridgeTest::CallCount(const std::string& className, const std::string& method) {
    return jni::hosttest::recordedCallsTo(className, method).size();
}

}  // namespace zbrtest
