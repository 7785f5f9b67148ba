/*
 * Drives one page of a headless browser with DevTools commands and records what that page did. A
 * load starts the browser if none runs, makes and sets up a target, navigates it and waits for the
 * load event. Commands go out on the caller's thread while events come in on the browser's reader
 * thread; the two meet in the fields under m_lock, and m_changed wakes the waits. An empty
 * m_session means that no page is shown. Callers copy the browser pointer and the session under
 * the lock and wait for answers without it, because the reader thread needs the lock to handle
 * events.
 */
#include "webview/BrowserPage.h"

#include <json/reader.h>

#include <chrono>
#include <cstdlib>

namespace webview {

namespace {

// What a thrown script says: the exception's description, else the text.
std::string thrownText(const Json::Value& details) {
    // Indexing a const value yields null for an absent member, so a missing exception falls
    // through to the text. For example, a thrown Error has a description with its stack, while a
    // thrown string arrives as the value.
    const Json::Value& exception = details["exception"];
    if (exception["description"].isString()) return exception["description"].asString();
    if (exception["value"].isString()) return exception["value"].asString();
    return details["text"].asString();
}

// std::atexit takes a plain function without an object, hence this wrapper. The page object is not
// destroyed at exit, so no destructor would close the browser in its place.
void stopAtExit() {
    BrowserPage::get().stop();
}

}  // namespace

BrowserPage& BrowserPage::get() {
    static BrowserPage* page = new BrowserPage();  // Java threads may still call while the process exits
    return *page;
}

// Turns browser mode on without starting anything. A running browser keeps the settings it was
// started with, but the callbacks and the bundle server are read at each event and so change at
// once.
void BrowserPage::configure(const BrowserSettings& settings, Deliver deliver, Gone gone) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_enabled = true;
    m_settings = settings;
    m_deliver = std::move(deliver);
    m_gone = std::move(gone);
}

// Changes the mode flag alone; a running browser stays up until stop().
void BrowserPage::disable() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_enabled = false;
}

bool BrowserPage::enabled() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_enabled;
}

// Hands out a shared copy, so a caller in the middle of a command keeps the browser alive even if
// stop() drops m_browser meanwhile.
std::shared_ptr<Browser> BrowserPage::browser() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_browser;
}

// Takes m_lock itself, and the mutex is not recursive: code that already holds it must push to
// m_errors directly, as the end of load() does.
void BrowserPage::addError(const std::string& error) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_errors.push_back(error);
}

// Returns the running browser's name at once, else starts a new one. A browser that has died
// counts as none, so the next load after a crash gets a fresh process.
std::string BrowserPage::ensureStarted(std::string* error) {
    BrowserSettings settings;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_browser && m_browser->alive()) return m_engine;
        settings = m_settings;
    }
    // Started without m_lock held, since both callbacks take it on the reader thread. They may
    // capture this because the one instance is never destroyed.
    std::unique_ptr<Browser> started = Browser::start(
        settings,
        [this](const std::string& method, const Json::Value& params, const std::string& session) {
            onEvent(method, params, session);
        },
        [this] { onGone(); }, error);
    if (!started) return std::string();
    // The static's initializer runs once, after the first successful start, so later restarts do
    // not register the exit handler again.
    static const bool registered = [] { return std::atexit(stopAtExit) == 0; }();
    (void)registered;
    std::lock_guard<std::mutex> guard(m_lock);
    m_browser.reset(started.release());
    m_engine = m_browser->engineName();
    // The target and session ids belonged to the earlier process. Cleared, they make load() create
    // and set up a new target.
    m_target.clear();
    m_session.clear();
    return m_engine;
}

std::string BrowserPage::engineName() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_engine;
}

// Gives -1 both before a start and after the process has died.
int BrowserPage::processId() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_browser && m_browser->alive() ? m_browser->pid() : -1;
}

// Runs on the reader thread. It changes the records under m_lock, then wakes the waiting threads
// and calls out after the lock is released, so a callback may use this object again.
void BrowserPage::onEvent(const std::string& method, const Json::Value& params, const std::string& session) {
    Deliver deliver;
    Gone gone;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Drops the browser's own events and those of a session no longer in use, such as late
        // ones from a page whose crash has cleared m_session.
        if (session.empty() || session != m_session) return;
        if (method == "Runtime.bindingCalled" && params["name"].asString() == kJavaScriptInterface) {
            m_payloads.push_back(params["payload"].asString());
            deliver = m_deliver;
        } else if (method == "Fetch.requestPaused") {
            // The bundle server's request goes to the configured server, path and query kept.
            const std::string url = params["request"]["url"].asString();
            const std::string base = kBundleServer;
            Json::Value go(Json::objectValue);
            // A paused request hangs until it is continued, so one that does not match the bundle
            // server is continued too, with its address unchanged.
            go["requestId"] = params["requestId"];
            // The base ends in a slash, which the prefix cut removes and the joined text puts
            // back: the base followed by "a/b.js?v=1" becomes bundleServer followed by
            // "/a/b.js?v=1". The page does not see the change of address.
            if (url.compare(0, base.size(), base) == 0 && !m_settings.bundleServer.empty())
                go["url"] = m_settings.bundleServer + "/" + url.substr(base.size());
            // Sent without waiting: the answer would have to be read by this very thread.
            if (m_browser) m_browser->send("Fetch.continueRequest", go, session);
        } else if (method == "Page.loadEventFired") {
            ++m_loads;
        } else if (method == "Runtime.exceptionThrown") {
            m_errors.push_back("the page threw: " + thrownText(params["exceptionDetails"]));
        } else if (method == "Inspector.targetCrashed") {
            m_errors.push_back("the page's render process is gone");
            // An emptied session ends a waiting load() at once and makes later commands fail with
            // "no page is shown" until a load makes a new target.
            m_session.clear();
            m_target.clear();
            gone = m_gone;
        }
    }
    m_changed.notify_all();
    if (deliver) deliver(params["payload"].asString());
    if (gone) gone("the page's render process is gone");
}

// Runs on the reader thread when the pipe closes, which includes a close asked for by stop(). The
// callback is copied and then called without the lock, as in onEvent.
void BrowserPage::onGone() {
    Gone gone;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_errors.push_back("the browser exited");
        m_session.clear();
        m_target.clear();
        gone = m_gone;
    }
    m_changed.notify_all();
    if (gone) gone("the browser exited");
}

// Blocks for up to 20 seconds on the load event, on top of the commands' own waits, so it must not
// run on the reader thread that delivers that event.
bool BrowserPage::load(const std::string& url, int width, int height, std::string* error) {
    if (ensureStarted(error).empty()) {
        addError(*error);
        return false;
    }
    std::shared_ptr<Browser> running = browser();
    std::string session;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        session = m_session;
    }
    // Set up once for each target; later loads navigate the same one. It starts blank so that the
    // interception and the binding are in place before the real page's first script runs.
    if (session.empty()) {
        Json::Value target(Json::objectValue);
        target["url"] = "about:blank";
        const Json::Value made = running->call("Target.createTarget", target, "", error);
        if (made.isNull()) return false;
        Json::Value attach(Json::objectValue);
        attach["targetId"] = made["targetId"];
        // In flat mode, commands and events of the page travel over the browser's one connection,
        // marked with the session id that onEvent compares.
        attach["flatten"] = true;
        const Json::Value attached = running->call("Target.attachToTarget", attach, "", error);
        if (attached.isNull()) return false;
        session = attached["sessionId"].asString();
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_target = made["targetId"].asString();
            // Stored before Fetch.enable below, because onEvent ignores events of an unknown
            // session and a paused request would then stay paused.
            m_session = session;
        }
        std::string bundleServer;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            bundleServer = m_settings.bundleServer;
        }
        if (!bundleServer.empty()) {
            Json::Value intercept(Json::objectValue);
            intercept["patterns"][0]["urlPattern"] = std::string(kBundleServer) + "*";
            if (running->call("Fetch.enable", intercept, session, error).isNull()) return false;
        }
        Json::Value binding(Json::objectValue);
        binding["name"] = kJavaScriptInterface;
        // Without these two domains enabled, the exception and load events that onEvent counts on
        // would not be sent.
        for (const char* method : {"Runtime.enable", "Page.enable"})
            if (running->call(method, Json::Value(), session, error).isNull()) return false;
        if (running->call("Runtime.addBinding", binding, session, error).isNull()) return false;
    }
    // Sized before navigating, so the page's first layout already has the view's dimensions. A
    // load starts out as landscape.
    if (!setMetrics(width, height, false, error)) return false;
    int loadsBefore = 0;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Read before the navigation is sent, since the load event can arrive before the wait
        // below begins. With 3 loads seen so far, the wait ends at 4.
        loadsBefore = m_loads;
    }
    Json::Value navigate(Json::objectValue);
    navigate["url"] = url;
    const Json::Value went = running->call("Page.navigate", navigate, session, error);
    if (went.isNull()) return false;
    // A navigation that fails in the network still gets a normal answer; the failure shows in
    // errorText alone.
    if (went["errorText"].isString() && !went["errorText"].asString().empty()) {
        *error = "the page did not load: " + went["errorText"].asString();
        addError(*error);
        return false;
    }
    std::unique_lock<std::mutex> guard(m_lock);
    // The wait also ends when the session changes, so a crash is noticed at once and not after the
    // full 20 seconds. The second test then tells a crash from a load.
    if (!m_changed.wait_for(guard, std::chrono::seconds(20),
                            [&] { return m_loads > loadsBefore || m_session != session; }) ||
        m_session != session) {
        *error = "the page did not finish loading";
        m_errors.push_back(*error);
        return false;
    }
    return true;
}

bool BrowserPage::setMetrics(int width, int height, bool portrait, std::string* error) {
    std::shared_ptr<Browser> running = browser();
    std::string session;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        session = m_session;
    }
    if (!running || session.empty()) {
        *error = "no page is shown";
        return false;
    }
    Json::Value metrics(Json::objectValue);
    // Sizes below 1 are raised to 1, because the protocol takes 0 as "no override" and would fall
    // back to the browser's own size.
    metrics["width"] = width > 0 ? width : 1;
    metrics["height"] = height > 0 ? height : 1;
    // One CSS pixel per image pixel, so a screenshot has the size set here.
    metrics["deviceScaleFactor"] = 1;
    metrics["mobile"] = false;
    metrics["screenOrientation"]["type"] = portrait ? "portraitPrimary" : "landscapePrimary";
    metrics["screenOrientation"]["angle"] = portrait ? 0 : 90;
    return !running->call("Emulation.setDeviceMetricsOverride", metrics, session, error).isNull();
}

// Records each script with its outcome, including one refused for lack of a page. Promises are not
// awaited, so a script whose promise is rejected later still counts as ok.
Evaluation BrowserPage::evaluate(const std::string& kind, const std::string& script) {
    Evaluation done;
    done.kind = kind;
    done.script = script;
    std::shared_ptr<Browser> running = browser();
    std::string session;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        session = m_session;
    }
    if (!running || session.empty()) {
        done.error = "no page is shown";
    } else {
        Json::Value params(Json::objectValue);
        params["expression"] = script;
        params["returnByValue"] = true;
        std::string error;
        const Json::Value result = running->call("Runtime.evaluate", params, session, &error);
        if (result.isNull())
            done.error = error;
        else if (result.isMember("exceptionDetails"))
            done.error = thrownText(result["exceptionDetails"]);
        else
            done.ok = true;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    m_evaluations.push_back(done);
    return done;
}

// The text is pasted in as the argument of JSON.stringify, so it must be one expression and not a
// statement: "1 + 1" comes back as the text "2" and is parsed to the number 2. A null result can
// be a real value; *error is written only on failure.
Json::Value BrowserPage::valueOf(const std::string& expression, std::string* error) {
    std::shared_ptr<Browser> running = browser();
    std::string session;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        session = m_session;
    }
    if (!running || session.empty()) {
        *error = "no page is shown";
        return Json::Value();
    }
    Json::Value params(Json::objectValue);
    // Messages posted before are handled first; the value goes over as JSON
    // text (undefined and null both come back as null).
    params["expression"] =
        "(async () => { if (window.ZBRPage) await window.ZBRPage.settle(); return JSON.stringify(" +
        expression + "); })()";
    params["returnByValue"] = true;
    // The wrapper is an async function; without this the answer would describe the promise and not
    // the text it resolves to.
    params["awaitPromise"] = true;
    const Json::Value result = running->call("Runtime.evaluate", params, session, error);
    if (result.isNull()) return Json::Value();
    if (result.isMember("exceptionDetails")) {
        *error = thrownText(result["exceptionDetails"]);
        return Json::Value();
    }
    const Json::Value& text = result["result"]["value"];
    if (!text.isString()) return Json::Value(Json::nullValue);
    Json::Value value;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    const std::string json = text.asString();
    std::string errors;
    if (!reader->parse(json.data(), json.data() + json.size(), &value, &errors)) {
        *error = "the page's value is not JSON: " + errors;
        return Json::Value();
    }
    return value;
}

void BrowserPage::forgetPayloads() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_payloads.clear();
}

// Searches the payloads already recorded as well as new ones, so a call that came in before the
// wait counts. Hence forgetPayloads() belongs before the action that triggers the call, not after
// it.
bool BrowserPage::waitForPayload(const std::string& payload, int timeoutMs) {
    std::unique_lock<std::mutex> guard(m_lock);
    return m_changed.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] {
        for (const std::string& seen : m_payloads)
            if (seen == payload) return true;
        return false;
    });
}

std::vector<Evaluation> BrowserPage::evaluations() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_evaluations;
}

std::vector<std::string> BrowserPage::errors() const {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_errors;
}

void BrowserPage::clearRecords() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_payloads.clear();
    m_evaluations.clear();
    m_errors.clear();
}

bool BrowserPage::screenshot(std::vector<unsigned char>* png, std::string* error) {
    std::shared_ptr<Browser> running = browser();
    std::string session;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        session = m_session;
    }
    if (!running || session.empty()) {
        *error = "no page is shown";
        return false;
    }
    Json::Value params(Json::objectValue);
    params["format"] = "png";
    const Json::Value shot = running->call("Page.captureScreenshot", params, session, error);
    if (shot.isNull()) return false;
    // Base64 to bytes.
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Collects 6 bits per character and emits a byte whenever 8 are there. "iV" gives 34 * 64 + 21
    // = 2197 in 12 bits; shifted right by 4 that is 137, the first byte of a PNG. Padding is
    // skipped, and leftover bits at the end are dropped.
    png->clear();
    int bits = 0;
    unsigned value = 0;
    for (char c : shot["data"].asString()) {
        const size_t at = alphabet.find(c);
        if (at == std::string::npos) continue;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            png->push_back(static_cast<unsigned char>((value >> bits) & 0xFF));
        }
    }
    return !png->empty();
}

void BrowserPage::stop() {
    std::shared_ptr<Browser> running;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Swapped out under the lock but closed after it is released: closing waits for the child,
        // and onGone on the reader thread takes the same lock.
        running.swap(m_browser);
        m_session.clear();
        m_target.clear();
    }
    // The last holder closes it; a Java-side call still running keeps it a moment longer.
}

}  // namespace webview
