// The help-desk front end's conversion of a configuration dictionary into the
// Java map the help-desk SDK takes. Static functions without state; the
// result is a local reference owned by the caller.
#pragma once

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "java/Jni.h"

namespace kestova {

class HelpshiftUtil {
public:
    // Nesting beyond this depth is left out, so a dictionary that holds
    // itself cannot run the stack or the local-reference table out.
    static const int kMaxNesting = 16;

    // A new local reference to a java/util/HashMap, or null without a
    // dictionary. Entries with a non-empty text key whose value is a
    // non-empty text (a Java string), an engine array (a java/util/ArrayList
    // of its non-empty texts, arrays and dictionaries, converted alike) or an
    // engine dictionary (converted alike); every other entry is left out.
    static jni::jobject convertDictionaryToHashMap(jni::Env* env, engine::Dictionary* dictionary);
    // A new local reference to a java/util/ArrayList of the array's
    // elements in order, each converted by the rules above, or null without
    // an array.
    static jni::jobject convertArrayToArrayList(jni::Env* env, engine::Array* array);
};

}  // namespace kestova
