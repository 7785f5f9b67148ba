/*
 * Stands in for the Java class behind a web view: the library's static calls land in registered
 * functions that update a shared view state, check the signatures on what was sent and tell an
 * observer. The page's answers go to the library's native entry points from one work thread, in
 * the order they were queued. The page is played by the C++ code here or, in browser mode, by a
 * real page that is asked through script expressions. installWebGameScreen() comes first, since it
 * sets the entry points and registers the methods. flush() waits for the work thread, so nothing
 * running on that thread may call it.
 */
#include "webview/WebGameScreen.h"

#include "java/JavaSideControl.h"
#include "webview/BrowserPage.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <openssl/evp.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

namespace webview {

namespace {

// JNI descriptors: the argument types in parentheses, then V for no result. Registration and
// removal both use the name together with this text.
const char kString[] = "(Ljava/lang/String;)V";
const char kInt[] = "(I)V";
const char kNone[] = "()V";

// What the Java class itself remembers, under a lock of its own, apart from the page's state in
// WebGamePage::Impl.
struct Shared {
    std::mutex lock;
    ViewState view;
    Observer observer;
};

Shared& shared() {
    static Shared* state = new Shared();  // Java threads may still call while the process exits
    return *state;
}

// Copies the observer and calls it without the lock, so it may ask for viewState() or replace
// itself. It runs on the reporting thread: the library's caller, the Java thread or the browser's
// reader thread.
void notify(const std::string& kind, const std::string& text) {
    Observer observer;
    {
        std::lock_guard<std::mutex> guard(shared().lock);
        observer = shared().observer;
    }
    if (observer) observer(kind, text);
}

// The change runs with the lock held, so it must not call viewState(), notify() or updateView(),
// which would lock the same mutex again.
template <class F>
void updateView(F change) {
    std::lock_guard<std::mutex> guard(shared().lock);
    change(shared().view);
}

// Two lower-case digits per byte, high half first: 0xAF becomes "af". The case matters because
// hashes are compared as plain text.
std::string hexOf(const unsigned char* bytes, unsigned int length) {
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 0x0F];
    }
    return out;
}

// Gives 32 hexadecimal digits, or an empty text if the digest fails.
std::string md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) return std::string();
    return hexOf(digest, length);
}

bool inBrowser() {
    return BrowserPage::get().enabled();
}

// A text as a JavaScript string literal (JSON's quoting is JavaScript's).
std::string quoted(const std::string& text) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, Json::Value(text));
}

}  // namespace

std::string pageSignature(const std::string& machineName, const std::string& text, const std::string& userId,
                          const std::string& secret) {
    // No separator stands between the user id and the secret: "m", "t", "u" and "s" hash as
    // "m|t|us". signLocked() builds the same text when it is given "m|t".
    return md5Hex(machineName + "|" + text + "|" + userId + secret);
}

namespace {

// The value of one query parameter ("" when absent), as it stands.
std::string queryValue(const std::string& url, const std::string& name) {
    // Walks the pairs after the question mark and returns the first match without percent
    // decoding. From "?a=1&coins=25" the name "coins" gives "25".
    const size_t query = url.find('?');
    if (query == std::string::npos) return std::string();
    size_t start = query + 1;
    while (start <= url.size()) {
        size_t end = url.find('&', start);
        if (end == std::string::npos) end = url.size();
        const std::string pair = url.substr(start, end - start);
        // Comparing the name together with its "=" keeps "coins" from matching a longer name such
        // as "coinsTotal".
        if (pair.compare(0, name.size() + 1, name + "=") == 0) return pair.substr(name.size() + 1);
        start = end + 1;
    }
    return std::string();
}

// Standard Base64 with "=" padding; stops at the first character outside it.
std::string decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0;
    unsigned value = 0;
    for (char c : text) {
        const size_t at = alphabet.find(c);
        if (at == std::string::npos) break;
        // Each character adds 6 bits, and a byte leaves as soon as 8 are there. "TW" gives 19 * 64
        // + 22 = 1238 in 12 bits; shifted right by 4 that is 77, the letter M, with 4 bits kept
        // for the next byte.
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

// Gives -1 for a character that is not a hexadecimal digit, which decodePercent() takes as "leave
// the text alone".
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "%" and two hexadecimal digits become that byte; anything else stays.
std::string decodePercent(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The bounds test comes first, so a "%" among the last two characters is copied as it
        // stands. "%7B" becomes 7 * 16 + 11 = 123, an opening brace.
        if (text[i] == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
            hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// An array, number or string parses as JSON but still gives false here.
bool isJsonObject(const std::string& text) {
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    return Json::parseFromStream(builder, in, &root, &errors) && root.isObject();
}

// Takes plain digits, with no sign or spaces. Eighteen digits fit in an int64_t whatever they are,
// so the sum cannot overflow. On failure *stamp keeps its earlier value.
bool parseStamp(const std::string& digits, int64_t* stamp) {
    if (digits.empty() || digits.size() > 18) return false;
    int64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    *stamp = value;
    return true;
}

// The object's text without its closing brace, ready for more members.
bool openObject(const std::string& object, std::string* open, bool* hasMembers) {
    // Looks at the last non-blank character without parsing the text. '{"a":1}' opens to '{"a":1'
    // with members, and '{}' opens to '{' without, which decides whether the next member needs a
    // comma before it.
    size_t end = object.find_last_not_of(" \t\r\n");
    if (end == std::string::npos || object[end] != '}') return false;
    *open = object.substr(0, end);
    size_t last = open->find_last_not_of(" \t\r\n");
    *hasMembers = last != std::string::npos && (*open)[last] != '{';
    return true;
}

}  // namespace

// One table serves registration and removal. A new row also needs its own branch in methodFor(),
// whose last line would otherwise treat it as EnableAutoRotate.
const std::vector<MethodSpec>& webGameScreenMethods() {
    static const std::vector<MethodSpec> methods = {
        {"CreateView", "(Ljava/lang/String;Ljava/lang/String;IIZIZZIZ)V"},
        {"ShowView", kNone},
        {"HideView", kNone},
        {"DestroyView", kNone},
        {"SetSlotMachineConfig", kString},
        {"SetVolume", kInt},
        {"SetSFXVolume", kInt},
        {"SetMusicVolume", kInt},
        {"Reload", kNone},
        {"PostMessagesToKSMachine", kString},
        {"LoadURLInBackground", kString},
        {"UnloadURLInBackground", kNone},
        {"EnableAutoRotate", kNone},
    };
    return methods;
}

// ---- The page ---------------------------------------------------------------

struct WebGamePage::Impl {
    // Guards the fields down to lastSigned. It is not held while work is queued or flushed,
    // because queued work can reach the library, which may post back and need it in onPost().
    mutable std::mutex lock;
    NativeEntryPoints entries;
    // Survives reset(), unlike the identity and the stamps.
    std::string secret;
    std::string machineName;
    std::string userId;
    LaunchCheck launch;
    std::vector<ReceivedText> received;
    // The highest stamp seen from the library, in a launch address or a posted text. It only rises
    // between resets.
    int64_t greatestReceived = 0;
    // The highest stamp the C++ page has sent; nextTimeStamp() goes above it.
    int64_t lastSent = 0;
    // The text that sendReplay() repeats. Mis-signed, spaced and raw sends leave it alone.
    std::string lastSigned;

    // The page's Java thread and its queue.
    std::mutex queueLock;
    // Shared by the work thread, which waits for work, and by flush(), which waits for idleness.
    // Both sides therefore use notify_all: waking a single waiter could pick the wrong one.
    std::condition_variable queueChanged;
    std::deque<std::function<void()>> queue;
    // True while a piece of work taken off the queue is running. The queue can be empty by then,
    // so flush() has to test both.
    bool busy = false;
    std::unique_ptr<std::thread> thread;

    // The caller holds lock, since this reads the user id and the secret.
    std::string signLocked(const std::string& signedText) const {
        return md5Hex(signedText + "|" + userId + secret);
    }

    // Queues the work and returns without waiting, so it may be called from the browser's reader
    // thread or from work already running. The thread starts with the first piece of work.
    void run(std::function<void()> work) {
        std::unique_lock<std::mutex> guard(queueLock);
        if (!thread) thread.reset(new std::thread([this] { loop(); }));
        queue.push_back(std::move(work));
        queueChanged.notify_all();
    }

    void loop() {
        for (;;) {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> guard(queueLock);
                queueChanged.wait(guard, [this] { return !queue.empty(); });
                work = std::move(queue.front());
                queue.pop_front();
                busy = true;
            }
            // Runs without queueLock, so the work can itself queue more.
            work();
            {
                std::lock_guard<std::mutex> guard(queueLock);
                busy = false;
            }
            queueChanged.notify_all();
        }
    }

    // Waits until the queue is empty and nothing runs, including work added in the meantime.
    // Called on the Java thread it would not return, since busy stays true for the very work that
    // is waiting.
    void flush() {
        std::unique_lock<std::mutex> guard(queueLock);
        queueChanged.wait(guard, [this] { return queue.empty() && !busy; });
    }

    NativeEntryPoints entryPoints() const {
        std::lock_guard<std::mutex> guard(lock);
        return entries;
    }

    // Takes lock through entryPoints(), so callers must have released it. The entry points are
    // copied into the work when it is queued. With no callback set the text is dropped.
    void sendText(const std::string& text) {
        const NativeEntryPoints points = entryPoints();
        if (!points.jsCallBack) return;
        run([points, text] { jni::hosttest::callNative(points.jsCallBack, text); });
    }

    // The envelope: the members, "timeStamp", then "hashValue" last. Empty
    // when the object is not an object text.
    bool envelope(const std::string& object, int64_t stamp, std::string* signedPart, std::string* hash) {
        // With the object {"event":"x"} and stamp 5, signedPart becomes
        // {"event":"x","timeStamp":5}, and the hash covers the machine name, a bar and exactly
        // that text. The sender then adds hashValue, so a reader who cuts that member out gets the
        // signed text back. The caller holds lock.
        std::string open;
        bool hasMembers = false;
        if (!openObject(object, &open, &hasMembers)) return false;
        *signedPart = open + (hasMembers ? "," : "") + "\"timeStamp\":" + std::to_string(stamp) + "}";
        *hash = signLocked(machineName + "|" + *signedPart);
        return true;
    }
};

namespace {

// The browser's page: its own functions (window.ZBRPage), evaluated once the
// Java side's queued work is done.
Json::Value pageValue(const std::string& expression) {
    // A failure gives null and its reason is dropped. The callers rely on JsonCpp reading null as
    // an empty text, false or an empty list. Because of the flush this must not run on the Java
    // thread or with the page's lock held.
    WebGamePage::get().flush();
    std::string error;
    return BrowserPage::get().valueOf(expression, &error);
}

// A send of the page's: the text it handed to its interface, once that text
// is on its way to the library (queued on the Java thread).
std::string pageSend(const std::string& expression) {
    // Earlier payloads are forgotten first, so an equal text sent before cannot be taken for this
    // one.
    BrowserPage::get().forgetPayloads();
    const Json::Value sent = pageValue(expression);
    const std::string text = sent.isString() ? sent.asString() : std::string();
    // Waits at most 5 seconds and returns the text even when the wait runs out. An empty text
    // means the page sent nothing, so there is nothing to wait for.
    if (!text.empty()) BrowserPage::get().waitForPayload(text, 5000);
    return text;
}

// Absent members, or a null value as a whole, become empty texts, false and 0. The stamp's type is
// tested first because asInt64() throws on a text.
LaunchCheck launchFrom(const Json::Value& read) {
    LaunchCheck check;
    check.url = read["url"].asString();
    check.machineName = read["machineName"].asString();
    check.userId = read["userId"].asString();
    check.hasSignature = read["hasSignature"].asBool();
    check.signatureValid = read["signatureValid"].asBool();
    check.hasTimeStamp = read["hasTimeStamp"].asBool();
    check.timeStamp = read["timeStamp"].isNumeric() ? read["timeStamp"].asInt64() : 0;
    check.machineData = read["machineData"].asString();
    check.machineDataIsObject = read["machineDataIsObject"].asBool();
    check.hasMachineSignature = read["hasMachineSignature"].asBool();
    check.machineSignatureValid = read["machineSignatureValid"].asBool();
    return check;
}

// Reads one entry of the page's list with the same defaults for absent members as launchFrom().
ReceivedText receivedFrom(const Json::Value& read) {
    ReceivedText got;
    got.text = read["text"].asString();
    got.event = read["event"].asString();
    got.hasSignature = read["hasSignature"].asBool();
    got.signatureValid = read["signatureValid"].asBool();
    got.hasTimeStamp = read["hasTimeStamp"].asBool();
    got.timeStamp = read["timeStamp"].isNumeric() ? read["timeStamp"].asInt64() : 0;
    got.timeStampRising = read["timeStampRising"].asBool();
    got.machineData = read["machineData"].asString();
    return got;
}

}  // namespace

WebGamePage& WebGamePage::get() {
    static WebGamePage* page = new WebGamePage();  // its Java thread runs until the process ends
    return *page;
}

WebGamePage::WebGamePage() : m_impl(new Impl()) {}
// Defaulted here and not in the header, since unique_ptr needs the complete Impl to delete it.
WebGamePage::~WebGamePage() = default;

// Lets queued calls to the old entry points finish before new ones replace them, so it must not
// run on the Java thread. The secret stays as it was.
void WebGamePage::reset(const NativeEntryPoints& entries) {
    flush();
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->entries = entries;
    m_impl->machineName.clear();
    m_impl->userId.clear();
    m_impl->launch = LaunchCheck();
    m_impl->received.clear();
    m_impl->greatestReceived = 0;
    m_impl->lastSent = 0;
    m_impl->lastSigned.clear();
}

void WebGamePage::setSecret(const std::string& secret) {
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->secret = secret;
}

// In browser mode both the page and the C++ copy are set. The page is asked before the lock is
// taken, because pageValue() waits for queued work that may need that lock.
void WebGamePage::setIdentity(const std::string& machineName, const std::string& userId) {
    if (inBrowser()) pageValue("ZBRPage.setIdentity(" + quoted(machineName) + ", " + quoted(userId) + ")");
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->machineName = machineName;
    m_impl->userId = userId;
}

// In browser mode the page's own answer counts, and the C++ copy is not consulted.
std::string WebGamePage::machineName() const {
    if (inBrowser()) return pageValue("ZBRPage.machineName()").asString();
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->machineName;
}

std::string WebGamePage::userId() const {
    if (inBrowser()) return pageValue("ZBRPage.userId()").asString();
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->userId;
}

// The result of the latest load as the current page judged it. onLoad() fills the C++ copy in both
// modes, but it is returned only outside the browser.
LaunchCheck WebGamePage::launch() const {
    if (inBrowser()) return launchFrom(pageValue("ZBRPage.launch()"));
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->launch;
}

std::vector<ReceivedText> WebGamePage::received() const {
    if (inBrowser()) {
        std::vector<ReceivedText> texts;
        // A null answer has no elements, so a page that cannot be asked gives an empty list.
        for (const Json::Value& read : pageValue("ZBRPage.received()")) texts.push_back(receivedFrom(read));
        return texts;
    }
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->received;
}

// Clears the C++ list in both modes, since onPost() fills it in both.
void WebGamePage::clearReceived() {
    if (inBrowser()) pageValue("ZBRPage.clearReceived()");
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->received.clear();
}

// Appends a bar, the user id and the secret before hashing; the machine name is not added, so the
// caller includes it where it is wanted.
std::string WebGamePage::sign(const std::string& signedText) const {
    if (inBrowser()) return pageValue("ZBRPage.sign(" + quoted(signedText) + ")").asString();
    std::lock_guard<std::mutex> guard(m_impl->lock);
    return m_impl->signLocked(signedText);
}

// Checks a launch address as the page would on opening. It is called for each CreateView in either
// mode.
void WebGamePage::onLoad(const std::string& url) {
    LaunchCheck check;
    check.url = url;
    check.machineName = queryValue(url, "machineName");
    check.userId = queryValue(url, "userID");
    const std::string hash = queryValue(url, "hashValue");
    const std::string stamp = queryValue(url, "timeStamp");
    check.hasTimeStamp = parseStamp(stamp, &check.timeStamp);
    std::lock_guard<std::mutex> guard(m_impl->lock);
    // Set before the signatures are checked, because signLocked() uses the stored user id. A
    // missing parameter keeps the earlier identity.
    if (!check.machineName.empty()) m_impl->machineName = check.machineName;
    if (!check.userId.empty()) m_impl->userId = check.userId;
    check.hasSignature = !hash.empty();
    if (check.hasSignature) {
        const std::string coins = queryValue(url, "coins");
        // The stamp goes in as the text found in the address, not as the parsed number, so leading
        // zeros still count. With machine m, stamp 7, coins 50 and user u, the hash covers
        // "m|7|50|u" followed directly by the secret.
        check.signatureValid = m_impl->signLocked(check.machineName + "|" + stamp + "|" + coins) == hash;
    }
    // The second signature covers this decoded text, not the Base64 form in the address.
    check.machineData = decodeBase64(queryValue(url, "machineData"));
    check.machineDataIsObject = !check.machineData.empty() && isJsonObject(check.machineData);
    const std::string machineHash = queryValue(url, "machineHashValue");
    check.hasMachineSignature = !machineHash.empty();
    if (check.hasMachineSignature)
        check.machineSignatureValid =
            m_impl->signLocked(check.machineName + "|" + stamp + "|" + check.machineData) == machineHash;
    // The launch stamp counts as received, so a posted text has to carry a later one to be marked
    // as rising.
    if (check.hasTimeStamp && check.timeStamp > m_impl->greatestReceived)
        m_impl->greatestReceived = check.timeStamp;
    m_impl->launch = check;
}

// Records each text the library posts, even one that is not JSON; such a text has no event or
// stamp, though its signature is still looked for.
void WebGamePage::onPost(const std::string& text) {
    ReceivedText got;
    got.text = text;
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    if (Json::parseFromStream(builder, in, &root, &errors) && root.isObject()) {
        if (root["event"].isString()) got.event = root["event"].asString();
        // The data is Base64 around percent-encoded text, so it is decoded in that order.
        if (got.event == "set_machine_data" && root["machineData"].isString())
            got.machineData = decodePercent(decodeBase64(root["machineData"].asString()));
        const Json::Value& stamp = root["timeStamp"];
        // A stamp is taken as a whole number or as a text of digits.
        if (stamp.isIntegral()) {
            got.hasTimeStamp = true;
            got.timeStamp = stamp.asInt64();
        } else if (stamp.isString()) {
            got.hasTimeStamp = parseStamp(stamp.asString(), &got.timeStamp);
        }
    }
    // The signature covers the text with the hashValue member cut out exactly.
    const std::string marker = ",\"hashValue\":\"";
    // The member is found by its exact spelling, with the comma before it and no spaces. A text
    // spaced differently counts as unsigned even if it is valid JSON.
    const size_t at = text.find(marker);
    std::lock_guard<std::mutex> guard(m_impl->lock);
    if (at != std::string::npos) {
        const size_t valueStart = at + marker.size();
        const size_t close = text.find('"', valueStart);
        if (close != std::string::npos) {
            got.hasSignature = true;
            const std::string hash = text.substr(valueStart, close - valueStart);
            // From {"event":"x","timeStamp":5,"hashValue":"ab"} this leaves
            // {"event":"x","timeStamp":5}. The original bytes are kept, since parsing and writing
            // again could change order or spacing and so the hash.
            const std::string rest = text.substr(0, at) + text.substr(close + 1);
            got.signatureValid = m_impl->signLocked(m_impl->machineName + "|" + rest) == hash;
        }
    }
    if (got.hasTimeStamp) {
        // Strictly greater, so a repeated stamp is not rising. After 10, a 12 rises; an 11 after
        // that does not, and the greatest stays 12.
        got.timeStampRising = got.timeStamp > m_impl->greatestReceived;
        if (got.timeStampRising) m_impl->greatestReceived = got.timeStamp;
    }
    m_impl->received.push_back(got);
}

// Gives one more than the highest stamp sent or received, or the floor if that is higher: with 4
// sent and 9 received it is 10, and with a floor of 50 it is 50. Nothing is reserved, so the same
// value comes back until a send records it.
int64_t WebGamePage::nextTimeStamp(int64_t floor) {
    if (inBrowser()) {
        const Json::Value next = pageValue("ZBRPage.nextTimeStamp(" + std::to_string(floor) + ")");
        return next.isNumeric() ? next.asInt64() : floor;
    }
    std::lock_guard<std::mutex> guard(m_impl->lock);
    int64_t next = std::max(m_impl->lastSent, m_impl->greatestReceived) + 1;
    return next > floor ? next : floor;
}

std::string WebGamePage::sendSigned(const std::string& object) {
    if (inBrowser()) return pageSend("ZBRPage.sendSigned(" + quoted(object) + ")");
    return sendSignedWithStamp(object, nextTimeStamp());
}

// Returns the exact text sent, or an empty text when the object cannot be opened, in which case
// nothing is sent.
std::string WebGamePage::sendSignedWithStamp(const std::string& object, int64_t stamp) {
    if (inBrowser())
        return pageSend("ZBRPage.sendSignedWithStamp(" + quoted(object) + ", " + std::to_string(stamp) + ")");
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        std::string part;
        std::string hash;
        if (!m_impl->envelope(object, stamp, &part, &hash)) return std::string();
        // Drops the closing brace of the signed part and puts hashValue last, in the spelling that
        // onPost() looks for.
        text = part.substr(0, part.size() - 1) + ",\"hashValue\":\"" + hash + "\"}";
        // An older stamp given on purpose does not lower lastSent, so later stamps keep rising.
        if (stamp > m_impl->lastSent) m_impl->lastSent = stamp;
        m_impl->lastSigned = text;
    }
    m_impl->sendText(text);
    return text;
}

// Repeats the last signed text byte for byte, with its old stamp and its still matching hash.
// Before the first signed send it returns an empty text and sends nothing.
std::string WebGamePage::sendReplay() {
    if (inBrowser()) return pageSend("ZBRPage.sendReplay()");
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        text = m_impl->lastSigned;
    }
    if (!text.empty()) m_impl->sendText(text);
    return text;
}

// Sends a correctly signed text whose stamp is one below the last one sent: after 10 it carries 9.
// If nothing was sent yet the stamp is 0.
std::string WebGamePage::sendOutOfOrder(const std::string& object) {
    if (inBrowser()) return pageSend("ZBRPage.sendOutOfOrder(" + quoted(object) + ")");
    int64_t stamp = 0;
    std::string lastSigned;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        stamp = m_impl->lastSent > 0 ? m_impl->lastSent - 1 : 0;
        // Saved because sendSignedWithStamp() overwrites it; it is put back below. That call locks
        // for itself, so the lock is released before it.
        lastSigned = m_impl->lastSigned;
    }
    const std::string text = sendSignedWithStamp(object, stamp);
    // A stale text is not what a replay repeats.
    std::lock_guard<std::mutex> guard(m_impl->lock);
    m_impl->lastSigned = lastSigned;
    return text;
}

std::string WebGamePage::sendMisSigned(const std::string& object) {
    if (inBrowser()) return pageSend("ZBRPage.sendMisSigned(" + quoted(object) + ")");
    const int64_t stamp = nextTimeStamp();
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        std::string part;
        std::string hash;
        if (!m_impl->envelope(object, stamp, &part, &hash)) return std::string();
        // Changes the last digit to a different one, a 0 to 1 and others to 0. The hash keeps its
        // length and form but no longer matches.
        hash.back() = hash.back() == '0' ? '1' : '0';
        text = part.substr(0, part.size() - 1) + ",\"hashValue\":\"" + hash + "\"}";
        // The stamp is used up even though the signature is wrong, so the next send gets a later
        // one.
        m_impl->lastSent = stamp;
    }
    m_impl->sendText(text);
    return text;
}

// The hash is right for the signed part, but blanks surround the hashValue member. The text parses
// to the same JSON, while a search for the exact member spelling does not find it.
std::string WebGamePage::sendSpaced(const std::string& object) {
    if (inBrowser()) return pageSend("ZBRPage.sendSpaced(" + quoted(object) + ")");
    const int64_t stamp = nextTimeStamp();
    std::string text;
    {
        std::lock_guard<std::mutex> guard(m_impl->lock);
        std::string part;
        std::string hash;
        if (!m_impl->envelope(object, stamp, &part, &hash)) return std::string();
        text = part.substr(0, part.size() - 1) + ", \"hashValue\" : \"" + hash + "\" }";
        m_impl->lastSent = stamp;
    }
    m_impl->sendText(text);
    return text;
}

// Sends the text as given and leaves the stamps and the replay text unchanged.
std::string WebGamePage::sendRaw(const std::string& text) {
    if (inBrowser()) return pageSend("ZBRPage.sendRaw(" + quoted(text) + ")");
    m_impl->sendText(text);
    return text;
}

std::string WebGamePage::playStep(const std::string& step, int64_t floor) {
    if (!inBrowser()) return std::string();
    // The test for window.ZBRGame makes a page without that object answer with an empty text
    // instead of throwing.
    return pageSend("(window.ZBRGame ? window.ZBRGame.play(" + quoted(step) + ", " + std::to_string(floor) +
                    ") : \"\")");
}

// The writer escapes the ids, and JsonCpp puts members in name order, giving event, machineID,
// userID. sendSigned() then adds the stamp and the hash.
std::string WebGamePage::requestMachineData() {
    if (inBrowser()) return pageSend("ZBRPage.requestMachineData()");
    Json::Value request(Json::objectValue);
    request["event"] = "machine_data_request";
    request["userID"] = userId();
    request["machineID"] = machineName();
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return sendSigned(Json::writeString(writer, request));
}

// Queued behind earlier sends, so the library hears of the load after them. Without an entry point
// nothing happens; the next two methods work the same way.
void WebGamePage::reportLoaded() {
    const NativeEntryPoints points = m_impl->entryPoints();
    if (points.gameLoaded) m_impl->run([points] { jni::hosttest::callNative(points.gameLoaded); });
}

void WebGamePage::turnHUD() {
    const NativeEntryPoints points = m_impl->entryPoints();
    if (points.hudOrientationChanged)
        m_impl->run([points] { jni::hosttest::callNative(points.hudOrientationChanged); });
}

// In browser mode this is called on the reader thread, which is why it queues the native call and
// does not wait for it.
void WebGamePage::renderProcessGone() {
    const NativeEntryPoints points = m_impl->entryPoints();
    if (points.renderProcessGone)
        m_impl->run([points] { jni::hosttest::callNative(points.renderProcessGone); });
}

// In browser mode the new size is queued before the native call, so the page has been turned by
// the time the library hears of it.
void WebGamePage::turnDevice(bool portrait) {
    const NativeEntryPoints points = m_impl->entryPoints();
    if (inBrowser()) {
        // The browser's page turns with the device: its sides swap.
        const ViewState view = viewState();
        // Taking the smaller and the larger side gives the right result however the view is
        // stored: 1280 by 720 turns to 720 by 1280 for portrait, and a second portrait turn
        // changes nothing. The stored view keeps its size.
        const int width = portrait ? std::min(view.width, view.height) : std::max(view.width, view.height);
        const int height = portrait ? std::max(view.width, view.height) : std::min(view.width, view.height);
        m_impl->run([width, height, portrait] {
            std::string error;
            BrowserPage::get().setMetrics(width, height, portrait, &error);
        });
    }
    if (points.orientationChanged)
        m_impl->run([points, portrait] { jni::hosttest::callNative(points.orientationChanged, portrait); });
}

void WebGamePage::flush() {
    m_impl->flush();
}

void WebGamePage::runOnJavaThread(std::function<void()> work) {
    m_impl->run(std::move(work));
}

// Receives the page's interface calls on the browser's reader thread and queues them, so that
// thread stays free to read on.
void WebGamePage::deliverText(const std::string& text) {
    m_impl->sendText(text);
}

// ---- The Java class ---------------------------------------------------------

namespace {

using Args = std::vector<jni::Value>;

// Evaluates a script the library sent, on the Java thread after the view's
// earlier work (its load), and says how it went.
void evaluateForLibrary(const std::string& kind, const std::string& script) {
    WebGamePage::get().runOnJavaThread([kind, script] {
        const Evaluation done = BrowserPage::get().evaluate(kind, script);
        // Reported on the Java thread, so the observer must not call anything that flushes, such
        // as evaluations().
        notify("evaluated", (done.ok ? "ok: " : "error: " + done.error + ": ") + script);
    });
}

// A method that only changes the view's state.
template <class F>
jni::hosttest::StaticMethod changing(F change) {
    // The change is copied into the registered function and runs under the view's lock at each
    // call.
    return [change](const Args&) {
        updateView(change);
        return jni::Value();
    };
}

// Builds the function registered for one method name. Arguments come in the order of the
// descriptor in webGameScreenMethods().
jni::hosttest::StaticMethod methodFor(const std::string& name) {
    if (name == "CreateView") {
        return [](const Args& a) {
            const std::string url = a.size() > 1 ? a[1].asString() : std::string();
            updateView([&](ViewState& v) {
                v.exists = true;
                v.visible = true;
                ++v.creates;
                v.webViewClass = a.size() > 0 ? a[0].asString() : std::string();
                v.url = url;
                // A shorter argument list leaves the size and the options at their earlier values.
                if (a.size() >= 10) {
                    v.width = a[2].asInt();
                    v.height = a[3].asInt();
                    v.needsNativeHUD = a[4].asBool();
                    v.screenHeightOffset = a[5].asInt();
                    v.wideScreenLayout = a[6].asBool();
                    v.playerIdInURL = a[7].asBool();
                    v.viewOption = a[8].asInt();
                    v.autoRotate = a[9].asBool();
                }
            });
            // The address is checked before the observer is told, so an observer can already read
            // launch() outside browser mode.
            WebGamePage::get().onLoad(url);
            notify("load", url);
            if (inBrowser()) {
                const ViewState view = viewState();
                // The load waits for the page, so it runs on the Java thread and not in the
                // library's call. Scripts the library sends next queue behind it and find the page
                // loaded. The view is copied, so later changes do not alter this load's size.
                WebGamePage::get().runOnJavaThread([url, view] {
                    std::string error;
                    if (!BrowserPage::get().load(url, view.width, view.height, &error))
                        notify("browser", "the page did not load: " + error);
                });
            }
            return jni::Value();
        };
    }
    if (name == "ShowView") return changing([](ViewState& v) { v.visible = true; });
    if (name == "HideView") return changing([](ViewState& v) { v.visible = false; });
    if (name == "DestroyView") {
        return [](const Args&) {
            updateView([](ViewState& v) {
                v.exists = false;
                v.visible = false;
            });
            // The browser's page outlives its view, as the C++ page does: a
            // game's last words after the view went still reach the library.
            // The next view's load navigates the same target.
            return jni::Value();
        };
    }
    if (name == "SetSlotMachineConfig") {
        return [](const Args& a) {
            const std::string script = a.empty() ? std::string() : a[0].asString();
            updateView([&](ViewState& v) { v.slotMachineConfig = script; });
            // The same text is kept in the view state and run in the page as a script.
            if (inBrowser()) evaluateForLibrary("config", script);
            return jni::Value();
        };
    }
    if (name == "SetVolume" || name == "SetSFXVolume" || name == "SetMusicVolume") {
        return [name](const Args& a) {
            const int on = a.empty() ? 0 : a[0].asInt();
            updateView([&](ViewState& v) {
                // One function serves the three volumes and picks its field by the captured name.
                // A call without arguments stores 0.
                int& field = name == "SetVolume"      ? v.volume
                             : name == "SetSFXVolume" ? v.sfxVolume
                                                      : v.musicVolume;
                field = on;
            });
            return jni::Value();
        };
    }
    if (name == "Reload") {
        return [](const Args&) {
            // Counted even when there is no view to reload.
            updateView([](ViewState& v) { ++v.reloads; });
            // The view loads its address anew: in the browser a fresh page,
            // which knows nothing of what the last one saw or sent.
            const ViewState view = viewState();
            if (inBrowser() && view.exists && !view.url.empty()) {
                WebGamePage::get().runOnJavaThread([view] {
                    std::string error;
                    if (!BrowserPage::get().load(view.url, view.width, view.height, &error))
                        notify("browser", "the page did not reload: " + error);
                });
            }
            return jni::Value();
        };
    }
    if (name == "PostMessagesToKSMachine") {
        return [](const Args& a) {
            const std::string text = a.empty() ? std::string() : a[0].asString();
            // Checked and recorded before the observer hears of it and, in browser mode, before
            // the page gets it.
            WebGamePage::get().onPost(text);
            notify("post", text);
            // The view hands each text to the page as a message event.
            if (inBrowser()) evaluateForLibrary("post", "window.postMessage(" + quoted(text) + ", \"*\");");
            return jni::Value();
        };
    }
    if (name == "LoadURLInBackground") {
        return [](const Args& a) {
            const std::string url = a.empty() ? std::string() : a[0].asString();
            // The address is stored and reported; no page is loaded for it.
            updateView([&](ViewState& v) { v.backgroundURL = url; });
            notify("load", url);
            return jni::Value();
        };
    }
    if (name == "UnloadURLInBackground") return changing([](ViewState& v) { v.backgroundURL.clear(); });
    // Reached by EnableAutoRotate, the one name in the table without a test above.
    return changing([](ViewState& v) { v.autoRotateEnabled = true; });
}

}  // namespace

// The reset comes first because it waits for work still queued from before; then the view state
// starts afresh and the methods are registered. It must not be called on the Java thread.
void installWebGameScreen(const NativeEntryPoints& entries) {
    WebGamePage::get().reset(entries);
    updateView([](ViewState& v) { v = ViewState(); });
    for (const MethodSpec& method : webGameScreenMethods())
        jni::hosttest::registerStaticMethod(kJavaClass, method.name, method.signature,
                                            methodFor(method.name));
}

// The table supplies the descriptor that removal needs. A name that is not in the table changes
// nothing.
void removeWebGameScreenMethod(const std::string& name) {
    for (const MethodSpec& method : webGameScreenMethods()) {
        if (name == method.name) jni::hosttest::removeStaticMethod(kJavaClass, method.name, method.signature);
    }
}

// Returns a copy, so it does not follow later changes.
ViewState viewState() {
    std::lock_guard<std::mutex> guard(shared().lock);
    return shared().view;
}

// Selects browser mode without starting the browser; startBrowser() or the first load does that.
// Both callbacks run on the reader thread and only queue work for the library, but the observer is
// called there directly and must not flush.
void useBrowser(const BrowserSettings& settings) {
    BrowserPage::get().configure(
        settings, [](const std::string& text) { WebGamePage::get().deliverText(text); },
        [](const std::string& why) {
            notify("browser", "gone (" + why + ")");
            WebGamePage::get().renderProcessGone();
        });
}

// A running browser is left alone, so stopBrowser() is still needed to end it early.
void useStandInPage() {
    BrowserPage::get().disable();
}

bool browserMode() {
    return inBrowser();
}

std::string startBrowser(std::string* error) {
    const std::string engine = BrowserPage::get().ensureStarted(error);
    if (engine.empty()) notify("browser", "cannot start: " + *error);
    return engine;
}

// Flushed first, so loads and scripts already queued finish with the browser still there.
void stopBrowser() {
    WebGamePage::get().flush();
    BrowserPage::get().stop();
}

int browserProcessId() {
    return BrowserPage::get().processId();
}

// Scripts run on the Java thread after the library's call has returned; the flush makes those
// already queued show up in the result.
std::vector<Evaluation> evaluations() {
    WebGamePage::get().flush();
    return BrowserPage::get().evaluations();
}

std::vector<std::string> pageErrors() {
    WebGamePage::get().flush();
    return BrowserPage::get().errors();
}

// Without the flush, a script still queued would add its record after the clearing.
void clearEvaluations() {
    WebGamePage::get().flush();
    BrowserPage::get().clearRecords();
}

Json::Value evaluateInPage(const std::string& expression, std::string* error) {
    WebGamePage::get().flush();
    return BrowserPage::get().valueOf(expression, error);
}

// The view must exist and be visible. The flush lets a queued load or turn finish, so the picture
// shows its result.
bool capturePage(int windowHeight, PageShot* shot, std::string* error) {
    const ViewState view = viewState();
    if (!view.exists || !view.visible) {
        *error = "no view is shown";
        return false;
    }
    WebGamePage::get().flush();
    if (!BrowserPage::get().screenshot(&shot->png, error)) return false;
    shot->x = 0;
    // Puts the view's lower edge screenHeightOffset above the window's, with y counted from the
    // top: a window of 800, an offset of 50 and a height of 700 give 50.
    shot->y = windowHeight - view.screenHeightOffset - view.height;
    shot->width = view.width;
    shot->height = view.height;
    return true;
}

// An empty observer turns the reports off. A report that has already copied the old observer can
// still arrive after this returns.
void setObserver(Observer observer) {
    std::lock_guard<std::mutex> guard(shared().lock);
    shared().observer = std::move(observer);
}

}  // namespace webview
