// Test support: compares two trees of engine collections and typed strings as
// the JSON reader makes them (kinds, member names and order, element order,
// texts and every mark of a typed string). Used by the reader's tests and its
// differential fuzz target, so it needs nothing but the library.
#pragma once

#include "engine/Object.h"

#include <string>

namespace zbrtest {

// Empty when the trees are the same; otherwise where and how they first differ.
std::string EngineTreeDifference(engine::Object* expected, engine::Object* actual);

}  // namespace zbrtest
