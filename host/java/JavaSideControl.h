// Test and desktop-host hook of the Java side stand-in: which static methods
// exist and what they do, the record of every call the library made, and the
// default Java classes (the file saver over the documents folder and the
// network answer of the utilities class). Never used from the library's own code.
#pragma once

#include "java/Jni.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace jni {
namespace hosttest {

using StaticMethod = std::function<Value(const std::vector<Value>& args)>;

struct RecordedCall {
    std::string className;
    std::string methodName;
    std::string signature;
    std::vector<Value> args;
};

// Adds or replaces the static method (class, name, signature).
void registerStaticMethod(const std::string& className, const std::string& methodName,
                          const std::string& signature, StaticMethod method);
// Makes the method missing; lookups of it fail from now on.
void removeStaticMethod(const std::string& className, const std::string& methodName,
                        const std::string& signature);
void removeAllStaticMethods();

// The calls made through callStaticMethod, oldest first (the latest
// kMaxRecordedCalls are kept).
const size_t kMaxRecordedCalls = 20000;
std::vector<RecordedCall> recordedCalls();
// The recorded calls of one method name (any signature) of one class.
std::vector<RecordedCall> recordedCallsTo(const std::string& className, const std::string& methodName);
void clearRecordedCalls();

// Removes every method, clears the record and installs the default classes
// again. The default classes are installed when the stand-in starts.
void resetJavaSide();
// Adds the default classes (replacing same-named methods).
void installDefaultJavaClasses();

// The default answer of KSGenericUtils.IsConnectedToNetwork (true at start).
void setNetworkConnected(bool connected);

// Folders the default file saver works in, from the documents folder of
// engine/FileUtilsControl.h: finished downloads wait in "Download" and are
// moved to the same place under "Assets". Empty when no documents folder is set.
std::string fileSaverDownloadsFolder();
std::string fileSaverAssetsFolder();

// The fixed user-agent text of the default file saver.
extern const char kDefaultUserAgent[];

}  // namespace hosttest
}  // namespace jni
