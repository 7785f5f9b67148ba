#include "engine/Log.h"
#include "java/DefaultJavaClasses.h"
#include "java/JavaSideControl.h"
#include "java/JavaSideRegistry.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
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
    const std::string* className = nullptr;
    const std::string* methodName = nullptr;
    const std::string* signature = nullptr;
    std::vector<Value> args;
    hosttest::RecordedCall record() const { return {*className, *methodName, *signature, args}; }
};

// The latest kMaxRecordedCalls calls, oldest first. Once full, each new call
// takes the oldest one's place and its storage: a list read one Java call per
// element records thousands of calls without an allocation for each.
class CallRecord {
public:
    void add(const std::string* className, const std::string* methodName, const std::string* signature,
             const std::vector<Value>& args) {
        size_t at;
        if (m_count < hosttest::kMaxRecordedCalls) {
            at = (m_first + m_count) % hosttest::kMaxRecordedCalls;
            ++m_count;
        } else {
            at = m_first;
            m_first = (m_first + 1) % hosttest::kMaxRecordedCalls;
        }
        if (at == m_calls.size()) m_calls.emplace_back();
        Call& call = m_calls[at];
        call.className = className;
        call.methodName = methodName;
        call.signature = signature;
        call.args.assign(args.begin(), args.end());
    }
    size_t size() const { return m_count; }
    // The i-th oldest call.
    const Call& at(size_t i) const { return m_calls[(m_first + i) % hosttest::kMaxRecordedCalls]; }
    void clear() {
        m_calls.clear();
        m_first = 0;
        m_count = 0;
    }

private:
    // Grows to kMaxRecordedCalls and then stays; starts at index 0 until full.
    std::vector<Call> m_calls;
    size_t m_first = 0;
    size_t m_count = 0;
};

struct JavaSide {
    std::mutex lock;
    // Transparent comparisons: a call's look-up makes no copy of its names;
    // a call takes the method by a shared reference, not a copy.
    std::map<MethodKey, std::shared_ptr<const hosttest::StaticMethod>, std::less<>> methods;
    // Moves on with every change of `methods`, which makes every method id's
    // slot stale (see registry::CallSlot).
    uint64_t generation = 1;
    CallRecord calls;
    std::map<LookupKey, size_t, std::less<>> lookups;

    // The default classes exist from the start, as they do in the app.
    JavaSide() { addDefaults(); }
    void addDefaults() {
        for (DefaultMethod& method : defaultJavaMethods()) {
            methods[MethodKey(method.className, method.methodName, method.signature)] =
                std::make_shared<const hosttest::StaticMethod>(std::move(method.method));
        }
        ++generation;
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
                 CallSlot* slot, const std::vector<Value>& args,
                 std::shared_ptr<const hosttest::StaticMethod>* method) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    if (slot->generation != side.generation) {
        auto found = side.methods.find(std::tie(className, methodName, signature));
        // Map entries stay where they are until erased, and erasing one moves the generation on.
        slot->method = found == side.methods.end() ? nullptr : &found->second;
        slot->generation = side.generation;
    }
    if (!slot->method) return false;
    *method = *slot->method;
    // A long desktop run must not grow without bound: the record keeps the latest calls.
    side.calls.add(&className, &methodName, &signature, args);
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
    ++side.generation;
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
    ++side.generation;
}

void removeAllStaticMethods() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods.clear();
    ++side.generation;
}

std::vector<RecordedCall> recordedCalls() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    std::vector<RecordedCall> calls;
    calls.reserve(side.calls.size());
    for (size_t i = 0; i < side.calls.size(); ++i) calls.push_back(side.calls.at(i).record());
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
