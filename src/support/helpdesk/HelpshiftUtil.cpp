/*
 * Converts engine dictionaries and arrays into Java maps and lists by mutual recursion: ToMap and
 * ToList pass each element to ToJava, which calls them back for nested containers. A Converter
 * made for each outer call holds the class references and method ids that the whole recursion
 * shares.
 */
#include "support/helpdesk/HelpshiftUtil.h"

#include "engine/Array.h"
#include "engine/String.h"
#include "framework/core/JniCall.h"

namespace kestova {

namespace {

// Classes and methods looked up once per conversion, held for its length.
struct Converter {
    jni::Env* env;
    jnicall::LocalRef mapClass;
    jnicall::LocalRef listClass;
    jni::jmethodID newMap = nullptr;
    jni::jmethodID put = nullptr;
    jni::jmethodID newList = nullptr;
    jni::jmethodID add = nullptr;

    explicit Converter(jni::Env* e)
        : env(e),
          mapClass(e, e->FindClass("java/util/HashMap")),
          listClass(e, e->FindClass("java/util/ArrayList")) {
        // The method ids stay null when their class is null; ToMap and ToList test them before
        // building anything.
        if (mapClass.get()) {
            newMap = env->GetMethodID(mapClass.get(), "<init>", "()V");
            put = env->GetMethodID(mapClass.get(), "put",
                                   "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
        }
        if (listClass.get()) {
            newList = env->GetMethodID(listClass.get(), "<init>", "()V");
            add = env->GetMethodID(listClass.get(), "add", "(Ljava/lang/Object;)Z");
        }
    }

    bool canMakeMaps() const { return newMap && put; }

    // A new local reference for a value that has a Java form, else null.
    jni::jobject ToJava(engine::Object* value, int depth) {
        // A null value fails each cast and ends as null, like an unsupported type.
        if (auto* text = dynamic_cast<engine::String*>(value)) {
            return text->length() > 0 ? env->NewStringUTF(text->getCString()) : nullptr;
        }
        // Only containers are limited, since texts are handled above. The outermost container runs
        // at depth 0 and the first nested one at 1, so one at depth 16 is still built and keeps
        // its texts, but containers inside it are dropped.
        if (depth >= HelpshiftUtil::kMaxNesting) return nullptr;
        if (auto* array = dynamic_cast<engine::Array*>(value)) return ToList(array, depth + 1);
        if (auto* dictionary = dynamic_cast<engine::Dictionary*>(value)) return ToMap(dictionary, depth + 1);
        return nullptr;
    }

    jni::jobject ToMap(engine::Dictionary* dictionary, int depth) {
        if (!canMakeMaps()) return nullptr;
        jni::jobject map = env->NewObject(mapClass.get(), newMap);
        if (!map) return nullptr;
        for (const auto& entry : *dictionary) {
            if (entry.key.empty()) continue;
            // The wrappers free their references on each pass, so a long dictionary does not pile
            // up local references.
            jnicall::LocalRef value(env, ToJava(entry.object, depth));
            if (!value.get()) continue;
            jnicall::LocalRef key(env, env->NewStringUTF(entry.key.c_str()));
            // put answers the value it replaced: one more reference to delete.
            jnicall::LocalRef previous(env, env->CallObjectMethod(map, put, key.get(), value.get()));
        }
        // Returned unwrapped, because the reference passes to the caller: the wrapper in an outer
        // loop, or the user of HelpshiftUtil.
        return map;
    }

    jni::jobject ToList(engine::Array* array, int depth) {
        if (!newList || !add) return nullptr;
        jni::jobject list = env->NewObject(listClass.get(), newList);
        if (!list) return nullptr;
        for (engine::Object* item : *array) {
            jnicall::LocalRef value(env, ToJava(item, depth));
            // Skipped elements leave no gap: "a", "", "b" becomes a list of two, with "b" at index
            // 1.
            if (value.get()) env->CallBooleanMethod(list, add, value.get());
        }
        return list;
    }
};

}  // namespace

jni::jobject HelpshiftUtil::convertDictionaryToHashMap(jni::Env* env, engine::Dictionary* dictionary) {
    if (!env || !dictionary) return nullptr;
    Converter converter(env);
    return converter.ToMap(dictionary, 0);
}

jni::jobject HelpshiftUtil::convertArrayToArrayList(jni::Env* env, engine::Array* array) {
    if (!env || !array) return nullptr;
    Converter converter(env);
    return converter.ToList(array, 0);
}

}  // namespace kestova
