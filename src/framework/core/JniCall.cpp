/*
 * Calls static Java methods from native code and converts texts, lists and dictionaries between
 * the two sides. A ResolvedStaticMethod asks the process-wide MethodCache for its method, which
 * answers from the thread's last result, then from the locked maps, and only then from JNI. The
 * Call methods pass ready arguments to Java and turn an object result into native text before its
 * local reference is deleted. The cache owns the global class references until
 * ForgetResolvedMethods gives them up and moves the generation on. PostFromJava goes the other
 * way, handing notifications to the center.
 */
#include "framework/core/JniCall.h"

#include "framework/core/Mutex.h"
#include "framework/core/ZBRNotificationCenter.h"
#include "framework/core/ZBRProcessState.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>

namespace jnicall {

namespace {

const char kJavaString[] = "java/lang/String";
const char kJavaHashMap[] = "java/util/HashMap";

// The resolved classes and methods of the process. A class is held by a
// global reference for as long as it is cached, which keeps its method ids
// valid on every thread; a lookup that failed leaves nothing behind.
class MethodCache {
public:
    // A null methodID means nothing was resolved. classRef is the cache's global reference, so
    // whoever receives a Method must not delete it.
    struct Method {
        jni::jclass classRef = nullptr;
        jni::jmethodID methodID = nullptr;
    };

    static MethodCache& Shared() {
        // Never destroyed: Java threads may still call while the process exits.
        static auto* cache = new MethodCache();
        return *cache;
    }

    Method Static(jni::Env* env, const char* className, const char* name, const char* signature) {
        if (!className || !name || !signature) return Method();
        // A list read one element per call asks for the same method thousands
        // of times in a row: the thread's last answer is checked first, and
        // holds while nothing was forgotten since it was taken.
        thread_local LastStatic last;
        // The generation is read before the look-up, so a Forget that runs meanwhile leaves the
        // stored number behind. If 4 is read here and Forget moves the counter to 5, the thread
        // keeps its answer under 4, and the next call finds 4 against 5 and goes back to the maps.
        const uint64_t generation = m_generation.load(std::memory_order_acquire);
        // The texts are compared by content, since equal names may come from different buffers. A
        // new thread starts at generation 0 while the counter starts at 1, so its empty entry does
        // not match.
        if (last.generation == generation && last.method.methodID && last.className == className &&
            last.name == name && last.signature == signature)
            return last.method;
        Method method;
        {
            // The lock covers the map look-up only. Resolving through JNI can load a class and run
            // Java code, and ClassRef takes the same lock, so neither happens inside this block.
            system_util::MutexGuard guard(m_lock);
            auto found = m_methods.find(std::make_tuple(std::string_view(className), std::string_view(name),
                                                        std::string_view(signature)));
            if (found != m_methods.end()) method = found->second;
        }
        if (!method.methodID) {
            jni::MethodInfo info;
            if (!jni::getStaticMethodInfo(info, className, name, signature)) return Method();
            method = Method{ClassRef(env, className, info.classID), info.methodID};
            env->DeleteLocalRef(info.classID);
            if (!method.classRef) return Method();
            system_util::MutexGuard guard(m_lock);
            // Two threads may resolve the same method at once. emplace keeps the first entry, and
            // both threads hold the same class reference because ClassRef shares one per name.
            m_methods.emplace(Key(className, name, signature), method);
        }
        last.generation = generation;
        last.className = className;
        last.name = name;
        last.signature = signature;
        last.method = method;
        return method;
    }

    // A library class (java/lang/String, java/util/HashMap); null when missing.
    jni::jclass Class(jni::Env* env, const char* className) {
        {
            system_util::MutexGuard guard(m_lock);
            auto found = m_classes.find(std::string_view(className));
            if (found != m_classes.end()) return found->second;
        }
        LocalRef local(env, env->FindClass(className));
        if (!local.get()) return nullptr;
        return ClassRef(env, className, local.get());
    }

    // An instance method of a cached library class; null when missing.
    jni::jmethodID Instance(jni::Env* env, const char* className, const char* name, const char* signature) {
        {
            system_util::MutexGuard guard(m_lock);
            auto found = m_instanceMethods.find(std::make_tuple(
                std::string_view(className), std::string_view(name), std::string_view(signature)));
            if (found != m_instanceMethods.end()) return found->second;
        }
        // Class locks for itself, so it is called between the two guarded blocks. The method id
        // stays usable because the cached global reference keeps the class loaded.
        jni::jclass cls = Class(env, className);
        jni::jmethodID method = cls ? env->GetMethodID(cls, name, signature) : nullptr;
        if (!method) return nullptr;
        system_util::MutexGuard guard(m_lock);
        m_instanceMethods.emplace(Key(className, name, signature), method);
        return method;
    }

    // The classes are moved out under the lock and their references deleted after it, so JNI is
    // not called with the lock held. Methods that callers took earlier still name the deleted
    // references, so no ResolvedStaticMethod may be used across this call.
    void Forget() {
        std::map<std::string, jni::jclass, std::less<>> classes;
        {
            system_util::MutexGuard guard(m_lock);
            classes.swap(m_classes);
            m_methods.clear();
            m_instanceMethods.clear();
            // Without this step a thread's LastStatic would go on answering with a deleted class.
            m_generation.fetch_add(1, std::memory_order_acq_rel);
        }
        jni::Env* env = jni::getEnv();
        for (const auto& entry : classes) env->DeleteGlobalRef(entry.second);
    }

private:
    using Key = std::tuple<std::string, std::string, std::string>;

    // One thread's latest resolved static method, valid for the generation it was taken in.
    struct LastStatic {
        uint64_t generation = 0;
        std::string className;
        std::string name;
        std::string signature;
        Method method;
    };

    // The class's one global reference, made from `local` on first use.
    jni::jclass ClassRef(jni::Env* env, const char* className, jni::jclass local) {
        system_util::MutexGuard guard(m_lock);
        auto found = m_classes.find(std::string_view(className));
        // Checked again under the lock because another thread may have added the class since the
        // caller looked. Without this a second global reference would be made that no map entry
        // owns.
        if (found != m_classes.end()) return found->second;
        jni::jclass global = env->NewGlobalRef(local);
        if (global) m_classes.emplace(className, global);
        return global;
    }

    system_util::Mutex m_lock;
    // Grows with every Forget, so no thread keeps a method of a forgotten class.
    std::atomic<uint64_t> m_generation{1};
    // Transparent comparisons: a look-up with the caller's texts makes no copy of them.
    std::map<std::string, jni::jclass, std::less<>> m_classes;
    // The signature is part of the key because Java overloads share a class and a name.
    std::map<Key, Method, std::less<>> m_methods;
    std::map<Key, jni::jmethodID, std::less<>> m_instanceMethods;
};

// Builds an array of `count` strings, making and deleting one element
// reference at a time.
template <class TextAt>
jni::jobjectArray NewArray(jni::Env* env, size_t count, TextAt textAt) {
    jni::jclass stringClass = MethodCache::Shared().Class(env, kJavaString);
    if (!stringClass) return nullptr;
    jni::jobjectArray array = env->NewObjectArray(static_cast<jni::jsize>(count), stringClass, nullptr);
    if (!array) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        LocalRef element(env, NewJavaString(env, textAt(i)));
        env->SetObjectArrayElement(array, static_cast<jni::jsize>(i), element.get());
    }
    return array;
}

// A null object and one of another type both fail the cast and give "", so callers keep a place
// for them instead of skipping it.
std::string TextOf(engine::Object* object) {
    auto* string = dynamic_cast<engine::String*>(object);
    return string ? string->getString() : std::string();
}

}  // namespace

// The held reference is deleted before the other is taken over, and the source is emptied so that
// only one of the two deletes it. Without the self check, assigning an object to itself would
// delete its own reference.
LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this != &other) {
        reset();
        m_env = other.m_env;
        m_ref = other.m_ref;
        other.m_ref = nullptr;
    }
    return *this;
}

// Clearing the pointer makes a second call, or the destructor after a call, do nothing.
void LocalRef::reset() {
    if (m_ref && m_env) m_env->DeleteLocalRef(m_ref);
    m_ref = nullptr;
}

jni::jstring NewJavaString(jni::Env* env, const char* text) {
    return env->NewStringUTF(text ? text : "");
}

jni::jstring NewJavaString(jni::Env* env, const std::string& text) {
    return env->NewStringUTF(text.c_str());
}

jni::jobjectArray NewJavaStringArray(jni::Env* env, const std::vector<std::string>& texts) {
    return NewArray(env, texts.size(), [&texts](size_t i) { return texts[i]; });
}

jni::jobjectArray NewJavaStringArray(jni::Env* env, engine::Array* strings) {
    size_t count = strings ? strings->count() : 0;
    return NewArray(env, count, [strings](size_t i) { return TextOf(strings->objectAtIndex(i)); });
}

jni::jobject NewJavaHashMap(jni::Env* env, engine::Dictionary* strings) {
    if (!strings) return nullptr;
    MethodCache& cache = MethodCache::Shared();
    jni::jclass mapClass = cache.Class(env, kJavaHashMap);
    jni::jmethodID construct = cache.Instance(env, kJavaHashMap, "<init>", "()V");
    jni::jmethodID put =
        cache.Instance(env, kJavaHashMap, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    // One check serves all three look-ups, since Instance gives null when the class is missing.
    if (!mapClass || !construct || !put) return nullptr;
    jni::jobject map = env->NewObject(mapClass, construct);
    if (!map) return nullptr;
    for (const auto& entry : *strings) {
        LocalRef key(env, NewJavaString(env, entry.key));
        LocalRef value(env, NewJavaString(env, TextOf(entry.object)));
        // put answers the value it replaced: one more reference to delete.
        LocalRef previous(env, env->CallObjectMethod(map, put, key.get(), value.get()));
    }
    return map;
}

jni::jobjectArray NewJavaKeysArray(jni::Env* env, engine::Dictionary* strings) {
    std::vector<std::string> keys = strings ? strings->keys() : std::vector<std::string>();
    return NewJavaStringArray(env, keys);
}

jni::jobjectArray NewJavaValuesArray(jni::Env* env, engine::Dictionary* strings) {
    std::vector<std::string> values;
    if (strings) {
        // A value that is not a string still adds an empty text, so this array stays as long as
        // the keys array: entries "1" and a list give "1" and "".
        for (const auto& entry : *strings) values.push_back(TextOf(entry.object));
    }
    return NewJavaStringArray(env, values);
}

std::string ToNativeString(jni::Env* env, jni::jstring string) {
    std::string text;
    AppendNativeString(env, string, &text);
    return text;
}

void AppendNativeString(jni::Env* env, jni::jstring string, std::string* out) {
    if (!string) return;
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (!chars) return;
    out->append(chars);
    env->ReleaseStringUTFChars(string, chars);
}

std::vector<std::string> ToNativeStringList(jni::Env* env, jni::jobjectArray array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    jni::jsize count = env->GetArrayLength(array);
    texts.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (jni::jsize i = 0; i < count; ++i) {
        LocalRef element(env, env->GetObjectArrayElement(array, i));
        // A null element adds "", so positions are kept: "a", null, "b" gives "a", "", "b".
        texts.push_back(ToNativeString(env, element.get()));
    }
    return texts;
}

// m_info is filled only on success, and valid() tests its methodID. Under JNI rules the env
// belongs to the current thread, so the object has to be called on the thread that made it.
ResolvedStaticMethod::ResolvedStaticMethod(const char* className, const char* method, const char* signature) {
    jni::Env* env = jni::getEnv();
    MethodCache::Method resolved = MethodCache::Shared().Static(env, className, method, signature);
    if (!resolved.methodID) return;
    m_info.env = env;
    m_info.classID = resolved.classRef;
    m_info.methodID = resolved.methodID;
}

void ForgetResolvedMethods() {
    MethodCache::Shared().Forget();
}

namespace {

// Constructed during static initialisation, before any cache need exist: Shared() builds the cache
// on first use, so the order of static objects does not matter to it.
const zobrin::ZBRResetEntry kReset(zobrin::ZBRResetLayer::kFrameworkCore, "JniCall resolved methods",
                                   &ForgetResolvedMethods);

}  // namespace

void ResolvedStaticMethod::CallVoid(const std::vector<jni::jvalue>& args) {
    if (valid()) m_info.env->CallStaticVoidMethodA(m_info.classID, m_info.methodID, args);
}

bool ResolvedStaticMethod::CallBool(const std::vector<jni::jvalue>& args) {
    // The && stops before m_info.env is used when nothing was resolved.
    return valid() && m_info.env->CallStaticBooleanMethodA(m_info.classID, m_info.methodID, args);
}

int32_t ResolvedStaticMethod::CallInt(const std::vector<jni::jvalue>& args) {
    return valid() ? m_info.env->CallStaticIntMethodA(m_info.classID, m_info.methodID, args) : 0;
}

std::string ResolvedStaticMethod::CallString(const std::vector<jni::jvalue>& args) {
    std::string text;
    CallAppendingString(args, &text);
    return text;
}

void ResolvedStaticMethod::CallAppendingString(const std::vector<jni::jvalue>& args, std::string* out) {
    if (!valid()) return;
    // The LocalRef deletes the result on return, once its text has been copied. A null result
    // appends nothing, so CallString gives "" for it.
    LocalRef result(m_info.env, m_info.env->CallStaticObjectMethodA(m_info.classID, m_info.methodID, args));
    AppendNativeString(m_info.env, result.get(), out);
}

std::vector<std::string> ResolvedStaticMethod::CallStringArray(const std::vector<jni::jvalue>& args) {
    if (!valid()) return {};
    LocalRef result(m_info.env, m_info.env->CallStaticObjectMethodA(m_info.classID, m_info.methodID, args));
    return ToNativeStringList(m_info.env, result.get());
}

zobrin::ZBRString* NewTypedString(const std::string& text) {
    auto* string = new zobrin::ZBRString(text);
    string->setAsString();
    return string;
}

engine::String* NewEngineString(const std::string& text) {
    return new engine::String(text);
}

void PostFromJava(const char* name) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr, false);
}

void PostFromJava(const char* name, engine::Object* ownedPayload) {
    zobrin::ZBRNotificationCenter::sharedNotificationCenter()->postNotification(name, ownedPayload, false);
    // Released last, because dropping this reference before posting could destroy the payload
    // before the center had been given it.
    if (ownedPayload) ownedPayload->release();
}

}  // namespace jnicall
