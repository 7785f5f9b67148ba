// Test and desktop-host hook of the Java side stand-in: which static methods
// exist and what they answer, the record of every call the library made, the
// local-reference accounting of each thread, and calls of the library's
// native entry points as the Java side makes them (on the calling thread or
// on a Java thread of their own). Never used from the library's own code.
#pragma once

#include "java/JavaValue.h"
#include "java/Jni.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace jni {
namespace hosttest {

// ---- Scripted static methods ------------------------------------------------

// Receives the arguments converted to values (a null reference is Void; a
// null element of a string array reads as ""); the answer is converted to
// the signature's result (Void answers null, or zero for a primitive).
using StaticMethod = std::function<Value(const std::vector<Value>& args)>;

struct RecordedCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<Value> args;
};

// Adds or replaces the static method (class, name, signature). A class
// exists while it has at least one static method.
void registerStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, StaticMethod method);
// A method that always gives the same answer.
void registerAnswer(const std::string& className, const std::string& methodName, const std::string& signature,
                    Value answer);
// Makes the method missing; lookups of it fail from now on.
void removeStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature);
void removeAllStaticMethods();

// The calls made, oldest first (the latest kMaxRecordedCalls are kept).
const size_t kMaxRecordedCalls = 20000;
std::vector<RecordedCall> recordedCalls();
// The recorded calls of one method name (any signature) of one class.
std::vector<RecordedCall> recordedCallsTo(const std::string& className, const std::string& methodName);
void clearRecordedCalls();
// Static-method lookups (GetStaticMethodID) of that class and name since the
// last reset, found or not.
size_t methodLookups(const std::string& className, const std::string& methodName);

// Removes every method, clears the record, the lookup counts and the error
// count, and installs the default classes again. The default classes are
// installed when the stand-in starts.
void resetJavaSide();
// Adds the default classes (replacing same-named methods).
void installDefaultJavaClasses();

// ---- References -------------------------------------------------------------

// Live local references one thread may hold; one more fails (null, logged and
// counted as an overflow), as the real table would abort the app.
const size_t kLocalReferenceLimit = 512;
// Of the calling thread's environment.
size_t liveLocalReferences();
size_t peakLocalReferences();
// Starts the peak again from the current live count.
void resetPeakLocalReferences();
// String bytes taken with GetStringUTFChars and not yet released.
size_t unreleasedStringChars();
// Global references not yet deleted, of every thread.
size_t liveGlobalReferences();
// All threads: local-reference overflows, and misuses (deleted, foreign or
// unknown references, calls whose arguments or form do not match the
// signature, elements out of range), since the last reset.
size_t localReferenceOverflows();
size_t referenceErrors();

// While it lives, local references made on this thread belong to the frame;
// it deletes those left over when it ends, as returning to Java does.
class NativeFrame {
public:
    NativeFrame();
    ~NativeFrame();
    NativeFrame(const NativeFrame&) = delete;
    NativeFrame& operator=(const NativeFrame&) = delete;
    Env* env() const { return m_env; }

private:
    Env* m_env;
    uintptr_t m_mark;
};

// ---- Calling native entry points as the Java side -----------------------------

template <class P>
struct NativeArg {
    template <class A>
    static P make(Env*, const A& value) {
        static_assert(std::is_arithmetic<P>::value, "entry point parameter kind not supported");
        return static_cast<P>(value);
    }
};
template <>
struct NativeArg<jobject> {
    // A text becomes a Java string; nullptr passes the null string.
    static jobject make(Env* env, const char* text) { return text ? env->NewStringUTF(text) : nullptr; }
    static jobject make(Env* env, const std::string& text) { return env->NewStringUTF(text.c_str()); }
    static jobject make(Env*, std::nullptr_t) { return nullptr; }
};

// Calls the entry point on this thread with the Java arguments made from the
// given values (texts become Java strings), inside a native frame.
template <class R, class... P, class... A>
R callNative(R (*entry)(Env*, jobject, P...), const A&... args) {
    static_assert(sizeof...(P) == sizeof...(A), "one value per Java argument");
    NativeFrame frame;
    Env* env = frame.env();
    jclass caller = env->FindClass("java/lang/Object");
    return entry(env, caller, NativeArg<P>::make(env, args)...);
}

// Runs the function on a new Java thread and waits for it to end.
void runOnJavaThread(const std::function<void()>& work);

// Calls the entry point on a Java thread of its own, as the Java side does
// for callbacks that arrive off the rendering thread; waits for it to return.
template <class R, class... P, class... A>
R callNativeOnJavaThread(R (*entry)(Env*, jobject, P...), const A&... args) {
    if constexpr (std::is_void<R>::value) {
        runOnJavaThread([&] { callNative(entry, args...); });
    } else {
        R result{};
        runOnJavaThread([&] { result = callNative(entry, args...); });
        return result;
    }
}

// ---- Default classes --------------------------------------------------------

// The Java HUD drawn over web games, which the default side lacks: every
// method the native HUD bridge calls, each recorded with its signature and
// doing nothing; its height answers `height` pixels. Replaces same-named methods.
void installJavaHUD(int height = 0);

// The default answer of KSGenericUtils.IsConnectedToNetwork (true at start).
void setNetworkConnected(bool connected);
// The default answer of KSGenericUtils.IsNetworkConnectedToWifi: true at
// start, and never while the network is set disconnected.
void setWifiConnected(bool onWifi);

// The marketing service's inbox of the default KSLeanplumManager: empty after
// every reset of the Java side. GetInboxMessages answers the messages as the
// service's JSON; ReadMessage records the id and marks that message read.
struct InboxMessage {
    std::string messageId;
    std::string title;
    std::string subtitle;
    std::string imageFilePath;
    bool isRead = false;
};
void setInboxMessages(const std::vector<InboxMessage>& messages);
std::vector<InboxMessage> inboxMessages();
// The ids ReadMessage was called with, oldest first.
std::vector<std::string> inboxReads();

// Folders the default file saver works in, from the documents folder of
// engine/FileUtilsControl.h: finished downloads wait in "Download" and are
// moved to the same place under "Assets". Empty when no documents folder is set.
std::string fileSaverDownloadsFolder();
std::string fileSaverAssetsFolder();

// The fixed user-agent text of the default file saver.
extern const char kDefaultUserAgent[];

}  // namespace hosttest
}  // namespace jni
