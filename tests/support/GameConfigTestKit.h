// Test support for the game-data manager's configuration calls: the hub with a
// recording delegate, the local game server as the JSON-RPC endpoint, a fixed
// device on the Java side (versions, platform, device ids) with the native
// alerts, web view and loader recorded, and a record of the loading steps
// reported to the sequencer. Tests using it make server calls on worker
// threads, so their suites carry "Threads" in the name.
#pragma once

#include "engine/Dictionary.h"
#include "game/data/KSGameDataManager.h"
#include "game/user/KSUserDataManager.h"
#include "java/JavaSideControl.h"
#include "support/HubTestKit.h"
#include "support/JavaBridgeTest.h"
#include "support/LocalGameServer.h"

#include <json/json.h>

#include <string>
#include <vector>

namespace zbrtest {

class GameConfigTest : public HubTest {
protected:
    static constexpr const char* kUtilsClass = "com/zobrin/zbrjavalib/KSGenericUtils";
    static constexpr const char* kGameVersion = "7.1.0";
    static constexpr const char* kVersionName = "7.1";
    static constexpr const char* kPlatform = "android";
    static constexpr const char* kVendorId = "vendor-1";
    static constexpr const char* kAdvertisingId = "adv-1";

    void SetUp() override;
    void TearDown() override;
    // The product delegate the hub gets; null for a plain RecordingDelegate.
    virtual RecordingDelegate* CreateDelegate() { return nullptr; }

    kestova::KSGameDataManager* Manager() const { return kestova::KSGameDataManager::GetInstance(); }
    kestova::KSUserDataManager* Users() const { return kestova::KSGame::GetUserDataManager(); }

    // Runs frames until every server call (and any call its callback made)
    // has answered and been delivered.
    void Deliver();
    // The step keys reported so far, in order.
    std::vector<std::string> Completed() const;
    std::vector<std::string> Failed() const;
    size_t CompletedCount(const std::string& key) const;
    // The JSON-RPC requests the server received for the method (its
    // "params" arrays, oldest first).
    std::vector<Json::Value> ParamsOf(const std::string& method);
    // The recorded Java calls of the utilities' method.
    static std::vector<jni::hosttest::RecordedCall> JavaCalls(const std::string& method);
    // Scripts the next answer of the method with the action members.
    void ScriptNext(const std::string& method, const Json::Value& action);

    LocalGameServer server;
    RecordingDelegate* delegate = nullptr;
    NotificationLog steps;
};

}  // namespace zbrtest
