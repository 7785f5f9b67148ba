// The scripted Java side's registry of static methods, call record and error
// counts, shared by the environment (java/Jni.cpp) and the control hook
// (java/JavaSide.cpp). Internal to the stand-in; guarded by one lock.
#pragma once

#include "java/JavaSideControl.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace jni {
namespace registry {

// What a method id last found in the registry, valid while the registry's
// methods are as they were then (any change moves the generation on). Read
// and written under the registry's lock only.
struct CallSlot {
    uint64_t generation = 0;
    const std::shared_ptr<const hosttest::StaticMethod>* method = nullptr;
};

// True when the class has at least one static method.
bool classExists(const std::string& className);
// Counts one lookup of (class, name) and tells whether the method exists.
bool lookUpStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature);
// Records the call and hands out the method; false (nothing recorded) when
// it was removed since it was resolved. The names and the slot are a method
// id's own, which live as long as the process: the record keeps the names by
// address, and the slot spares the look-up by name while nothing changed.
bool takeForCall(const std::string& className, const std::string& methodName, const std::string& signature,
                 CallSlot* slot, const std::vector<Value>& args,
                 std::shared_ptr<const hosttest::StaticMethod>* method);

// Logs the misuse with the "[jni]" prefix and counts it.
void reportMisuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportOverflow();

}  // namespace registry
}  // namespace jni
