#include "java/Jni.h"

#include "engine/Log.h"
#include "java/DefaultJavaClasses.h"
#include "java/JavaSideControl.h"

#include <deque>
#include <map>
#include <mutex>
#include <tuple>

namespace jni {

namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;

struct JavaSide {
    std::mutex lock;
    std::map<MethodKey, hosttest::StaticMethod> methods;
    std::deque<hosttest::RecordedCall> calls;

    // The default classes exist from the start, as they do in the app.
    JavaSide() { addDefaults(); }
    void addDefaults() {
        for (DefaultMethod& method : defaultJavaMethods()) {
            methods[MethodKey(method.className, method.methodName, method.signature)] =
                std::move(method.method);
        }
    }
};

// Never destroyed: calls may still arrive from other threads while the process exits.
JavaSide& javaSide() {
    static JavaSide* side = new JavaSide();
    return *side;
}

// One argument kind of a JNI signature; `any` accepts every value (other
// object types the stand-in does not model).
struct ArgKind {
    bool any = false;
    Value::Type type = Value::Type::Void;
};

bool parseArgs(const std::string& signature, std::vector<ArgKind>* kinds) {
    if (signature.empty() || signature[0] != '(') return false;
    size_t i = 1;
    while (i < signature.size() && signature[i] != ')') {
        ArgKind kind;
        size_t start = i;
        bool array = false;
        while (i < signature.size() && signature[i] == '[') {
            array = true;
            ++i;
        }
        if (i >= signature.size()) return false;
        char c = signature[i];
        if (c == 'L') {
            size_t end = signature.find(';', i);
            if (end == std::string::npos) return false;
            i = end + 1;
        } else {
            ++i;
        }
        std::string token = signature.substr(start, i - start);
        if (token == "Z") {
            kind.type = Value::Type::Bool;
        } else if (token == "B" || token == "C" || token == "S" || token == "I") {
            kind.type = Value::Type::Int;
        } else if (token == "J") {
            kind.type = Value::Type::Long;
        } else if (token == "F" || token == "D") {
            kind.type = Value::Type::Double;
        } else if (token == "Ljava/lang/String;") {
            kind.type = Value::Type::String;
        } else if (token == "[Ljava/lang/String;") {
            kind.type = Value::Type::StringArray;
        } else if (token == "Ljava/util/HashMap;" || token == "Ljava/util/Map;") {
            kind.type = Value::Type::StringMap;
        } else if (array || c == 'L') {
            kind.any = true;
        } else {
            return false;
        }
        kinds->push_back(kind);
    }
    return i < signature.size();
}

bool argsMatch(const std::string& signature, const std::vector<Value>& args) {
    std::vector<ArgKind> kinds;
    if (!parseArgs(signature, &kinds) || kinds.size() != args.size()) return false;
    for (size_t i = 0; i < kinds.size(); ++i) {
        if (!kinds[i].any && kinds[i].type != args[i].type()) return false;
    }
    return true;
}

}  // namespace

bool Value::operator==(const Value& other) const {
    if (m_type != other.m_type) return false;
    switch (m_type) {
        case Type::Void:
            return true;
        case Type::Bool:
            return m_bool == other.m_bool;
        case Type::Int:
        case Type::Long:
            return m_long == other.m_long;
        case Type::Double:
            return m_double == other.m_double;
        case Type::String:
            return m_text == other.m_text;
        case Type::StringArray:
            return m_array == other.m_array;
        case Type::StringMap:
            return m_map == other.m_map;
    }
    return false;
}

bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature) {
    info = MethodInfo();
    if (!className || !methodName || !signature) return false;
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    if (side.methods.count(MethodKey(className, methodName, signature)) == 0) return false;
    info.valid = true;
    info.className = className;
    info.methodName = methodName;
    info.signature = signature;
    return true;
}

Value callStaticMethod(const MethodInfo& info, const std::vector<Value>& args) {
    if (!info.valid) return Value();
    if (!argsMatch(info.signature, args)) {
        engine::log("[jni] arguments do not match %s.%s %s", info.className.c_str(), info.methodName.c_str(),
                    info.signature.c_str());
        return Value();
    }
    hosttest::StaticMethod method;
    {
        JavaSide& side = javaSide();
        std::lock_guard<std::mutex> guard(side.lock);
        auto found = side.methods.find(MethodKey(info.className, info.methodName, info.signature));
        // Removed since it was resolved: the call goes nowhere.
        if (found == side.methods.end()) return Value();
        method = found->second;
        side.calls.push_back({info.className, info.methodName, info.signature, args});
        // A long desktop run must not grow without bound.
        if (side.calls.size() > hosttest::kMaxRecordedCalls) side.calls.pop_front();
    }
    // Outside the lock: a method may itself reach the Java side again.
    return method ? method(args) : Value();
}

namespace hosttest {

void registerStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, StaticMethod method) {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods[MethodKey(className, methodName, signature)] = std::move(method);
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
    return std::vector<RecordedCall>(side.calls.begin(), side.calls.end());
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

void installDefaultJavaClasses() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.addDefaults();
}

void resetJavaSide() {
    JavaSide& side = javaSide();
    std::lock_guard<std::mutex> guard(side.lock);
    side.methods.clear();
    side.calls.clear();
    side.addDefaults();
}

}  // namespace hosttest

}  // namespace jni
