// Test support for the whole start-up: the library booted through the engine's
// entry points with the product's application and delegate, the local game
// server as its game server (deployment settings and certificate bundle
// packaged as the app's build packages them, with the desktop host's assets),
// a fixed device on the Java side, the log captured, and frames run until the
// first screen after the loading is up. Used by the end-to-end tests and the
// start-up benchmark; server calls run on worker threads.
#pragma once

#include "support/LocalGameServer.h"
#include "support/TempAppFolders.h"

#include <json/json.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace hosttest {
class LogCapture;
}
}  // namespace engine

namespace zbrtest {

class StartUpRig {
public:
    static constexpr const char* kPushRegistrationId = "rig-push-0001";

    StartUpRig();
    ~StartUpRig();
    StartUpRig(const StartUpRig&) = delete;
    StartUpRig& operator=(const StartUpRig&) = delete;

    // Puts the hub, the engine and the Java side back to their state after
    // library load, packages the app and forgets what the server received and
    // kept. With `keepDocuments` the documents folder (settings store, caches,
    // ids) and the server's accounts and records stay as the last run left
    // them, as when the app is started again.
    void Prepare(bool keepDocuments = false);
    // The engine's renderer start: the application is created, installs the
    // product delegate and the launch starts the loading.
    void Boot();
    // Frames until `done` holds, at most `maxFrames` and 60 seconds, a
    // millisecond apart so that the server's answers arrive in a few frames
    // as they would at 60 frames per second; false when it did not hold.
    bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 6000);
    // Boot, then frames until the first screen after the loading is up.
    bool StartUpToFirstScreen(int maxFrames = 6000);
    // Frames until no JSON-RPC call is pending for a few frames.
    void Settle();
    // Waits for the calls, removes the application and resets the hub. With
    // ZBR_RIG_LOG set in the environment it prints the run's log first.
    void Shutdown();

    // The hub's current screen is "main_lobby" or "DailyBonus", the loading
    // transition has ended and the top screen is revealed.
    static bool FirstScreenUp();
    int FramesRun() const { return m_frames; }

    // The JSON-RPC method (kvcall) or the "POST <path>" of each request the
    // server received, oldest first.
    std::vector<std::string> RequestNames();
    // The hub's handled events so far (from its log lines), oldest first.
    std::vector<std::string> HubEvents() const;
    std::vector<std::string> LogLines() const;

    LocalGameServer server;
    TempAppFolders folders;

private:
    void Package();
    std::string m_settingsPath;
    bool m_staged = false;  // the package's files, once per rig
    int m_putAside = 0;     // documents folders of earlier start-ups kept aside
    std::unique_ptr<engine::hosttest::LogCapture> m_log;
    int m_frames = 0;
    bool m_booted = false;
};

}  // namespace zbrtest
