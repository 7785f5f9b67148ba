// Test support: compares two JSON document trees node by node (kinds, member
// names, child order, texts, booleans and numbers to the bit). Used by the
// document tree's tests and its readers' differential fuzz target, so it needs
// nothing but the library.
#pragma once

#include "framework/core/ZBRJson.h"

#include <string>

namespace zbrtest {

// Empty when the trees are the same; otherwise where and how they first differ.
std::string JsonDocumentDifference(const ZBRJson::Value& expected, const ZBRJson::Value& actual);

}  // namespace zbrtest
