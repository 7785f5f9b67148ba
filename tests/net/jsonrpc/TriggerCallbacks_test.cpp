// A queued JSON-RPC outcome delivered on the main loop: refresh key, the call out of flight, the callback,
// and a call blocked after queueing.
#include "net/jsonrpc/TriggerCallbacks.h"

#include "framework/core/ZBRString.h"
#include "net/jsonrpc/ZBRDataConnectionContainer.h"
#include "net/jsonrpc/ZBRDataConnectionHolder.h"
#include "support/JsonRpcTestKit.h"

#include <gtest/gtest.h>

namespace {

using zbrtest::RecordingTarget;
using zobrin::TriggerCallbacks;
using zobrin::ZBRDataConnectionContainer;

// A target that is no ZBRDataConnectionTarget.
class PlainTarget : public engine::Object {
public:
    void On(engine::Object* object) {
        ++calls;
        inFlightDuringCallback = ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|x");
        received = object;
    }
    int calls = 0;
    bool inFlightDuringCallback = true;
    engine::Object* received = nullptr;
};

TEST(TriggerCallbacks, SetsTheRefreshKeyTakesTheCallOutOfFlightAndCallsBack) {
    RecordingTarget* target = new RecordingTarget();
    auto* object = new zobrin::ZBRString("x");
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|x");
    auto* record = new TriggerCallbacks(target, engine::callfuncO_selector(&RecordingTarget::OnSuccess),
                                        object, "User.getData|x");
    EXPECT_EQ(object->retainCount(), 2u);
    target->duringCallback = [] {
        // The same call may be made again from inside the callback.
        EXPECT_FALSE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData|x"));
    };
    record->Trigger();
    ASSERT_EQ(target->count(), 1u);
    EXPECT_EQ(target->last().refreshKey, "User.getData|x");
    EXPECT_EQ(target->last().object, object);
    EXPECT_EQ(object->retainCount(), 2u);  // the record's reference is gone, the target keeps one
    record->release();
    object->release();
    target->release();
}

TEST(TriggerCallbacks, PlainTargetsGetTheObjectWithoutARefreshKey) {
    PlainTarget target;
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData|x");
    auto* record = new TriggerCallbacks(&target, engine::callfuncO_selector(&PlainTarget::On), nullptr,
                                        "User.getData|x");
    record->Trigger();
    EXPECT_EQ(target.calls, 1);
    EXPECT_FALSE(target.inFlightDuringCallback);
    EXPECT_EQ(target.received, nullptr);
    record->release();
}

TEST(TriggerCallbacks, RecordOfACallBlockedAfterQueueingIsDiscarded) {
    RecordingTarget* target = new RecordingTarget();
    auto* holder = new zobrin::ZBRDataConnectionHolder(
        target, engine::callfuncO_selector(&RecordingTarget::OnSuccess), target,
        engine::callfuncO_selector(&RecordingTarget::OnFailure), "User.getData", 2);
    auto* object = new zobrin::ZBRString("x");
    auto* record = new TriggerCallbacks(target, engine::callfuncO_selector(&RecordingTarget::OnSuccess),
                                        object, "User.getData", holder);
    holder->BlockResponse();
    // A new call of the same method string, made after the block.
    ZBRDataConnectionContainer::SetCurrentZBRDataConnections("User.getData");
    record->Trigger();
    EXPECT_EQ(target->count(), 0u);
    EXPECT_TRUE(ZBRDataConnectionContainer::CheckCurrentZBRDataConnections("User.getData"));
    EXPECT_EQ(object->retainCount(), 1u);
    ZBRDataConnectionContainer::RemoveCurrentZBRDataConnections("User.getData");
    record->release();
    holder->release();
    object->release();
    target->release();
}

}  // namespace
