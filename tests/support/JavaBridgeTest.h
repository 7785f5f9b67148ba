// Test support for the Java bridge: a fixture that starts every test with the
// default Java side and an empty notification queue and checks at the end
// that the test left no local reference, unreleased string bytes or misuse
// behind; and a recorder of delivered notifications with their payloads.
#pragma once

#include "engine/Object.h"
#include "java/JavaSideControl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zbrtest {

// Listens to the named notifications and keeps every delivery, in order,
// with its payload (retained until the recorder goes). Main thread.
class NotificationLog {
public:
    struct Delivery {
        std::string name;
        engine::Object* payload;
    };

    NotificationLog() = default;
    explicit NotificationLog(const std::vector<std::string>& names);
    ~NotificationLog();
    NotificationLog(const NotificationLog&) = delete;
    NotificationLog& operator=(const NotificationLog&) = delete;

    void Listen(const std::string& name);
    const std::vector<Delivery>& deliveries() const { return m_deliveries; }
    std::vector<std::string> names() const;
    size_t Count(const std::string& name) const;
    // The text of a delivery's payload when it is an engine string; "<none>"
    // without a payload and "<object>" for other kinds.
    static std::string TextOf(const Delivery& delivery);

    void Add(const std::string& name, engine::Object* payload);

private:
    std::vector<engine::Object*> m_listeners;
    std::vector<Delivery> m_deliveries;
};

// Delivers the queued notifications, as the next frame does.
void DeliverNotifications();

class JavaBridgeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // For tests that provoke misuse of the Java side on purpose.
    void AllowReferenceErrors() { m_allowErrors = true; }

    // The one recorded call of that method; fails the test when there is not
    // exactly one.
    static jni::hosttest::RecordedCall OnlyCall(const std::string& className, const std::string& method);
    static size_t CallCount(const std::string& className, const std::string& method);

private:
    size_t m_liveAtStart = 0;
    bool m_allowErrors = false;
};

}  // namespace zbrtest
