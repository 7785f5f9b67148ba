#include "framework/core/JniCall.h"

#include "framework/core/ZBRNotificationCenter.h"

namespace jnicall {

namespace {

const char kJavaString[] = "java/lang/String";

// Builds an array of `count` strings, making and deleting one element
// reference at a time.
template <class TextAt>
jni::jobjectArray NewArray(jni::Env* env, size_t count, TextAt textAt) {
    LocalRef stringClass(env, env->FindClass(kJavaString));
    jni::jobjectArray array = env->NewObjectArray(static_cast<jni::jsize>(count), stringClass.get(), nullptr);
    if (!array) return nullptr;
    for (size_t i = 0; i < count; ++i) {
        LocalRef element(env, NewJavaString(env, textAt(i)));
        env->SetObjectArrayElement(array, static_cast<jni::jsize>(i), element.get());
    }
    return array;
}

std::string TextOf(engine::Object* object) {
    auto* string = dynamic_cast<engine::String*>(object);
    return string ? string->getString() : std::string();
}

}  // namespace

LocalRef& LocalRef::operator=(LocalRef&& other) noexcept {
    if (this != &other) {
        reset();
        m_env = other.m_env;
        m_ref = other.m_ref;
        other.m_ref = nullptr;
    }
    return *this;
}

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
    LocalRef mapClass(env, env->FindClass("java/util/HashMap"));
    jni::jmethodID construct = env->GetMethodID(mapClass.get(), "<init>", "()V");
    jni::jmethodID put =
        env->GetMethodID(mapClass.get(), "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    if (!construct || !put) return nullptr;
    jni::jobject map = env->NewObject(mapClass.get(), construct);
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
        for (const auto& entry : *strings) values.push_back(TextOf(entry.object));
    }
    return NewJavaStringArray(env, values);
}

std::string ToNativeString(jni::Env* env, jni::jstring string) {
    if (!string) return std::string();
    const char* chars = env->GetStringUTFChars(string, nullptr);
    if (!chars) return std::string();
    std::string text(chars);
    env->ReleaseStringUTFChars(string, chars);
    return text;
}

std::vector<std::string> ToNativeStringList(jni::Env* env, jni::jobjectArray array) {
    std::vector<std::string> texts;
    if (!array) return texts;
    jni::jsize count = env->GetArrayLength(array);
    texts.reserve(static_cast<size_t>(count > 0 ? count : 0));
    for (jni::jsize i = 0; i < count; ++i) {
        LocalRef element(env, env->GetObjectArrayElement(array, i));
        texts.push_back(ToNativeString(env, element.get()));
    }
    return texts;
}

ResolvedStaticMethod::ResolvedStaticMethod(const char* className, const char* method, const char* signature) {
    if (!jni::getStaticMethodInfo(m_info, className, method, signature)) m_info = jni::MethodInfo();
}

ResolvedStaticMethod::~ResolvedStaticMethod() {
    if (m_info.env && m_info.classID) m_info.env->DeleteLocalRef(m_info.classID);
}

void ResolvedStaticMethod::CallVoid(const std::vector<jni::jvalue>& args) {
    if (valid()) m_info.env->CallStaticVoidMethodA(m_info.classID, m_info.methodID, args);
}

bool ResolvedStaticMethod::CallBool(const std::vector<jni::jvalue>& args) {
    return valid() && m_info.env->CallStaticBooleanMethodA(m_info.classID, m_info.methodID, args);
}

int32_t ResolvedStaticMethod::CallInt(const std::vector<jni::jvalue>& args) {
    return valid() ? m_info.env->CallStaticIntMethodA(m_info.classID, m_info.methodID, args) : 0;
}

std::string ResolvedStaticMethod::CallString(const std::vector<jni::jvalue>& args) {
    if (!valid()) return std::string();
    LocalRef result(m_info.env, m_info.env->CallStaticObjectMethodA(m_info.classID, m_info.methodID, args));
    return ToNativeString(m_info.env, result.get());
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
    if (ownedPayload) ownedPayload->release();
}

}  // namespace jnicall
