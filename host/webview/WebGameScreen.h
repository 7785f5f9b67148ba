// The stand-in for the Java class "com/zobrin/zbrjavalib/NativeWebGameScreen"
// and the web game it shows, on the scriptable Java side: its thirteen static
// methods (each recorded by the Java side, each can be made missing), the
// view's state, and a page that plays the web game. The page reads its launch
// URL and every text posted to it, checking signatures and time stamps, and
// sends texts back through the library's native entry points from a Java
// thread of its own. By default the page is C++ with its own digest code and
// URLs are only composed and kept; in browser mode (useBrowser) the view is a
// target of a real headless browser that loads the URL (anew at each
// Reload: a fresh page), evaluates every text
// and script the library sends and calls the library through its JavaScript
// interface. For tests and the desktop host, never the library.
#pragma once

#include "java/Jni.h"
#include "webview/Browser.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace webview {

constexpr const char* kJavaClass = "com/zobrin/zbrjavalib/NativeWebGameScreen";
// The JavaScript interface the view gives its page: a function taking the
// text of one message, which reaches the library's nativeJSCallBack.
constexpr const char* kJavaScriptInterface = "NativeWebGameScreen";

// The library's five entry points, handed over as the Java side's native
// registration does.
struct NativeEntryPoints {
    void (*jsCallBack)(jni::Env*, jni::jobject, jni::jstring) = nullptr;
    void (*gameLoaded)(jni::Env*, jni::jobject) = nullptr;
    void (*hudOrientationChanged)(jni::Env*, jni::jobject) = nullptr;
    void (*renderProcessGone)(jni::Env*, jni::jobject) = nullptr;
    void (*orientationChanged)(jni::Env*, jni::jobject, jni::jboolean) = nullptr;
};

struct MethodSpec {
    const char* name;
    const char* signature;
};
// The thirteen static methods, in the order the class declares them.
const std::vector<MethodSpec>& webGameScreenMethods();

// What the Java side knows of the view (and of the hidden background view).
struct ViewState {
    bool exists = false;  // CreateView made it, DestroyView took it down
    bool visible = false;
    int creates = 0;
    std::string webViewClass;
    std::string url;
    int width = 0;
    int height = 0;
    bool needsNativeHUD = false;
    int screenHeightOffset = 0;
    bool wideScreenLayout = false;
    bool playerIdInURL = false;
    int viewOption = 0;
    bool autoRotate = false;
    int reloads = 0;
    bool autoRotateEnabled = false;
    // -1 until the first call of its method.
    int volume = -1;
    int musicVolume = -1;
    int sfxVolume = -1;
    std::string slotMachineConfig;
    std::string backgroundURL;  // empty when none is loaded
};

// One text the page received.
struct ReceivedText {
    std::string text;
    std::string event;          // "" when the text is not a JSON object with "event"
    bool hasSignature = false;  // it carries "hashValue"
    bool signatureValid = false;
    bool hasTimeStamp = false;
    int64_t timeStamp = 0;
    // Greater than every stamp received before (messages and the launch URL).
    bool timeStampRising = false;
    // A "set_machine_data" text's machine data as the game reads it: Base64,
    // then percent-decoded. Empty for other texts.
    std::string machineData;
};

// What the page makes of its launch URL.
struct LaunchCheck {
    std::string url;
    std::string machineName;    // "machineName" of the query
    std::string userId;         // "userID"
    bool hasSignature = false;  // "hashValue", over the coins
    bool signatureValid = false;
    bool hasTimeStamp = false;
    int64_t timeStamp = 0;
    // "machineData" decoded from its Base64; empty without one.
    std::string machineData;
    bool machineDataIsObject = false;  // it parses as a JSON object
    bool hasMachineSignature = false;  // "machineHashValue", over the decoded text
    bool machineSignatureValid = false;
};

// One script the Java side evaluated in the browser's page for the library:
// "post" for a posted text (delivered as window.postMessage of the text),
// "config" for the slot machine configuration script.
struct Evaluation {
    std::string kind;
    std::string script;
    bool ok = false;
    std::string error;  // what the script threw, or why it could not run
};

// ---- Browser mode ----
// From the next view on, the page is the browser's (started on first use,
// one per process, stopped at exit); a browser that dies is reported and the
// view calls the library's renderProcessGone. Works before or after
// installWebGameScreen.
void useBrowser(const BrowserSettings& settings);
// Back to the C++ page.
void useStandInPage();
bool browserMode();
// Starts the browser now: the engine's name ("chromium-headless-shell 156.0...."),
// or "" with the reason in *error.
std::string startBrowser(std::string* error);
// Stops the browser now (it stops at exit otherwise); the next view starts
// one with the settings then in force.
void stopBrowser();
// The browser's process id, -1 when none runs.
int browserProcessId();
// The scripts evaluated for the library so far, oldest first, and every
// failure of the page seen (uncaught errors, loads that failed, a dead browser).
std::vector<Evaluation> evaluations();
std::vector<std::string> pageErrors();
void clearEvaluations();
// Evaluates an expression of the caller's own in the page (no Java-side
// call): its value as JSON, or null with *error when it threw.
Json::Value evaluateInPage(const std::string& expression, std::string* error);
// The browser's picture of the shown view's page and its place in the
// window: PNG bytes of the page at (x, y) from the window's top left, width
// x height pixels (the view's size, as CreateView gave it). The Java side
// lays the view across the window's full width at its bottom, raised by the
// screen height offset CreateView gave: the native HUD above it, the margin
// of the scaled layout below it. A view taller than the window starts above
// its top (y below 0).
struct PageShot {
    std::vector<unsigned char> png;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// The shown view's page in a window windowHeight pixels high. False with
// *error when no view is shown or the browser cannot draw it.
bool capturePage(int windowHeight, PageShot* shot, std::string* error);

// Installs the class with all thirteen methods and a fresh page and view state.
void installWebGameScreen(const NativeEntryPoints& entries);
// Makes one method missing (its lookup fails from now on).
void removeWebGameScreenMethod(const std::string& name);
ViewState viewState();

// Called with ("load", url) at every CreateView and LoadURLInBackground and
// with ("post", text) at every text posted to the page, on the calling
// thread; in browser mode also with ("browser", what failed) when the
// browser cannot start, a page cannot load or the browser goes, and with ("evaluated", "ok: script" or
// "error: what: script") after each evaluation, on the page's Java thread.
using Observer = std::function<void(const std::string& kind, const std::string& text)>;
void setObserver(Observer observer);

// The page's signing rule: the MD5 digest, in lower-case hex, of the machine
// name, "|", the text, "|", the player's prefixed user id and the secret.
std::string pageSignature(const std::string& machineName, const std::string& text, const std::string& userId,
                          const std::string& secret);

// The page of the running web game. One per process, reset by installWebGameScreen.
class WebGamePage {
public:
    static WebGamePage& get();

    // The secret shared with the library (a deployment setting).
    void setSecret(const std::string& secret);
    // Ids the page signs with; taken from each launch URL, or set here.
    void setIdentity(const std::string& machineName, const std::string& userId);
    std::string machineName() const;
    std::string userId() const;

    LaunchCheck launch() const;
    std::vector<ReceivedText> received() const;
    void clearReceived();
    // The page's own digest of the text signed as the envelope says.
    std::string sign(const std::string& signedText) const;

    // ---- Texts to the library, each through nativeJSCallBack on the page's Java thread ----
    // The page's next time stamp: one more than the greatest it has sent or
    // received, or the given floor when that is greater.
    int64_t nextTimeStamp(int64_t floor = 0);
    // The object's members (a JSON object text) with "timeStamp" and, last,
    // "hashValue" appended; returns the text sent.
    std::string sendSigned(const std::string& object);
    std::string sendSignedWithStamp(const std::string& object, int64_t stamp);
    // Replays the last signed text exactly.
    std::string sendReplay();
    // Signed properly but stamped below the last one sent.
    std::string sendOutOfOrder(const std::string& object);
    // Stamped and carrying a "hashValue" that does not match.
    std::string sendMisSigned(const std::string& object);
    // Signed, but with spaces around the "hashValue" member.
    std::string sendSpaced(const std::string& object);
    // As it stands: unsigned protocols and texts that are not JSON.
    std::string sendRaw(const std::string& text);
    // Browser mode: the browser page's own scripted step of its round
    // (ZBRGame.play: "loaded", "cardSelect", ...), signed and sent by the
    // page, stamped above `floor` too (a new page knows only the stamps it
    // has seen); the text sent, "" for a step the page does not know or the C++ page.
    std::string playStep(const std::string& step, int64_t floor = 0);
    // The game's ask for the machine data kept for it: a signed
    // "machine_data_request" naming the page's user and machine.
    std::string requestMachineData();

    // ---- The other entry points, on the page's Java thread ----
    void reportLoaded();
    void turnHUD();
    void renderProcessGone();
    void turnDevice(bool portrait);

    // Waits until everything queued on the page's Java thread has been called.
    void flush();

    // The stand-in's own use: what the Java methods hand to the page, and
    // work done on the page's Java thread in its order (browser mode).
    void onLoad(const std::string& url);
    void onPost(const std::string& text);
    void reset(const NativeEntryPoints& entries);
    void runOnJavaThread(std::function<void()> work);
    // A text of the browser's page, handed to nativeJSCallBack on the Java thread.
    void deliverText(const std::string& text);

    WebGamePage(const WebGamePage&) = delete;
    WebGamePage& operator=(const WebGamePage&) = delete;

private:
    WebGamePage();
    ~WebGamePage();
    struct Impl;
    Impl* m_impl;
};

}  // namespace webview
