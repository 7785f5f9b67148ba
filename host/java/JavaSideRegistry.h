// The scripted Java side's registry of static methods, call record and error
// counts, shared by the environment (java/Jni.cpp) and the control hook
// (java/JavaSide.cpp). Internal to the stand-in; guarded by one lock.
#pragma once

#include "java/JavaSideControl.h"

#include <memory>
#include <string>
#include <vector>

namespace jni {
namespace registry {

// True when the class has at least one static method.
bool classExists(const std::string& className);
// Counts one lookup of (class, name) and tells whether the method exists.
bool lookUpStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature);
// Records the call and hands out the method; false (nothing recorded) when
// it was removed since it was resolved. The names are a method id's own,
// which live as long as the process: the record keeps them by address.
bool takeForCall(const std::string& className, const std::string& methodName, const std::string& signature,
                 const std::vector<Value>& args, std::shared_ptr<const hosttest::StaticMethod>* method);

// Logs the misuse with the "[jni]" prefix and counts it.
void reportMisuse(const char* format, ...) __attribute__((format(printf, 1, 2)));
void reportOverflow();

}  // namespace registry
}  // namespace jni
