#include "engine/Log.h"
#include "java/DefaultJavaClasses.h"
#include "java/JavaSideControl.h"
#include "java/JavaSideRegistry.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>

namespace jni {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;
using LookupKey = std::tuple<std::string, std::string>;

// A call as recorded: the names by address (a method id's own, kept for
// the process), the arguments by value.
struct Call {
    const std::string* className;
    const std::string* methodName;
    const std::string* signature;
    std::vector<Value> args;
    hosttest::RecordedCall record() const { return {*className, *methodName, *signature, args}; }
};

struct JavaSide {
    std::mutex lock;
    // Transparent comparisons: a call's look-up makes no copy of its names;
    // a call takes the method by a shared reference, not a copy.
    std::map<MethodKey, std::shared_ptr<const hosttest::StaticMethod>, std::less<>> methods;
    std::deque<Call> calls;
    std::map<LookupKey, size_t, std::less<>> lookups;

    // The default classes exist from the start, as they do in the app.
    JavaSide() { addDefaults(); }
    void addDefaults() {
        for (DefaultMethod& method : defaultJavaMethods()) {
            methods[MethodKey(method.className, method.methodName, method.signature)] =
                std::make_shared<const hosttest::StaticMethod>(std::move(method.method));
        }
    }
};

// Never destroyed: calls may still arrive from other threads while the process exits.
JavaSide& javaSide() {
    static JavaSide* side = new JavaSide();
    return *side;
}

std::atomic<size_t> g_misuses{0};
std::atomic<size_t> g_overflows{0};

}  // namespace

namespace registry {

bool classExists(const std::string& className) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    static const std::string kNone;
    auto found = side.methods.lower_bound(std::tie(className, kNone, kNone));
    return found != side.methods.end() && std::get<0>(found->first) == className;
}

bool lookUpStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    auto counted = side.lookups.find(std::tie(className, methodName));
    if (counted == side.lookups.end())
        side.lookups.emplace(LookupKey(className, methodName), 1);
    else
        ++counted->second;
    return side.methods.find(std::tie(className, methodName, signature)) != side.methods.end();
}

bool takeForCall(const std::string& className, const std::string& methodName, const std::string& signature,
                 const std::vector<Value>& args, std::shared_ptr<const hosttest::StaticMethod>* method) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    auto found = side.methods.find(std::tie(className, methodName, signature));
    if (found == side.methods.end()) return false;
    *method = found->second;
    side.calls.push_back({&className, &methodName, &signature, args});
    // A long desktop run must not grow without bound.
    if (side.calls.size() > hosttest::kMaxRecordedCalls) side.calls.pop_front();
    return true;
}

void reportMisuse(const char* format, ...) {
    char line[512];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    ++g_misuses;
    engine::log("[jni] %s", line);
}

void reportOverflow() {
    ++g_overflows;
    ++g_misuses;
    engine::log("[jni] local reference table overflow (%zu entries)", hosttest::kLocalReferenceLimit);
}

}  // namespace registry

namespace hosttest {

void registerStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, StaticMethod method) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods[MethodKey(className, methodName, signature)] =
        std::make_shared<const StaticMethod>(std::move(method));
}

void registerAnswer(const std::string& className, const std::string& methodName, const std::string& signature,
                    Value answer) {
    registerStaticMethod(className, methodName, signature,
                         [answer](const std::vector<Value>&) { return answer; });
}

void removeStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods.erase(MethodKey(className, methodName, signature));
}

void removeAllStaticMethods() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods.clear();
}

std::vector<RecordedCall> recordedCalls() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    std::vector<RecordedCall> calls;
    calls.reserve(side.calls.size());
    for (const Call& call : side.calls) calls.push_back(call.record());
    return calls;
}

std::vector<RecordedCall> recordedCallsTo(const std::string& className, const std::string& methodName) {
    std::vector<RecordedCall> matching;
    for (RecordedCall& call : recordedCalls()) {
        if (call.className == className && call.methodName == methodName) matching.push_back(std::move(call));
    }
    return matching;
}

void clearRecordedCalls() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.calls.clear();
}

size_t methodLookups(const std::string& className, const std::string& methodName) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    auto found = side.lookups.find(std::tie(className, methodName));
    return found == side.lookups.end() ? 0 : found->second;
}

void installDefaultJavaClasses() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.addDefaults();
}

void resetJavaSide() {
    {
        JavaSide& side = javaSide();
        std::lock_guard<std::mutex> guard(side.lock);
        side.methods.clear();
        side.calls.clear();
        side.lookups.clear();
        side.addDefaults();
    }
    g_misuses = 0;
    g_overflows = 0;
}

size_t localReferenceOverflows() {
    return g_overflows.load();
}

size_t referenceErrors() {
    return g_misuses.load();
}

void runOnJavaThread(const std::function<void()>& work) {
    std::thread thread(work);
    thread.join();
}

}  // namespace hosttest

}  // namespace jni
