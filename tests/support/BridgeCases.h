// Test support for the bridge wrappers and entry points, checked as tables:
// each wrapper case names the Java method it must reach and the arguments it
// must pass; each entry-point case names the notification it must post.
#pragma once

#include "java/JavaValue.h"

#include <functional>
#include <string>
#include <vector>

namespace zbrtest {

struct WrapperCase {
    std::string method;
    std::string signature;
    std::function<void()> call;  // calls the wrapper (its result is checked elsewhere)
    std::vector<jni::Value> args;
};

// Registers every case's method on the class, runs each case once and expects
// exactly one call of its method and signature with its arguments.
void ExpectWrappersReachJava(const std::string& className, const std::vector<WrapperCase>& cases);
// Runs every case with the class's methods missing: nothing may be called.
void ExpectWrappersCallNothingWhenMissing(const std::string& className,
                                          const std::vector<WrapperCase>& cases);

struct EntryCase {
    std::function<void()> call;  // calls the entry point as the Java side does
    std::string notification;
};

// Calls each entry point twice on a Java thread of its own, then delivers the
// queue: every notification must arrive twice, in posting order (the unique
// flag is off), without payload when `withoutPayload` is set, and no payload
// may have gone to the autorelease pool.
void ExpectEntryPointsPostTwiceFromJavaThreads(const std::vector<EntryCase>& cases, bool withoutPayload);

}  // namespace zbrtest
