// Calls of static Java methods for the bridge wrappers: resolve the method
// on every call, call it, and give the result type's default ("" / false / 0)
// when the class or the method cannot be found.
#pragma once

#include "java/Jni.h"

#include <string>
#include <vector>

namespace jnicall {

// A C string as a Java string argument; null passes as "".
inline jni::Value JavaString(const char* text) {
    return jni::Value(text ? text : "");
}

inline bool Resolve(jni::MethodInfo& info, const char* className, const char* method, const char* signature) {
    return jni::getStaticMethodInfo(info, className, method, signature) && info.valid;
}

inline void CallVoid(const char* className, const char* method, const char* signature,
                     const std::vector<jni::Value>& args) {
    jni::MethodInfo info;
    if (Resolve(info, className, method, signature)) jni::callStaticMethod(info, args);
}

inline bool CallBool(const char* className, const char* method, const char* signature,
                     const std::vector<jni::Value>& args) {
    jni::MethodInfo info;
    if (!Resolve(info, className, method, signature)) return false;
    return jni::callStaticMethod(info, args).asBool();
}

// A null Java string reads as "".
inline std::string CallString(const char* className, const char* method, const char* signature,
                              const std::vector<jni::Value>& args) {
    jni::MethodInfo info;
    if (!Resolve(info, className, method, signature)) return std::string();
    return jni::callStaticMethod(info, args).asString();
}

}  // namespace jnicall
