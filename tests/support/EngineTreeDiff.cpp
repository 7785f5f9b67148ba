/*
 * Walks two engine object trees in step and returns a text for the first mismatch, or an empty
 * string. Each level compares kinds first, then sizes, then contents, depth first, and extends the
 * path as it descends. With "2" expected and "3" found as the second element of the member "data",
 * the result is: top.data[1]: "2" against "3".
 */
#include "support/EngineTreeDiff.h"

#include "engine/Array.h"
#include "engine/Dictionary.h"
#include "engine/String.h"
#include "framework/core/ZBRString.h"

namespace zbrtest {

namespace {

std::string Kind(engine::Object* object) {
    if (!object) return "null";
    if (dynamic_cast<engine::Dictionary*>(object)) return "dictionary";
    if (dynamic_cast<engine::Array*>(object)) return "array";
    // Tested before the plain string, because a typed string is an engine string too and would be
    // reported as one.
    if (dynamic_cast<zobrin::ZBRString*>(object)) return "typed string";
    if (dynamic_cast<engine::String*>(object)) return "string";
    return "object";
}

std::string Difference(const std::string& where, engine::Object* expected, engine::Object* actual) {
    const std::string kind = Kind(expected);
    // Equal kinds are what make the static casts below valid. Two nulls also pass here, match none
    // of the casts and count as equal.
    if (kind != Kind(actual)) return where + ": " + kind + " against " + Kind(actual);
    if (auto* a = dynamic_cast<engine::Dictionary*>(expected)) {
        auto* b = static_cast<engine::Dictionary*>(actual);
        if (a->count() != b->count())
            return where + ": " + std::to_string(a->count()) + " members against " +
                   std::to_string(b->count());
        // The counts are equal at this point, so one end test serves both iterators. Members are
        // paired by position: the same members in another order are a difference.
        auto ib = b->begin();
        for (auto ia = a->begin(); ia != a->end(); ++ia, ++ib) {
            if (ia->key != ib->key) return where + ": member \"" + ia->key + "\" against \"" + ib->key + "\"";
            std::string inner = Difference(where + "." + ia->key, ia->object, ib->object);
            if (!inner.empty()) return inner;
        }
        return "";
    }
    if (auto* a = dynamic_cast<engine::Array*>(expected)) {
        auto* b = static_cast<engine::Array*>(actual);
        if (a->count() != b->count())
            return where + ": " + std::to_string(a->count()) + " elements against " +
                   std::to_string(b->count());
        for (size_t i = 0; i < a->count(); ++i) {
            std::string inner =
                Difference(where + "[" + std::to_string(i) + "]", a->objectAtIndex(i), b->objectAtIndex(i));
            // The first inner difference is passed up unchanged, as it already carries its full
            // path; later siblings are not visited.
            if (!inner.empty()) return inner;
        }
        return "";
    }
    if (auto* a = dynamic_cast<engine::String*>(expected)) {
        auto* b = static_cast<engine::String*>(actual);
        if (a->getString() != b->getString())
            return where + ": \"" + a->getString() + "\" against \"" + b->getString() + "\"";
        // Reached with equal texts. If the expected string is typed, the kind check has shown that
        // the actual one is too.
        auto* ta = dynamic_cast<zobrin::ZBRString*>(a);
        if (ta && !ta->hasSameMarks(*static_cast<zobrin::ZBRString*>(b)))
            return where + ": \"" + a->getString() + "\" with other marks";
    }
    // Objects of other classes end here as equal, since nothing but their kind is compared.
    return "";
}

}  // namespace

std::string EngineTreeDifference(engine::Object* expected, engine::Object* actual) {
    return Difference("top", expected, actual);
}

}  // namespace zbrtest
