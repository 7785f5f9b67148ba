// The web view stand-in's browser mode, inside the stand-in: the one browser
// of the process (started on first use, stopped at exit) and the target that
// plays the view. The Java-side calls run on the page's Java thread; the
// page's calls of its JavaScript interface come back through the Deliver
// callback from the browser's reader thread. Not for the library.
#pragma once

#include "webview/Browser.h"
#include "webview/WebGameScreen.h"

#include <json/value.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace webview {

class BrowserPage {
public:
    // The text one call of the interface carried; on the reader thread.
    using Deliver = std::function<void(const std::string& payload)>;
    // The browser or the view's renderer went away; on the reader thread.
    using Gone = std::function<void(const std::string& why)>;

    static BrowserPage& get();

    void configure(const BrowserSettings& settings, Deliver deliver, Gone gone);
    void disable();
    bool enabled() const;
    // Starts the browser when none runs: its engine name, or "" and *error.
    std::string ensureStarted(std::string* error);
    std::string engineName() const;
    int processId() const;

    // ---- The Java side's work, on the page's Java thread ----
    // Makes the view's target when there is none, sizes it and navigates it,
    // waiting for the page's load event. False with *error when it failed.
    bool load(const std::string& url, int width, int height, std::string* error);
    // Evaluates one script the library sent and records how it went.
    Evaluation evaluate(const std::string& kind, const std::string& script);
    bool setMetrics(int width, int height, bool portrait, std::string* error);

    // ---- The host's and the tests' own use ----
    // The value of an expression evaluated in the page, or null with *error.
    Json::Value valueOf(const std::string& expression, std::string* error);
    // Forgets the interface's calls seen so far; then waits until it is
    // called with exactly this text.
    void forgetPayloads();
    bool waitForPayload(const std::string& payload, int timeoutMs);
    std::vector<Evaluation> evaluations() const;
    std::vector<std::string> errors() const;
    void clearRecords();
    bool screenshot(std::vector<unsigned char>* png, std::string* error);
    // Stops the browser (at exit, or for a test that wants a fresh one).
    void stop();

private:
    BrowserPage() = default;
    void onEvent(const std::string& method, const Json::Value& params, const std::string& session);
    void onGone();
    std::shared_ptr<Browser> browser() const;
    void addError(const std::string& error);

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_enabled = false;
    BrowserSettings m_settings;
    Deliver m_deliver;
    Gone m_gone;
    std::shared_ptr<Browser> m_browser;
    std::string m_engine;
    std::string m_target;
    std::string m_session;
    int m_loads = 0;  // load events of the current session
    std::vector<std::string> m_payloads;
    std::vector<Evaluation> m_evaluations;
    std::vector<std::string> m_errors;
};

}  // namespace webview
