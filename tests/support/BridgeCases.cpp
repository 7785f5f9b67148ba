/*
 * Checks tables of bridge calls against the recording Java side: wrappers are judged by the calls
 * recorded there, entry points by the notifications that reach a log once the queue is delivered.
 * The recorded calls and the registered methods are shared state, so the wrapper checks set up the
 * methods first and clear the record before they call.
 */
#include "support/BridgeCases.h"

#include "engine/AutoreleasePool.h"
#include "java/JavaSideControl.h"
#include "support/JavaBridgeTest.h"

#include <gtest/gtest.h>

#include <set>

namespace zbrtest {

namespace control = jni::hosttest;

void ExpectWrappersReachJava(const std::string& className, const std::vector<WrapperCase>& cases) {
    for (const WrapperCase& c : cases)
        control::registerAnswer(className, c.method, c.signature, jni::Value());
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.method + " " + c.signature);
        control::clearRecordedCalls();
        c.call();
        std::vector<control::RecordedCall> calls = control::recordedCalls();
        // An assertion, since the lines below index calls[0]; a failure here also ends the table,
        // leaving the later cases unrun.
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].className, className);
        EXPECT_EQ(calls[0].methodName, c.method);
        EXPECT_EQ(calls[0].signature, c.signature);
        EXPECT_EQ(calls[0].args, c.args);
    }
}

void ExpectWrappersCallNothingWhenMissing(const std::string& className,
                                          const std::vector<WrapperCase>& cases) {
    for (const WrapperCase& c : cases) control::removeStaticMethod(className, c.method, c.signature);
    control::clearRecordedCalls();
    for (const WrapperCase& c : cases) {
        SCOPED_TRACE(c.method);
        c.call();
        // The repeat covers a wrapper that has already failed to find its method once.
        c.call();
    }
    EXPECT_TRUE(control::recordedCalls().empty());
}

void ExpectEntryPointsPostTwiceFromJavaThreads(const std::vector<EntryCase>& cases, bool withoutPayload) {
    NotificationLog recorder;
    std::set<std::string> listened;
    for (const EntryCase& c : cases) {
        // Cases may share a notification: two cases with one name give one Listen and four
        // expected entries.
        if (listened.insert(c.notification).second) recorder.Listen(c.notification);
    }
    std::vector<std::string> expected;
    for (const EntryCase& c : cases) {
        control::runOnJavaThread(c.call);
        control::runOnJavaThread(c.call);
        expected.push_back(c.notification);
        expected.push_back(c.notification);
    }
    // Read before delivery, so the count shows what posting itself left in the pool.
    EXPECT_EQ(engine::AutoreleasePool::shared().pending(), 0u);
    DeliverNotifications();
    EXPECT_EQ(recorder.names(), expected);
    if (withoutPayload) {
        for (const auto& delivery : recorder.deliveries()) {
            EXPECT_EQ(delivery.payload, nullptr) << delivery.name;
        }
    }
}

}  // namespace zbrtest
