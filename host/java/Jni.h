// The Java side as the library sees it: a small JNI-shaped interface of our
// own. Each thread has its environment (getEnv); Java objects are reached
// through local references that belong to that thread's environment and must
// be deleted by whoever made them. Static methods of the app's Java classes
// are looked up by class, name and type signature and called with tagged
// argument values. Tests and the desktop host script the Java side through
// java/JavaSideControl.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace jni {

using jboolean = bool;
using jint = int32_t;
using jlong = int64_t;
using jfloat = float;
using jdouble = double;
using jsize = jint;

// Opaque reference handles; null is the Java null.
struct _jobject;
using jobject = _jobject*;
using jclass = jobject;
using jstring = jobject;
using jobjectArray = jobject;
struct _jmethodID;
using jmethodID = const _jmethodID*;

// One argument of a Java call, tagged with its JNI kind. Only the exact
// native types convert, so a text pointer can never turn into a boolean.
class jvalue {
public:
    enum class Kind { Bool, Int, Long, Float, Double, Object };

    jvalue(bool v) : m_kind(Kind::Bool), z(v) {}
    jvalue(int v) : m_kind(Kind::Int), i(v) {}
    jvalue(long v) : m_kind(Kind::Long), j(v) {}
    jvalue(long long v) : m_kind(Kind::Long), j(v) {}
    jvalue(float v) : m_kind(Kind::Float), f(v) {}
    jvalue(double v) : m_kind(Kind::Double), d(v) {}
    jvalue(jobject v) : m_kind(Kind::Object), l(v) {}
    jvalue(std::nullptr_t) : m_kind(Kind::Object), l(nullptr) {}
    template <class T>
    jvalue(T*) = delete;

    Kind kind() const { return m_kind; }

private:
    Kind m_kind;

public:
    jboolean z = false;
    jint i = 0;
    jlong j = 0;
    jfloat f = 0;
    jdouble d = 0;
    jobject l = nullptr;
};

// The JNI environment of one thread. Use it only on that thread.
class Env {
public:
    ~Env();
    Env(const Env&) = delete;
    Env& operator=(const Env&) = delete;

    // A local reference to the class, or null when it does not exist.
    jclass FindClass(const char* name);
    // Null when the class has no such method with that signature.
    jmethodID GetStaticMethodID(jclass cls, const char* name, const char* signature);
    jmethodID GetMethodID(jclass cls, const char* name, const char* signature);

    // Calls of static methods. The call form must match the signature's result
    // and the arguments its parameters; otherwise nothing is called, the
    // result is the type's zero value and the misuse is logged and counted.
    void CallStaticVoidMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args);
    jboolean CallStaticBooleanMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args);
    jint CallStaticIntMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args);
    jlong CallStaticLongMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args);
    // A new local reference to the result (null for a null result).
    jobject CallStaticObjectMethodA(jclass cls, jmethodID method, const std::vector<jvalue>& args);

    template <class... A>
    void CallStaticVoidMethod(jclass cls, jmethodID method, A... args) {
        CallStaticVoidMethodA(cls, method, {jvalue(args)...});
    }
    template <class... A>
    jboolean CallStaticBooleanMethod(jclass cls, jmethodID method, A... args) {
        return CallStaticBooleanMethodA(cls, method, {jvalue(args)...});
    }
    template <class... A>
    jint CallStaticIntMethod(jclass cls, jmethodID method, A... args) {
        return CallStaticIntMethodA(cls, method, {jvalue(args)...});
    }
    template <class... A>
    jlong CallStaticLongMethod(jclass cls, jmethodID method, A... args) {
        return CallStaticLongMethodA(cls, method, {jvalue(args)...});
    }
    template <class... A>
    jobject CallStaticObjectMethod(jclass cls, jmethodID method, A... args) {
        return CallStaticObjectMethodA(cls, method, {jvalue(args)...});
    }

    // Instances of the library classes java/util/HashMap ("<init>" "()V",
    // "put", "get", "size") and java/util/ArrayList ("<init>" "()V", "add",
    // "size"). Object results are new local references.
    jobject NewObjectA(jclass cls, jmethodID constructor, const std::vector<jvalue>& args);
    jobject CallObjectMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args);
    jboolean CallBooleanMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args);
    jint CallIntMethodA(jobject object, jmethodID method, const std::vector<jvalue>& args);
    template <class... A>
    jobject NewObject(jclass cls, jmethodID constructor, A... args) {
        return NewObjectA(cls, constructor, {jvalue(args)...});
    }
    template <class... A>
    jobject CallObjectMethod(jobject object, jmethodID method, A... args) {
        return CallObjectMethodA(object, method, {jvalue(args)...});
    }
    template <class... A>
    jboolean CallBooleanMethod(jobject object, jmethodID method, A... args) {
        return CallBooleanMethodA(object, method, {jvalue(args)...});
    }
    template <class... A>
    jint CallIntMethod(jobject object, jmethodID method, A... args) {
        return CallIntMethodA(object, method, {jvalue(args)...});
    }

    // A new Java string from UTF-8 bytes; null for null bytes.
    jstring NewStringUTF(const char* bytes);
    // The string's bytes, valid until released; null for a null string.
    const char* GetStringUTFChars(jstring string, jboolean* isCopy);
    void ReleaseStringUTFChars(jstring string, const char* chars);
    jsize GetStringUTFLength(jstring string);

    // An array of `length` elements of the class, each set to `initial`.
    jobjectArray NewObjectArray(jsize length, jclass elementClass, jobject initial);
    jsize GetArrayLength(jobjectArray array);
    // A new local reference to the element (null past the end).
    jobject GetObjectArrayElement(jobjectArray array, jsize index);
    void SetObjectArrayElement(jobjectArray array, jsize index, jobject value);

    void DeleteLocalRef(jobject ref);
    // A reference to the same object that every thread may use until it is
    // deleted (null for null); classes are kept this way so that their method
    // ids stay valid.
    jobject NewGlobalRef(jobject ref);
    void DeleteGlobalRef(jobject ref);

    // The stand-in's own bookkeeping (defined in java/Jni.cpp).
    struct State;
    State* state() const { return m_state.get(); }

private:
    friend Env* getEnv();
    Env();
    std::unique_ptr<State> m_state;
};

// The environment of the calling thread, attached on first use.
Env* getEnv();

// A resolved static method: the calling thread's environment, a local
// reference to the class (deleted by the caller) and the method id.
struct MethodInfo {
    Env* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// Resolves a static method, e.g. ("com/zobrin/zbrjavalib/ZBRFileSaver",
// "getUserAgent", "()Ljava/lang/String;"). False, and nothing held, when the
// class or the method cannot be found. Nothing is cached between calls.
bool getStaticMethodInfo(MethodInfo& info, const char* className, const char* methodName,
                         const char* signature);

}  // namespace jni
