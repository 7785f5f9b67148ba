// A headless browser run as a child process and driven over the DevTools
// protocol on its debugging pipe (fds 3 and 4 of the child, NUL-separated
// JSON messages): no network port is opened. The web view stand-in owns the
// one browser of the process; commands are synchronous, events arrive on the
// reader thread, which must never block on the caller's work.
#pragma once

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace webview {

struct BrowserSettings {
    // The program; empty: $ZBR_BROWSER, else chromium-headless-shell, else chromium on PATH.
    std::string binary;
    // Base64 SHA-256 hashes of the public keys whose certificates the browser
    // takes without a trusted CA (the local game server's own key only).
    std::vector<std::string> trustedKeyHashes;
    // On a device the Java side serves the game bundle from a local HTTP
    // server at kBundleServer; here the view hands those requests to this
    // address instead ("https://127.0.0.1:<port>", the local game server),
    // path and query kept. Empty: they go out as they are.
    std::string bundleServer;
    // The folder the browser's profile folder is made in ("zbr-browser-<our
    // process id>-XXXXXX", removed at the end); empty: $TMPDIR, else /tmp.
    // A profile there whose process has gone (a killed run's) is removed at
    // the start.
    std::string profileParent;
};

constexpr const char* kBundleServer = "http://127.0.0.1:8080/";

// The program that would be started for these settings; empty when none is found.
std::string findBrowserBinary(const BrowserSettings& settings);

// The Base64 SHA-256 digest of the DER public key of the PEM certificate in
// the file, as --ignore-certificate-errors-spki-list takes it; empty when the
// file holds no certificate.
std::string publicKeyHashOfCertificate(const std::string& pemPath);

class Browser {
public:
    // Called on the reader thread with each event: its method, its params
    // and the session it came from ("" for the browser itself).
    using EventHandler =
        std::function<void(const std::string& method, const Json::Value& params, const std::string& session)>;
    // Called once on the reader thread when the browser's pipe closes.
    using GoneHandler = std::function<void()>;

    // Starts the browser; null with the reason in *error when it cannot.
    static std::unique_ptr<Browser> start(const BrowserSettings& settings, EventHandler onEvent,
                                          GoneHandler onGone, std::string* error);
    // Closes the browser, waits a moment for it and kills it if it stays.
    ~Browser();

    // Sends the command and waits for its answer; its "result", or null with
    // the reason in *error (the protocol's error, a dead browser, a timeout).
    Json::Value call(const std::string& method, const Json::Value& params, const std::string& session,
                     std::string* error, int timeoutMs = 20000);
    // Sends the command without waiting; its answer is dropped. For the
    // event handler, which must not wait for the reader it runs on.
    void send(const std::string& method, const Json::Value& params, const std::string& session);

    bool alive() const;
    // "chromium-headless-shell 156.0.8078.159": the program and its version.
    std::string engineName() const;
    // The child's process id, which is also its process group's.
    int pid() const;

    Browser(const Browser&) = delete;
    Browser& operator=(const Browser&) = delete;

private:
    Browser();
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace webview
