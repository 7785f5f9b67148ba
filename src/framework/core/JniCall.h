// The Java bridge's shared mechanics. Outward, a wrapper resolves its static
// method (once per process: the class is kept by a global reference, so its
// method id stays valid, as JNI allows), builds the Java arguments, calls,
// converts the result and deletes every local reference it made; a class or
// method that cannot be resolved calls nothing, gives "", false, 0 or an
// empty list, and is looked up again on the next call. Inward, an entry point converts its Java texts and
// posts one notification whose payload it made with its own reference and
// releases after posting: entry points may run on Java threads, and the
// autorelease pool belongs to the main thread.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/Object.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"
#include "java/Jni.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Wrappers and entry points have C linkage; some wrappers return owned texts.
#if defined(__clang__)
#define ZBR_JNI_BEGIN                \
    _Pragma("clang diagnostic push") \
        _Pragma("clang diagnostic ignored \"-Wreturn-type-c-linkage\"") extern "C" {
#define ZBR_JNI_END \
    }               \
    _Pragma("clang diagnostic pop")
#else
#define ZBR_JNI_BEGIN extern "C" {
#define ZBR_JNI_END }
#endif

namespace jnicall {

// Owns one local reference and deletes it when it goes out of scope.
class LocalRef {
public:
    LocalRef() = default;
    LocalRef(jni::Env* env, jni::jobject ref) : m_env(env), m_ref(ref) {}
    ~LocalRef() { reset(); }
    LocalRef(LocalRef&& other) noexcept : m_env(other.m_env), m_ref(other.m_ref) { other.m_ref = nullptr; }
    LocalRef& operator=(LocalRef&& other) noexcept;
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;

    jni::jobject get() const { return m_ref; }
    void reset();

private:
    jni::Env* m_env = nullptr;
    jni::jobject m_ref = nullptr;
};

// ---- Native to Java: each returns a new local reference owned by the caller ----

// A null text passes as "".
jni::jstring NewJavaString(jni::Env* env, const char* text);
jni::jstring NewJavaString(jni::Env* env, const std::string& text);
// Element i is a Java string of the i-th text; each element's own reference is
// deleted before the next is made, so any length fits the reference table.
jni::jobjectArray NewJavaStringArray(jni::Env* env, const std::vector<std::string>& texts);
// The array's engine strings (other objects pass as ""); null gives length 0.
jni::jobjectArray NewJavaStringArray(jni::Env* env, engine::Array* strings);
// A java/util/HashMap with one "put" per entry, keys and values as Java
// strings, in the dictionary's order (values that are not engine strings pass
// as ""); null for no dictionary.
jni::jobject NewJavaHashMap(jni::Env* env, engine::Dictionary* strings);
// The dictionary as two arrays of equal length, element i of both from the
// i-th entry; null gives two empty arrays.
jni::jobjectArray NewJavaKeysArray(jni::Env* env, engine::Dictionary* strings);
jni::jobjectArray NewJavaValuesArray(jni::Env* env, engine::Dictionary* strings);

// ---- Java to native -----------------------------------------------------------

// Copies the text and releases its characters; null gives "". The reference
// itself stays with the caller.
std::string ToNativeString(jni::Env* env, jni::jstring string);
// The same text appended to `out` (nothing for null).
void AppendNativeString(jni::Env* env, jni::jstring string, std::string* out);
// In array order, each element's reference deleted after reading; null gives
// an empty list.
std::vector<std::string> ToNativeStringList(jni::Env* env, jni::jobjectArray array);

// ---- Wrapper calls ------------------------------------------------------------

// Markers for the two forms of a dictionary argument.
struct HashMapOf {
    engine::Dictionary* dictionary;
};
struct KeysOf {
    engine::Dictionary* dictionary;
};
struct ValuesOf {
    engine::Dictionary* dictionary;
};
// A Java object the caller built (a local reference) after resolving with
// ResolvedStaticMethod; the argument deletes it after the call.
struct Adopt {
    jni::jobject ref;
};

// One Java argument made from a native value, holding the local reference it
// made until the call has returned. Texts become Java strings, bool `Z`,
// 32-bit integers `I`, 64-bit integers `J`, float `F`, double `D`; lists of
// texts and engine arrays become string arrays.
class JavaArg {
public:
    JavaArg(jni::Env* env, const char* text) : JavaArg(env, NewJavaString(env, text)) {}
    JavaArg(jni::Env* env, const std::string& text) : JavaArg(env, NewJavaString(env, text)) {}
    JavaArg(jni::Env*, bool v) : m_value(v) {}
    JavaArg(jni::Env*, int32_t v) : m_value(v) {}
    JavaArg(jni::Env*, long v) : m_value(v) {}
    JavaArg(jni::Env*, long long v) : m_value(v) {}
    JavaArg(jni::Env*, float v) : m_value(v) {}
    JavaArg(jni::Env*, double v) : m_value(v) {}
    JavaArg(jni::Env* env, const std::vector<std::string>& texts)
        : JavaArg(env, NewJavaStringArray(env, texts)) {}
    JavaArg(jni::Env* env, engine::Array* strings) : JavaArg(env, NewJavaStringArray(env, strings)) {}
    JavaArg(jni::Env* env, HashMapOf map) : JavaArg(env, NewJavaHashMap(env, map.dictionary)) {}
    JavaArg(jni::Env* env, KeysOf map) : JavaArg(env, NewJavaKeysArray(env, map.dictionary)) {}
    JavaArg(jni::Env* env, ValuesOf map) : JavaArg(env, NewJavaValuesArray(env, map.dictionary)) {}
    JavaArg(jni::Env* env, Adopt object) : JavaArg(env, object.ref) {}
    // Any other pointer (a dictionary without its marker) is refused at compile time.
    template <class T>
    JavaArg(jni::Env*, T*) = delete;

    const jni::jvalue& value() const { return m_value; }

private:
    JavaArg(jni::Env* env, jni::jobject made) : m_value(made), m_ref(env, made) {}
    jni::jvalue m_value;
    LocalRef m_ref;
};

// A static method for one call, taken from the process's cache of resolved
// methods (resolved and cached on first use; a failed lookup is not cached).
// Every call form gives the default of its result when the method could not
// be resolved.
class ResolvedStaticMethod {
public:
    ResolvedStaticMethod(const char* className, const char* method, const char* signature);
    ResolvedStaticMethod(const ResolvedStaticMethod&) = delete;
    ResolvedStaticMethod& operator=(const ResolvedStaticMethod&) = delete;

    bool valid() const { return m_info.methodID != nullptr; }
    jni::Env* env() const { return m_info.env; }

    void CallVoid(const std::vector<jni::jvalue>& args);
    bool CallBool(const std::vector<jni::jvalue>& args);
    int32_t CallInt(const std::vector<jni::jvalue>& args);
    std::string CallString(const std::vector<jni::jvalue>& args);
    // The result text appended to `out` (nothing when it is null or the method unresolved).
    void CallAppendingString(const std::vector<jni::jvalue>& args, std::string* out);
    std::vector<std::string> CallStringArray(const std::vector<jni::jvalue>& args);

private:
    jni::MethodInfo m_info;
};

// Gives up every cached class and method (their global references are
// deleted), so the next call of each looks it up again. For a Java side that
// was replaced, as the stand-in's reset between tests does.
void ForgetResolvedMethods();

namespace detail {
template <size_t N>
std::vector<jni::jvalue> Values(const std::array<JavaArg, N>& args) {
    std::vector<jni::jvalue> values;
    values.reserve(N);
    for (const JavaArg& arg : args) values.push_back(arg.value());
    return values;
}
}  // namespace detail

// The wrapper algorithm in one call: resolve, then (only when resolved)
// build the arguments in signature order, call, convert and delete.
template <class... A>
void CallStaticVoid(const char* className, const char* method, const char* signature, const A&... args) {
    ResolvedStaticMethod resolved(className, method, signature);
    if (!resolved.valid()) return;
    std::array<JavaArg, sizeof...(A)> built{{JavaArg(resolved.env(), args)...}};
    resolved.CallVoid(detail::Values(built));
}

template <class... A>
bool CallStaticBool(const char* className, const char* method, const char* signature, const A&... args) {
    ResolvedStaticMethod resolved(className, method, signature);
    if (!resolved.valid()) return false;
    std::array<JavaArg, sizeof...(A)> built{{JavaArg(resolved.env(), args)...}};
    return resolved.CallBool(detail::Values(built));
}

template <class... A>
int32_t CallStaticInt(const char* className, const char* method, const char* signature, const A&... args) {
    ResolvedStaticMethod resolved(className, method, signature);
    if (!resolved.valid()) return 0;
    std::array<JavaArg, sizeof...(A)> built{{JavaArg(resolved.env(), args)...}};
    return resolved.CallInt(detail::Values(built));
}

template <class... A>
std::string CallStaticString(const char* className, const char* method, const char* signature,
                             const A&... args) {
    ResolvedStaticMethod resolved(className, method, signature);
    if (!resolved.valid()) return std::string();
    std::array<JavaArg, sizeof...(A)> built{{JavaArg(resolved.env(), args)...}};
    return resolved.CallString(detail::Values(built));
}

template <class... A>
std::vector<std::string> CallStaticStringArray(const char* className, const char* method,
                                               const char* signature, const A&... args) {
    ResolvedStaticMethod resolved(className, method, signature);
    if (!resolved.valid()) return {};
    std::array<JavaArg, sizeof...(A)> built{{JavaArg(resolved.env(), args)...}};
    return resolved.CallStringArray(detail::Values(built));
}

// ---- Entry points ---------------------------------------------------------------

// Payloads with one reference owned by the caller (never autoreleased).
zobrin::ZBRString* NewTypedString(const std::string& text);
engine::String* NewEngineString(const std::string& text);

// Queues the notification for the main loop with the unique flag off. The
// payload form takes over the caller's reference: the queued notification
// keeps its own, and the caller's is released after posting.
void PostFromJava(const char* name);
void PostFromJava(const char* name, engine::Object* ownedPayload);

}  // namespace jnicall
