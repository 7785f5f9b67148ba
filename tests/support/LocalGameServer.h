// Test support: the local game server (tools/server/game_server.py) run as a
// child process on a free loopback port for the life of the object, with its
// throwaway certificates and control endpoint. Every test starts its own; the
// destructor stops it. The certificates are made once per test process.
#pragma once

#include "support/TempAppFolders.h"

#include <json/json.h>
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace zbrtest {

class LocalGameServer {
public:
    struct Options {
        // "server" (for 127.0.0.1 and localhost) or "wronghost" (another
        // name, signed by the same CA).
        std::string certificate = "server";
        // Folder served under /files/; empty: a fresh empty folder (FilesDir()).
        std::string filesDir;
        // Deployment settings file handed to the handlers; empty: none.
        std::string settingsFile;
        // Where the server keeps its state across restarts (--state-file); empty: nowhere.
        std::string stateFile;
        // Where the server's standard error goes (made anew); empty: the test's own.
        std::string errorFile;
    };

    LocalGameServer();
    explicit LocalGameServer(const Options& options);
    ~LocalGameServer();
    LocalGameServer(const LocalGameServer&) = delete;
    LocalGameServer& operator=(const LocalGameServer&) = delete;

    // False when the server could not be started (the reason went to stderr).
    bool IsRunning() const { return m_port != 0; }
    uint16_t Port() const { return m_port; }
    // "https://127.0.0.1:<port>", no trailing "/".
    std::string BaseURL() const;
    // BaseURL() + "/jsonrpc/v2/": the game server's endpoint.
    std::string JsonRpcURL() const;
    std::string FilesDir() const { return m_filesDir; }
    // Writes the rooms' and collectible sets' packs into the files folder, as
    // the desktop host's run serves them. False when they could not be made.
    bool ServeRoomPacks();

    // The CA that signed the server's certificates, and one that did not.
    static std::string CABundlePath();
    static std::string StrangerCABundlePath();

    // Adds scripted rules: one rule object or an array of them (see
    // tools/server/README.md). False when the server did not accept them.
    bool Script(const std::string& rulesJson);
    bool Script(const char* rulesJson) { return Script(std::string(rulesJson)); }
    bool Script(const Json::Value& rules);
    // Forgets the rules, the received requests and the handlers' state.
    bool Reset();
    // Every request received so far (control requests excepted), oldest
    // first: objects with "verb", "path", "query" (raw), "headers", "body".
    Json::Value Requests();
    // What a handler keeps under the name (tools/server/README.md), null when nothing.
    Json::Value Kept(const std::string& name);

    // The ledger: every change a JSON-RPC call made to what a player holds,
    // oldest first, as {"player", "key" (null for a call without a request
    // key), "method", "changes": {name: amount added, or {"from", "to"}}}
    // (tools/server/README.md). With a player, only that player's entries.
    Json::Value Ledger(const std::string& player = std::string());
    // The sum of the amounts the ledger added to one number of a player's
    // holdings ("coins", "energy", "powerUps.powerItem1", ...).
    double LedgerTotal(const std::string& player, const std::string& name);

    // Posts the request text (as JSONRPCClient::BuildRequestText makes it) to
    // the game server's endpoint as a call of the method, with the request
    // key as the "requestKey" query parameter (none when empty), the way a
    // resend goes out again. The reply as JSON, null when none came.
    Json::Value PostCall(const std::string& method, const std::string& requestText,
                         const std::string& requestKey);
    // Posts the body as a form (application/x-www-form-urlencoded) to the
    // path ("/confirmCampaign.php", ...); true on a 200 answer, its text in *answer.
    bool PostForm(const std::string& path, const std::string& body, std::string* answer = nullptr);
    // Stores the values (the "User.setData" update form) on the player's
    // record with an unkeyed full save, as a test's set-up; the reply.
    Json::Value StoreUpdate(const std::string& player, const Json::Value& update);

    // Stops the server now (the destructor does it otherwise).
    void Stop();

private:
    bool Control(const std::string& name, const std::string& body, std::string* answer);
    // A request to the server: a POST of the body when post, else a GET.
    bool Transfer(const std::string& url, const std::string& body, bool post, std::string* answer);

    pid_t m_pid = -1;
    int m_stdin = -1;   // closing it also stops the server
    int m_stdout = -1;  // where it announced its port
    uint16_t m_port = 0;
    std::string m_filesDir;
};

// Makes the bundle the framework's CA file: packaged as "cacert.pem",
// installed by ZBRFileSaverAdapter::SetCACertPath, and written over the
// installed copy (the path is kept once per process). Call after folders.Reset().
void InstallCertificateBundle(TempAppFolders& folders,
                              const std::string& bundlePath = LocalGameServer::CABundlePath());

}  // namespace zbrtest
