// Test support for the welcome bonus and the migration popup: the hub with a
// product delegate that records the welcome bonus it is handed, the local
// game server as the JSON-RPC endpoint, the app package of the desktop host's
// assets (the screens' layouts, sheets and configurations), a fixed device on
// the Java side, and frames run as the game layer runs them (notifications,
// tweens, screens). Server calls run on worker threads, so suites using it
// carry "Threads" in the name.
#pragma once

#include "support/HubTestKit.h"
#include "support/LocalGameServer.h"

#include <json/json.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zbrtest {

class WelcomeDelegate : public RecordingDelegate {
public:
    struct Collected {
        int64_t primary, secondary, tertiary;
        bool confirmed;
        std::string source;
        int64_t casinoBonus;
        bool withCasinoBonus;
    };
    // Recorded only: the product's own handling asks much of the rest of the game.
    void WelcomeBonusCollected(int64_t primary, int64_t secondary, int64_t tertiary, bool confirmed,
                               const std::string& source, int64_t casinoBonus,
                               bool withCasinoBonus) override {
        collected.push_back({primary, secondary, tertiary, confirmed, source, casinoBonus, withCasinoBonus});
    }
    std::vector<Collected> collected;
};

class WelcomeTest : public HubTest {
protected:
    static constexpr const char* kBlob = "Lorvane_7001";
    static constexpr const char* kGameVersion = "7.1.0";
    static constexpr const char* kPlatform = "android";

    void SetUp() override;
    void TearDown() override;

    // The desktop host's assets, the files given (name, content) in place of theirs.
    void Package(const std::vector<std::pair<std::string, std::string>>& replaced = {});
    // Game-data sheets, a JSON object text of sheet name to rows.
    void Sheets(const std::string& json);
    // One frame as the game layer runs it: notifications, tweens, the screens' update and drawing.
    static void Frame();
    // Frames until no server call is pending for a few frames.
    void Deliver();
    // Waits for the pending server calls (at most a few seconds).
    static void AwaitReplies();
    // The "params" of each request of the method the server received, oldest first.
    std::vector<Json::Value> ParamsOf(const std::string& method);
    // The calls of the player the welcome handlers kept, oldest first, and how many paid.
    Json::Value WelcomeCalls();
    int PaidCalls(const std::string& method);

    static std::string HostAssetsFolder();

    LocalGameServer server;
    WelcomeDelegate* product = nullptr;
};

}  // namespace zbrtest
